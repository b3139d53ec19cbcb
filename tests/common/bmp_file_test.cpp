/*
 * Checks the BMP decoder, the colour table reader and the in-place pixel passes against small
 * images whose bytes are known. MakeBmp turns a BmpSpec into a complete file, and the decoded
 * pixels must equal the spec's own, top row first and without row padding. The refusal tests patch
 * or shorten a good file and expect a particular status. The pixel passes work on plain buffers
 * and need no file.
 */
#include "common/core/bmp_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/common/bmp_fixture.h"

using namespace vx;
using vxtest::BmpSpec;
using vxtest::MakeBmp;

namespace {

// Gives each pixel its own value for the small sizes used here, so a swapped row or shifted column
// shows. The largest value, in the 7 x 5 image, is 4 * 16 + 6 + 1 = 71, well below the fixture's
// filler bytes 0xAB and 0xCC.
std::vector<uint8_t> Indexed(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(y * 16 + x + 1);
    return px;
}

BmpStatus Decode(const std::vector<uint8_t>& file, BmpImage& img) { return DecodeBmp(file.data(), file.size(), img); }

}  // namespace

TEST(BmpDecode, EightBitRowsSkipFilePaddingWhenWidthIsNotAMultipleOfFour) {
    BmpSpec spec;
    spec.width = 5;
    spec.height = 3;
    spec.bits = 8;
    spec.pixels = Indexed(5, 3);
    std::vector<uint8_t> file = MakeBmp(spec);
    // 54 is the 14-byte file header plus the 40-byte information header; 1024 is 256 colour
    // entries of 4 bytes.
    ASSERT_EQ(file.size(), 54u + 1024u + 3u * 8u);  // rows padded to 8 bytes in the file
    BmpImage img;
    ASSERT_EQ(Decode(file, img), BmpStatus::Ok);
    EXPECT_EQ(img.width, 5);
    EXPECT_EQ(img.height, 3);
    EXPECT_EQ(img.bits, 8);
    EXPECT_EQ(img.pixels, spec.pixels);  // top row first
}

TEST(BmpDecode, TwentyFourBitRowsKeepBlueGreenRed) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bits = 24;
    spec.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    BmpImage img;
    ASSERT_EQ(Decode(MakeBmp(spec), img), BmpStatus::Ok);
    EXPECT_EQ(img.bits, 24);
    EXPECT_EQ(img.pixels, spec.pixels);
}

