/*
 * Paints block, chara and item records, or a bare graphic number, into 32-pixel cells. The three
 * record drawers unpack their fields into DrawCell, which draws the graphic first and the mark
 * over it, nearly all of it through PutCell. Pictures are looked up at each call through g_Sheets,
 * which holds only pointers, so the surfaces and tables behind it must stay alive while anything
 * is drawn. A picture that cannot be found ends DrawGraphic early without an error, and the mark
 * still follows.
 */
#include "stage_editor/cell_drawing.h"

#include "common/core/cell_pixels.h"
#include "common/win/surface.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/database_records.h"
#include "data/item.h"
#include "shell/project_graphics.h"

namespace {
cCellSheets g_Sheets;

constexpr int kSmall = 16;
constexpr int kCharaSheets = 8;
constexpr int kMaxGiant = 10;

// Null for a missing sheet array or an index outside it; PutCell accepts null, so its callers pass
// the result on unchecked.
const cSurface* Graphic(int index) {
    return g_Sheets.graphics && index >= 0 && index < kGraphicsCount ? &g_Sheets.graphics[index] : nullptr;
}

// A 32-pixel source cell copied to (x, y), or shrunk into the top-right quarter.
void PutCell(cSurface& surface, int x, int y, const cSurface* sheet, int sx, int sy, int size, int small) {
    if (!sheet || sheet->IsEmpty()) return;
    if (small)
        surface.StretchBlt(x + kSmall, y, kSmall, kSmall, *sheet, sx, sy, size, size, 0);
    else if (size == kCell)
        surface.Blt(x, y, kCell, kCell, *sheet, sx, sy, 0);
    else
        surface.StretchBlt(x, y, kCell, kCell, *sheet, sx, sy, size, size, 0);
}

// The frame of a chara with the offsets of its animation set; false when the set is not there.
bool CharaFrame(const cEdChara& chara, int* frame) {
    const CheckedVector<cEdAnimeSet>* sets = g_Sheets.animeSets;
    if (!sets || !sets->InRange(chara.m_AnimeSet)) return false;
    const cEdAnimeSet& set = sets->Std()[static_cast<size_t>(chara.m_AnimeSet)];
    // The offsets add up: shift 3 with a block offset of 10 and a fly offset of 20 gives frame 33
    // when both flags are set.
    int f = chara.m_GraphicShift;
    if (chara.m_bBlock) f += set.m_BlockOffset;
    if (chara.m_Invincible) f += set.m_InvincibleOffset;
    if (chara.m_Flight) f += set.m_FlyOffset;
    *frame = f;
    return true;
}

// The graphic without its mark; false when only the mark is to be drawn.
void DrawGraphic(cSurface& surface, int x, int y, int layerKind, int graphicKind, int n, int frame,
                 const cEdChara* chara, int small) {
    // Sheets are numbered downwards, 15 to a column: n = 47 is column 3, row 2.
    const int col = n / 15, row = n % 15;
    switch (graphicKind) {
    case kGraphicKindBlock:
        PutCell(surface, x, y, Graphic(kGraphicBlock), col * kCell, row * kCell, kCell, small);
        return;
    case kGraphicKindChara: {
        // Here the column picks a pair of sheets, not a place on one, so 119 is the last n
        // accepted; 120 gives column 8.
        if (col < 0 || col >= kCharaSheets) return;
        int facing, column;
        if (layerKind == kCellChara) {
            if (!chara || !CharaFrame(*chara, &column)) return;
            facing = chara->m_bFaceRight;
        } else if (frame < 20) {
            // Without a chara record the frame number carries the facing too: 23 means column 3 of
            // facing 1.
            facing = 0;
            column = frame;
        } else {
            facing = 1;
            column = frame - 20;
        }
        // The facing is added to the sheet index, so a 2 would reach into the next pair of sheets.
        if (facing != 0 && facing != 1) return;
        PutCell(surface, x, y, Graphic(kGraphicChara + 2 * col + facing), column * kCell, row * kCell, kCell, small);
        return;
    }
    case kGraphicKindItem:
        // The small item has a sheet of its own with rows 16 pixels high, copied without scaling.
        if (small) {
            const cSurface* sheet = Graphic(kGraphicItemMini);
            if (sheet && !sheet->IsEmpty())
                surface.Blt(x + kSmall, y, kSmall, kSmall, *sheet, col * kCell, row * kSmall, 0);
        } else {
            // Item columns lie 64 pixels apart, and only the left 32 of them are drawn.
            PutCell(surface, x, y, Graphic(kGraphicItem), col * 64, row * kCell, kCell, 0);
        }
        return;
    case kGraphicKindShot: {
        const cSurface* sheet = Graphic(kGraphicShot);
        if (!sheet || sheet->IsEmpty()) return;
        // Shots are 16 pixels high and stand 30 to a column: n = 65 is read from (64, 80). Both
        // forms are centred, in the cell or in its top-right quarter.
        const int sx = (n / 30) * kCell, sy = (n % 30) * kSmall;
        if (small)
            surface.StretchBlt(x + 20, y + 4, 8, 8, *sheet, sx, sy, kSmall, kSmall, 0);
        else
            surface.Blt(x + 8, y + 8, kSmall, kSmall, *sheet, sx, sy, 0);
        return;
    }
    case kGraphicKindBmp: {
        const CheckedVector<cEdBmpCharaExc>* table = g_Sheets.bmpCharaExc;
        const CheckedVector<cSurface>* bitmaps = g_Sheets.charaBitmaps;
        if (!table || !bitmaps || !table->InRange(n)) return;
        int facing = 0;
        // A record overrides the frame passed in, whatever the layer kind.
        if (chara) {
            if (!CharaFrame(*chara, &frame)) return;
            facing = chara->m_bFaceRight;
        } else if (layerKind == kCellChara) {
            return;
        }
        if (facing != 0 && facing != 1) return;
        const int surfaceIndex = 2 * n + facing;
        if (!bitmaps->InRange(surfaceIndex)) return;
        const cEdBmpCharaExc& entry = table->Std()[static_cast<size_t>(n)];
        int r = 1, perRow = 16;
        if (entry.m_bGiant) {
            r = entry.m_GiantSize;
            // The limits also protect the divisions: 0 would divide by zero in the next line, and
            // a size above 16 would make perRow 0.
            if (r < 1 || r > kMaxGiant) return;
            perRow = 16 / r;
        }
        // For a size of 3 a row holds 5 frames of 96 pixels, so frame 7 is read from (192, 96).
        const int size = r * kCell;
        PutCell(surface, x, y, &bitmaps->Std()[static_cast<size_t>(surfaceIndex)], (frame % perRow) * size,
                (frame / perRow) * size, size, small);
        return;
    }
    default:
        return;
    }
}
}  // namespace

