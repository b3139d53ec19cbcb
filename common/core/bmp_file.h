// BMP files as the editor reads them: 256-colour and 24-bit uncompressed bitmaps, their colour
// tables, and the pixel passes applied after loading (mirrored cells, transparency masks).
// No Win32 here: the drawing surfaces copy the decoded rows into their DIB sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

enum class BmpStatus {
    Ok,
    Unsupported,  // not an 8-bit or 24-bit uncompressed bitmap
    Damaged,      // not a BMP, or headers or pixel rows cut short or inconsistent
    TooLarge,     // wider or taller than kBmpMaxSide, or a file above kBmpMaxFileBytes
};

constexpr int kBmpMaxSide = 16384;
constexpr size_t kBmpMaxFileBytes = size_t(256) << 20;

// A decoded bitmap: rows top-down, each row exactly width * (bits / 8) bytes (no padding).
struct BmpImage {
    int width = 0;
    int height = 0;
    int bits = 0;  // 8 or 24
    std::vector<uint8_t> pixels;

    int BytesPerPixel() const { return bits / 8; }
    size_t RowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixel()); }
    const uint8_t* Row(int y) const { return pixels.data() + RowBytes() * static_cast<size_t>(y); }
};

// Decodes a whole BMP file held in memory. The pixel rows are taken from the header's pixel
// offset (or, when that offset is unusable, right after the headers and the colour table given
// by the header size and colour count); rows are stored bottom-up unless the height is negative.
// Every read stays inside [data, data + size).
BmpStatus DecodeBmp(const uint8_t* data, size_t size, BmpImage& out);

// The colour table of a palette bitmap (1, 4 or 8 bits per pixel): 256 entries of 4 bytes
// (blue, green, red, reserved) in `palette`; entries beyond the file's colour count are zero.
BmpStatus ReadBmpColourTable(const uint8_t* data, size_t size, uint8_t palette[1024]);

// Pixel passes on rows of `stride` bytes (top-down), `bpp` bytes per pixel.
// Cell mirroring after loading: both sizes non-zero rotates each cell by 180 degrees; only a
// width mirrors each column strip left to right; only a height mirrors each row strip top to
// bottom. Cells that do not fit whole at the right or bottom edge are left alone.
void MirrorCells(uint8_t* bits, size_t stride, int width, int height, int bpp, int cellWidth, int cellHeight);

// 8-bit mask: a pixel equal to the transparent index gives 255, any other the mask index.
void BuildMask8(const uint8_t* colour, uint8_t* mask, size_t stride, int width, int height, uint8_t transparentIndex,
                uint8_t maskIndex);
// 24-bit pixels are blue, green, red. `key` holds the transparent colour as red, green, blue.
// Mask (may be null): transparent pixels white, others black. Then transparent colour pixels
// become black in the colour rows.
void ApplyTransparency24(uint8_t* colour, uint8_t* mask, size_t stride, int width, int height, const uint8_t key[3]);

}  // namespace vx
