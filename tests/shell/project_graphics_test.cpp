// The project's pictures loaded in-process under Wine: palette bitmaps, the 32 common graphics,
// the five picker sheets pixel by pixel, the character bitmaps with their mirrored strips, and
// the messages of what cannot be loaded.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/win/message_box.h"
#include "shell/project_graphics.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

namespace {

using vxtest::SheetPixel;

// The loaders are given paths such as bmp\Item.bmp, which Windows resolves against the current
// folder of the whole process. The destructor puts the old folder back, also when an ASSERT leaves
// the test early.
class InFolder {
public:
    explicit InFolder(const std::string& dir) {
        char buf[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, buf);
        m_old = buf;
        SetCurrentDirectoryA(dir.c_str());
    }
    ~InFolder() { SetCurrentDirectoryA(m_old.c_str()); }

private:
    std::string m_old;
};

// Records message boxes instead of showing them and answers each with IDOK, so a test never waits
// for a click. The handler holds this object's address, so the object must stay where it was made.
// The destructor clears the handler; it does not bring back an earlier one.
struct Boxes {
    std::vector<MessageBoxCall> calls;
    Boxes() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            calls.push_back(c);
            return IDOK;
        });
    }
    ~Boxes() { SetMessageBoxHandler(nullptr); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const MessageBoxCall& c : calls) t.push_back(c.text);
        return t;
    }
};

// Rows are Stride() bytes apart, which need not equal the width. The coordinates are not checked,
// so they must lie inside a surface that is not empty.
int At(const cSurface& s, int x, int y) { return s.Pixels()[static_cast<size_t>(y) * s.Stride() + x]; }

// The name must match the table exactly, backslashes included; otherwise the result is -1, which
// no sheet in the table has.
int SheetOf(const char* name) {
    for (const vxtest::SheetFile& f : vxtest::ProjectSheets())
        if (std::string(f.name) == name) return f.sheet;
    return -1;
}

struct Graphics {
    cSurface g[kGraphicsCount];
};

