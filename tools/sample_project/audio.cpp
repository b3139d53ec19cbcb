/*
 * Builds sounds as 16-bit mono samples and packs samples into a WAV file held in memory.
 * SynthChime and RenderTune both feed an oscillator with a phase counted in cycles (seconds times
 * the key's frequency), shape the wave with Envelope and turn the result into integers through
 * ToSample. Neither stores the rate in its result, so EncodeWav16Mono has to be given the same
 * rate again or the sound plays at another speed and pitch.
 */
#include "tools/sample_project/audio.h"

#include <cmath>

#include "tools/sample_project/little_endian.h"

namespace sample {

namespace {

const double kPi = 3.14159265358979323846;

void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Key 69 is 440 Hz and twelve keys double the frequency, so key 81 gives 880 Hz.
double KeyToHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// A square wave softened to its first odd harmonics, so it does not alias at low rates.
double SoftSquare(double phase) {
    double s = 0;
    for (int h = 1; h <= 7; h += 2) s += std::sin(2 * kPi * h * phase) / h;
    // 4 / pi brings the series to a square wave of height 1; 0.8 leaves room for the ripple above
    // it.
    return s * 4 / kPi * 0.8;
}

double Triangle(double phase) {
    // Keeps only the fraction of the cycle: the wave is -1 at 0, 0 at 0.25 and 1 at 0.5.
    double p = phase - std::floor(phase);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

int16_t ToSample(double v) {
    // Clamping comes first so that the cast cannot overflow: full scale becomes 32000, inside the
    // 16-bit range.
    if (v > 1) v = 1;
    if (v < -1) v = -1;
    return static_cast<int16_t>(std::lround(v * 32000));
}

// Attack, decay to a sustain level, release after the note's length.
double Envelope(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    double level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t > length) {
        double r = (t - length) / release;
        if (r >= 1) return 0;
        // The release fades from whatever level the note has reached, so a note shorter than its
        // attack does not jump.
        level *= 1 - r;
    }
    return level;
}

}  // namespace

Bytes EncodeWav16Mono(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size leaves out the tag and this field: 44 header bytes less 8.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                      // block align
    Put16(out, 16);                                     // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<int16_t> SynthChime(int rate) {
    const double total = 0.32;
    std::vector<int16_t> out(static_cast<size_t>(total * rate));
    // B5 for 60 ms, then E6 ringing out.
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double v;
        if (t < 0.06) {
            v = SoftSquare(t * KeyToHz(83)) * Envelope(t, 0.05, 0.002, 0.02, 0.7, 0.01);
        } else {
            double u = t - 0.06;
            // The first note has faded out at 0.05 + 0.01 = 0.06 s, just as this one starts, so
            // the switch does not click. This one is silent from 0.06 + 0.05 + 0.20 = 0.31 s,
            // before the buffer ends.
            v = SoftSquare(u * KeyToHz(88)) * Envelope(u, 0.05, 0.002, 0.03, 0.6, total - 0.12);
        }
        out[i] = ToSample(v * 0.5);
    }
    return out;
}

std::vector<int16_t> RenderTune(const Tune& tune, int rate) {
    const double secondsPerTick = tune.microsPerQuarter / 1e6 / tune.division;
    const double length = tune.lengthTicks * secondsPerTick;
    // Notes are summed as doubles, so overlapping ones are clamped once, after both voices are in.
    std::vector<double> mix(static_cast<size_t>(length * rate), 0.0);
    auto voice = [&](const std::vector<TuneNote>& notes, bool lead) {
        for (const TuneNote& n : notes) {
            double start = n.start * secondsPerTick, dur = n.length * secondsPerTick;
            double release = lead ? 0.08 : 0.05;
            size_t first = static_cast<size_t>(start * rate);
            size_t last = static_cast<size_t>((start + dur + release) * rate);
            // A release that runs past the end of the tune is cut off.
            if (last > mix.size()) last = mix.size();
            double hz = KeyToHz(n.key), amp = n.velocity / 127.0;
            for (size_t i = first; i < last; ++i) {
                // As `first` is rounded down, t can be slightly negative here; Envelope gives 0
                // for that.
                double t = double(i) / rate - start;
                double wave = lead ? SoftSquare(t * hz) * 0.22 : Triangle(t * hz) * 0.30;
                double env = lead ? Envelope(t, dur, 0.01, 0.12, 0.6, release)
                                  : Envelope(t, dur, 0.005, 0.2, 0.7, release);
                mix[i] += wave * env * amp;
            }
        }
    };
    voice(tune.melody, true);
    voice(tune.bass, false);
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = ToSample(mix[i]);
    return out;
}

}  // namespace sample
