// The arithmetic of the map view that needs no window: wheel steps, the scroll position that
// centres the hero, and where the scroll-limit lines lie.
#pragma once

// The scroll steps of one WM_MOUSEWHEEL: s = delta / 120 truncated toward zero, a delta between
// -1 and -119 counting as -1; the steps are -s (a turn away from the user scrolls up or left).
int WheelSteps(int delta);

// The first visible cell that shows cell `hero` near the centre of a view of `visible` cells
// (`before` cells left of it) on a map of `size` cells: hero - before, kept within
// 0 .. size - visible and never negative (a map smaller than the view starts at 0).
int CentredScroll(int hero, int size, int visible, int before);

// The pixel positions of the scroll-limit lines of a view scrolled to cell `scroll`: just left of
// (above) the first allowed cell, and just right of (below) the last one.
inline int LowLimitLine(int limit, int scroll) { return (limit - scroll) * 32 - 1; }
inline int HighLimitLine(int limit, int scroll) { return (limit - scroll + 1) * 32 + 1; }