TEST(ProjectGraphics, PickerSheetsHoldTheirCells) {
    const std::string dir = vxtest::MakeTestFolder("graphics_sheets");
    vxtest::WriteProjectPictures(dir);
    InFolder in(dir);
    Boxes boxes;
    const uint8_t black[3] = {0, 0, 0};
    ASSERT_EQ(LoadProjectPalettes(black), 1);
    Graphics gr;
    ASSERT_EQ(LoadCommonGraphics(gr.g, "", ""), 1);
    EXPECT_TRUE(boxes.calls.empty());
    // An empty background path is no error: the surface stays empty and no box is shown.
    EXPECT_TRUE(gr.g[kGraphicStageBack].IsEmpty());
    EXPECT_TRUE(gr.g[kGraphicWorldBack].IsEmpty());
    for (int i = kPickerBlocks; i <= kPickerMarks; ++i) {
        EXPECT_EQ(gr.g[i].Width(), 256);
        EXPECT_EQ(gr.g[i].Height(), 480);
        EXPECT_TRUE(gr.g[i].HasMask());
    }
    // The mirrored character sheets: each 32-pixel strip turned left to right.
    const int c1 = SheetOf("bmp\\Character1.bmp");
    // Mirroring keeps each strip in its place and reverses the columns inside it. Column 33 is
    // offset 1 of the strip 32 to 63, so it takes source column 32 + 30 = 62. Surface 2 holds the
    // same sheet unmirrored.
    EXPECT_EQ(At(gr.g[3], 0, 5), SheetPixel(c1, 31, 5));
    EXPECT_EQ(At(gr.g[3], 33, 5), SheetPixel(c1, 62, 5));
    EXPECT_EQ(At(gr.g[2], 33, 5), SheetPixel(c1, 33, 5));

    ComposePickerSheets(gr.g);
    // SheetPixel never gives 0, so a cell that equals this fill cannot hold a pixel of a sheet.
    const int fill = At(gr.g[kPickerCharas], 0, 479);  // below every character sheet
    EXPECT_EQ(fill, 0);

    // 27: the block sheet at (0, 0); the rest stays as the blank sheet was made.
    const int block = SheetOf("bmp\\Block.bmp");
    for (int y : {0, 50, 95})
        for (int x : {0, 17, 63}) EXPECT_EQ(At(gr.g[kPickerBlocks], x, y), SheetPixel(block, x, y)) << x << "," << y;
    // Both points lie outside the 64 x 96 block sheet, so they must hold one and the same value.
    EXPECT_EQ(At(gr.g[kPickerBlocks], 100, 10), At(gr.g[kPickerBlocks], 200, 400));

    // 28: the first 32-pixel column of character sheet j + 1 at x = 32 j.
    for (int j = 0; j < 8; ++j) {
        const int sheet = SheetOf(("bmp\\Character" + std::to_string(j + 1) + ".bmp").c_str());
        for (int y : {0, 40, 95})
            for (int x : {0, 31}) EXPECT_EQ(At(gr.g[kPickerCharas], 32 * j + x, y), SheetPixel(sheet, x, y));
        EXPECT_EQ(At(gr.g[kPickerCharas], 32 * j + 5, 96), fill);
    }

    // 29: 32 pixels from x = 64 j of the item sheet at x = 32 j.
    const int item = SheetOf("bmp\\Item.bmp");
    // The left half of each 64-pixel item cell is taken: for j = 3, x = 13, picker column 109
    // shows item column 205. Eight cells of 32 fill the width of 256.
    for (int j = 0; j < 8; ++j)
        for (int x : {0, 13, 31}) EXPECT_EQ(At(gr.g[kPickerItems], 32 * j + x, 20), SheetPixel(item, 64 * j + x, 20));
    EXPECT_EQ(At(gr.g[kPickerItems], 10, 64), fill);

    // 30: shot icon k of column j (16 x 16 at (32 j, 16 k)) centred in its 32-pixel cell.
    const int shot = SheetOf("bmp\\Shot.bmp");
    const struct {
        int j, k, a, b;
    } icons[] = {{0, 0, 0, 0}, {0, 14, 15, 15}, {0, 15, 3, 4}, {1, 29, 15, 0}, {3, 7, 8, 8}, {3, 29, 15, 15}};
    for (const auto& c : icons) {
        // The 30 icons of a source column are split into two picker columns of 15, since 15 cells
        // of 32 fill the height of 480. For j = 1, k = 29, a = 15, b = 0 the target is (32 + 64 +
        // 8 + 15, 448 + 8) = (119, 456) and the source is (47, 464).
        const int dx = 32 * (c.k / 15) + 64 * c.j + 8 + c.a, dy = 32 * (c.k % 15) + 8 + c.b;
        EXPECT_EQ(At(gr.g[kPickerShots], dx, dy), SheetPixel(shot, 32 * c.j + c.a, 16 * c.k + c.b))
            << c.j << " " << c.k;
    }
    // The cell borders around each icon stay filled.
    EXPECT_EQ(At(gr.g[kPickerShots], 7, 7), fill);
    EXPECT_EQ(At(gr.g[kPickerShots], 24, 24), fill);
    EXPECT_EQ(At(gr.g[kPickerShots], 64 + 8 + 16, 8), fill);

    // 31: the mark sheet at (0, 0).
    const int mark = SheetOf("bmp\\Mark.bmp");
    EXPECT_EQ(At(gr.g[kPickerMarks], 3, 60), SheetPixel(mark, 3, 60));
    EXPECT_EQ(At(gr.g[kPickerMarks], 100, 10), fill);
}

// The deletions add up from block to block, so the order of the blocks matters. Each block has its
// own Boxes and counts only its own messages.
TEST(ProjectGraphics, WhatCannotBeLoadedIsNamed) {
    const std::string dir = vxtest::MakeTestFolder("graphics_missing");
    vxtest::WriteProjectPictures(dir);
    InFolder in(dir);
    const uint8_t black[3] = {0, 0, 0};
    {
        SCOPED_TRACE("the conversion palette");
        DeleteFileA("bmp\\plt\\Palette2.bmp");
        Boxes boxes;
        EXPECT_EQ(LoadProjectPalettes(black), 0);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"パレットの生成に失敗！\nbmp\\plt\\Palette2.bmp が見つかりません！"});
    }
    {
        SCOPED_TRACE("the editor palette");
        DeleteFileA("bmp\\plt\\Palette.bmp");
        Boxes boxes;
        EXPECT_EQ(LoadProjectPalettes(black), 0);
        // Both palette bitmaps are gone by now, yet a single box is expected: the first failure
        // ends the loading.
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "パレットの生成に失敗！\nbmp\\plt\\Palette.bmp が見つかりません！");
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
    }
    Graphics gr;
    {
        SCOPED_TRACE("a background picture: its own message, loading goes on");
        Boxes boxes;
        // The return value stays 1 here, so a caller learns of a missing background only through
        // the box.
        EXPECT_EQ(LoadCommonGraphics(gr.g, "bmp\\back\\gone.bmp", ""), 1);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_NE(boxes.calls[0].text.find("bmp\\back\\gone.bmp"), std::string::npos);
        EXPECT_TRUE(gr.g[kGraphicStageBack].IsEmpty());
    }
    {
        SCOPED_TRACE("a sheet: its own message, then the loader's, and loading stops");
        DeleteFileA("bmp\\Item.bmp");
        Boxes boxes;
        EXPECT_EQ(LoadCommonGraphics(gr.g, "", ""), 0);
        ASSERT_EQ(boxes.calls.size(), 2u);
        EXPECT_EQ(boxes.calls[1].text, "bmp\\Item.bmp が読み込めません！");
    }
}