TEST(BmpDecode, HonoursPixelOffsetColourCountAndTopDownRows) {
    struct Case {
        const char* name;
        uint32_t colours;
        uint32_t gap;          // bytes between the colour table and the rows
        bool offsetUsable;     // false: the header's offset is 0 and the table size decides
        bool topDown;
        uint32_t infoSize;
    };
    // Each variation moves or reorders the rows in the file, yet the decoded pixels must stay the
    // same. With 16 colours and no offset, the rows have to be found at 14 + 40 + 16 * 4 = 118; a
    // decoder assuming 256 entries would look at 1078.
    const Case cases[] = {
        {"gap before rows", 256, 10, true, false, 40},
        {"16 colours, offset given", 16, 0, true, false, 40},
        {"16 colours, offset missing", 16, 0, false, false, 40},
        {"top-down rows", 256, 0, true, true, 40},
        {"longer information header", 256, 0, true, false, 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpSpec spec;
        spec.width = 6;
        spec.height = 4;
        spec.bits = 8;
        spec.pixels = Indexed(6, 4);
        spec.colours = c.colours;
        spec.gap = c.gap;
        spec.zeroOffset = !c.offsetUsable;
        spec.topDown = c.topDown;
        spec.infoSize = c.infoSize;
        BmpImage img;
        ASSERT_EQ(Decode(MakeBmp(spec), img), BmpStatus::Ok);
        EXPECT_EQ(img.pixels, spec.pixels);
    }
}

TEST(BmpDecode, RefusesWhatItCannotShowAndNeverReadsOutsideTheFile) {
    BmpSpec good;
    good.width = 7;
    good.height = 5;
    good.bits = 8;
    good.pixels = Indexed(7, 5);
    const std::vector<uint8_t> base = MakeBmp(good);
    // Copies the good file and overwrites one header field, low byte first: with(28, 16, 2) writes
    // 0x10, 0x00 over the bit count.
    auto with = [&](size_t offset, uint32_t value, int bytes) {
        std::vector<uint8_t> f = base;
        for (int i = 0; i < bytes; ++i) f[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return f;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        BmpStatus expected;
    };
    // Where two faults meet, the status shows which one counts. A width of 20000 also lacks its
    // pixel data but must give TooLarge, so the size limit comes before the data length. Height 6
    // is within the limit and needs 48 row bytes where 40 exist, hence Damaged. 0x80000000 has no
    // positive counterpart in 32 bits, so it cannot simply be negated as a top-down height.
    const Case cases[] = {
        {"4-bit", with(28, 4, 2), BmpStatus::Unsupported},
        {"16-bit", with(28, 16, 2), BmpStatus::Unsupported},
        {"32-bit", with(28, 32, 2), BmpStatus::Unsupported},
        {"RLE8", with(30, 1, 4), BmpStatus::Unsupported},
        {"RLE4", with(30, 2, 4), BmpStatus::Unsupported},
        {"bit fields", with(30, 3, 4), BmpStatus::Unsupported},
        {"OS/2 core header", with(14, 12, 4), BmpStatus::Unsupported},
        {"not a bitmap", with(0, 'X', 1), BmpStatus::Damaged},
        {"header size past the end", with(14, 100000, 4), BmpStatus::Damaged},
        {"zero width", with(18, 0, 4), BmpStatus::Damaged},
        {"negative width", with(18, 0xFFFFFFF0u, 4), BmpStatus::Damaged},
        {"zero height", with(22, 0, 4), BmpStatus::Damaged},
        {"two planes", with(26, 2, 2), BmpStatus::Damaged},
        {"300 colours", with(46, 300, 4), BmpStatus::Damaged},
        {"height beyond the data", with(22, 6, 4), BmpStatus::Damaged},
        {"oversized width", with(18, 20000, 4), BmpStatus::TooLarge},
        {"oversized height", with(22, 0x7FFFFFFF, 4), BmpStatus::TooLarge},
        {"most negative height", with(22, 0x80000000u, 4), BmpStatus::TooLarge},
        {"empty", {}, BmpStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpImage img;
        EXPECT_EQ(Decode(c.file, img), c.expected);
        EXPECT_TRUE(img.pixels.empty());
    }
    // Every cut of a good file is refused as damaged, never read past its end.
    for (size_t cut = 0; cut < base.size(); ++cut) {
        // The file has 54 + 1024 + 5 * 8 = 1118 bytes, and each 7-byte row ends in one padding
        // byte. A cut at 1117 loses only that padding and is skipped; a cut at 1116 also loses the
        // last pixel and must fail.
        std::vector<uint8_t> part(base.begin(), base.begin() + static_cast<long>(cut));
        BmpImage img;
        // The last row needs no padding, so only cuts into the pixel bytes themselves fail.
        if (cut >= base.size() - 1) continue;
        ASSERT_EQ(DecodeBmp(part.data(), part.size(), img), BmpStatus::Damaged) << "cut at " << cut;
    }
}

TEST(BmpColourTable, ReadsTheTableOfPaletteBitmapsOnly) {
    BmpSpec spec;
    spec.width = 4;
    spec.height = 1;
    spec.bits = 8;
    spec.pixels = {0, 1, 2, 3};
    std::vector<uint8_t> file = MakeBmp(spec);
    uint8_t pal[1024];
    ASSERT_EQ(ReadBmpColourTable(file.data(), file.size(), pal), BmpStatus::Ok);
    EXPECT_EQ(std::memcmp(pal, file.data() + 54, 1024), 0);

    spec.colours = 16;
    file = MakeBmp(spec);
    ASSERT_EQ(ReadBmpColourTable(file.data(), file.size(), pal), BmpStatus::Ok);
    EXPECT_EQ(std::memcmp(pal, file.data() + 54, 64), 0);
    // The buffer still holds the 256 entries of the first read, so these zeros must come from the
    // second call: it has to clear what a short table leaves unused.
    for (int i = 64; i < 1024; ++i) ASSERT_EQ(pal[i], 0) << i;

    BmpSpec rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.bits = 24;
    rgb.pixels = {1, 2, 3};
    file = MakeBmp(rgb);
    EXPECT_EQ(ReadBmpColourTable(file.data(), file.size(), pal), BmpStatus::Unsupported);
    file = MakeBmp(spec);
    // Ends the file in the middle of the third colour entry.
    file.resize(54 + 10);
    EXPECT_EQ(ReadBmpColourTable(file.data(), file.size(), pal), BmpStatus::Damaged);
}

TEST(BmpPixelPasses, MirroredStripsCellsAndRowBands) {
    // A 4 x 2 image of 1-byte pixels laid in a stride of 8.
    auto image = [] {
        std::vector<uint8_t> b(16, 0xEE);
        const uint8_t rows[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
        for (int y = 0; y < 2; ++y) std::memcpy(&b[static_cast<size_t>(y * 8)], rows[y], 4);
        return b;
    };
    auto rows = [](const std::vector<uint8_t>& b) {
        return std::vector<uint8_t>{b[0], b[1], b[2], b[3], b[8], b[9], b[10], b[11]};
    };
    struct Case {
        const char* name;
        int cw, ch;
        std::vector<uint8_t> expected;
    };
    // The last two numbers are the cell width and height. A width alone mirrors columns within
    // each strip, a height alone flips rows within each band, and both together turn each cell by
    // 180 degrees. An incomplete strip stays as it is: with strips of 3, the fourth column keeps 4
    // and 8.
    const Case cases[] = {
        {"column strips of 2", 2, 0, {2, 1, 4, 3, 6, 5, 8, 7}},
        {"one strip of 4", 4, 0, {4, 3, 2, 1, 8, 7, 6, 5}},
        {"strip of 3 leaves the rest", 3, 0, {3, 2, 1, 4, 7, 6, 5, 8}},
        {"cells of 2 x 2 turned", 2, 2, {6, 5, 8, 7, 2, 1, 4, 3}},
        {"row bands of 2", 0, 2, {5, 6, 7, 8, 1, 2, 3, 4}},
        {"row bands of 1", 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"nothing", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"cell wider than the image", 9, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = image();
        MirrorCells(b.data(), 8, 4, 2, 1, c.cw, c.ch);
        EXPECT_EQ(rows(b), c.expected);
        EXPECT_EQ(b[4], 0xEE);  // the stride's padding is never touched
    }
    // 24-bit pixels move as whole pixels.
    std::vector<uint8_t> px = {1, 2, 3, 4, 5, 6};
    // The arguments after the data are stride 6, width 2, height 1, 3 bytes per pixel and strips
    // of 2. Reversing single bytes would give 6, 5, 4, 3, 2, 1 and swap blue with red.
    MirrorCells(px.data(), 6, 2, 1, 3, 2, 0);
    EXPECT_EQ(px, (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));
}

TEST(BmpPixelPasses, MasksFromTheTransparentIndexAndColour) {
    const uint8_t colour8[4] = {0, 7, 0, 9};
    uint8_t mask8[4] = {};
    // Index 0 is the transparent one and becomes 255; the other pixels get the last argument, 15.
    BuildMask8(colour8, mask8, 4, 4, 1, 0, 15);
    EXPECT_EQ(std::vector<uint8_t>(mask8, mask8 + 4), (std::vector<uint8_t>{255, 15, 255, 15}));

    // Key (red 0, green 177, blue 0); pixels are blue, green, red.
    const uint8_t key[3] = {0, 177, 0};
    // The third pixel differs from the key only by 1 in red and must stay opaque, so the match is
    // exact.
    std::vector<uint8_t> colour = {0, 177, 0, 10, 20, 30, 0, 177, 1};
    // The 0x55 filler exposes mask bytes the pass fails to write.
    std::vector<uint8_t> mask(9, 0x55);
    ApplyTransparency24(colour.data(), mask.data(), 9, 3, 1, key);
    EXPECT_EQ(mask, (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(colour, (std::vector<uint8_t>{0, 0, 0, 10, 20, 30, 0, 177, 1}));
    // A key whose red and blue differ matches the pixel's red against the key's red.
    const uint8_t redKey[3] = {200, 0, 50};
    // The second pixel holds the key's bytes in the key's own order, so comparing without swapping
    // red and blue would clear the wrong pixel.
    std::vector<uint8_t> px = {50, 0, 200, 200, 0, 50};
    // With no mask, the pass still blackens the matching pixels.
    ApplyTransparency24(px.data(), nullptr, 6, 2, 1, redKey);
    EXPECT_EQ(px, (std::vector<uint8_t>{0, 0, 0, 200, 0, 50}));
}
