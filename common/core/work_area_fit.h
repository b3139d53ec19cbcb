// Where a window goes on the desktop: inside the work area (the screen less the task bar) of the
// monitor its owner is on, and, when it is larger than the work area, with its top-left corner
// (its caption and its system menu) on the area's top-left, so the window can always be moved
// and closed. Windows, property sheets and message boxes are all placed by these rules.
#pragma once

#include <vector>

#include "common/core/screen_box.h"

// One monitor of the desktop: its whole rectangle, its work area and whether it is the primary
// monitor (the one with the task bar's start button, whose top-left corner is (0, 0)).
struct cMonitorArea {
    cScreenBox monitor;
    cScreenBox work;
    bool primary = false;
};

// The work area a window is kept inside: that of the monitor holding the largest part of its
// owner's rectangle (the first of them on a tie); without an owner, or when the owner lies on no
// monitor (the frame window waits off the screen), that of the primary monitor, else of the first
// one listed. False, with `work` unchanged, when no monitor is listed.
bool OwnersWorkArea(const std::vector<cMonitorArea>& monitors, const cScreenBox* owner, cScreenBox& work);

// Moves (x, y), the top-left corner of a window of width x height, so that the window lies
// inside the area: first it is pulled back from the right and bottom edges, then from the left
// and top ones, which therefore win when the window is larger than the area.
void FitInsideWorkArea(const cScreenBox& area, int& x, int& y, int width, int height);

// The top-left corner of a box of width x height centred on the owner rectangle, fitted into
// the area.
void CentreInsideWorkArea(const cScreenBox& area, const cScreenBox& owner, int& x, int& y, int width, int height);
