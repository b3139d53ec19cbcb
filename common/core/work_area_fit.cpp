#include "common/core/work_area_fit.h"

namespace {
// One axis: the far edge first, then the near edge. Computed in 64 bits, so that no position or
// size the system reports can overflow.
int FitAxis(int position, int size, int nearEdge, int farEdge) {
    long long p = position;
    if (p + size > farEdge) p = static_cast<long long>(farEdge) - size;
    if (p < nearEdge) p = nearEdge;
    return static_cast<int>(p);
}

// The area the two rectangles share, in square pixels (0 when they do not overlap).
long long SharedArea(const cScreenBox& a, const cScreenBox& b) {
    const long long left = a.left > b.left ? a.left : b.left;
    const long long right = a.right < b.right ? a.right : b.right;
    const long long top = a.top > b.top ? a.top : b.top;
    const long long bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}
}  // namespace

bool OwnersWorkArea(const std::vector<cMonitorArea>& monitors, const cScreenBox* owner, cScreenBox& work) {
    if (monitors.empty()) return false;
    const cMonitorArea* chosen = nullptr;
    long long most = 0;
    if (owner) {
        for (const cMonitorArea& m : monitors) {
            const long long shared = SharedArea(*owner, m.monitor);
            if (shared > most) {
                most = shared;
                chosen = &m;
            }
        }
    }
    if (!chosen) {
        for (const cMonitorArea& m : monitors)
            if (m.primary) {
                chosen = &m;
                break;
            }
    }
    work = (chosen ? *chosen : monitors.front()).work;
    return true;
}

void FitInsideWorkArea(const cScreenBox& area, int& x, int& y, int width, int height) {
    x = FitAxis(x, width, area.left, area.right);
    y = FitAxis(y, height, area.top, area.bottom);
}

void CentreInsideWorkArea(const cScreenBox& area, const cScreenBox& owner, int& x, int& y, int width, int height) {
    x = static_cast<int>((static_cast<long long>(owner.left) + owner.right - width) / 2);
    y = static_cast<int>((static_cast<long long>(owner.top) + owner.bottom - height) / 2);
    FitInsideWorkArea(area, x, y, width, height);
}
