// The walk of the line tool, shared by the tool and its preview: from the middle of the start
// cell towards the end cell, one StepTowards call per cell. visit(x, y, j) gets each cell
// (possibly outside the stage: the caller skips those) with the brush column j, which runs
// 0 .. brushWidth - 1 and wraps.
//
// One step advances one cell along the longer axis and the walk arrives within the distance (the
// larger of |dx| and |dy|) + 1 steps, so it stops after distance + 2 cells: every line reaches its
// end however long it is. A line whose end is its start visits that cell twice (columns 0 and 1).
#pragma once

#include <cstdlib>

#include "common/core/step_towards.h"

inline int LineWalkLimit(int startX, int startY, int endX, int endY) {
    const int dx = std::abs(endX - startX), dy = std::abs(endY - startY);
    return (dx > dy ? dx : dy) + 2;
}

template <class Visit>
void WalkLine(int startX, int startY, int endX, int endY, int brushWidth, Visit visit) {
    double px = startX + 0.5, py = startY + 0.5;
    int j = 0;
    bool done = false;
    if (brushWidth < 1) brushWidth = 1;
    const int limit = LineWalkLimit(startX, startY, endX, endY);
    for (int k = 0; k < limit; ++k) {
        visit(static_cast<int>(px), static_cast<int>(py), j);
        if (done) return;
        if (StepTowards(&px, &py, endX, endY, 1.0)) done = true;
        if (++j >= brushWidth) j = 0;
    }
}
