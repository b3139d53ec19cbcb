// Standard MIDI files as the music previews read them: a format 0 or 1 file is merged into one
// time-ordered track and rebuilt as a single-track image, which the MIDI stream then packs into
// the platform's stream buffers. No Win32 here; the stream itself lives in common/win.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Variable-length quantity of at most 4 bytes (7 bits per byte, high bit on every byte but the
// last). Returns the bytes used; 0 when the fourth byte still has its high bit set or when the
// quantity runs past `available` bytes.
int DecodeVarLen(const unsigned char* bytes, uint32_t* value, size_t available = 4);
// Writes 1 to 4 bytes (below 0x80, 0x4000, 0x200000, else 4) and returns the count; a value
// above 0x0FFFFFFF writes nothing and gives 0.
int EncodeVarLen(unsigned char* out, uint32_t value);

namespace vx {

// Offset of the first event in a single-track image (after "MThd", its header and "MTrk" with
// its length).
constexpr size_t kMidiFirstEvent = 22;
constexpr size_t kMidiMaxFileBytes = size_t(64) << 20;

// Checks a whole standard MIDI file and builds its single-track image. On failure the reason
// is written to the report log (with `name` in the line: "標準MIDIでない(4)" for a file that is
// not a MIDI file, lacks its tracks or has malformed track data, "(6)" for a bad header length,
// and the two format lines) and false is returned; `image` is then empty. Every read stays
// inside [data, data + size); chunks other than "MTrk" are skipped.
bool BuildMidiImage(const uint8_t* data, size_t size, const char* name, std::vector<uint8_t>& image);

// Loads a file by name and builds its image; logs "Midi %s Create ファイルが開けません" when it
// cannot be read (or is larger than kMidiMaxFileBytes).
bool LoadMidiImage(const char* path, std::vector<uint8_t>& image);

// Stream event records (the platform's MIDIEVENT): delta time, stream id 0, event, then for long
// messages the message bytes padded to a multiple of 4.
constexpr uint32_t kMevtShortMsg = 0x00000000;
constexpr uint32_t kMevtTempo = 0x01000000;
constexpr uint32_t kMevtLongMsg = 0x80000000;
constexpr uint32_t kMevtCallback = 0x40000000;
constexpr uint32_t kMidiEndOfTrackEvent = 0x002FFF;  // FF 2F 00 as a short event

struct MidiPackResult {
    size_t packed = 0;       // bytes written into the buffer
    size_t consumed = 0;     // image bytes read from the position
    bool endOfTrack = false; // the end-of-track event was packed
};

// Packs events of `image` from `position` into `buffer`: channel messages as short events, tempo
// meta events as tempo events, 0xF0/0xF7 messages as long events, the end-of-track event as a
// short event with the callback flag (packing stops after it). Other meta events are not packed;
// their delta times are carried into the next packed event. When the next event does not fit,
// packing stops and the last packed event gets the callback flag. An event that could never fit
// in an empty buffer is skipped.
MidiPackResult PackMidiEvents(const uint8_t* image, size_t imageSize, size_t position, uint8_t* buffer,
                              size_t bufferSize);

}  // namespace vx
