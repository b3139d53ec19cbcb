// PCM WAV writing and the small synthesiser that makes the sample project's sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sample_project/tune.h"

namespace sample {

using Bytes = std::vector<uint8_t>;

// A RIFF/WAVE file of 16-bit signed mono PCM: "RIFF", size, "WAVE", a 16-byte "fmt " chunk and
// the "data" chunk.
Bytes EncodeWav16Mono(const std::vector<int16_t>& samples, int sampleRate);

// wave\free.wav: a short two-tone pick-up chime (about 0.3 s).
std::vector<int16_t> SynthChime(int sampleRate);

// The sample tune rendered with a soft square lead and a triangle bass, one pass of the tune.
std::vector<int16_t> RenderTune(const Tune& tune, int sampleRate);

}  // namespace sample
