/*
 * Walks a point towards a target cell the way Bresenham's line does, but in fractional steps: the
 * whole-cell distances only set how often the shorter axis moves along with the longer one.
 */
#include "common/core/step_towards.h"

namespace {
// Truncation toward zero, kept in range for any finite input.
int Trunc(double v) {
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
}  // namespace

bool StepTowards(double* x, double* y, int targetX, int targetY, double speed) {
    // Widened to 64 bits, so the difference of two extreme int cells cannot overflow.
    long long dx = static_cast<long long>(targetX) - Trunc(*x);
    long long dy = static_cast<long long>(targetY) - Trunc(*y);
    double sx = 0.1 * speed, sy = 0.1 * speed;
    if (dx < 0) {
        sx = -sx;
        dx = -dx;
    }
    if (dy < 0) {
        sy = -sy;
        dy = -dy;
    }
    auto reached = [&] { return Trunc(*x) == targetX && Trunc(*y) == targetY; };
    if (dx > dy) {
        // Starting at half the long distance centres the side steps. With dx = 4 and dy = 1, e
        // starts at 2 and y moves on steps 2, 6 and 10.
        long long e = dx >> 1;
        for (int i = 0; i < 10; ++i) {
            e += dy;
            if (e >= dx) {
                *y += sy;
                e -= dx;
            }
            *x += sx;
            if (reached()) return true;
        }
    } else {
        long long e = dy >> 1;
        for (int i = 0; i < 10; ++i) {
            e += dx;
            if (e >= dy) {
                *x += sx;
                e -= dy;
            }
            *y += sy;
            if (reached()) return true;
        }
    }
    return false;
}
