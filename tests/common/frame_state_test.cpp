// The frame timing arithmetic, the state stack and the line stepper.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/core/frame_clock.h"
#include "common/core/state_stack.h"
#include "common/core/step_towards.h"

namespace {

// Calls Due every millisecond from `start` for `ms` milliseconds and counts the frames.
int FramesInWindow(cFrameScheduler& s, uint32_t start, uint32_t ms, unsigned fps) {
    int frames = 0;
    for (uint32_t t = 0; t < ms; ++t) frames += s.Due(start + t, fps) ? 1 : 0;
    return frames;
}

TEST(FrameScheduler, SixtyPerSecondIsOneFrameEvery16Ms) {
    for (uint32_t start : {0u, 123456u, 0xFFFFFFFFu - 500u /* the clock wraps inside the second */}) {
        cFrameScheduler s;
        EXPECT_EQ(FramesInWindow(s, start, 1000, 60), 63) << start;  // at 0, 16, ..., 992 ms
        cFrameScheduler t;
        EXPECT_TRUE(t.Due(start, 60));
        EXPECT_FALSE(t.Due(start + 15, 60));
        EXPECT_EQ(t.Remaining(start + 10), 6u);
        EXPECT_TRUE(t.Due(start + 16, 60));
        EXPECT_EQ(t.Remaining(start + 16), 16u);
    }
}

TEST(FrameScheduler, ZeroFramesPerSecondIsAlwaysDue) {
    cFrameScheduler s;
    for (uint32_t t = 0; t < 50; ++t) EXPECT_TRUE(s.Due(t, 0));
}

TEST(FrameScheduler, LateCallSchedulesFromNow) {
    cFrameScheduler s;
    EXPECT_TRUE(s.Due(1000, 60));
    EXPECT_TRUE(s.Due(1100, 60));  // long after: due at once, next 16 ms later
    EXPECT_FALSE(s.Due(1115, 60));
    EXPECT_TRUE(s.Due(1116, 60));
}

TEST(FrameScheduler, ClockWrapDoesNotStopFrames) {
    // Due just before the wrap: without difference arithmetic "now < due" would hold for 49 days.
    cFrameScheduler s;
    EXPECT_TRUE(s.Due(0xFFFFFFF8u, 60));       // next due at 0x00000008 after the wrap
    EXPECT_FALSE(s.Due(0xFFFFFFFFu, 60));
    EXPECT_FALSE(s.Due(0x00000007u, 60));
    EXPECT_TRUE(s.Due(0x00000008u, 60));
}

TEST(FpsCounter, CountsTheLastWholeSecond) {
    cFpsCounter c;
    EXPECT_EQ(c.Count(5000), 0);  // the first call starts the second
    for (uint32_t t = 5001; t < 6000; t += 10) EXPECT_EQ(c.Count(t), 0);  // 0 during the first second
    // 1 + 100 calls in the first second; the call that closes it is not counted in the next.
    EXPECT_EQ(c.Count(6000), 101);
    for (uint32_t t = 6016; t < 7000; t += 16) EXPECT_EQ(c.Count(t), 101);
    EXPECT_EQ(c.Count(7000), 62);  // 6016, 6032, ..., 6992
}

TEST(FpsCounter, SurvivesTheClockWrap) {
    cFpsCounter c;
    uint32_t t = 0xFFFFFE00u;
    c.Count(t);
    for (int i = 0; i < 59; ++i) c.Count(t += 16);  // crosses 2^32
    EXPECT_EQ(c.Count(t + 100), 60);
}

TEST(StateStack, PushPopModes) {
    cCursorCellStack s;
    ASSERT_EQ(s.Count(), 1u);
    EXPECT_EQ(*s.Top(), cCursorCell());
    EXPECT_EQ(s.Below(), nullptr);

    *s.Top() = cCursorCell{3, 4, 96, 128};
    s.Push(1);  // the new top copies the previous one
    ASSERT_EQ(s.Count(), 2u);
    EXPECT_EQ(*s.Top(), (cCursorCell{3, 4, 96, 128}));
    ASSERT_NE(s.Below(), nullptr);
    EXPECT_EQ(*s.Below(), (cCursorCell{3, 4, 96, 128}));
    EXPECT_EQ(s.Below(), &s.Entries().Std()[0]);

    s.Top()->col = 9;
    s.Pop(2);  // the remaining entry gets the popped content
    ASSERT_EQ(s.Count(), 1u);
    EXPECT_EQ(*s.Top(), (cCursorCell{9, 4, 96, 128}));
    EXPECT_EQ(s.Below(), nullptr);

    s.Push(0);  // a fresh top of zeros
    EXPECT_EQ(*s.Top(), cCursorCell());
    s.Top()->row = 7;
    s.Pop(5);  // other modes keep the new top as it was
    EXPECT_EQ(*s.Top(), (cCursorCell{9, 4, 96, 128}));

    s.Push(1);
    s.Pop(0);  // mode 0 clears it
    EXPECT_EQ(*s.Top(), cCursorCell());

    s.Pop(2);  // one entry: nothing happens
    EXPECT_EQ(s.Count(), 1u);
    s.Reset();
    EXPECT_EQ(s.Count(), 1u);
}

TEST(StateStack, TopAndBelowFollowTheListWhenItGrows) {
    cCursorCellStack s;
    for (int i = 1; i <= 200; ++i) {
        s.Push(1);
        s.Top()->col = i;
        ASSERT_EQ(s.Top()->col, i);
        ASSERT_EQ(s.Below()->col, i - 1);
        ASSERT_EQ(s.Top(), &s.Entries().Std().back());
    }
    cCursorCellStack copy = s;
    EXPECT_EQ(copy.Top(), &copy.Entries().Std().back());
    EXPECT_NE(copy.Top(), s.Top());
}

TEST(StepTowards, ReachesTheTargetCell) {
    struct Case {
        double x, y;
        int tx, ty;
        double speed;
        int maxCalls;
    } cases[] = {
        {2.5, 2.5, 5, 3, 1.0, 3},
        {2.5, 2.5, 2, 2, 1.0, 1},
        {10.5, 10.5, 0, 0, 1.0, 11},
        {0.5, 0.5, 0, 12, 1.0, 12},
        {5.5, 0.5, 1, 9, 2.0, 9},
    };
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        int calls = 0;
        bool reached = false;
        while (!reached && calls < 200) {
            reached = StepTowards(&x, &y, c.tx, c.ty, c.speed);
            ++calls;
        }
        EXPECT_TRUE(reached) << c.tx << "," << c.ty;
        EXPECT_LE(calls, c.maxCalls) << c.tx << "," << c.ty;
        EXPECT_EQ(static_cast<int>(x), c.tx);
        EXPECT_EQ(static_cast<int>(y), c.ty);
    }
}

TEST(StepTowards, OneCallAdvancesAtMostOneCellAlongTheLeadingAxis) {
    double x = 2.5, y = 2.5;
    EXPECT_FALSE(StepTowards(&x, &y, 9, 3, 1.0));
    EXPECT_NEAR(x, 3.5, 1e-9);
    EXPECT_GE(y, 2.5);
    EXPECT_LT(y, 3.6);
}

}  // namespace
