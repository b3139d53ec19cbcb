// Placing windows, sheets and message boxes inside the work area: the caption stays reachable on
// small screens (1366 x 768 and 1024 x 768 with a task bar), wherever the window was asked to go.
#include <gtest/gtest.h>

#include <climits>

#include "common/core/work_area_fit.h"

namespace {

const cWorkArea kLaptop = {0, 0, 1366, 728};   // 1366 x 768, task bar at the bottom
const cWorkArea kSmall = {0, 0, 1024, 728};    // 1024 x 768
const cWorkArea kTopLeftBar = {60, 30, 1366, 768};  // task bars on the left and at the top

TEST(WorkAreaFit, TheTopLeftCornerWins) {
    struct Case {
        const char* what;
        cWorkArea area;
        int x, y, width, height;
        int wantX, wantY;
    } cases[] = {
        {"fits where it is", kLaptop, 100, 50, 400, 300, 100, 50},
        {"past the right and bottom edges", kLaptop, 1200, 600, 400, 300, 966, 428},
        {"before the left and top edges", kLaptop, -50, -20, 400, 300, 0, 0},
        {"exactly the area", kSmall, 0, 0, 1024, 728, 0, 0},
        // The system sheet (765 high) on a laptop: the caption at the top, the rest below.
        {"taller than the area", kLaptop, 300, 100, 640, 765, 300, 0},
        {"taller, asked above the area", kLaptop, 300, -200, 640, 765, 300, 0},
        {"wider than the area", kSmall, 500, 100, 1100, 600, 0, 100},
        {"larger both ways", kSmall, 700, 400, 1280, 800, 0, 0},
        {"larger, task bars left and top", kTopLeftBar, 900, 700, 1400, 800, 60, 30},
        {"past the far edges, task bars", kTopLeftBar, 1300, 700, 200, 100, 1166, 668},
        {"positions at the ends of int", kSmall, INT_MAX, INT_MIN, 300, 200, 724, 0},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        FitInsideWorkArea(c.area, x, y, c.width, c.height);
        EXPECT_EQ(x, c.wantX) << c.what;
        EXPECT_EQ(y, c.wantY) << c.what;
    }
}

TEST(WorkAreaFit, ABoxCentredOnItsOwnerStaysInside) {
    int x = 0, y = 0;
    // Centred on an owner in the middle.
    CentreInsideWorkArea(kLaptop, cWorkArea{400, 200, 800, 500}, x, y, 200, 100);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 300);
    // An owner in the bottom-right corner: the box is pulled in.
    CentreInsideWorkArea(kSmall, cWorkArea{980, 690, 1024, 728}, x, y, 300, 150);
    EXPECT_EQ(x, 724);
    EXPECT_EQ(y, 578);
    // A box taller than the area keeps its caption at the top.
    CentreInsideWorkArea(kSmall, cWorkArea{0, 0, 1024, 728}, x, y, 500, 900);
    EXPECT_EQ(x, 262);
    EXPECT_EQ(y, 0);
}

}  // namespace
