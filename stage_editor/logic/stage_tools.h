// The placement tools of the map view without the window: the brush stamped by the pen, along a
// line, over a rectangle and by the fill; the map selection taken into the brush, emptied or
// flipped; and the cursor cell under a point of the view. The editing window calls them with the
// global stage and document; tests and benchmarks with their own.
//
// Every cell write is noted in the document's history first, so the level pushed before the
// tool restores exactly what the tool changed. Charas go through cCharaPlacer (one hero on the
// stage) except in the fill, which assigns and then keeps the last hero.
//
// Win32-free.
#pragma once

#include "common/core/state_stack.h"
#include "data/stage.h"
#include "stage_editor/logic/stage_doc.h"

class cCharaPlacer;

// The stage, the document and whether the tool acts on all three layers (Shift held) or on the
// document's current layer.
struct cToolTarget {
    cEdStage& stage;
    cStageDoc& doc;
    bool allLayers;
    cToolTarget(cEdStage& s, cStageDoc& d, bool all) : stage(s), doc(d), allLayers(all) {}
};

// The cursor cell for a point (x, y) of a view of viewW x viewH pixels showing cell (scrollX,
// scrollY) at its top-left corner. Inside the view a point past the stage's last column or row
// leaves `current` as it is; outside the view the point is clamped to the view and the cell to
// the stage. So the result always lies inside a stage of at least one cell.
cCursorCell PointToCell(const cCursorCell& current, int x, int y, int viewW, int viewH, int scrollX, int scrollY,
                        int stageW, int stageH);

// The cursor cell moved into a stage of stageW x stageH cells (after the stage shrank beneath
// it): column and row clamped to the last ones, the pixel position following the view scrolled
// to (scrollX, scrollY). A cell inside the stage stays as it is.
cCursorCell KeepCellInStage(const cCursorCell& cell, int scrollX, int scrollY, int stageW, int stageH);

// One cell: brush record `brushIndex` of the current layer (all layers) into cell `cell`, for
// each layer whose brush holds that record. Blocks and items are assigned, charas placed.
void StampBrushCell(cToolTarget& t, cCharaPlacer& charas, int cell, int brushIndex);

// The pen: the brush with its top-left record on (x, y); what lies beyond the stage's right or
// bottom edge is dropped.
void StampPen(cToolTarget& t, int x, int y);
// The line from (x0, y0) to (x1, y1): the brush's first row, one record per visited cell.
void StampLine(cToolTarget& t, int x0, int y0, int x1, int y1);
// The rectangle between two corners, the brush tiled from its top-left cell.
void StampRect(cToolTarget& t, int x0, int y0, int x1, int y1);

// The fill of `layer` from (cx, cy): the connected cells (four directions) equal to the clicked
// cell as it was get the brush tiled from the clicked cell, cell (x, y) the record at
// ((x - cx) mod brush width, (y - cy) mod brush height); a chara fill then keeps only the last
// hero in row order. Iterative with its own stack: any region fills completely. The number of
// cells filled; -1 when the visited map or the stack cannot be allocated (nothing changed).
int FillLayer(cEdStage& stage, cStageDoc& doc, int layer, int cx, int cy);

// The selection: the rectangle between the document's anchor and (x, y), limited to the stage.
struct cCellRect {
    int left, top, width, height;
};
cCellRect SelectionRect(const cStageDoc& doc, int x, int y, const cEdStage& stage);
// The selected cells of the current layer (all layers) copied into the brush, which takes the
// rectangle's size; with all layers the other layers' saved selections become the selection
// (picked -1) of that size.
void CopySelectionToBrush(cToolTarget& t, int x, int y);
// The selected cells emptied (defaults, graphic 0).
void ClearSelection(cToolTarget& t, int x, int y);
// With all layers or on the chara layer: the selected charas whose facing is their own (not
// inherited) turned round.
void FlipSelectionFacing(cToolTarget& t, int x, int y);
