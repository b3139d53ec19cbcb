#include "common/core/anim_player.h"

void cAnimPlayer::Load(const AnimTable& table) {
    m_Table = table;
    m_Sequence = 0;
    m_Step = 0;
    m_Tick = 0;
    Settle();
}

bool cAnimPlayer::CurrentStep(AnimStep& out) const {
    if (!m_Table.InRange(m_Sequence)) return false;
    const AnimSequence& seq = m_Table.Std()[static_cast<size_t>(m_Sequence)];
    if (!seq.InRange(m_Step)) return false;
    out = seq.Std()[static_cast<size_t>(m_Step)];
    return true;
}

int cAnimPlayer::SetSequence(int sequence, int force) {
    AnimStep step;
    if (!force && CurrentStep(step) && step.code != 0) return 0;
    if (!m_Table.InRange(sequence)) return 0;
    m_Sequence = sequence;
    m_Step = 0;
    m_Tick = 0;
    Settle();
    return 1;
}

void cAnimPlayer::Settle() {
    // Every control step can be visited at most once per pass of the loop below, so this many
    // moves are enough to reach a value step whenever one can be reached at all.
    long guard = 2 + static_cast<long>(m_Table.Size());
    for (const AnimSequence& s : m_Table) guard += static_cast<long>(s.Size());
    while (guard-- > 0) {
        if (!m_Table.InRange(m_Sequence)) return;
        const AnimSequence& seq = m_Table.Std()[static_cast<size_t>(m_Sequence)];
        const int size = static_cast<int>(seq.Size());
        if (size == 0) {
            m_Step = 0;
            return;
        }
        if (m_Step < 0) m_Step = 0;
        // A sequence without a closing control step holds its last step.
        if (m_Step >= size) m_Step = size - 1;
        const AnimStep& step = seq.Std()[static_cast<size_t>(m_Step)];
        switch (step.value) {
        case kAnimStay:
            if (m_Step == 0) return;  // nothing before it to hold
            --m_Step;
            break;
        case kAnimLoop:
            if (m_Step == 0) return;  // a loop onto itself shows nothing
            m_Step = 0;
            break;
        case kAnimJump:
            if (m_Table.InRange(step.duration)) {
                m_Sequence = step.duration;
                m_Step = 0;
                m_Tick = 0;
            } else {
                // A jump to a sequence that does not exist is ignored: the step before holds.
                if (m_Step == 0) return;
                --m_Step;
            }
            break;
        default:
            return;
        }
    }
}

int cAnimPlayer::Tick() {
    if (m_Table.Empty()) return 0;
    AnimStep step;
    if (!CurrentStep(step)) return 0;
    ++m_Tick;
    if (m_Tick < step.duration) return Current();
    m_Tick = 0;
    ++m_Step;
    Settle();
    return Current();
}

int cAnimPlayer::Current() const {
    AnimStep step;
    if (!CurrentStep(step)) return 0;
    // The cursor rests on a control step only when no value can be reached: show nothing.
    if (step.value == kAnimStay || step.value == kAnimLoop || step.value == kAnimJump) return 0;
    return step.value;
}
