/*
 * Applies the map view's editing tools to the stage layers and keeps the cursor cell inside the
 * stage. Pen, line and rectangle each turn their shape into pairs of stage cell and brush record
 * and hand them to one stamping routine, while the fill floods a single layer directly. Copy,
 * clear and flip share one clipped selection rectangle measured from the document's anchor. Brush
 * records are packed row by row at the brush width, whereas layers are indexed through the stage
 * grid, whose rows can be wider than the stage. The history has to learn of a cell before it
 * changes, or undo could not restore it.
 */
#include "stage_editor/logic/stage_tools.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "common/core/cell_pixels.h"
#include "stage_editor/logic/chara_placer.h"
#include "stage_editor/logic/line_walk.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

template <class T>
void Assign(cStageDoc& doc, CheckedVector<T>& layer, int index, const T& record) {
    doc.WriteCell(layer, index, record);
}

bool LayerOn(const cToolTarget& t, int layer) { return t.allLayers || t.doc.m_Layer == layer; }

// A brush size of zero or less counts as 1, because the fill and the rectangle take remainders by
// these values.
int BrushW(const cStageDoc& doc) { return doc.m_BrushW > 0 ? doc.m_BrushW : 1; }
int BrushH(const cStageDoc& doc) { return doc.m_BrushH > 0 ? doc.m_BrushH : 1; }

// The iterative fill of one layer; write(index, record) stores a cell.
template <class T, class Write>
int FillCells(CheckedVector<T>& layer, const cStageGridShape& g, int cx, int cy, const CheckedVector<T>& brush, int bw,
              int bh, Write write) {
    std::vector<uint8_t> visited;
    std::vector<int> stack;
    try {
        visited.assign(g.Cells(), 0);
        stack.reserve(1024);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const int start = g.Index(cx, cy);
    // Taken by value on purpose: the first write replaces the start cell, and a reference would
    // then compare the region with the new content.
    const T target = layer.At(start);  // the cells change while the fill runs
    const std::vector<T>& cells = layer.Std();
    const std::vector<T>& records = brush.Std();
    int filled = 0;
    stack.push_back(start);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        // A cell can be pushed by several neighbours before it is popped. The map also ends the
        // fill when a brush record equals the target, since such a cell would go on matching after
        // being written.
        if (visited[static_cast<size_t>(i)]) continue;
        if (!(cells[static_cast<size_t>(i)] == target)) continue;
        // The pitch is a power of two, so the low bits of the index are the column and the rest,
        // shifted down, is the row.
        const int x = i & (g.Pitch() - 1), y = i >> g.shift;
        // The second remainder keeps cells left of or above the click in range: with x 3, cx 5 and
        // bw 3, -2 % 3 is -2, adding 3 gives 1, and the column is 1.
        const int bx = ((x - cx) % bw + bw) % bw, by = ((y - cy) % bh + bh) % bh;
        const size_t b = static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx);
        // Where the brush holds too few records the cell keeps its content, yet it is still
        // counted and the fill spreads on through it.
        if (b < records.size()) write(i, records[b]);
        visited[static_cast<size_t>(i)] = 1;
        ++filled;
        auto push = [&](int n) {
            if (!visited[static_cast<size_t>(n)]) stack.push_back(n);
        };
        try {
            // Edges are tested by column and row, not by index: i - 1 at column 0 would land at
            // the end of the row above, and i + 1 at the last column could enter the unused part
            // of a wide row.
            if (x - 1 >= 0) push(i - 1);
            if (x + 1 < g.width) push(i + 1);
            if (y - 1 >= 0) push(i - g.Pitch());
            if (y + 1 < g.height) push(i + g.Pitch());
        } catch (const std::bad_alloc&) {
            return filled;  // what was filled stays filled and is undoable
        }
    }
    return filled;
}

}  // namespace

