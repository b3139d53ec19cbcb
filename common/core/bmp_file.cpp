#include "common/core/bmp_file.h"

#include <cstring>

namespace vx {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

struct Header {
    uint64_t pixelOffset = 0;  // from the file header
    uint64_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0;        // negative: rows stored top-down
    uint32_t planes = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

// The two headers; Damaged when they are cut short or not a BMP at all.
BmpStatus ReadHeader(const uint8_t* data, size_t size, Header& h) {
    if (!data || size < kFileHeaderBytes + kInfoHeaderBytes) return BmpStatus::Damaged;
    if (data[0] != 'B' || data[1] != 'M') return BmpStatus::Damaged;
    h.pixelOffset = U32(data + 10);
    const uint8_t* info = data + kFileHeaderBytes;
    h.infoSize = U32(info);
    // Only the Windows information header and its later, longer forms carry what follows.
    if (h.infoSize < kInfoHeaderBytes) return h.infoSize == 12 ? BmpStatus::Unsupported : BmpStatus::Damaged;
    if (h.infoSize > size - kFileHeaderBytes) return BmpStatus::Damaged;
    h.width = I32(info + 4);
    h.height = I32(info + 8);
    h.planes = U16(info + 12);
    h.bits = U16(info + 14);
    h.compression = U32(info + 16);
    h.coloursUsed = U32(info + 32);
    return BmpStatus::Ok;
}

}  // namespace

BmpStatus DecodeBmp(const uint8_t* data, size_t size, BmpImage& out) {
    out = BmpImage();
    Header h;
    BmpStatus status = ReadHeader(data, size, h);
    if (status != BmpStatus::Ok) return status;
    if (h.bits != 8 && h.bits != 24) return BmpStatus::Unsupported;
    if (h.compression != 0) return BmpStatus::Unsupported;  // run-length and bit-field forms
    if (h.planes != 1) return BmpStatus::Damaged;
    if (h.width <= 0 || h.height == 0) return BmpStatus::Damaged;
    const bool topDown = h.height < 0;
    const int64_t height = topDown ? -h.height : h.height;
    if (h.width > kBmpMaxSide || height > kBmpMaxSide) return BmpStatus::TooLarge;
    if (h.bits == 8 && h.coloursUsed > 256) return BmpStatus::Damaged;

    // Where the rows start: the header's own offset when it points past the headers and into
    // the file, else straight after the headers and the colour table.
    const uint64_t headersEnd = kFileHeaderBytes + h.infoSize;
    uint64_t tableEntries = h.coloursUsed;
    if (h.bits == 8 && tableEntries == 0) tableEntries = 256;
    if (tableEntries > 256) tableEntries = 256;
    uint64_t offset = h.pixelOffset;
    if (offset < headersEnd || offset >= size) offset = headersEnd + tableEntries * 4;

    const uint64_t rowBytes = static_cast<uint64_t>(h.width) * (h.bits / 8);
    const uint64_t fileStride = (rowBytes + 3) & ~uint64_t(3);
    const uint64_t need = fileStride * static_cast<uint64_t>(height - 1) + rowBytes;
    if (offset > size || need > size - offset) return BmpStatus::Damaged;

    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(height);
    out.bits = static_cast<int>(h.bits);
    out.pixels.resize(static_cast<size_t>(rowBytes * static_cast<uint64_t>(height)));
    for (int64_t y = 0; y < height; ++y) {
        const int64_t fileRow = topDown ? y : height - 1 - y;
        std::memcpy(out.pixels.data() + rowBytes * static_cast<uint64_t>(y),
                    data + offset + fileStride * static_cast<uint64_t>(fileRow), static_cast<size_t>(rowBytes));
    }
    return BmpStatus::Ok;
}

BmpStatus ReadBmpColourTable(const uint8_t* data, size_t size, uint8_t palette[1024]) {
    std::memset(palette, 0, 1024);
    Header h;
    BmpStatus status = ReadHeader(data, size, h);
    if (status != BmpStatus::Ok) return status;
    if (h.bits != 1 && h.bits != 4 && h.bits != 8) return BmpStatus::Unsupported;
    uint64_t entries = h.coloursUsed ? h.coloursUsed : (uint64_t(1) << h.bits);
    if (entries > 256) return BmpStatus::Damaged;
    const uint64_t start = kFileHeaderBytes + h.infoSize;
    if (start > size || entries * 4 > size - start) return BmpStatus::Damaged;
    std::memcpy(palette, data + start, static_cast<size_t>(entries * 4));
    return BmpStatus::Ok;
}

void MirrorCells(uint8_t* bits, size_t stride, int width, int height, int bpp, int cellWidth, int cellHeight) {
    if (!bits || width <= 0 || height <= 0 || bpp <= 0) return;
    if (cellWidth < 0) cellWidth = 0;
    if (cellHeight < 0) cellHeight = 0;
    auto swapPixels = [bpp](uint8_t* a, uint8_t* b) {
        for (int i = 0; i < bpp; ++i) {
            uint8_t t = a[i];
            a[i] = b[i];
            b[i] = t;
        }
    };
    auto px = [&](int x, int y) { return bits + stride * static_cast<size_t>(y) + static_cast<size_t>(x) * bpp; };

    if (cellWidth > 0) {
        // Left-right within each strip (and, with a cell height, top-bottom within each cell).
        const int strips = width / cellWidth;
        const int bands = cellHeight > 0 ? height / cellHeight : 1;
        const int bandHeight = cellHeight > 0 ? cellHeight : height;
        for (int band = 0; band < bands; ++band) {
            const int y0 = band * bandHeight;
            for (int s = 0; s < strips; ++s) {
                const int x0 = s * cellWidth;
                if (cellHeight > 0) {
                    // 180 degrees: pixel (i, j) swaps with (w-1-i, h-1-j).
                    const int cells = cellWidth * cellHeight;
                    for (int k = 0; k < cells / 2; ++k) {
                        int i = k % cellWidth, j = k / cellWidth;
                        swapPixels(px(x0 + i, y0 + j), px(x0 + cellWidth - 1 - i, y0 + cellHeight - 1 - j));
                    }
                } else {
                    for (int y = y0; y < y0 + bandHeight; ++y)
                        for (int i = 0; i < cellWidth / 2; ++i) swapPixels(px(x0 + i, y), px(x0 + cellWidth - 1 - i, y));
                }
            }
        }
    } else if (cellHeight > 0) {
        const int strips = height / cellHeight;
        const size_t rowBytes = static_cast<size_t>(width) * bpp;
        for (int s = 0; s < strips; ++s) {
            const int y0 = s * cellHeight;
            for (int j = 0; j < cellHeight / 2; ++j) {
                uint8_t* a = px(0, y0 + j);
                uint8_t* b = px(0, y0 + cellHeight - 1 - j);
                for (size_t i = 0; i < rowBytes; ++i) {
                    uint8_t t = a[i];
                    a[i] = b[i];
                    b[i] = t;
                }
            }
        }
    }
}

void BuildMask8(const uint8_t* colour, uint8_t* mask, size_t stride, int width, int height, uint8_t transparentIndex,
                uint8_t maskIndex) {
    if (!colour || !mask) return;
    for (int y = 0; y < height; ++y) {
        const uint8_t* c = colour + stride * static_cast<size_t>(y);
        uint8_t* m = mask + stride * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) m[x] = c[x] == transparentIndex ? 255 : maskIndex;
    }
}

void ApplyTransparency24(uint8_t* colour, uint8_t* mask, size_t stride, int width, int height, const uint8_t key[3]) {
    if (!colour) return;
    for (int y = 0; y < height; ++y) {
        uint8_t* c = colour + stride * static_cast<size_t>(y);
        uint8_t* m = mask ? mask + stride * static_cast<size_t>(y) : nullptr;
        for (int x = 0; x < width; ++x, c += 3) {
            // Pixels are blue, green, red; the key is red, green, blue.
            const bool clear = c[0] == key[2] && c[1] == key[1] && c[2] == key[0];
            if (m) {
                const uint8_t v = clear ? 255 : 0;
                m[0] = m[1] = m[2] = v;
                m += 3;
            }
            if (clear) c[0] = c[1] = c[2] = 0;
        }
    }
}

}  // namespace vx
