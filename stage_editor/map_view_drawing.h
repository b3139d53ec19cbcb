// Drawing of the map views onto a surface: the grid and, with the editing window, the guides,
// the scroll limits and the tool overlays.
#pragma once

class cSurface;

// White grid lines every 32 pixels over a view of width x height pixels.
void DrawGrid(cSurface& surface, int width, int height);