void SetCellSheets(const cCellSheets& sheets) { g_Sheets = sheets; }
const cCellSheets& CellSheets() { return g_Sheets; }

void DrawCell(cSurface& surface, int x, int y, int layerKind, int graphicKind, int n, int frame,
              const cEdChara* chara, int markFlag, int markNo, int small) {
    if (n == 0) return;
    DrawGraphic(surface, x, y, layerKind, graphicKind, n, frame, chara, small);
    if (markFlag) DrawMark(surface, x, y, markNo, small);
}

void DrawBlockCell(cSurface& surface, int x, int y, const cEdBlock& block, int small) {
    DrawCell(surface, x, y, kCellBlock, block.m_GraphicKind, block.m_Graphic, block.m_Frame, nullptr,
             block.m_MarkMode, block.m_MarkNo, small);
}

void DrawCharaCell(cSurface& surface, int x, int y, const cEdChara& chara, int small) {
    // The shift passed as the frame is not final: for the kinds that use it, DrawGraphic works the
    // frame out again with CharaFrame.
    DrawCell(surface, x, y, kCellChara, chara.m_GraphicKind, chara.m_Graphic, chara.m_GraphicShift, &chara,
             chara.m_MarkMode, chara.m_MarkNo, small);
}

void DrawItemCell(cSurface& surface, int x, int y, const cEdItem& item, int small) {
    DrawCell(surface, x, y, kCellItem, item.m_GraphicKind, item.m_Graphic, item.m_Frame, nullptr, item.m_MarkMode,
             item.m_MarkNo, small);
}

void DrawMark(cSurface& surface, int x, int y, int markNo, int small) {
    // Mark 17, for example, is read from (32, 64).
    PutCell(surface, x, y, Graphic(kGraphicMark), (markNo / 15) * kCell, (markNo % 15) * kCell, kCell, small);
}
