// cAnimPlayer: steps through animation sequences one tick at a time and tells which value (a
// cell offset of a graphics sheet) is current. The database window's animation previews use one
// global player, advanced on every frame tick of the idle step.
#pragma once

#include "common/core/checked_vector.h"

// One step of a sequence. A value of -1, -2 or -3 makes it a control step (see cAnimPlayer).
struct AnimStep {
    int value = 0;     // the value shown; or kAnimStay, kAnimLoop, kAnimJump
    int duration = 0;  // ticks the step lasts (0 counts as 1); for kAnimJump the sequence to start
    int code = 0;      // non-zero: a non-forced SetSequence cannot interrupt this step

    bool operator==(const AnimStep& o) const { return value == o.value && duration == o.duration && code == o.code; }
};

constexpr int kAnimStay = -1;  // the step before holds forever
constexpr int kAnimLoop = -2;  // back to step 0 of the same sequence
constexpr int kAnimJump = -3;  // the sequence in the duration field starts at step 0

using AnimSequence = CheckedVector<AnimStep>;
using AnimTable = CheckedVector<AnimSequence>;

class cAnimPlayer {
public:
    // Replaces the table with a copy of `table`; sequence, step and tick all 0.
    void Load(const AnimTable& table);
    // Starts `sequence` at step 0. Refused (0) when force is 0 and the current step has a
    // non-zero code, or when the sequence does not exist; 1 otherwise.
    int SetSequence(int sequence, int force);
    // Advances one tick and returns the current value; 0 with no sequence loaded.
    int Tick();
    // The current value without advancing; 0 with no sequence loaded.
    int Current() const;

    int SequenceNo() const { return m_Sequence; }
    int StepNo() const { return m_Step; }
    int TickCount() const { return m_Tick; }
    const AnimTable& Table() const { return m_Table; }

private:
    // Moves the cursor off control steps after it has moved onto step m_Step.
    void Settle();
    bool CurrentStep(AnimStep& out) const;

    AnimTable m_Table;
    int m_Sequence = 0;
    int m_Step = 0;
    int m_Tick = 0;
};
