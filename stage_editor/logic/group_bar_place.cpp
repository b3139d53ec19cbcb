/*
 * Fits a box of fixed size beside another, settling x before y.
 */
#include "stage_editor/logic/group_bar_place.h"

cScreenBox GroupBarPlace(const cScreenBox& main, const cScreenBox& work, int width, int height) {
    constexpr int kInset = 8, kAbove = 80, kGap = 8;
    int x = main.left + kInset;
    if (x + width > work.right) x = work.right - width;
    // Tested last, so a bar wider than the work area overflows on the right.
    if (x < work.left) x = work.left;
    int y = main.top - (height + kGap > kAbove ? height + kGap : kAbove);
    if (y < work.top) {
        y = main.bottom + kGap;
        if (y + height > work.bottom) y = work.top;
    }
    return cScreenBox{x, y, x + width, y + height};
}