cCursorCell PointToCell(const cCursorCell& current, int x, int y, int viewW, int viewH, int scrollX, int scrollY,
                        int stageW, int stageH) {
    cCursorCell cell = current;
    // A view of at least one pixel keeps the upper bounds of the clamps below from going negative.
    if (viewW < 1) viewW = 1;
    if (viewH < 1) viewH = 1;
    if (x >= 0 && x < viewW && y >= 0 && y < viewH) {
        const int cx = scrollX + x / kCell, cy = scrollY + y / kCell;
        if (cx >= 0 && cy >= 0 && cx < stageW && cy < stageH) {
            cell.col = cx;
            cell.row = cy;
            // Dividing and multiplying again snaps the point to the cell's top-left pixel,
            // measured in the view and not in the stage.
            cell.x = (x / kCell) * kCell;
            cell.y = (y / kCell) * kCell;
        }
        return cell;
    }
    x = Clamp(x, 0, viewW - 1);
    y = Clamp(y, 0, viewH - 1);
    cell.col = Clamp(scrollX + x / kCell, 0, stageW > 0 ? stageW - 1 : 0);
    cell.row = Clamp(scrollY + y / kCell, 0, stageH > 0 ? stageH - 1 : 0);
    cell.x = (x / kCell) * kCell;
    cell.y = (y / kCell) * kCell;
    return cell;
}

cCursorCell KeepCellInStage(const cCursorCell& cell, int scrollX, int scrollY, int stageW, int stageH) {
    const int col = Clamp(cell.col, 0, stageW > 0 ? stageW - 1 : 0);
    const int row = Clamp(cell.row, 0, stageH > 0 ? stageH - 1 : 0);
    // An unmoved cell is returned with its old pixel position, even if that does not match the
    // given scroll. Otherwise the position is rebuilt: column 25 in a stage 20 wide becomes 19,
    // and with scrollX 10 its x is 9 * kCell.
    if (col == cell.col && row == cell.row) return cell;
    cCursorCell kept = cell;
    kept.col = col;
    kept.row = row;
    kept.x = (col - scrollX) * kCell;
    kept.y = (row - scrollY) * kCell;
    return kept;
}

// Each layer's brush is range-checked by itself, because the three share one width and height but
// can hold different numbers of records: copying a single layer changes the shared size and leaves
// the other brushes as they were.
void StampBrushCell(cToolTarget& t, cCharaPlacer& charas, int cell, int brushIndex) {
    if (brushIndex < 0 || !t.stage.IsCell(cell)) return;
    cStageDoc& doc = t.doc;
    if (LayerOn(t, kLayerBlock) && doc.m_BrushBlocks.InRange(brushIndex) && t.stage.m_BlockLayer.InRange(cell))
        Assign(doc, t.stage.m_BlockLayer, cell, doc.m_BrushBlocks.Std()[static_cast<size_t>(brushIndex)]);
    if (LayerOn(t, kLayerChara) && doc.m_BrushCharas.InRange(brushIndex))
        charas.Put(cell, doc.m_BrushCharas.Std()[static_cast<size_t>(brushIndex)]);
    if (LayerOn(t, kLayerItem) && doc.m_BrushItems.InRange(brushIndex) && t.stage.m_ItemLayer.InRange(cell))
        Assign(doc, t.stage.m_ItemLayer, cell, doc.m_BrushItems.Std()[static_cast<size_t>(brushIndex)]);
}

void StampPen(cToolTarget& t, int x, int y) {
    // The placer gets the document's history, so chara changes are recorded with the block and
    // item changes of the same stroke.
    cCharaPlacer charas(t.stage, &t.doc.m_History);
    const int bw = BrushW(t.doc), bh = BrushH(t.doc);
    const cStageGridShape g = t.stage.Grid();
    if (x < 0 || y < 0) return;
    // Clipping stops the loops but leaves the record index alone: a brush 3 wide placed 2 columns
    // from the right edge writes its columns 0 and 1 and drops column 2.
    for (int i = 0; i < bh && y + i < g.height; ++i)
        for (int j = 0; j < bw && x + j < g.width; ++j) StampBrushCell(t, charas, g.Index(x + j, y + i), i * bw + j);
}

void StampLine(cToolTarget& t, int x0, int y0, int x1, int y1) {
    cCharaPlacer charas(t.stage, &t.doc.m_History);
    const cStageGridShape g = t.stage.Grid();
    WalkLine(x0, y0, x1, y1, BrushW(t.doc), [&](int x, int y, int j) {
        // Cells are dropped one at a time, so a line that starts or ends outside still draws the
        // part that crosses the stage.
        if (x < 0 || y < 0 || x >= g.width || y >= g.height) return;
        StampBrushCell(t, charas, g.Index(x, y), j);
    });
}

