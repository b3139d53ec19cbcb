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
}  // namespace

void FitInsideWorkArea(const cWorkArea& area, int& x, int& y, int width, int height) {
    x = FitAxis(x, width, area.left, area.right);
    y = FitAxis(y, height, area.top, area.bottom);
}

void CentreInsideWorkArea(const cWorkArea& area, const cWorkArea& owner, int& x, int& y, int width, int height) {
    x = static_cast<int>((static_cast<long long>(owner.left) + owner.right - width) / 2);
    y = static_cast<int>((static_cast<long long>(owner.top) + owner.bottom - height) / 2);
    FitInsideWorkArea(area, x, y, width, height);
}
