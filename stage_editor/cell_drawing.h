// The cell drawers: one block, chara or item definition (or any graphic of a sheet) painted into
// a 32-pixel cell of a surface, or in the small form into the cell's top-right quarter. The map
// view, the palette windows, the entry pages, the command dialogs and the database pages show
// their pictures with them.
#pragma once

#include <cstdint>

#include "common/core/checked_vector.h"

class cSurface;
class cEdBlock;
class cEdChara;
class cEdItem;
class cEdAnimeSet;
class cEdBmpCharaExc;

// Where the drawers find their pictures: the project's common graphics (the sheets, by the
// indexes of shell/project_graphics.h), the character bitmaps (two per "Bmp_CharaExc" entry: the
// bitmap and its copy for the other facing) and the two database tables they read. The shell
// installs the program's own at start-up; a drawer without them draws nothing.
struct cCellSheets {
    const cSurface* graphics = nullptr;  // 32 surfaces
    const CheckedVector<cSurface>* charaBitmaps = nullptr;
    const CheckedVector<cEdAnimeSet>* animeSets = nullptr;
    const CheckedVector<cEdBmpCharaExc>* bmpCharaExc = nullptr;
};
void SetCellSheets(const cCellSheets& sheets);
const cCellSheets& CellSheets();

// Graphic kinds of a definition.
enum { kGraphicKindBlock = 0, kGraphicKindChara = 1, kGraphicKindItem = 2, kGraphicKindShot = 3, kGraphicKindBmp = 4 };
// Layer kinds of DrawCell.
enum { kCellBlock = 0, kCellChara = 1, kCellItem = 2 };

// Graphic `n` of a kind with its top-left corner at (x, y), then the mark when `markFlag` is set.
// n = 0 draws nothing, not even the mark. With layer kind 1 the chara record gives the facing and
// the animation offsets; layer kind 1 without a record, a chara sheet past the eighth, a
// "専用bmp" entry outside its table, a giant size outside 1..10, an animation set outside its
// table or a facing other than 0 and 1 draw the mark only.
void DrawCell(cSurface& surface, int x, int y, int layerKind, int graphicKind, int n, int frame,
              const cEdChara* chara, int markFlag, int markNo, int small);
void DrawBlockCell(cSurface& surface, int x, int y, const cEdBlock& block, int small);
void DrawCharaCell(cSurface& surface, int x, int y, const cEdChara& chara, int small);
void DrawItemCell(cSurface& surface, int x, int y, const cEdItem& item, int small);
// Mark m of the mark sheet (15 per column).
void DrawMark(cSurface& surface, int x, int y, int markNo, int small);