void StampRect(cToolTarget& t, int x0, int y0, int x1, int y1) {
    cCharaPlacer charas(t.stage, &t.doc.m_History);
    const cStageGridShape g = t.stage.Grid();
    const int left = x0 < x1 ? x0 : x1, top = y0 < y1 ? y0 : y1;
    const int width = std::abs(x1 - x0) + 1, height = std::abs(y1 - y0) + 1;
    const int bw = BrushW(t.doc), bh = BrushH(t.doc);
    if (left < 0 || top < 0) return;
    // bi and bj run along with the cell offsets and wrap at the brush size: 5 columns under a
    // brush 2 wide take records 0, 1, 0, 1, 0. The corners may come in either order, as left and
    // top are the smaller coordinates.
    for (int i = 0, bi = 0; i < height && top + i < g.height; ++i, bi = (bi + 1) % bh)
        for (int j = 0, bj = 0; j < width && left + j < g.width; ++j, bj = (bj + 1) % bw)
            StampBrushCell(t, charas, g.Index(left + j, top + i), bi * bw + bj);
}

int FillLayer(cEdStage& stage, cStageDoc& doc, int layer, int cx, int cy) {
    const cStageGridShape g = stage.Grid();
    if (cx < 0 || cy < 0 || cx >= g.width || cy >= g.height) return 0;
    const int bw = BrushW(doc), bh = BrushH(doc);
    switch (layer) {
    case kLayerBlock:
        // FillCells indexes the layer without range checks, so a layer whose size differs from the
        // grid must be turned away here.
        if (stage.m_BlockLayer.Std().size() != g.Cells()) return 0;
        return FillCells(stage.m_BlockLayer, g, cx, cy, doc.m_BrushBlocks, bw, bh,
                         [&](int i, const cEdBlock& r) { Assign(doc, stage.m_BlockLayer, i, r); });
    case kLayerChara: {
        if (stage.m_CharaLayer.Std().size() != g.Cells()) return 0;
        const int filled = FillCells(stage.m_CharaLayer, g, cx, cy, doc.m_BrushCharas, bw, bh,
                                     [&](int i, const cEdChara& r) { Assign(doc, stage.m_CharaLayer, i, r); });
        // One hero: the last in row order stays.
        std::vector<int> heroes;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (IsHero(stage.m_CharaLayer.Std()[static_cast<size_t>(g.Index(x, y))])) heroes.push_back(g.Index(x, y));
        // The heroes of the whole stage are considered, so an old hero below the filled region
        // wins over one just filled in. With heroes at cells 5, 9 and 40, the first two are reset.
        // Writing k + 1 < size() avoids the wrap that size() - 1 would give on an empty list.
        for (size_t k = 0; k + 1 < heroes.size(); ++k) {
            doc.NoteCell(stage.m_CharaLayer, heroes[k]);
            stage.m_CharaLayer.At(heroes[k]).SetDefaults();
        }
        return filled;
    }
    case kLayerItem:
        if (stage.m_ItemLayer.Std().size() != g.Cells()) return 0;
        return FillCells(stage.m_ItemLayer, g, cx, cy, doc.m_BrushItems, bw, bh,
                         [&](int i, const cEdItem& r) { Assign(doc, stage.m_ItemLayer, i, r); });
    default:
        return 0;
    }
}

cCellRect SelectionRect(const cStageDoc& doc, int x, int y, const cEdStage& stage) {
    cCellRect r;
    r.left = x < doc.m_AnchorX ? x : doc.m_AnchorX;
    r.top = y < doc.m_AnchorY ? y : doc.m_AnchorY;
    // Both end cells belong to the selection: anchor 5 and x 2 give left 2 and width 4.
    r.width = std::abs(x - doc.m_AnchorX) + 1;
    r.height = std::abs(y - doc.m_AnchorY) + 1;
    // Limited to the stage.
    if (r.left < 0) {
        // The width must shrink before left is zeroed: left -2 with width 6 becomes left 0 with
        // width 4.
        r.width += r.left;
        r.left = 0;
    }
    if (r.top < 0) {
        r.height += r.top;
        r.top = 0;
    }
    if (r.left + r.width > stage.m_Width) r.width = stage.m_Width - r.left;
    if (r.top + r.height > stage.m_Height) r.height = stage.m_Height - r.top;
    // A rectangle wholly outside the stage ends up negative here; zero makes the loops over it do
    // nothing.
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    return r;
}