// Record r owns surface 2r, the picture as it is, and surface 2r + 1, its mirrored form.
TEST(ProjectGraphics, CharaBitmapsTwoPerRecord) {
    const std::string dir = vxtest::MakeTestFolder("graphics_charas");
    vxtest::WriteProjectPictures(dir);
    CreateDirectoryA((dir + "\\bmp\\chara_sp").c_str(), nullptr);
    // Sheet numbers 40 and 41 are not used by the project's own sheets.
    const std::vector<uint8_t> a = vxtest::SheetBmp(40, 64, 32), b = vxtest::SheetBmp(41, 256, 64);
    vxtest::WriteFile(dir + "\\bmp\\chara_sp\\a.bmp", std::string(a.begin(), a.end()));
    vxtest::WriteFile(dir + "\\bmp\\chara_sp\\b.bmp", std::string(b.begin(), b.end()));
    InFolder in(dir);
    const uint8_t black[3] = {0, 0, 0};
    ASSERT_EQ(LoadProjectPalettes(black), 1);

    CheckedVector<cEdBmpCharaExc> table;
    table.Resize(4);
    table.At(0).m_Path = "bmp\\chara_sp\\a.bmp";  // the reserved record is never loaded
    table.At(1).m_Path = "bmp\\chara_sp\\a.bmp";
    table.At(2).m_Path = "bmp\\chara_sp\\b.bmp";
    table.At(2).m_bGiant = 1;
    table.At(2).m_GiantSize = 4;  // strips of 128 pixels
    CheckedVector<cSurface> surfaces;
    // Deliberately more than the eight surfaces that four records need: the loader must set the
    // size itself.
    surfaces.Resize(12);
    Boxes boxes;
    ASSERT_EQ(LoadCharaBitmaps(surfaces, table), 1);
    EXPECT_TRUE(boxes.calls.empty());
    ASSERT_EQ(surfaces.Size(), 8u);
    EXPECT_TRUE(surfaces.At(0).IsEmpty());
    EXPECT_TRUE(surfaces.At(1).IsEmpty());
    // Record 3 has no path, which leaves its two surfaces empty without a box or a failure.
    EXPECT_TRUE(surfaces.At(6).IsEmpty());
    EXPECT_TRUE(surfaces.At(7).IsEmpty());
    EXPECT_EQ(At(surfaces.At(2), 40, 3), SheetPixel(40, 40, 3));
    // Column 40 is offset 8 of the strip 32 to 63, so it shows source column 55.
    EXPECT_EQ(At(surfaces.At(3), 40, 3), SheetPixel(40, 32 + 31 - 8, 3));   // 32-pixel strips
    // Column 10 shows source column 117; strips of 32 pixels would give column 21 instead.
    EXPECT_EQ(At(surfaces.At(5), 10, 7), SheetPixel(41, 127 - 10, 7));      // 128-pixel strips
    EXPECT_EQ(At(surfaces.At(5), 130, 7), SheetPixel(41, 128 + 127 - 2, 7));
    EXPECT_TRUE(surfaces.At(4).HasMask());

    // A single record loads nothing.
    CheckedVector<cEdBmpCharaExc> one;
    one.Resize(1);
    EXPECT_EQ(LoadCharaBitmaps(surfaces, one), 1);
    // The one record is the reserved one; it still gets its two surfaces, and the eight from
    // before are gone.
    EXPECT_EQ(surfaces.Size(), 2u);
    // A missing file is named once, however many records name it; their surfaces stay empty and
    // the records after them are loaded all the same.
    table.At(1).m_Path = "bmp\\chara_sp\\gone.bmp";
    table.At(3).m_Path = "bmp\\chara_sp\\gone.bmp";
    // This recorder takes over the handler while the earlier one is still alive, so the new
    // messages are counted from zero.
    Boxes missing;
    EXPECT_EQ(LoadCharaBitmaps(surfaces, table), 0);
    ASSERT_EQ(missing.calls.size(), 1u);
    EXPECT_EQ(missing.calls[0].text, "bmp\\chara_sp\\gone.bmp が読み込めません！");
    EXPECT_EQ(missing.calls[0].caption, "エラー");
    ASSERT_EQ(surfaces.Size(), 8u);
    for (int i : {2, 3, 6, 7}) EXPECT_TRUE(surfaces.At(i).IsEmpty()) << i;
    // Record 2 comes after the first failure, so its pixels show that loading went on although the
    // result is 0.
    EXPECT_EQ(At(surfaces.At(5), 10, 7), SheetPixel(41, 127 - 10, 7));
}

}  // namespace
