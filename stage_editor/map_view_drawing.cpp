#include "stage_editor/map_view_drawing.h"

#include "common/win/surface.h"

void DrawGrid(cSurface& surface, int width, int height) {
    surface.Grid(0, 0, width, height, 32, 32, RGB(255, 255, 255));
}
