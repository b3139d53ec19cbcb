// The BMP reader over arbitrary bytes: decoding, the colour table and the pixel passes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/core/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t palette[1024];
    vx::ReadBmpColourTable(data, size, palette);
    vx::BmpImage img;
    if (vx::DecodeBmp(data, size, img) != vx::BmpStatus::Ok) return 0;
    if (img.pixels.size() != img.RowBytes() * static_cast<size_t>(img.height)) __builtin_trap();
    // Cell sizes from the file's own bytes, as a graphics sheet might be loaded.
    const int cw = size > 0 ? data[size - 1] % 70 : 0;
    const int ch = size > 1 ? data[size - 2] % 70 : 0;
    const size_t stride = (img.RowBytes() + 3) & ~size_t(3);
    std::vector<uint8_t> colour(stride * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y)
        std::copy(img.Row(y), img.Row(y) + img.RowBytes(), colour.begin() + static_cast<long>(stride * y));
    std::vector<uint8_t> mask(colour.size());
    vx::MirrorCells(colour.data(), stride, img.width, img.height, img.BytesPerPixel(), cw, ch);
    if (img.bits == 8) {
        vx::BuildMask8(colour.data(), mask.data(), stride, img.width, img.height, 0, 15);
    } else {
        const uint8_t key[3] = {0, 177, 0};
        vx::ApplyTransparency24(colour.data(), mask.data(), stride, img.width, img.height, key);
    }
    return 0;
}
