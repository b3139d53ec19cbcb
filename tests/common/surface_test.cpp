/*
 * Tests the drawing surface against bitmap files that are built in memory, written to the
 * temporary folder and loaded back. The fixture first loads a known palette and sets the
 * transparent and mask colours, which are global state shared by the surfaces. Each test then
 * loads or creates surfaces, draws on them, and compares raw pixel bytes or GDI's own reading of
 * them with values worked out by hand. Pixel memory and GDI calls are mixed throughout, so
 * GdiFlush stands between the two. Refused files are checked through a message box handler that
 * records the text in place of showing it.
 */
#include "common/win/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/message_box.h"
#include "tests/common/bmp_fixture.h"

using vxtest::BmpSpec;
using vxtest::MakeBmp;

namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before a loader opens it.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Returns the path so that the call can stand inside a load call. The file stays in the temporary
// folder, so a test can load it a second time by name.
std::string WriteBmp(const std::string& name, const BmpSpec& spec) {
    std::string path = TempPath(name);
    WriteFile(path, MakeBmp(spec));
    return path;
}

// The project palette of the tests: entry i is (blue i, green 255 - i, red i / 2); entry 0 is the
// transparent green and entry 15 the mask black.
std::vector<uint8_t> TestPalette() {
    std::vector<uint8_t> t;
    for (int i = 0; i < 256; ++i) {
        uint8_t e[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
        // The formula would give green 255 here; 177 matches the RGB(0, 177, 0) that SetUp makes
        // the transparent colour of 24-bit pictures.
        if (i == 0) e[0] = 0, e[1] = 177, e[2] = 0;
        // The formula would give (15, 240, 7). Entries 0 and 15 now both have blue 0 but differ in
        // green, so a search by colour still finds exactly one entry.
        if (i == 15) e[0] = e[1] = e[2] = 0;
        t.insert(t.end(), e, e + 4);
    }
    return t;
}

// Collects the text of each message and answers OK, so no test waits for a user. The handler holds
// this object's address, so the destructor must remove it. Keep one alive at a time, because the
// destructor clears the handler whichever object set it.
struct MessageBoxes {
    std::vector<std::string> texts;
    MessageBoxes() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            texts.push_back(c.text);
            EXPECT_EQ(c.caption, "エラー");
            return IDOK;
        });
    }
    ~MessageBoxes() { SetMessageBoxHandler(nullptr); }
};

class SurfaceTest : public ::testing::Test {
protected:
    // Runs before each test, so indexes changed by one test do not reach the next. A failed
    // assertion here makes gtest skip the test body.
    void SetUp() override {
        BmpSpec pal;
        pal.width = 4;
        pal.height = 1;
        pal.bits = 8;
        pal.pixels = {0, 1, 2, 3};
        pal.table = TestPalette();
        // The palette must be loaded before the next two calls, which take their colours from the
        // entries it fills. The four pixels do not matter, just the table.
        ASSERT_EQ(LoadEditorPalette(WriteBmp("palette.bmp", pal).c_str()), 1);
        SetTransparentIndexColor(m_Pal[0]);
        SetMaskIndexColor(m_Pal[15]);
        SetTransparentColor(RGB(0, 177, 0));
    }

