// The chip tools of the world-map editor without windows: stamping the brush into the map's cells
// and taking a rectangle of cells into the brush. Both keep inside the map and the brush array,
// whatever size the map has.
#pragma once

#include "data/world_map.h"
#include "project_editors/world_map/logic/world_map_edit_state.h"

// The brush with its top-left corner at cell (x, y): each brush cell that lies inside the map
// and names an existing chip replaces the map's cell. Returns the number of cells written.
int StampChipBrush(cEdWorldMap& map, const cWorldMapEditState& state, int x, int y);

// The rectangle spanned by cells (x0, y0) and (x1, y1) into the brush: the brush becomes the part
// of the rectangle inside the map (at most the brush array), its width and height that part's.
void PickChipRect(const cEdWorldMap& map, cWorldMapEditState& state, int x0, int y0, int x1, int y1);

// The cursor cell for a point (px, py) of a view of width x height pixels scrolled to cell
// (scrollX, scrollY): a point outside the view is first pulled into it. The cell is not pulled
// into the map. pixelX and pixelY receive the cell's corner in the view.
void WorldPointToCell(int px, int py, int width, int height, int scrollX, int scrollY, int* cellX, int* cellY,
                      int* pixelX, int* pixelY);
