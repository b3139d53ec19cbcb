// Where the group-information bar opens when no placement of it has been saved yet: next to the
// main editing window, never over it, so that both rows of its boxes can be seen.
#pragma once

#include "common/core/screen_box.h"

// The top-left corner of a bar of width x height beside the main window `main` inside the work
// area `work`: 8 pixels in from the main window's left edge, 80 pixels above its top (or the bar's
// height and a gap of 8 when the bar is taller) when that lies inside the work area, else 8 pixels
// below its bottom when that fits, else at the top of the work area. x is kept inside the work
// area.
cScreenBox GroupBarPlace(const cScreenBox& main, const cScreenBox& work, int width, int height);
