// Where a window goes on the desktop: inside the work area (the screen less the task bar), and,
// when it is larger than the work area, with its top-left corner (its caption and its system
// menu) on the area's top-left, so the window can always be moved and closed. Windows, property
// sheets and message boxes are all placed by it.
#pragma once

struct cWorkArea {
    int left;
    int top;
    int right;
    int bottom;
};

// Moves (x, y), the top-left corner of a window of width x height, so that the window lies
// inside the area: first it is pulled back from the right and bottom edges, then from the left
// and top ones, which therefore win when the window is larger than the area.
void FitInsideWorkArea(const cWorkArea& area, int& x, int& y, int width, int height);

// The top-left corner of a box of width x height centred on the owner rectangle, fitted into
// the area.
void CentreInsideWorkArea(const cWorkArea& area, const cWorkArea& owner, int& x, int& y, int width, int height);
