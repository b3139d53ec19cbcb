/*
 * Encodes pictures as complete BMP files in memory. Each encoder works out the padded row length,
 * has PutHeaders write both headers from the resulting sizes, then appends its pixel data from the
 * bottom row up. The sizes are declared before the data exists, so what follows must come to
 * exactly those byte counts.
 */
#include "tools/sample_project/bmp_writer.h"

#include "tools/sample_project/little_endian.h"

namespace sample {

namespace {

// File header and information header for a picture of the given size and depth.
void PutHeaders(Bytes& out, int width, int height, int bits, uint32_t tableBytes, uint32_t imageBytes) {
    // 1078 for an 8-bit picture with its 1024-byte table, 54 for a 24-bit one.
    const uint32_t offset = 14 + 40 + tableBytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);  // file size
    Put32(out, 0);                    // reserved
    Put32(out, offset);               // pixel data offset
    Put32(out, 40);                   // information header size
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: rows are stored bottom-up
    Put16(out, 1);                              // planes
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // BI_RGB, uncompressed
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, bits == 8 ? 256 : 0);  // colours used
    Put32(out, 0);                    // every colour is important
}

}  // namespace

Bytes EncodeBmp8(const Canvas& picture, const Palette& palette) {
    const int w = picture.Width(), h = picture.Height();
    // Rounds up to a multiple of four: a width of 5 gives 8, so three zero bytes end each row.
    const uint32_t stride = (static_cast<uint32_t>(w) + 3) & ~3u;
    Bytes out;
    out.reserve(14 + 40 + 1024 + stride * h);
    PutHeaders(out, w, h, 8, 1024, stride * h);
    // The palette must have 256 entries to fill the 1024 bytes declared above. Entries are stored
    // blue first, with a zero fourth byte.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    const std::vector<uint8_t>& px = picture.Pixels();
    for (int y = h - 1; y >= 0; --y) {
        // Copies a row of palette indices whole, which relies on the canvas keeping its rows top
        // to bottom with no padding.
        out.insert(out.end(), px.begin() + static_cast<size_t>(y) * w, px.begin() + static_cast<size_t>(y + 1) * w);
        out.resize(out.size() + (stride - w), 0);
    }
    return out;
}

Bytes EncodeBmp24(const RgbImage& picture) {
    const int w = picture.Width(), h = picture.Height();
    // Padding counts bytes, not pixels: a width of 5 takes 15 bytes, padded to 16.
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    Bytes out;
    out.reserve(14 + 40 + stride * h);
    PutHeaders(out, w, h, 24, 0, stride * h);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = picture.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.resize(out.size() + (stride - static_cast<uint32_t>(w) * 3), 0);
    }
    return out;
}

}  // namespace sample
