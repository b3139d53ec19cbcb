/*
 * Writes a two-voice tune as tables of keys and lengths in quarters and turns them into timed
 * notes in ticks. The tune is built on the first SampleTune call, and every caller then shares
 * that one constant object.
 */
#include "tools/sample_project/tune.h"

namespace sample {

namespace {

// Note numbers: C4 = 60.
enum : int { C3 = 48, E3 = 52, F3 = 53, G3 = 55, A3 = 57,
             C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84 };

Tune BuildTune() {
    Tune t;
    t.division = 480;
    t.microsPerQuarter = 500000;  // 120 beats per minute
    t.melodyProgram = 80;         // square lead
    t.bassProgram = 33;           // finger bass
    const int q = t.division;
    // Eight bars of 4/4; each entry is (key, quarters), 0 = rest.
    const int melody[][2] = {
        {C5, 1}, {E5, 1}, {G5, 1}, {E5, 1},   {F5, 1}, {A5, 1}, {G5, 2},
        {E5, 1}, {G5, 1}, {C6, 1}, {G5, 1},   {F5, 1}, {E5, 1}, {D5, 2},
        {C5, 1}, {E5, 1}, {G5, 1}, {A5, 1},   {G5, 1}, {F5, 1}, {E5, 1}, {D5, 1},
        {E5, 1}, {D5, 1}, {B5 - 12, 1}, {D5, 1}, {C5, 4},
    };
    int at = 0;
    for (const auto& n : melody) {
        // Each note stops an eighth of a quarter early, so repeated keys stay separate: a quarter
        // sounds for 480 - 60 = 420 ticks. A rest adds no note but still advances the time.
        if (n[0]) t.melody.push_back({at, n[1] * q - q / 8, n[0], 100});
        at += n[1] * q;
    }
    const int bass[][2] = {
        {C3, 2}, {G3 - 12, 2}, {F3 - 12, 2}, {G3 - 12, 2}, {C3, 2}, {E3 - 12, 2}, {F3 - 12, 2}, {G3 - 12, 2},
        {A3 - 12, 2}, {E3 - 12, 2}, {F3 - 12, 2}, {G3 - 12, 2}, {C3, 2}, {G3 - 12, 2}, {C3, 4},
    };
    int b = 0;
    for (const auto& n : bass) {
        t.bass.push_back({b, n[1] * q - q / 4, n[0], 90});
        b += n[1] * q;
    }
    // Taken from the running positions, not the last note's end, which would cut off the closing
    // gap from the loop. Both voices total 32 quarters, 15360 ticks.
    t.lengthTicks = at > b ? at : b;
    return t;
}

}  // namespace

const Tune& SampleTune() {
    static const Tune tune = BuildTune();
    return tune;
}

}  // namespace sample
