// The project palette that every 8-bit graphic of the sample project is drawn in.
//
// The editor reads its 256 colours from bmp\plt\Palette.bmp and ignores the colour tables of the
// other bitmaps, so every sheet uses exactly these indexes:
//   0        the transparent colour of the sheets (a green no picture uses);
//   1 .. 9   plain picture colours;
//   10 .. 15 the line colours, 15 being black: the editor takes the first entry of entry 15's
//            colour as the opaque index of its masks, so it must stay black;
//   16 .. 231 a 6 x 6 x 6 colour cube (levels 0, 51, 102, 153, 204, 255);
//   232 .. 254 greys; 255 white.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "tools/sample_project/image.h"

namespace sample {

using Palette = std::array<Rgb, 256>;

enum PaletteIndex : uint8_t {
    kTransparent = 0,
    kWhite = 1,
    kRed = 2,
    kGreen = 3,
    kBlue = 4,
    kYellow = 5,
    kOrange = 6,
    kPurple = 7,
    kCyan = 8,
    kPink = 9,
    kLineGrey = 10,
    kLineBrown = 11,
    kLineRed = 12,
    kLineGreen = 13,
    kLineBlue = 14,
    kBlack = 15,
    kCubeFirst = 16,
    kGreyFirst = 232,
    kPureWhite = 255,
};

// The colour the editor treats as transparent in 24-bit pictures by default, also the colour of
// palette entry 0.
constexpr Rgb kTransparentColour{0, 177, 0};

const Palette& ProjectPalette();

// Maps colours to the nearest palette index, never to the transparent index 0.
class ColourMapper {
public:
    uint8_t operator()(Rgb c);

private:
    std::unordered_map<uint32_t, uint8_t> cache_;
};

// The shared mapper of the art code.
uint8_t Ix(Rgb c);

}  // namespace sample
