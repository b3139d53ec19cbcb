/*
 * Builds the 256-colour project palette and finds the nearest entry for a given colour. The
 * palette is made once, on first use; ColourMapper searches it and remembers its answers, and Ix
 * shares one mapper among its callers.
 */
#include "tools/sample_project/palette.h"

namespace sample {

namespace {

Palette BuildPalette() {
    Palette p{};
    p[kTransparent] = kTransparentColour;
    p[kWhite] = Rgb(248, 248, 248);
    p[kRed] = Rgb(224, 40, 40);
    p[kGreen] = Rgb(40, 192, 72);
    p[kBlue] = Rgb(48, 96, 232);
    p[kYellow] = Rgb(248, 216, 40);
    p[kOrange] = Rgb(240, 128, 32);
    p[kPurple] = Rgb(160, 64, 200);
    p[kCyan] = Rgb(56, 200, 224);
    p[kPink] = Rgb(248, 144, 176);
    p[kLineGrey] = Rgb(64, 64, 64);
    p[kLineBrown] = Rgb(80, 44, 16);
    p[kLineRed] = Rgb(104, 16, 16);
    p[kLineGreen] = Rgb(16, 72, 24);
    p[kLineBlue] = Rgb(16, 24, 88);
    p[kBlack] = Rgb(0, 0, 0);
    int i = kCubeFirst;
    // Blue varies fastest, so a colour's index is 16 + 36r + 6g + b, and the loop leaves i at 232.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p[i++] = Rgb(r * 51, g * 51, b * 51);
    for (int k = 0; i < kPureWhite; ++i, ++k) {
        // The greys rise in steps of 11, from 8 at index 232 to 250 at 254.
        int v = 8 + k * 11;
        p[i] = Rgb(v, v, v);
    }
    p[kPureWhite] = Rgb(255, 255, 255);
    return p;
}

}  // namespace

const Palette& ProjectPalette() {
    static const Palette palette = BuildPalette();
    return palette;
}

uint8_t ColourMapper::operator()(Rgb c) {
    uint32_t key = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    const Palette& p = ProjectPalette();
    long best = -1;
    uint8_t bestIndex = kBlack;
    for (int i = 1; i < 256; ++i) {
        long dr = long(p[i].r) - c.r, dg = long(p[i].g) - c.g, db = long(p[i].b) - c.b;
        // Weighted towards green, which the eye tells apart best.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The strict comparison gives ties to the lowest index, so pure black maps to 15 rather
        // than to the cube's 16.
        if (best < 0 || d < best) {
            best = d;
            bestIndex = static_cast<uint8_t>(i);
        }
    }
    cache_.emplace(key, bestIndex);
    return bestIndex;
}

uint8_t Ix(Rgb c) {
    // The cache grows without a lock, so calls must stay on one thread.
    static ColourMapper mapper;
    return mapper(c);
}

}  // namespace sample
