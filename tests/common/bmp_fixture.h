// Builds BMP files byte by byte for the tests, from the file layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxtest {

struct BmpSpec {
    int width = 0;
    int height = 0;
    int bits = 8;
    std::vector<uint8_t> pixels;  // top row first, width * bits / 8 bytes per row
    uint32_t colours = 0;         // colour count written to the header (0: 256 for 8 bits)
    uint32_t gap = 0;             // bytes between the colour table and the rows
    bool zeroOffset = false;      // write 0 as the pixel offset
    bool topDown = false;         // negative height, rows stored top first
    uint32_t infoSize = 40;
    // Colour table entry i (blue, green, red, 0); by default a grey ramp with entry 0 green.
    std::vector<uint8_t> table;
};

inline void Put(std::vector<uint8_t>& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
    const uint32_t entries = s.bits == 8 ? (s.colours ? s.colours : 256) : s.colours;
    std::vector<uint8_t> table = s.table;
    if (table.empty()) {
        for (uint32_t i = 0; i < entries; ++i) {
            uint8_t g = static_cast<uint8_t>(i);
            const uint8_t e[4] = {g, static_cast<uint8_t>(i == 0 ? 177 : g), g, 0};
            table.insert(table.end(), e, e + 4);
        }
    }
    table.resize(entries * 4);
    const uint32_t rowBytes = static_cast<uint32_t>(s.width * s.bits / 8);
    const uint32_t stride = (rowBytes + 3) & ~3u;
    const uint32_t offset = 14 + s.infoSize + entries * 4 + s.gap;
    std::vector<uint8_t> f;
    f.push_back('B');
    f.push_back('M');
    Put(f, offset + stride * static_cast<uint32_t>(s.height), 4);
    Put(f, 0, 4);
    Put(f, s.zeroOffset ? 0 : offset, 4);
    Put(f, s.infoSize, 4);
    Put(f, static_cast<uint32_t>(s.width), 4);
    Put(f, static_cast<uint32_t>(s.topDown ? -s.height : s.height), 4);
    Put(f, 1, 2);
    Put(f, static_cast<uint32_t>(s.bits), 2);
    Put(f, 0, 4);
    Put(f, stride * static_cast<uint32_t>(s.height), 4);
    Put(f, 2835, 4);
    Put(f, 2835, 4);
    Put(f, s.colours, 4);
    Put(f, 0, 4);
    f.resize(14 + s.infoSize, 0);
    f.insert(f.end(), table.begin(), table.end());
    f.resize(f.size() + s.gap, 0xCC);
    for (int r = 0; r < s.height; ++r) {
        const int y = s.topDown ? r : s.height - 1 - r;
        const uint8_t* row = s.pixels.data() + static_cast<size_t>(y) * rowBytes;
        f.insert(f.end(), row, row + rowBytes);
        for (uint32_t i = rowBytes; i < stride; ++i) f.push_back(0xAB);
    }
    return f;
}

}  // namespace vxtest