    // Returns the picture or its mask without the padding at the row ends: a 5-pixel 8-bit row
    // takes 8 bytes in memory and gives 5 here. GDI may still hold drawing calls in its batch, so
    // the flush has to come before the first read.
    static std::vector<uint8_t> Rows(const cSurface& s, bool mask = false) {
        std::vector<uint8_t> out;
        const int bpp = s.Bits() / 8;
        const BYTE* base = mask ? s.MaskPixels() : s.Pixels();
        GdiFlush();
        for (int y = 0; y < s.Height(); ++y) {
            const BYTE* row = base + static_cast<size_t>(s.Stride()) * y;
            out.insert(out.end(), row, row + s.Width() * bpp);
        }
        return out;
    }
    // For 32-bit surfaces alone, as a pixel is taken to be 4 bytes wide. The fourth byte is left
    // out so that comparisons depend on colour and not on what GDI leaves there.
    static uint32_t Pixel32(const cSurface& s, int x, int y) {
        GdiFlush();
        const BYTE* p = s.Pixels() + static_cast<size_t>(s.Stride()) * y + x * 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;  // 0x00RRGGBB
    }
    // Gives a palette entry in the form Pixel32 returns: entry 7 is blue 7, green 248, red 3, so
    // 0x03F807.
    static uint32_t PalRgb(int i) { return uint32_t(m_Pal[i].rgbBlue) | uint32_t(m_Pal[i].rgbGreen) << 8 | uint32_t(m_Pal[i].rgbRed) << 16; }
};

}  // namespace

TEST_F(SurfaceTest, PaletteStateComesFromThePaletteBitmap) {
    EXPECT_EQ(m_Pal[7].rgbBlue, 7);
    EXPECT_EQ(m_Pal[7].rgbGreen, 248);
    EXPECT_EQ(m_Pal[7].rgbRed, 3);
    EXPECT_EQ(GetTransparentIndex(), 0);
    EXPECT_EQ(GetMaskIndex(), 15);
    // Entry 1 shares the blue of this colour but has green 254, so a match on one component would
    // be caught here.
    RGBQUAD absent = {1, 2, 3, 0};
    SetMaskIndexColor(absent);
    EXPECT_EQ(GetMaskIndex(), 15);  // no entry matches: unchanged
    // This is entry 40 by the palette formula: green 255 - 40 = 215 and red 40 / 2 = 20.
    RGBQUAD grey = {40, 215, 20, 0};
    SetTransparentIndexColor(grey);
    EXPECT_EQ(GetTransparentIndex(), 40);

    // A 24-bit file has no colour table to read; a missing file cannot be read either.
    BmpSpec rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.bits = 24;
    rgb.pixels = {1, 2, 3};
    RGBQUAD pal[256];
    EXPECT_EQ(LoadBmpPalette(pal, WriteBmp("rgb_pal.bmp", rgb).c_str()), 0);
    EXPECT_EQ(LoadBmpPalette(pal, TempPath("missing_palette.bmp").c_str()), 0);
}

