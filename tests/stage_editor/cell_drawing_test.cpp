// The cell drawers' rules that only the sheets can show, checked pixel by pixel against fixture
// sheets loaded by the program's own loaders: a block or item whose graphic is a chara frame of
// 20 or more takes the other facing's copy; a giant "専用bmp" entry of size r has 16 / r frames
// of r x 32 pixels per row, each shrunk into the cell; a cell without a graphic draws nothing,
// not even its mark.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win/surface.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/database_records.h"
#include "data/item.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"
#include "tests/common/bmp_fixture.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

namespace {

using vxtest::SheetPixel;

constexpr int kCharaSheet = 3;    // the fixture sheet number of bmp\Character1.bmp
constexpr int kMarkSheet = 14;    // bmp\Mark.bmp
constexpr int kGiantSheet = 40;   // the giant chara's own pixels
constexpr int kGiantSize = 3;

cSurface g_Graphics[kGraphicsCount];
CheckedVector<cSurface> g_CharaBitmaps;
CheckedVector<cEdAnimeSet> g_AnimeSets;
CheckedVector<cEdBmpCharaExc> g_BmpCharaExc;

COLORREF Colour(uint8_t index) { return RGB(m_Pal[index].rgbRed, m_Pal[index].rgbGreen, m_Pal[index].rgbBlue); }

COLORREF Pixel(const cSurface& s, int x, int y) {
    const BYTE* p = s.Pixels() + static_cast<size_t>(y) * s.Stride() + static_cast<size_t>(x) * 4;
    return RGB(p[2], p[1], p[0]);
}

// The giant bitmap: every pixel of a 3 x 3 block the same, so a shrink by 3 shows the block
// whatever pixel of it the stretch samples; its pixel at block (bx, by) is SheetPixel(40, bx, by).
std::vector<uint8_t> GiantBmp(int width, int height) {
    vxtest::BmpSpec s;
    s.width = width;
    s.height = height;
    s.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.pixels[static_cast<size_t>(y) * width + x] = SheetPixel(kGiantSheet, x / kGiantSize, y / kGiantSize);
    for (int i = 0; i < 256; ++i) {
        const uint8_t e[4] = {static_cast<uint8_t>(255 - i / 2), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        s.table.insert(s.table.end(), e, e + 4);
    }
    return vxtest::MakeBmp(s);
}

// A block or an item showing frame `frame` of chara graphic n.
template <class T>
T CharaGraphic(int n, int frame) {
    T record;
    record.m_GraphicKind = kGraphicKindChara;
    record.m_Graphic = static_cast<int16_t>(n);
    record.m_Frame = static_cast<int16_t>(frame);
    return record;
}

class CellDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = vxtest::MakeTestFolder("cell_drawing_" + std::to_string(GetCurrentProcessId()));
        vxtest::WriteProjectPictures(dir);
        // Character1 with all 20 frames of its 3 rows.
        const std::vector<uint8_t> chara = vxtest::SheetBmp(kCharaSheet, 640, 96);
        vxtest::WriteFile(dir + "\\bmp\\Character1.bmp", std::string(chara.begin(), chara.end()));
        // A giant chara of size 3: 5 frames of 96 pixels per row, two rows.
        CreateDirectoryA((dir + "\\bmp\\chara_sp").c_str(), nullptr);
        const std::vector<uint8_t> giant = GiantBmp(480, 192);
        vxtest::WriteFile(dir + "\\bmp\\chara_sp\\Giant.bmp", std::string(giant.begin(), giant.end()));
        SetCurrentDirectoryA(dir.c_str());

        const uint8_t black[3] = {0, 0, 0};
        ASSERT_EQ(LoadProjectPalettes(black), 1);
        ASSERT_EQ(LoadCommonGraphics(g_Graphics, "", ""), 1);
        g_BmpCharaExc.Resize(2);
        g_BmpCharaExc.At(1).m_bGiant = 1;
        g_BmpCharaExc.At(1).m_GiantSize = kGiantSize;
        g_BmpCharaExc.At(1).m_Path = "bmp\\chara_sp\\Giant.bmp";
        ASSERT_EQ(LoadCharaBitmaps(g_CharaBitmaps, g_BmpCharaExc), 1);
        g_AnimeSets.Resize(1);
        cCellSheets sheets;
        sheets.graphics = g_Graphics;
        sheets.charaBitmaps = &g_CharaBitmaps;
        sheets.animeSets = &g_AnimeSets;
        sheets.bmpCharaExc = &g_BmpCharaExc;
        SetCellSheets(sheets);
    }

    void SetUp() override {
        ASSERT_EQ(canvas.Create(64, 64, 32, 0), 1);
        canvas.Fill(RGB(0, 0, 0));
    }

