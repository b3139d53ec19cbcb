// Placing windows, sheets and message boxes inside the work area: the caption stays reachable on
// small screens (1366 x 768 and 1024 x 768 with a task bar), wherever the window was asked to go;
// on a desktop of several monitors, the work area is that of the owner's monitor.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/core/work_area_fit.h"

namespace {

const cScreenBox kLaptop = {0, 0, 1366, 728};   // 1366 x 768, task bar at the bottom
const cScreenBox kSmall = {0, 0, 1024, 728};    // 1024 x 768
const cScreenBox kTopLeftBar = {60, 30, 1366, 768};  // task bars on the left and at the top

TEST(WorkAreaFit, TheTopLeftCornerWins) {
    struct Case {
        const char* what;
        cScreenBox area;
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
        {"a monitor left of the primary", {-1280, -200, 0, 784}, -100, 900, 400, 300, -400, 484},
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
    CentreInsideWorkArea(kLaptop, cScreenBox{400, 200, 800, 500}, x, y, 200, 100);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 300);
    // An owner in the bottom-right corner: the box is pulled in.
    CentreInsideWorkArea(kSmall, cScreenBox{980, 690, 1024, 728}, x, y, 300, 150);
    EXPECT_EQ(x, 724);
    EXPECT_EQ(y, 578);
    // A box taller than the area keeps its caption at the top.
    CentreInsideWorkArea(kSmall, cScreenBox{0, 0, 1024, 728}, x, y, 500, 900);
    EXPECT_EQ(x, 262);
    EXPECT_EQ(y, 0);
}

// The primary monitor listed second: it is chosen by its flag, not by its place in the list.
TEST(WorkAreaFit, TheOwnersMonitorElseThePrimary) {
    const cMonitorArea left{{-1280, -200, 0, 824}, {-1280, -200, 0, 784}, false};
    const cMonitorArea primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
    const cMonitorArea right{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}, false};
    const std::vector<cMonitorArea> desktop = {left, primary, right};
    struct Case {
        const char* what;
        bool hasOwner;
        cScreenBox owner;
        cScreenBox want;
    } cases[] = {
        {"no owner", false, {}, primary.work},
        {"on the right monitor", true, {2000, 100, 2600, 700}, right.work},
        {"more of it on the right", true, {1800, 100, 2400, 700}, right.work},
        {"more of it on the primary", true, {1500, 100, 2000, 700}, primary.work},
        {"as much on both: the first listed", true, {1620, 100, 2220, 700}, primary.work},
        {"on the monitor left of the primary", true, {-900, -100, -300, 400}, left.work},
        {"off every monitor (the frame window)", true, {-32000, -32000, -31840, -31973}, primary.work},
        {"below every monitor", true, {100, 1100, 700, 1500}, primary.work},
    };
    for (const Case& c : cases) {
        cScreenBox work{1, 2, 3, 4};
        ASSERT_TRUE(OwnersWorkArea(desktop, c.hasOwner ? &c.owner : nullptr, work)) << c.what;
        EXPECT_EQ(work.left, c.want.left) << c.what;
        EXPECT_EQ(work.top, c.want.top) << c.what;
        EXPECT_EQ(work.right, c.want.right) << c.what;
        EXPECT_EQ(work.bottom, c.want.bottom) << c.what;
    }

    // Without a primary among them, the first monitor listed; without monitors, nothing.
    cScreenBox work{1, 2, 3, 4};
    const cScreenBox off{-32000, -32000, -31840, -31973};
    ASSERT_TRUE(OwnersWorkArea({right, left}, &off, work));
    EXPECT_EQ(work.left, right.work.left);
    EXPECT_EQ(work.bottom, right.work.bottom);
    work = cScreenBox{1, 2, 3, 4};
    EXPECT_FALSE(OwnersWorkArea({}, &off, work));
    EXPECT_EQ(work.left, 1);
    EXPECT_EQ(work.bottom, 4);

    // A sheet opened at its owner's corner on the right monitor stays there, inside that
    // monitor's work area, instead of moving to the primary one.
    const cScreenBox owner{2600, 500, 3200, 1000};
    ASSERT_TRUE(OwnersWorkArea(desktop, &owner, work));
    int x = owner.left, y = owner.top;
    FitInsideWorkArea(work, x, y, 640, 600);
    EXPECT_EQ(x, 2560);
    EXPECT_EQ(y, 400);
}

}  // namespace
