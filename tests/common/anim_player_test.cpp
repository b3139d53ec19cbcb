/*
 * Drives the animation player with small hand-written step tables and compares the values it shows
 * tick by tick. Load already shows the first value, so the table-driven test checks Current()
 * before its first Tick(). Table() turns nested braces into an AnimTable, and Ticks() collects the
 * results of n successive ticks. The other tests switch sequences, reload a player that is already
 * running, and play a table built from a list of frames.
 */
#include "common/core/anim_player.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

AnimTable Table(std::initializer_list<std::vector<AnimStep>> sequences) {
    AnimTable t;
    for (const auto& s : sequences) {
        AnimSequence seq;
        for (const AnimStep& step : s) seq.PushBack(step);
        t.PushBack(seq);
    }
    return t;
}

std::vector<int> Ticks(cAnimPlayer& p, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(p.Tick());
    return out;
}

}  // namespace

TEST(AnimPlayer, StayLoopAndJumpCodes) {
    struct Case {
        const char* name;
        AnimTable table;
        int current;             // Current() after Load
        std::vector<int> ticks;  // successive Tick() results
    };
    // A step is {value, duration, code}. A closing step has a negative value: -1 stays on the step
    // before it, -2 returns to the first step of the sequence, -3 jumps to the sequence numbered
    // in the duration field. Load uses up the first tick of a value: in "loop", 5 lasts two ticks,
    // so Load shows it once, the first Tick() shows it again and the second gives 6.
    const Case cases[] = {
        {"loop", Table({{{5, 2, 0}, {6, 1, 0}, {-2, 0, 0}}}), 5, {5, 6, 5, 5, 6, 5, 5, 6}},
        {"stay", Table({{{7, 3, 0}, {-1, 0, 0}}}), 7, {7, 7, 7, 7, 7, 7, 7}},
        {"stay after two frames", Table({{{1, 1, 0}, {2, 2, 0}, {-1, 0, 0}}}), 1, {2, 2, 2, 2, 2}},
        {"jump", Table({{{1, 1, 0}, {-3, 2, 0}}, {{9, 1, 0}, {-2, 0, 0}}, {{4, 2, 0}, {8, 1, 0}, {-2, 0, 0}}}), 1,
         {4, 4, 8, 4, 4, 8}},
        {"duration 0 counts as 1", Table({{{3, 0, 0}, {4, 0, 0}, {-2, 0, 0}}}), 3, {4, 3, 4, 3}},
        {"negative value other than a code is a value", Table({{{-4, 1, 0}, {-2, 0, 0}}}), -4, {-4, -4}},
        // Sound behaviour where a table is malformed:
        {"no closing code holds the last step", Table({{{1, 1, 0}, {2, 1, 0}}}), 1, {2, 2, 2, 2}},
        {"jump to a missing sequence is ignored", Table({{{1, 1, 0}, {2, 1, 0}, {-3, 7, 0}}}), 1, {2, 2, 2}},
        {"jump to a negative sequence is ignored", Table({{{1, 2, 0}, {-3, -1, 0}}}), 1, {1, 1, 1, 1}},
        {"sequence opening with a loop shows nothing", Table({{{-2, 0, 0}}}), 0, {0, 0, 0}},
        {"stay as the first step shows nothing until the next", Table({{{-1, 0, 0}, {5, 1, 0}}}), 0, {5, 5}},
        {"jumps that only lead to jumps show nothing", Table({{{-3, 1, 0}}, {{-3, 0, 0}}}), 0, {0, 0, 0}},
        {"jump at load lands on a value", Table({{{-3, 1, 0}}, {{6, 1, 0}, {-2, 0, 0}}}), 6, {6, 6}},
        {"empty sequence", Table({{}}), 0, {0, 0}},
        {"no sequence", AnimTable(), 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cAnimPlayer p;
        p.Load(c.table);
        EXPECT_EQ(p.Current(), c.current);
        EXPECT_EQ(Ticks(p, static_cast<int>(c.ticks.size())), c.ticks);
    }
}

TEST(AnimPlayer, NonForcedSetSequenceRespectsTheStepCode) {
    cAnimPlayer p;
    // Code 1 on the opening step of sequence 0 blocks a change that is not forced; the other
    // sequences open with code 0.
    p.Load(Table({{{1, 5, 1}, {-1, 0, 0}}, {{2, 1, 0}, {-2, 0, 0}}, {{3, 1, 0}, {-2, 0, 0}}, {{4, 1, 0}, {-2, 0, 0}}}));
    // Brings the tick count to 1, so that a refused change which still restarted the step would
    // show up below.
    p.Tick();
    EXPECT_EQ(p.SetSequence(3, 0), 0);
    EXPECT_EQ(p.SequenceNo(), 0);
    EXPECT_EQ(p.TickCount(), 1);
    EXPECT_EQ(p.SetSequence(3, 1), 1);
    EXPECT_EQ(p.SequenceNo(), 3);
    EXPECT_EQ(p.StepNo(), 0);
    EXPECT_EQ(p.TickCount(), 0);
    EXPECT_EQ(p.Current(), 4);
    EXPECT_EQ(p.SetSequence(1, 0), 1);  // code 0: no force needed
    EXPECT_EQ(p.Current(), 2);
    // A sequence that does not exist is refused and changes nothing.
    EXPECT_EQ(p.SetSequence(4, 1), 0);
    EXPECT_EQ(p.SetSequence(-1, 1), 0);
    EXPECT_EQ(p.SequenceNo(), 1);
}

TEST(AnimPlayer, LoadCopiesTheTableAndRestarts) {
    AnimTable t = Table({{{5, 2, 0}, {6, 1, 0}, {-2, 0, 0}}});
    cAnimPlayer p;
    p.Load(t);
    p.Tick();
    p.Tick();
    EXPECT_EQ(p.Current(), 6);
    t.At(0).At(0).value = 99;  // the player keeps its own copy
    p.Load(Table({{{8, 1, 0}, {-1, 0, 0}}}));
    EXPECT_EQ(p.StepNo(), 0);
    EXPECT_EQ(p.TickCount(), 0);
    EXPECT_EQ(p.Current(), 8);
    p.Load(t);
    EXPECT_EQ(p.Current(), 99);
    // Three loads of one-sequence tables leave one sequence: Load replaces the table and does not
    // append to it.
    EXPECT_EQ(p.Table().Size(), 1u);
}

TEST(AnimPlayer, PreviewTableBuiltFromFrames) {
    // One step per frame (cell, tenths of a second x 6), then a loop of duration 0.
    struct Frame {
        int cell, tenths;
    };
    const Frame frames[] = {{0, 1}, {3, 2}};
    AnimSequence seq;
    for (const Frame& f : frames) seq.PushBack(AnimStep{f.cell, f.tenths * 6, 0});
    seq.PushBack(AnimStep{kAnimLoop, 0, 0});
    AnimTable t;
    t.PushBack(seq);
    cAnimPlayer p;
    p.Load(t);
    std::vector<int> shown{p.Current()};
    // The load and 36 ticks give 37 values: two rounds of 6 + 12, then the first value of a third.
    for (int i = 0; i < 36; ++i) shown.push_back(p.Tick());
    // 6 ticks of cell 0 (the load and five ticks), 12 of cell 3, then again.
    std::vector<int> expected;
    for (int r = 0; r < 2; ++r) {
        expected.insert(expected.end(), 6, 0);
        expected.insert(expected.end(), 12, 3);
    }
    expected.push_back(0);
    EXPECT_EQ(shown, expected);
}
