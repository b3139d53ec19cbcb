// The bitmap conversion over arbitrary bytes: every refusal leaves no output, every accepted
// file becomes a full-table 8-bit bitmap whose rows are the input's, each pixel mapped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "project_editors/bitmap_tool/logic/bmp_convert.h"

namespace {

struct Tables {
    uint8_t matching[1024];
    uint8_t editor[1024];
    uint8_t converted[1024];
    Tables() {
        for (int i = 0; i < 256; ++i) {
            const uint8_t m[4] = {uint8_t(i * 37), uint8_t(i * 11 + 3), uint8_t(255 - i), 0};
            const uint8_t e[4] = {uint8_t(i), uint8_t(i ^ 0x5A), uint8_t(i * 5), 0};
            std::memcpy(matching + i * 4, m, 4);
            std::memcpy(editor + i * 4, e, 4);
        }
        vx::BuildConvertedTable(matching, editor, converted);
    }
};

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Tables t;
    // The options come from the last bytes, so the bitmap's own bytes stay in front.
    vx::BmpConvertOptions o;
    if (size >= 4) {
        const uint8_t* k = data + size - 4;
        o.useTransparent = k[0] & 1;
        o.replaceLine = (k[0] >> 1) & 1;
        o.transparentIndex = k[1];
        o.lineIn = k[2];
        o.lineOut = k[3];
    }
    int lookups = 0;
    vx::NearestColourFn nearest = [&](uint8_t r, uint8_t g, uint8_t b) {
        ++lookups;
        return vx::NearestTableEntry(t.matching, r, g, b);
    };
    std::vector<uint8_t> out;
    const vx::BmpConvertResult r = vx::ConvertBitmapImage(data, size, o, t.matching, t.editor, nearest, out);
    if (r != vx::BmpConvertResult::Written) {
        if (!out.empty()) __builtin_trap();
        return 0;
    }
    if (lookups > 256) __builtin_trap();
    if (out.size() < 1078 || U32(out.data() + 10) != 1078) {
        // Only a file already in the full layout keeps its own offset, and that offset is 1078.
        __builtin_trap();
    }
    if (std::memcmp(out.data() + 54, t.converted, 1024) != 0) __builtin_trap();
    const int32_t width = static_cast<int32_t>(U32(out.data() + 18));
    const int32_t height = static_cast<int32_t>(U32(out.data() + 22));
    const uint64_t rows = height < 0 ? -int64_t(height) : height;
    const uint64_t stride = ((uint64_t(width) * 8 + 31) & ~uint64_t(31)) / 8;
    if (width <= 0 || out.size() != 1078 + stride * rows) __builtin_trap();
    // Padding bytes are the input's own.
    const uint32_t inOffset = U32(data + 10);
    for (uint64_t y = 0; y < rows; ++y)
        for (uint64_t x = uint64_t(width); x < stride; ++x)
            if (out[1078 + y * stride + x] != data[inOffset + y * stride + x]) __builtin_trap();
    return 0;
}
