/*
 * Turns a tune into the bytes of a standard MIDI file. A MidiTrack collects events in a buffer,
 * each preceded by its distance from the event before, so events have to be added in time order.
 * Finish then closes the track and wraps it as a chunk, and EncodeMidiFile joins the chunks behind
 * a header. EncodeSampleMidi runs this sequence with the melody on channel 0 and the bass on
 * channel 1.
 */
#include "tools/sample_project/midi_writer.h"

#include <algorithm>

namespace sample {

namespace {

// High byte first, as MIDI chunks need it: 0x1234 in 2 bytes gives 12 34. Higher bits that do not
// fit are dropped.
void PutBE(Bytes& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void PutVarLen(Bytes& out, uint32_t value) {
    // Limiting the value to 28 bits guarantees that its 7-bit groups fit the four bytes of buf.
    value &= 0x0FFFFFFF;
    uint8_t buf[4];
    int n = 0;
    // Groups are gathered lowest first and written out in reverse. The last byte written has its
    // top bit clear, which ends the quantity: 200 becomes 81 48, and zero still gives one byte.
    buf[n++] = value & 0x7F;
    while ((value >>= 7) != 0) buf[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
    while (n > 0) out.push_back(buf[--n]);
}

void MidiTrack::Delta(uint32_t tick) {
    // A tick before the previous event is moved up to it, since the unsigned subtraction would
    // otherwise wrap to a huge delay.
    if (tick < last_) tick = last_;
    PutVarLen(events_, tick - last_);
    last_ = tick;
}

void MidiTrack::Meta(uint32_t tick, uint8_t type, const Bytes& data) {
    Delta(tick);
    events_.push_back(0xFF);
    events_.push_back(type);
    PutVarLen(events_, static_cast<uint32_t>(data.size()));
    events_.insert(events_.end(), data.begin(), data.end());
}

void MidiTrack::Name(uint32_t tick, const std::string& name) { Meta(tick, 0x03, Bytes(name.begin(), name.end())); }

void MidiTrack::Tempo(uint32_t tick, uint32_t us) {
    // The tempo takes three bytes, high byte first: 500000 microseconds per quarter note is 07 A1
    // 20.
    Meta(tick, 0x51, Bytes{static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)});
}

void MidiTrack::TimeSignature(uint32_t tick, int numerator, int denominatorPower) {
    // The denominator is stored as a power of two, so 4/4 is passed as 4 and 2.
    Meta(tick, 0x58, Bytes{static_cast<uint8_t>(numerator), static_cast<uint8_t>(denominatorPower), 24, 8});
}

void MidiTrack::Program(uint32_t tick, int channel, int program) {
    Delta(tick);
    events_.push_back(static_cast<uint8_t>(0xC0 | (channel & 15)));
    // Data bytes must keep their top bit clear, because a reader would take a set one for a status
    // byte.
    events_.push_back(static_cast<uint8_t>(program & 0x7F));
}

void MidiTrack::Controller(uint32_t tick, int channel, int controller, int value) {
    Delta(tick);
    events_.push_back(static_cast<uint8_t>(0xB0 | (channel & 15)));
    events_.push_back(static_cast<uint8_t>(controller & 0x7F));
    events_.push_back(static_cast<uint8_t>(value & 0x7F));
}

// A velocity of 0 is read as a note-off under the MIDI standard.
void MidiTrack::NoteOn(uint32_t tick, int channel, int key, int velocity) {
    Delta(tick);
    events_.push_back(static_cast<uint8_t>(0x90 | (channel & 15)));
    events_.push_back(static_cast<uint8_t>(key & 0x7F));
    events_.push_back(static_cast<uint8_t>(velocity & 0x7F));
}

void MidiTrack::NoteOff(uint32_t tick, int channel, int key) {
    Delta(tick);
    events_.push_back(static_cast<uint8_t>(0x80 | (channel & 15)));
    events_.push_back(static_cast<uint8_t>(key & 0x7F));
    events_.push_back(64);
}

// Call this once per track: the events stay in the buffer, so a second call would add a second end
// event.
Bytes MidiTrack::Finish(uint32_t tick) {
    Delta(tick);
    events_.push_back(0xFF);
    events_.push_back(0x2F);
    events_.push_back(0x00);
    Bytes chunk{'M', 'T', 'r', 'k'};
    PutBE(chunk, static_cast<uint32_t>(events_.size()), 4);
    chunk.insert(chunk.end(), events_.begin(), events_.end());
    return chunk;
}

Bytes EncodeMidiFile(int format, int division, const std::vector<Bytes>& trackChunks) {
    Bytes out{'M', 'T', 'h', 'd'};
    // The header's length is 6 bytes, for the three 16-bit fields that follow.
    PutBE(out, 6, 4);
    PutBE(out, static_cast<uint32_t>(format), 2);
    PutBE(out, static_cast<uint32_t>(trackChunks.size()), 2);
    PutBE(out, static_cast<uint32_t>(division), 2);
    for (const Bytes& t : trackChunks) out.insert(out.end(), t.begin(), t.end());
    return out;
}

namespace {

// Note-on and note-off events of one voice, in time order (an off before an on at the same tick).
void AddNotes(MidiTrack& track, int channel, const std::vector<TuneNote>& notes) {
    struct Ev { uint32_t tick; bool on; int key, velocity; };
    std::vector<Ev> evs;
    for (const TuneNote& n : notes) {
        evs.push_back({static_cast<uint32_t>(n.start), true, n.key, n.velocity});
        evs.push_back({static_cast<uint32_t>(n.start + n.length), false, n.key, 0});
    }
    // Consecutive notes of the same key need the off first: with notes at 0..480 and 480..960, the
    // reverse order would let the first note's end silence the second. The stable sort keeps
    // simultaneous events of one kind in their given order.
    std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) {
        return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
    });
    for (const Ev& e : evs) {
        if (e.on) track.NoteOn(e.tick, channel, e.key, e.velocity);
        else track.NoteOff(e.tick, channel, e.key);
    }
}

}  // namespace

// The tempo and metre go into the first track, where a format-1 file keeps its tempo map.
Bytes EncodeSampleMidi(const Tune& tune) {
    MidiTrack lead;
    lead.Name(0, "Free");
    lead.Tempo(0, static_cast<uint32_t>(tune.microsPerQuarter));
    lead.TimeSignature(0, 4, 2);
    lead.Program(0, 0, tune.melodyProgram);
    lead.Controller(0, 0, 7, 100);  // channel volume
    AddNotes(lead, 0, tune.melody);
    MidiTrack bass;
    bass.Name(0, "Bass");
    bass.Program(0, 1, tune.bassProgram);
    bass.Controller(0, 1, 7, 90);
    AddNotes(bass, 1, tune.bass);
    const uint32_t end = static_cast<uint32_t>(tune.lengthTicks);
    return EncodeMidiFile(1, tune.division, {lead.Finish(end), bass.Finish(end)});
}

}  // namespace sample
