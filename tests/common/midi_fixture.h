// Builds standard MIDI files byte by byte for the tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vxtest {

using Bytes = std::vector<uint8_t>;

inline void PutBE(Bytes& b, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline Bytes Chunk(const char* id, const Bytes& body) {
    Bytes b(id, id + 4);
    PutBE(b, static_cast<uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline Bytes Smf(uint16_t format, uint16_t tracks, uint16_t division, std::initializer_list<Bytes> chunks) {
    Bytes b{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBE(b, format, 2);
    PutBE(b, tracks, 2);
    PutBE(b, division, 2);
    for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

inline Bytes Track(const Bytes& events) { return Chunk("MTrk", events); }

// The single-track image around merged events.
inline Bytes Image(uint16_t division, const Bytes& events) {
    Bytes b{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    PutBE(b, division, 2);
    b.insert(b.end(), {'M', 'T', 'r', 'k'});
    PutBE(b, static_cast<uint32_t>(events.size()), 4);
    b.insert(b.end(), events.begin(), events.end());
    return b;
}

// A format-0 song: tempo, a note with running status, two program changes.
inline Bytes SongFormat0() {
    return Smf(0, 1, 480,
               {Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000
                       0x00, 0x90, 0x3C, 0x40,                    // note on
                       0x60, 0x3C, 0x00,                          // running status: note off
                       0x00, 0xC0, 0x05,                          // program change
                       0x10, 0x06,                                // running status, one data byte
                       0x00, 0xFF, 0x2F, 0x00})});
}
inline Bytes SongFormat0Image() {
    return Image(480, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x90, 0x3C, 0x00,
                       0x00, 0xC0, 0x05, 0x10, 0xC0, 0x06, 0x00, 0xFF, 0x2F, 0x00});
}

}  // namespace vxtest