namespace {
template <class T>
void CopyInto(CheckedVector<T>& brush, const CheckedVector<T>& layer, const cStageGridShape& g, const cCellRect& r) {
    brush.Clear();
    brush.Resize(static_cast<unsigned>(r.width * r.height), T());
    // The copy drops the layer's pitch and packs records at r.width, the layout that the stamping
    // tools and the fill read back.
    for (int i = 0; i < r.height; ++i)
        for (int j = 0; j < r.width; ++j) brush.At(i * r.width + j) = layer.At(g.Index(r.left + j, r.top + i));
}

template <class T>
void ClearIn(cStageDoc& doc, CheckedVector<T>& layer, const cStageGridShape& g, const cCellRect& r) {
    for (int i = 0; i < r.height; ++i)
        for (int j = 0; j < r.width; ++j) {
            const int index = g.Index(r.left + j, r.top + i);
            doc.NoteCell(layer, index);
            layer.At(index).Clear();
        }
}
}  // namespace

void CopySelectionToBrush(cToolTarget& t, int x, int y) {
    const cCellRect r = SelectionRect(t.doc, x, y, t.stage);
    // An empty selection leaves the brush and its size untouched.
    if (r.width < 1 || r.height < 1) return;
    const cStageGridShape g = t.stage.Grid();
    t.doc.m_BrushW = r.width;
    t.doc.m_BrushH = r.height;
    if (LayerOn(t, kLayerBlock)) CopyInto(t.doc.m_BrushBlocks, t.stage.m_BlockLayer, g, r);
    if (LayerOn(t, kLayerChara)) CopyInto(t.doc.m_BrushCharas, t.stage.m_CharaLayer, g, r);
    if (LayerOn(t, kLayerItem)) CopyInto(t.doc.m_BrushItems, t.stage.m_ItemLayer, g, r);
    // The other layers' brushes now hold the selection too: their saved selections say so, and
    // their palettes frame nothing when they come back.
    if (t.allLayers)
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (layer != t.doc.m_Layer) t.doc.m_LayerSel[layer] = cLayerSel(-1, r.width, r.height, t.doc.m_ActivePalette);
}

void ClearSelection(cToolTarget& t, int x, int y) {
    const cCellRect r = SelectionRect(t.doc, x, y, t.stage);
    const cStageGridShape g = t.stage.Grid();
    if (LayerOn(t, kLayerBlock)) ClearIn(t.doc, t.stage.m_BlockLayer, g, r);
    if (LayerOn(t, kLayerChara)) ClearIn(t.doc, t.stage.m_CharaLayer, g, r);
    if (LayerOn(t, kLayerItem)) ClearIn(t.doc, t.stage.m_ItemLayer, g, r);
}

void FlipSelectionFacing(cToolTarget& t, int x, int y) {
    if (!LayerOn(t, kLayerChara)) return;
    const cCellRect r = SelectionRect(t.doc, x, y, t.stage);
    const cStageGridShape g = t.stage.Grid();
    constexpr int kFacingFlag = 5;  // "右向き"
    for (int i = 0; i < r.height; ++i)
        for (int j = 0; j < r.width; ++j) {
            const int index = g.Index(r.left + j, r.top + i);
            cEdChara& c = t.stage.m_CharaLayer.At(index);
            if (c.IsEmpty()) continue;
            // A set flag means the facing is inherited, so the chara is skipped. A flag array too
            // short to hold the entry counts as not inherited, and that chara is turned.
            if (c.m_bbInherit.Size() > kFacingFlag && c.m_bbInherit.At(kFacingFlag) != 0) continue;
            t.doc.NoteCell(t.stage.m_CharaLayer, index);
            c.FlipFacing();
        }
}
