// The walk of the line tool, shared by the tool and its preview: from the middle of the start
// cell towards the end cell, one StepTowards call per cell, at most 200 cells. visit(x, y, j) gets
// each cell (possibly outside the stage: the caller skips those) with the brush column j, which
// runs 0 .. brushWidth - 1 and wraps.
#pragma once

#include "common/core/step_towards.h"

constexpr int kLineWalkLimit = 200;

template <class Visit>
void WalkLine(int startX, int startY, int endX, int endY, int brushWidth, Visit visit) {
    double px = startX + 0.5, py = startY + 0.5;
    int j = 0;
    bool done = false;
    for (int k = 0; k < kLineWalkLimit; ++k) {
        visit(static_cast<int>(px), static_cast<int>(py), j);
        if (done) return;
        if (StepTowards(&px, &py, endX, endY, 1.0)) done = true;
        if (++j >= brushWidth) j = 0;
    }
}
