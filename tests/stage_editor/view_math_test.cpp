// The view arithmetic: wheel steps, the scroll that centres the hero, the limit lines.
#include <gtest/gtest.h>

#include "stage_editor/logic/view_math.h"

TEST(ViewMath, WheelSteps) {
    const struct {
        int delta, steps;
    } rows[] = {{-120, 1}, {240, -2}, {-1, 1}, {119, 0}, {120, -1}, {-119, 1}, {-240, 2}, {-121, 1}, {0, 0}};
    for (const auto& r : rows) EXPECT_EQ(WheelSteps(r.delta), r.steps) << r.delta;
}

TEST(ViewMath, HeroCentring) {
    const struct {
        int x, y, w, h, sx, sy;
    } rows[] = {
        {3, 4, 32, 32, 0, 0},
        {100, 50, 120, 60, 90, 43},
        {11, 9, 12, 10, 0, 0},       // a stage smaller than the view never scrolls negative
        {119, 59, 120, 60, 100, 45},
        {30, 20, 40, 30, 20, 13},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(CentredScroll(r.x, r.w, 20, 10), r.sx) << r.x << "," << r.y;
        EXPECT_EQ(CentredScroll(r.y, r.h, 15, 7), r.sy) << r.x << "," << r.y;
    }
}

TEST(ViewMath, LimitLines) {
    // Scroll 10 with a left limit of 12: one pixel left of the third visible column.
    EXPECT_EQ(LowLimitLine(12, 10), 63);
    // A right limit 14 lies just right of the fifth visible column.
    EXPECT_EQ(HighLimitLine(14, 10), 161);
    EXPECT_EQ(LowLimitLine(0, 0), -1);
}
