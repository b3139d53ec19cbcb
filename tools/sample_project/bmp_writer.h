// Writers of the two BMP formats the editor reads: 256-colour (8 bits per pixel with a full
// 256-entry colour table) and 24-bit. Both are uncompressed, bottom-up, with rows padded to
// four bytes: the 14-byte file header, the 40-byte information header, the colour table (8-bit
// only) and the rows, in that order with nothing between them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sample_project/image.h"
#include "tools/sample_project/palette.h"

namespace sample {

using Bytes = std::vector<uint8_t>;

Bytes EncodeBmp8(const Canvas& picture, const Palette& palette);
Bytes EncodeBmp24(const RgbImage& picture);

}  // namespace sample
