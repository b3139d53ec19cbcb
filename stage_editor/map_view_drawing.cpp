/*
 * Paints the map view onto a surface: the visible cells of each layer, the grid, the centre guides
 * and the scroll-limit lines. The three layer functions share one loop that picks the cells and
 * pass it the matching cell painter. Nothing is stored between calls, so size and scroll position
 * come in as arguments, and whatever is drawn later covers what was drawn before.
 */
#include "stage_editor/map_view_drawing.h"

#include "common/core/cell_pixels.h"
#include "common/win/surface.h"
#include "data/stage.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/logic/view_math.h"

namespace {
constexpr int kGuideBottom = 479;
constexpr int kGuideRight = 639;

// Calls draw(cell, px, py) for every visible cell of the layer that has a graphic.
template <class T, class Draw>
void ForVisibleCells(const CheckedVector<T>& layer, const cEdStage& stage, int width, int height, int scrollX,
                     int scrollY, Draw draw) {
    const std::vector<T>& cells = layer.Std();
    // The inclusive bound adds one row, and likewise one column, so that a cell cut by the view's
    // edge is drawn: a height of 2.5 cells visits rows 0, 1 and 2.
    for (int i = 0; i <= height / kCell; ++i) {
        const int y = scrollY + i;
        if (y < 0 || y >= stage.m_Height) continue;
        for (int j = 0; j <= width / kCell; ++j) {
            const int x = scrollX + j;
            if (x < 0 || x >= stage.m_Width) continue;
            const size_t index = (static_cast<size_t>(y) << stage.m_Shift) + static_cast<size_t>(x);
            // Guards against a layer with fewer cells than the stage's size implies, and skips
            // cells without a graphic.
            if (index >= cells.size() || cells[index].IsEmpty()) continue;
            draw(cells[index], j * kCell, i * kCell);
        }
    }
}
}  // namespace

void DrawBlockLayer(cSurface& surface, const cEdStage& stage, int width, int height, int scrollX, int scrollY) {
    ForVisibleCells(stage.m_BlockLayer, stage, width, height, scrollX, scrollY,
                    [&](const cEdBlock& c, int x, int y) { DrawBlockCell(surface, x, y, c, 0); });
}

void DrawCharaLayer(cSurface& surface, const cEdStage& stage, int width, int height, int scrollX, int scrollY) {
    ForVisibleCells(stage.m_CharaLayer, stage, width, height, scrollX, scrollY,
                    [&](const cEdChara& c, int x, int y) { DrawCharaCell(surface, x, y, c, 0); });
}

void DrawItemLayer(cSurface& surface, const cEdStage& stage, int width, int height, int scrollX, int scrollY) {
    ForVisibleCells(stage.m_ItemLayer, stage, width, height, scrollX, scrollY,
                    [&](const cEdItem& c, int x, int y) { DrawItemCell(surface, x, y, c, 1); });
}

void DrawGrid(cSurface& surface, int width, int height) {
    surface.Grid(0, 0, width, height, kCell, kCell, RGB(255, 255, 255));
}

// The pairs 304 and 336, and 224 and 256, lie 16 pixels either side of 320 and 240, the middle of
// a 640 by 480 area. These positions are fixed and do not follow the view's size.
void DrawCentreGuides(cSurface& surface) {
    if (!surface.SetPen(PS_SOLID, 1, RGB(255, 64, 32))) return;
    // Line leaves out its end point: one more pixel reaches 479 and 639.
    surface.Line(304, 0, 304, kGuideBottom + 1);
    surface.Line(336, 0, 336, kGuideBottom + 1);
    surface.Line(0, 224, kGuideRight + 1, 224);
    surface.Line(0, 256, kGuideRight + 1, 256);
}

void DrawScrollLimits(cSurface& surface, const cEdStage& stage, int scrollX, int scrollY) {
    if (!surface.SetPen(PS_SOLID, 1, RGB(32, 255, 64))) return;
    // Entries 0 and 1 limit columns and give vertical lines; 2 and 3 limit rows and give
    // horizontal ones. Each has its own switch.
    if (stage.m_bScrollLimit[0]) {
        // Limit 5 with scroll 2 gives (5 - 2) * 32 - 1 = 95, one pixel before the first allowed
        // column.
        const int x = LowLimitLine(stage.m_ScrollLimit[0], scrollX);
        surface.Line(x, 0, x, kGuideBottom + 1);
    }
    if (stage.m_bScrollLimit[1]) {
        // Limit 10 with scroll 2 gives (10 - 2 + 1) * 32 + 1 = 289, past the last allowed column.
        const int x = HighLimitLine(stage.m_ScrollLimit[1], scrollX);
        surface.Line(x, 0, x, kGuideBottom + 1);
    }
    if (stage.m_bScrollLimit[2]) {
        const int y = LowLimitLine(stage.m_ScrollLimit[2], scrollY);
        surface.Line(0, y, kGuideRight + 1, y);
    }
    if (stage.m_bScrollLimit[3]) {
        const int y = HighLimitLine(stage.m_ScrollLimit[3], scrollY);
        surface.Line(0, y, kGuideRight + 1, y);
    }
}