TEST_F(SurfaceTest, EightBitFileWithOddWidthLoadsIntoTheSharedPalette) {
    BmpSpec spec;
    spec.width = 5;
    spec.height = 3;
    spec.bits = 8;
    spec.pixels = {0, 1, 2, 3, 255, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24};
    std::vector<uint8_t> foreign(1024, 0x33);  // the file's own colours are ignored
    spec.table = foreign;
    cSurface s;
    ASSERT_EQ(s.LoadBmp(WriteBmp("odd8.bmp", spec).c_str(), 8, 0, 0, 0), 1);
    EXPECT_EQ(s.Width(), 5);
    EXPECT_EQ(s.Height(), 3);
    EXPECT_EQ(s.Bits(), 8);
    // Rows are padded to a multiple of 4 bytes, so 5 pixels of one byte take 8.
    EXPECT_EQ(s.Stride(), 8);
    EXPECT_FALSE(s.HasMask());
    EXPECT_EQ(Rows(s), spec.pixels);

    RGBQUAD table[256];
    ASSERT_EQ(GetDIBColorTable(s.Dc(), 0, 256, table), 256u);
    // The palette itself has green 177 in entry 0, and entry 255 would be (255, 0, 127) by the
    // formula. The surface's table replaces both ends with black and white and keeps entries 1 to
    // 254 unchanged.
    EXPECT_EQ(table[0].rgbGreen, 0);  // entry 0 shows black
    EXPECT_EQ(table[255].rgbBlue, 255);
    EXPECT_EQ(table[255].rgbGreen, 255);
    EXPECT_EQ(table[255].rgbRed, 255);
    EXPECT_EQ(std::memcmp(&table[1], &m_Pal[1], 254 * sizeof(RGBQUAD)), 0);
    EXPECT_EQ(GetPixel(s.Dc(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(s.Dc(), 4, 0), RGB(255, 255, 255));
    // Pixel (1, 1) is the seventh in the list, index 11, so this also shows that the second row
    // starts after the padding of the first.
    EXPECT_EQ(GetPixel(s.Dc(), 1, 1), RGB(m_Pal[11].rgbRed, m_Pal[11].rgbGreen, m_Pal[11].rgbBlue));
}

TEST_F(SurfaceTest, TwentyFourBitFileWithMaskAndTransparentColour) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bits = 24;
    // Pixels blue, green, red: the transparent green, a colour, a near miss of the green.
    spec.pixels = {0, 177, 0, 10, 20, 30, 0, 177, 1, 40, 50, 60, 0, 177, 0, 255, 255, 255};
    cSurface s;
    // The call asks for 8 bits, yet the surface comes out with 24: the file's depth decides.
    ASSERT_EQ(s.LoadBmp(WriteBmp("rgb24.bmp", spec).c_str(), 8, 1, 0, 0), 1);
    EXPECT_EQ(s.Bits(), 24);
    EXPECT_EQ(s.Stride(), 12);
    ASSERT_TRUE(s.HasMask());
    // A transparent pixel must match in all three components. (0, 177, 1) differs by one in red
    // and stays, while the exact matches turn black here and white in the mask.
    EXPECT_EQ(Rows(s), (std::vector<uint8_t>{0, 0, 0, 10, 20, 30, 0, 177, 1, 40, 50, 60, 0, 0, 0, 255, 255, 255}));
    EXPECT_EQ(Rows(s, true), (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0}));
    // Without a mask the transparent colour still becomes black.
    cSurface plain;
    ASSERT_EQ(plain.LoadBmp(TempPath("rgb24.bmp").c_str(), 24, 0, 0, 0), 1);
    EXPECT_FALSE(plain.HasMask());
    EXPECT_EQ(Rows(plain), Rows(s));
}

