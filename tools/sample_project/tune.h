// The sample project's little tune, shared by the MIDI file (bgm\Free.mid) and the rendered
// audio that becomes bgm\Free.ogg, so both play the same music.
#pragma once

#include <vector>

namespace sample {

struct TuneNote {
    int start;     // ticks from the start of the tune
    int length;    // ticks
    int key;       // MIDI note number
    int velocity;  // 1..127
};

struct Tune {
    int division;          // ticks per quarter note
    int microsPerQuarter;  // tempo
    int lengthTicks;       // the whole tune, for looping
    int melodyProgram, bassProgram;
    std::vector<TuneNote> melody;  // channel 0
    std::vector<TuneNote> bass;    // channel 1
};

const Tune& SampleTune();

}  // namespace sample
