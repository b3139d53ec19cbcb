// A standard MIDI file writer: header chunk and track chunks, each track ending with the
// end-of-track meta event. Events are written with their full status byte (no running status).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_project/tune.h"

namespace sample {

using Bytes = std::vector<uint8_t>;

// Appends a variable-length quantity (1 to 4 bytes; values up to 0x0FFFFFFF).
void PutVarLen(Bytes& out, uint32_t value);

class MidiTrack {
public:
    // Events are added in time order; `tick` is absolute.
    void Meta(uint32_t tick, uint8_t type, const Bytes& data);
    void Name(uint32_t tick, const std::string& name);
    void Tempo(uint32_t tick, uint32_t microsPerQuarter);
    void TimeSignature(uint32_t tick, int numerator, int denominatorPower);
    void Program(uint32_t tick, int channel, int program);
    void Controller(uint32_t tick, int channel, int controller, int value);
    void NoteOn(uint32_t tick, int channel, int key, int velocity);
    void NoteOff(uint32_t tick, int channel, int key);
    // Ends the track at `tick` (not before its last event) and returns the chunk bytes.
    Bytes Finish(uint32_t tick);

private:
    void Delta(uint32_t tick);
    Bytes events_;
    uint32_t last_ = 0;
};

// The complete file: header chunk of the given format and division, then the track chunks.
Bytes EncodeMidiFile(int format, int division, const std::vector<Bytes>& trackChunks);

// bgm\Free.mid: the sample tune as a format-1 file of two tracks (tempo, metre and melody;
// bass).
Bytes EncodeSampleMidi(const Tune& tune);

}  // namespace sample