    // Every pixel of the cell at (0, 0) against `expected`(dx, dy).
    template <class F>
    void ExpectCell(const std::string& what, F expected) {
        int wrong = 0;
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 32; ++dx)
                if (Pixel(canvas, dx, dy) != expected(dx, dy) && ++wrong <= 3)
                    ADD_FAILURE() << what << ": pixel " << dx << "," << dy;
        EXPECT_EQ(wrong, 0) << what;
    }

    cSurface canvas;
};

// A block and an item whose graphic kind is "キャラ": frames 0..19 come from the sheet, frames from
// 20 on from the other facing's copy (each 32-pixel column turned left to right) at frame - 20.
TEST_F(CellDrawing, ACharaGraphicFrameOfTwentyOrMoreTakesTheOtherFacing) {
    struct Case {
        int frame;
        int column;
        bool mirrored;
    } cases[] = {{3, 3, false}, {19, 19, false}, {20, 0, true}, {23, 3, true}, {39, 19, true}};
    const int n = 2;  // chara sheet 1, row 2
    for (const Case& c : cases) {
        const auto expected = [&](int dx, int dy) {
            const int x = c.column * 32 + (c.mirrored ? 31 - dx : dx);
            return Colour(SheetPixel(kCharaSheet, x, n * 32 + dy));
        };
        canvas.Fill(RGB(0, 0, 0));
        DrawBlockCell(canvas, 0, 0, CharaGraphic<cEdBlock>(n, c.frame), 0);
        ExpectCell("block, frame " + std::to_string(c.frame), expected);
        canvas.Fill(RGB(0, 0, 0));
        DrawItemCell(canvas, 0, 0, CharaGraphic<cEdItem>(n, c.frame), 0);
        ExpectCell("item, frame " + std::to_string(c.frame), expected);
    }
}

// Giant entry of size 3: 16 / 3 = 5 frames of 96 x 96 pixels per row, each shrunk into the
// 32-pixel cell; a chara facing right takes the copy whose 96-pixel strips are turned.
TEST_F(CellDrawing, AGiantCharaBitmapFrameIsShrunkIntoTheCell) {
    struct Case {
        int frame;
        int facing;
        int strip;  // the frame's 96-pixel column and row in the bitmap
        int row;
    } cases[] = {{0, 0, 0, 0}, {4, 0, 4, 0}, {5, 0, 0, 1}, {6, 0, 1, 1}, {6, 1, 1, 1}};
    for (const Case& c : cases) {
        const auto expected = [&](int dx, int dy) {
            const int block = c.strip * 32 + (c.facing ? 31 - dx : dx);
            return Colour(SheetPixel(kGiantSheet, block, c.row * 32 + dy));
        };
        const std::string what = "frame " + std::to_string(c.frame) + ", facing " + std::to_string(c.facing);
        if (c.facing == 0) {
            cEdBlock block;
            block.m_GraphicKind = kGraphicKindBmp;
            block.m_Graphic = 1;
            block.m_Frame = static_cast<int16_t>(c.frame);
            canvas.Fill(RGB(0, 0, 0));
            DrawBlockCell(canvas, 0, 0, block, 0);
            ExpectCell("block, " + what, expected);
        }
        cEdChara chara;
        chara.m_GraphicKind = kGraphicKindBmp;
        chara.m_Graphic = 1;
        chara.m_GraphicShift = static_cast<int16_t>(c.frame);
        chara.m_bFaceRight = static_cast<uint8_t>(c.facing);
        canvas.Fill(RGB(0, 0, 0));
        DrawCharaCell(canvas, 0, 0, chara, 0);
        ExpectCell("chara, " + what, expected);
    }
}

// Graphic 0 is an empty cell: its mark is not drawn either; with a graphic the mark lies over it.
TEST_F(CellDrawing, AnEmptyCellDrawsNotEvenItsMark) {
    cEdBlock block;
    block.m_MarkMode = 1;
    block.m_MarkNo = 1;
    block.m_Graphic = 0;
    DrawBlockCell(canvas, 0, 0, block, 0);
    cEdChara chara;
    chara.m_MarkMode = 1;
    chara.m_MarkNo = 1;
    DrawCharaCell(canvas, 0, 0, chara, 0);
    cEdItem item;
    item.m_MarkMode = 1;
    item.m_MarkNo = 1;
    DrawItemCell(canvas, 0, 0, item, 0);
    DrawItemCell(canvas, 0, 0, item, 1);
    ExpectCell("graphic 0", [](int, int) { return RGB(0, 0, 0); });

    block.m_Graphic = 5;
    DrawBlockCell(canvas, 0, 0, block, 0);
    ExpectCell("graphic 5 with mark 1", [](int dx, int dy) { return Colour(SheetPixel(kMarkSheet, dx, 32 + dy)); });
}

}  // namespace
