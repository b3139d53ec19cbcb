/*
 * Converts wheel movement and a hero position into scroll values, using integer arithmetic alone.
 */
#include "stage_editor/logic/view_math.h"

int WheelSteps(int delta) {
    int s = delta / 120;
    if (delta < 0 && delta > -120) s = -1;
    return -s;
}

int CentredScroll(int hero, int size, int visible, int before) {
    int v = hero - before;
    const int hi = size - visible;
    if (v < 0)
        v = 0;
    else if (v > hi)
        v = hi;
    // A map of 10 cells in a view of 20 makes hi -10, which is raised to 0 here.
    return v < 0 ? 0 : v;
}
