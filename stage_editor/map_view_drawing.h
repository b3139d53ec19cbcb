// Drawing of the map views onto a surface: the cells of the three layers, the grid, the centre
// guides and the scroll limits. The editing window adds its tool overlay.
#pragma once

class cSurface;
class cEdStage;

// The visible cells of one layer of `stage` in a view of width x height pixels whose top-left
// cell is (scrollX, scrollY): every cell with a graphic inside the stage, including the partly
// visible ones at the right and bottom edges. Blocks and charas at full size, items small.
void DrawBlockLayer(cSurface& surface, const cEdStage& stage, int width, int height, int scrollX, int scrollY);
void DrawCharaLayer(cSurface& surface, const cEdStage& stage, int width, int height, int scrollX, int scrollY);
void DrawItemLayer(cSurface& surface, const cEdStage& stage, int width, int height, int scrollX, int scrollY);

// White grid lines every 32 pixels over a view of width x height pixels.
void DrawGrid(cSurface& surface, int width, int height);
// The centre cell of a 640 x 480 game screen: lines at x 304 and 336, y 224 and 256, in
// RGB(255, 64, 32); they do not move with the view.
void DrawCentreGuides(cSurface& surface);
// The stage's scroll limits that are set, in RGB(32, 255, 64), just outside the first and last
// allowed cell.
void DrawScrollLimits(cSurface& surface, const cEdStage& stage, int scrollX, int scrollY);
