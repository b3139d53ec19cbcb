/*
 * Checks a table of main-window boxes against the spot computed for a 464 x 62 bar in a 1280 x 800
 * work area.
 */
#include <gtest/gtest.h>

#include "stage_editor/logic/group_bar_place.h"

namespace {

TEST(GroupBarPlace, AboveTheMainWindowWhereThereIsRoomElseBelowItNeverOverIt) {
    const cScreenBox work{0, 0, 1280, 800};
    struct Case {
        const char* what;
        cScreenBox main;
        // Expected top left: x is main.left + 8, capped at 1280 - 464 = 816; y is main.top - 80,
        // or main.bottom + 8 when that is negative.
        int x, y;
    } cases[] = {
        {"first start: no room above, below it", {50, 50, 710, 640}, 58, 648},
        {"room above", {50, 300, 710, 890}, 58, 220},
        {"no room above or below: the work area's top", {0, 40, 1280, 760}, 8, 0},
        {"near the right edge: kept inside", {1000, 300, 1270, 600}, 816, 220},
    };
    for (const Case& c : cases) {
        const cScreenBox bar = GroupBarPlace(c.main, work, 464, 62);
        EXPECT_EQ(bar.left, c.x) << c.what;
        EXPECT_EQ(bar.top, c.y) << c.what;
        // Fitting the work area may move the bar but must not shrink it.
        EXPECT_EQ(bar.right - bar.left, 464) << c.what;
        EXPECT_EQ(bar.bottom - bar.top, 62) << c.what;
    }
    // A bar taller than the usual gap stands clear above as well.
    EXPECT_EQ(GroupBarPlace({50, 300, 710, 890}, work, 464, 100).top, 192);
}

}  // namespace
