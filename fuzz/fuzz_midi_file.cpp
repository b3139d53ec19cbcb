// The MIDI file reader over arbitrary bytes, and the stream packing of every image it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/core/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image;
    if (!vx::BuildMidiImage(data, size, "fuzz.mid", image)) return 0;
    if (image.size() < vx::kMidiFirstEvent + 3) __builtin_trap();
    // Pack the whole song through a small buffer, as the stream does with its two buffers.
    const size_t bufferSize = 12 + (size > 0 ? data[size - 1] % 64 : 0);
    std::vector<uint8_t> buffer(bufferSize);
    size_t pos = vx::kMidiFirstEvent;
    bool ended = false;
    while (pos < image.size()) {
        vx::MidiPackResult r = vx::PackMidiEvents(image.data(), image.size(), pos, buffer.data(), buffer.size());
        if (r.consumed == 0 || r.packed > buffer.size()) __builtin_trap();
        pos += r.consumed;
        ended = r.endOfTrack;
    }
    if (!ended) __builtin_trap();  // every image ends with its end-of-track event
    return 0;
}