TEST_F(SurfaceTest, MirroredStripsAndTurnedCells) {
    // 64 x 32 sheet: pixel (x, y) = x + 2 * y mod 256, never the transparent 0 except at (0, 0).
    BmpSpec spec;
    spec.width = 64;
    spec.height = 32;
    spec.bits = 8;
    // The largest value is 63 + 2 * 31 = 125, so nothing wraps and index 0 occurs once. That one
    // transparent pixel shows where the mask ends up.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) spec.pixels.push_back(static_cast<uint8_t>(x + 2 * y));
    const std::string path = WriteBmp("sheet.bmp", spec);
    auto at = [&](int x, int y) { return spec.pixels[static_cast<size_t>(y * 64 + x)]; };
    struct Case {
        const char* name;
        int cw, ch;
        int (*sx)(int x), (*sy)(int y);  // where pixel (x, y) of the result comes from
    };
    // A cell width alone mirrors each column strip, a cell height alone mirrors each row strip,
    // and both together turn each cell by 180 degrees. With cells of 32 x 16, pixel (0, 0) comes
    // from (31, 15), value 31 + 30 = 61, and the transparent corner lands at (31, 15).
    const Case cases[] = {
        {"column strips of 32", 32, 0, [](int x) { return (x / 32) * 32 + 31 - x % 32; }, [](int y) { return y; }},
        {"cells of 32 x 16 turned", 32, 16, [](int x) { return (x / 32) * 32 + 31 - x % 32; },
         [](int y) { return (y / 16) * 16 + 15 - y % 16; }},
        {"row strips of 8", 0, 8, [](int x) { return x; }, [](int y) { return (y / 8) * 8 + 7 - y % 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cSurface s;
        ASSERT_EQ(s.LoadBmp(path.c_str(), 8, 1, c.cw, c.ch), 1);
        std::vector<uint8_t> rows = Rows(s), mask = Rows(s, true);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint8_t v = at(c.sx(x), c.sy(y));
                ASSERT_EQ(rows[static_cast<size_t>(y * 64 + x)], v) << x << "," << y;
                // The mask follows the mirrored picture.
                ASSERT_EQ(mask[static_cast<size_t>(y * 64 + x)], v == 0 ? 255 : 15) << x << "," << y;
            }
    }
}

TEST_F(SurfaceTest, MaskedBlitDrawsOnlyOpaquePixelsOverTheBackground) {
    // A 4 x 2 sprite: index 0 is transparent.
    BmpSpec sprite8;
    sprite8.width = 4;
    sprite8.height = 2;
    sprite8.bits = 8;
    sprite8.pixels = {0, 7, 7, 0, 9, 0, 0, 255};
    BmpSpec sprite24;
    sprite24.width = 4;
    sprite24.height = 2;
    sprite24.bits = 24;
    sprite24.pixels = {0, 177, 0, 1, 2, 3, 1, 2, 3, 0, 177, 0, 9, 8, 7, 0, 177, 0, 0, 177, 0, 255, 255, 255};
    cSurface s8, s24;
    ASSERT_EQ(s8.LoadBmp(WriteBmp("sprite8.bmp", sprite8).c_str(), 8, 1, 0, 0), 1);
    ASSERT_EQ(s24.LoadBmp(WriteBmp("sprite24.bmp", sprite24).c_str(), 8, 1, 0, 0), 1);
    const uint32_t bg = 0x204080;
    const uint32_t c7 = PalRgb(7), c9 = PalRgb(9);
    const uint32_t expect8[2][4] = {{bg, c7, c7, bg}, {c9, bg, bg, 0xFFFFFF}};
    // File bytes run blue, green, red, so 1, 2, 3 reads as 0x030201 and 9, 8, 7 as 0x070809.
    const uint32_t expect24[2][4] = {{bg, 0x030201, 0x030201, bg}, {0x070809, bg, bg, 0xFFFFFF}};
    struct Case {
        const char* name;
        const cSurface* sprite;
        const uint32_t (*expected)[4];
    };
    const Case cases[] = {{"8-bit sprite", &s8, expect8}, {"24-bit sprite", &s24, expect24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cSurface back;
        // The target is larger than the sprite, which covers x 2 to 5 and y 1 to 2. The border
        // around it shows any pixel written outside the rectangle.
        ASSERT_EQ(back.Create(8, 4, 32, 0), 1);
        back.Fill(RGB(0x20, 0x40, 0x80));
        back.Blt(2, 1, 4, 2, *c.sprite, 0, 0, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
                ASSERT_EQ(Pixel32(back, x, y), inside ? c.expected[y - 1][x - 2] : bg) << x << "," << y;
            }
        // Opaque: the rectangle is copied as it is, transparent pixels black.
        back.Blt(2, 1, 4, 2, *c.sprite, 0, 0, 1);
        // This is the sprite's transparent top left corner. The masked blit left the background
        // there, whereas the opaque one overwrites it with black.
        EXPECT_EQ(Pixel32(back, 2, 1), 0u);
    }
}

TEST_F(SurfaceTest, MaskedBlitBetweenEightBitSurfacesKeepsIndexes) {
    // The picker sheets are 8-bit surfaces drawn from 8-bit sheets with masked blits.
    BmpSpec sprite;
    sprite.width = 4;
    sprite.height = 2;
    sprite.bits = 8;
    sprite.pixels = {0, 7, 7, 0, 9, 0, 0, 200};
    cSurface s8;
    ASSERT_EQ(s8.LoadBmp(WriteBmp("sprite8_on8.bmp", sprite).c_str(), 8, 1, 0, 0), 1);
    cSurface back;
    ASSERT_EQ(back.Create(8, 4, 8, 0), 1);
    GdiFlush();
    // Index 100 is written straight into memory, so the later comparison is of indexes and does
    // not depend on how GDI matches colours to the palette.
    for (int y = 0; y < 4; ++y) std::memset(back.Pixels() + back.Stride() * y, 100, 8);
    back.Blt(2, 1, 4, 2, s8, 0, 0, 0);
    const std::vector<uint8_t> rows = Rows(back);
    const uint8_t expected[2][4] = {{100, 7, 7, 100}, {9, 100, 100, 200}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            EXPECT_EQ(rows[static_cast<size_t>(y * 8 + x)], inside ? expected[y - 1][x - 2] : 100) << x << "," << y;
        }
    // Clipped at every edge, never written outside either surface.
    cSurface small;
    ASSERT_EQ(small.Create(3, 2, 8, 0), 1);
    GdiFlush();
    for (int y = 0; y < 2; ++y) std::memset(small.Pixels() + small.Stride() * y, 100, 3);
    small.Blt(-1, 1, 4, 2, s8, 0, 0, 0);   // left and bottom
    small.Blt(2, -1, 9, 9, s8, 1, 0, 0);   // top and right, source width exceeded
    small.Blt(0, 0, 2, 1, s8, -3, -3, 0);  // source outside
    // The first blit shows source pixels 1 to 3 of the top row, 7, 7, 0, in the bottom row, and
    // the 0 leaves 100. The second reaches one source pixel inside the target, (1, 1), which is
    // transparent. The third has no source pixels at all.
    EXPECT_EQ(Rows(small), (std::vector<uint8_t>{100, 100, 100, 7, 7, 100}));
}

TEST_F(SurfaceTest, GridDrawsTheExpectedLines) {
    cSurface s;
    // The surface is 20 pixels larger than the grid each way, so the lines at 640 and 480 fit on
    // it.
    ASSERT_EQ(s.Create(660, 500, 32, 0), 1);
    s.Fill(RGB(0, 0, 0));
    s.Grid(0, 0, 640, 480, 32, 32, RGB(255, 255, 255));
    // A column counts as a line when it is white over the full grid height; crossing row lines
    // alone do not make it one.
    auto columnIsLine = [&](int x) {
        for (int y = 0; y < 480; ++y)
            if (Pixel32(s, x, y) != 0xFFFFFF) return false;
        return true;
    };
    auto rowIsLine = [&](int y) {
        for (int x = 0; x < 640; ++x)
            if (Pixel32(s, x, y) != 0xFFFFFF) return false;
        return true;
    };
    std::vector<int> columns, rows;
    for (int x = 0; x < 660; ++x)
        if (columnIsLine(x)) columns.push_back(x);
    for (int y = 0; y < 500; ++y)
        if (rowIsLine(y)) rows.push_back(y);
    std::vector<int> expectedColumns, expectedRows;
    for (int x = 0; x <= 640; x += 32) expectedColumns.push_back(x);  // 21 lines
    // Inserting before the last element keeps the list ascending, 608, 639, 640, which is the
    // order in which the scan finds the columns.
    expectedColumns.insert(expectedColumns.end() - 1, 639);           // and the right border
    for (int y = 0; y <= 480; y += 32) expectedRows.push_back(y);     // 16 lines
    expectedRows.insert(expectedRows.end() - 1, 479);                 // and the bottom border
    EXPECT_EQ(columns, expectedColumns);
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(Pixel32(s, 1, 481), 0u);  // lines stop at y + height
    EXPECT_EQ(Pixel32(s, 641, 1), 0u);
    EXPECT_EQ(s.ReleasePen(), 0);  // the grid gave its pen back

    cSurface none;
    ASSERT_EQ(none.Create(64, 64, 32, 0), 1);
    none.Fill(RGB(0, 0, 0));
    // A step of zero in either direction draws nothing at all, not even the border or the lines of
    // the other direction.
    none.Grid(0, 0, 64, 64, 0, 32, RGB(255, 255, 255));
    none.Grid(0, 0, 64, 64, 32, 0, RGB(255, 255, 255));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(Pixel32(none, x, y), 0u);
}

// The DIB sections behind every surface and the toolbars' disabled images: rows from the top, a
// row every stride bytes, and an 8-bit one in the editor palette with black and white at its ends.
TEST_F(SurfaceTest, DibsRunTopDownAndEightBitOnesTakeTheEditorPalette) {
    void* bits = nullptr;
    HBITMAP eight = CreateDib(5, 3, 8, &bits);
    ASSERT_NE(eight, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, eight);
    RGBQUAD table[256] = {};
    ASSERT_EQ(GetDIBColorTable(dc, 0, 256, table), 256u);
    EXPECT_EQ(table[0].rgbBlue + table[0].rgbGreen + table[0].rgbRed, 0) << "entry 0 black";
    // The sum reaches 765 if and only if all three components are 255.
    EXPECT_EQ(table[255].rgbBlue + table[255].rgbGreen + table[255].rgbRed, 3 * 255) << "entry 255 white";
    for (int i : {1, 15, 128, 254}) {
        EXPECT_EQ(table[i].rgbBlue, m_Pal[i].rgbBlue) << i;
        EXPECT_EQ(table[i].rgbGreen, m_Pal[i].rgbGreen) << i;
        EXPECT_EQ(table[i].rgbRed, m_Pal[i].rgbRed) << i;
    }
    // 5 pixels a row are 8 bytes: the pixel (4, 2) is byte 2 * 8 + 4.
    BYTE* p8 = static_cast<BYTE*>(bits);
    std::memset(p8, 255, 3 * 8);
    p8[0] = 128;
    p8[2 * 8 + 4] = 1;
    // The bytes were changed behind GDI's back, so flush before asking it for the same pixels.
    GdiFlush();
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(m_Pal[128].rgbRed, m_Pal[128].rgbGreen, m_Pal[128].rgbBlue));
    EXPECT_EQ(GetPixel(dc, 4, 2), RGB(m_Pal[1].rgbRed, m_Pal[1].rgbGreen, m_Pal[1].rgbBlue));
    // Byte 4 still holds 255. If the rows ran from the bottom, the index written at byte 20 would
    // show up here instead.
    EXPECT_EQ(GetPixel(dc, 4, 0), RGB(255, 255, 255));

    HBITMAP wide = CreateDib(3, 2, 32, &bits);
    ASSERT_NE(wide, nullptr);
    SelectObject(dc, wide);
    uint32_t* p32 = static_cast<uint32_t*>(bits);
    std::fill(p32, p32 + 6, 0u);
    p32[3] = 0xFF0000u;  // 0x00RRGGBB: the first pixel of the second row, red
    GdiFlush();
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first. Selecting the second bitmap had already freed the first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(eight);
    DeleteObject(wide);

    // No bitmap of no size: nothing, and no pixels.
    bits = &bits;
    // The variable holds a non-null value before the call, so the null found afterwards shows that
    // CreateDib cleared it even though it failed.
    EXPECT_EQ(CreateDib(0, 3, 32, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST_F(SurfaceTest, BlankSurfacesFillsPensAndText) {
    BmpLoadParams p;
    std::memset(&p, 0, sizeof p);
    // With the path "E" the load makes a blank white surface from the blank width and height, with
    // a mask when one is asked for. The zeroed structure leaves the remaining fields at 0.
    std::strcpy(p.path, "E");
    p.bits = 8;
    p.mask = 1;
    p.blankWidth = 256;
    p.blankHeight = 480;
    cSurface blank;
    ASSERT_EQ(blank.LoadBmpEx(p), 1);
    EXPECT_EQ(blank.Width(), 256);
    EXPECT_EQ(blank.Height(), 480);
    EXPECT_TRUE(blank.HasMask());
    std::vector<uint8_t> rows = Rows(blank);
    EXPECT_EQ(rows, std::vector<uint8_t>(256 * 480, 255));  // white
    blank.Fill(RGB(0, 0, 0));
    EXPECT_EQ(Rows(blank), std::vector<uint8_t>(256 * 480, 0));

    cSurface s;
    ASSERT_EQ(s.Create(40, 60, 32, 0), 1);
    const BYTE bgr[3] = {0x10, 0x20, 0x30};
    s.FillRgb(bgr);
    // The bytes are given in the order blue, green, red, so 0x10, 0x20, 0x30 reads back as
    // 0x302010. The last pixel is checked to show that the fill reaches the corner.
    EXPECT_EQ(Pixel32(s, 39, 59), 0x302010u);
    ASSERT_EQ(s.SetPen(PS_SOLID, 1, RGB(255, 0, 0)), 1);
    s.Line(0, 5, 10, 5);
    EXPECT_EQ(Pixel32(s, 9, 5), 0xFF0000u);
    EXPECT_EQ(Pixel32(s, 10, 5), 0x302010u);  // the end point is not drawn
    s.FrameRect(20, 20, 5, 5);
    // The frame includes x + width, so a width of 5 starting at 20 has its right edge at 25. The
    // inside is left unpainted.
    EXPECT_EQ(Pixel32(s, 25, 22), 0xFF0000u);
    EXPECT_EQ(Pixel32(s, 22, 22), 0x302010u);
    EXPECT_EQ(s.ReleasePen(), 1);
    // The first release gave the pen back and returned 1; with no pen left the result is 0, which
    // the grid test relies on too.
    EXPECT_EQ(s.ReleasePen(), 0);

    // Two lines of text: the second starts 20 pixels below the first.
    cSurface t;
    ASSERT_EQ(t.Create(64, 64, 32, 0), 1);
    t.Fill(RGB(0, 0, 0));
    ASSERT_EQ(t.CreateFont("MS Gothic", 0, 12), 1);
    t.Printf(2, 2, "%s\n%s", "I", "I");
    std::vector<int> lit;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Pixel32(t, x, y) != 0) {
                lit.push_back(y);
                break;
            }
    ASSERT_FALSE(lit.empty());
    // If no gap is found, secondTop stays -1 and the difference below cannot be 20, so text that
    // ran together would fail the test.
    int firstTop = lit.front(), secondTop = -1;
    for (size_t i = 1; i < lit.size(); ++i)
        if (lit[i] != lit[i - 1] + 1) {
            secondTop = lit[i];
            break;
        }
    EXPECT_EQ(secondTop - firstTop, 20);
}

TEST_F(SurfaceTest, StretchMirrorsWithNegativeExtent) {
    cSurface src;
    ASSERT_EQ(src.Create(4, 1, 32, 0), 1);
    for (int x = 0; x < 4; ++x) SetPixel(src.Dc(), x, 0, RGB(x * 10, 0, 0));
    cSurface dst;
    ASSERT_EQ(dst.Create(4, 1, 32, 0), 1);
    // Starting at x = 3 with width -4 runs leftwards to 0, so target pixel x shows source pixel 3
    // - x: pixel 0 gets red 30.
    dst.StretchBlt(3, 0, -4, 1, src, 0, 0, 4, 1, 1);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel32(dst, x, 0), uint32_t((3 - x) * 10) << 16) << x;
    cSurface big;
    ASSERT_EQ(big.Create(8, 2, 32, 0), 1);
    big.StretchBlt(0, 0, 8, 2, src, 0, 0, 4, 1, 1);
    // Doubled in both directions, target pixel (7, 1) comes from the last source pixel, red 30.
    EXPECT_EQ(Pixel32(big, 7, 1), 30u << 16);
}

TEST_F(SurfaceTest, RefusedFilesShowAClearMessageAndLeaveTheSurfaceEmpty) {
    BmpSpec good;
    good.width = 4;
    good.height = 2;
    good.bits = 8;
    good.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> base = MakeBmp(good);
    // Copies the good file and overwrites one header field in little-endian order: 100000 becomes
    // A0 86 01 00. In the BMP header the width is at offset 18, the bit count at 28 and the
    // compression at 30.
    auto with = [&](size_t offset, uint32_t value, int bytes) {
        std::vector<uint8_t> f = base;
        for (int i = 0; i < bytes; ++i) f[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return f;
    };
    const char* unsupported = "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";
    const char* cannotRead = "%s が読み込めません！";
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* message;
    };
    // Each file breaks one thing. The first three have a format that is not supported, the others
    // too few bytes: 3 of 8 pixel bytes left, a header cut at byte 20, and a width that asks for
    // far more pixels than the file holds.
    const Case cases[] = {
        {"4bit.bmp", with(28, 4, 2), unsupported},
        {"16bit.bmp", with(28, 16, 2), unsupported},
        {"rle8.bmp", with(30, 1, 4), unsupported},
        {"truncated.bmp", std::vector<uint8_t>(base.begin(), base.end() - 5), cannotRead},
        {"header_only.bmp", std::vector<uint8_t>(base.begin(), base.begin() + 20), cannotRead},
        {"huge.bmp", with(18, 100000, 4), cannotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        WriteFile(path, c.file);
        cSurface s;
        ASSERT_EQ(s.Create(8, 8, 8, 1), 1);  // a reload replaces what the surface held
        // A new recorder for each case, so exactly one message per refused file can be checked. It
        // goes away at the end of the pass and takes its handler with it.
        MessageBoxes boxes;
        EXPECT_EQ(s.LoadBmp(path.c_str(), 8, 1, 32, 0), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_FALSE(s.HasMask());
        ASSERT_EQ(boxes.texts.size(), 1u);
        std::string expected = c.message;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(boxes.texts[0], expected);
    }
    MessageBoxes boxes;
    cSurface s;
    const std::string missing = TempPath("no_such_picture.bmp");
    EXPECT_EQ(s.LoadBmp(missing.c_str(), 8, 1, 0, 0), 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], missing + " が読み込めません！");
}

TEST_F(SurfaceTest, CopiesOwnTheirPixelsAndVectorsOfSurfacesGrow) {
    BmpSpec spec;
    spec.width = 4;
    spec.height = 2;
    spec.bits = 8;
    spec.pixels = {0, 2, 3, 4, 5, 6, 7, 0};
    const std::string path = WriteBmp("copy.bmp", spec);
    CheckedVector<cSurface> v;
    v.Resize(2);
    ASSERT_EQ(v.At(1).LoadBmp(path.c_str(), 8, 1, 0, 0), 1);
    v.Resize(40);  // reallocation moves the loaded surface
    ASSERT_FALSE(v.At(1).IsEmpty());
    EXPECT_EQ(Rows(v.At(1)), spec.pixels);
    cSurface copy = v.At(1);
    ASSERT_TRUE(copy.HasMask());
    // Different addresses alone would not prove a full copy, so the original is filled with white
    // further down and the copy must still hold the file's pixels.
    EXPECT_NE(copy.Pixels(), v.At(1).Pixels());
    EXPECT_EQ(Rows(copy), spec.pixels);
    EXPECT_EQ(Rows(copy, true), Rows(v.At(1), true));
    v.At(1).Fill(RGB(255, 255, 255));
    EXPECT_EQ(Rows(copy), spec.pixels);
    v.At(1).Release();
    v.At(1).Release();  // safe on an empty surface
    EXPECT_TRUE(v.At(1).IsEmpty());
}
