/*
 * Checks that the editor settings and the list of variable names keep their exact file layout,
 * read older layouts and stay unchanged when a file is damaged. Expected files are built by hand
 * with Le, then either compared with what Save wrote or put on disk or in memory for the reader.
 * The settings tests run in a fixture that sets the data version and a fixed screen size first,
 * because both are shared state outside the objects under test. The variable name test has no
 * fixture and sets the version itself.
 */
#include "data/edit_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/var_name.h"

namespace {

using ByteVec = std::vector<unsigned char>;

// Builds a file image in v, low byte first. Each call returns the builder, so a whole file can be
// written as one chain in file order.
struct Le {
    ByteVec v;
    Le& i32(int32_t x) {
        // The cast to unsigned comes before the shift so that negative values give their two's
        // complement bytes: -50 becomes ce ff ff ff, and 511 becomes ff 01 00 00.
        for (int k = 0; k < 4; ++k) v.push_back(static_cast<unsigned char>(static_cast<uint32_t>(x) >> (8 * k)));
        return *this;
    }
    // Adds the values alone. The field count in front of them has to be written by the caller and
    // must match.
    Le& ints(std::initializer_list<int32_t> xs) {
        for (int32_t x : xs) i32(x);
        return *this;
    }
    Le& str(const std::string& s) {
        // The stored length includes the terminating NUL, so "abc" is length 4 and then 4 bytes.
        // The empty string is the exception: length 1 with no byte after it, 4 bytes in all.
        i32(static_cast<int32_t>(s.size() + 1));
        if (!s.empty()) {
            v.insert(v.end(), s.begin(), s.end());
            v.push_back(0);
        }
        return *this;
    }
    Le& add(const ByteVec& more) {
        v.insert(v.end(), more.begin(), more.end());
        return *this;
    }
};

std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

// Returns void because the ASSERT macros need that. A failed one leaves only this helper, and the
// calling test goes on.
void WriteFile(const std::string& path, const ByteVec& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector may give a null data pointer, so fwrite is skipped for it; the damaged-file
    // test does write a file of 0 bytes. The file is closed before the size is asserted, so a
    // short write leaves no open handle.
    size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ASSERT_EQ(n, bytes.size());
}

ByteVec ReadFile(const std::string& path) {
    ByteVec out;
    vx::ReadWholeFile(path.c_str(), out);
    return out;
}

// Takes the record by non-const reference because writing can change it: cEditConfig copies the
// visible flag between its placements while it writes.
ByteVec Body(cRecord& r) {
    cDataWriter w;
    r.Write(w);
    return w.Data();
}

// One placement's body at version 511 (or one without the visible flag, older than 122).
ByteVec PosBody(int valid, int x, int y, int w, int h, int visible) {
    // Six numeric fields and a string count of 0, 32 bytes in all.
    return Le().i32(6).ints({valid, x, y, w, h, visible}).i32(0).v;
}

// Stands in for the real screen so that the clamped positions do not depend on the machine running
// the tests.
void FakeScreen(int* width, int* height) {
    *width = 1024;
    *height = 700;
}

class EditConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataVersion(511, 0);
        cEditWindowPos::SetScreenAreaProvider(&FakeScreen);
    }
    void TearDown() override { cEditWindowPos::SetScreenAreaProvider(nullptr); }
};

TEST_F(EditConfigTest, DefaultsAndTheirFileAreByteExact) {
    cEditConfig c;
    EXPECT_EQ(c.m_LastStage, "");
    EXPECT_EQ(c.m_StatusBarHeight, 20);
    EXPECT_EQ(c.m_ToolbarHeight, 28);
    EXPECT_EQ(c.m_NewStageTemplate, "data\\stg4\\Default.stg4_***");
    EXPECT_EQ(c.m_NewStagePaletteMode, 1);
    EXPECT_EQ(c.m_bEditBeforePlacing, 1);
    EXPECT_EQ(c.m_bAutoWorldNumber, 1);
    EXPECT_EQ(c.m_bUseTransparent, 1);
    EXPECT_EQ(c.m_LineColorIn, 1);
    EXPECT_EQ(c.m_LineColorOut, 15);
    EXPECT_EQ(c.m_OutputFolder, "bmp\\convert");
    for (const cEditWindowPos& p : c.m_WindowPos) {
        EXPECT_EQ(p.m_bValid, 0);
        EXPECT_EQ(p.m_X + p.m_Y + p.m_Width + p.m_Height, 0);
        EXPECT_EQ(p.m_bVisible, 1);
    }

    c.m_LastStage = "data\\stg4\\a.stg4_511";
    // Set also marks the placement as valid, which is why the first placement expected below
    // starts with 1 and the untouched ones with 0.
    c.m_WindowPos[kPosStageEdit].Set(10, 20, 300, 200);
    std::string path = TempPath("EditConfig.dat");
    ASSERT_EQ(c.Save(path.c_str()), 1);
    Le expected;
    expected.i32(511)
        .i32(17)
        .ints({20, 28, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 15, 0})
        .i32(4)
        .str("data\\stg4\\a.stg4_511")
        .str("data\\stg4\\Default.stg4_***")
        .str("")
        .str("bmp\\convert")
        .add(PosBody(1, 10, 20, 300, 200, 1));
    for (int i = 1; i < kEditWindowPosCount; ++i) expected.add(PosBody(0, 0, 0, 0, 0, 1));
    EXPECT_EQ(ReadFile(path), expected.v);

    cEditConfig back;
    // A value the file does not contain, so the load has to replace it. Comparing the two written
    // bodies then covers the stored fields in one step.
    back.m_LastStage = "other";
    ASSERT_EQ(back.Load(path.c_str()), 1);
    EXPECT_EQ(Body(back), Body(c));
}

TEST_F(EditConfigTest, OlderVersionsReadTheirLayoutAndUpgrade) {
    // Version 120: tabs (95), the five old fields, the line colours (87), output same; strings:
    // an obsolete one, last stage, output folder; no placements after the body.
    ByteVec v120 = Le().i32(120)
                       .i32(12)
                       .ints({1, 2, 0, 1, 0, 0, 0, 7, 1, 3, 4, 1})
                       .i32(3)
                       .str("obsolete")
                       .str("stage.stg4_120")
                       .str("out")
                       .v;
    std::string path = TempPath("EditConfig120.dat");
    WriteFile(path, v120);
    cEditConfig c;
    // Each value differs from its default, so the checks below can tell the three outcomes apart:
    // heights go from 99 and 98 back to 20 and 28, resize directions from 1 to 0, and the palette
    // mode stays 3.
    c.m_StatusBarHeight = 99;
    c.m_ToolbarHeight = 98;
    c.m_WidthResizeDir = 1;
    c.m_HeightResizeDir = 1;
    c.m_NewStagePaletteMode = 3;
    ASSERT_EQ(c.Load(path.c_str()), 1);
    EXPECT_EQ(c.m_BlockDataTab, 1);
    EXPECT_EQ(c.m_CharaDataTab, 2);
    EXPECT_EQ(c.m_TransparentIndex, 7);
    EXPECT_EQ(c.m_bReplaceLineColor, 1);
    EXPECT_EQ(c.m_LineColorIn, 3);
    EXPECT_EQ(c.m_LineColorOut, 4);
    EXPECT_EQ(c.m_bOutputSameAsInput, 1);
    EXPECT_EQ(c.m_LastStage, "stage.stg4_120");
    EXPECT_EQ(c.m_OutputFolder, "out");
    EXPECT_EQ(c.m_StatusBarHeight, 20);  // below 288: whatever the record held
    EXPECT_EQ(c.m_ToolbarHeight, 28);
    EXPECT_EQ(c.m_WidthResizeDir, 0);    // below 198
    EXPECT_EQ(c.m_HeightResizeDir, 0);
    EXPECT_EQ(c.m_NewStagePaletteMode, 3);  // not in 120: kept
    for (const cEditWindowPos& p : c.m_WindowPos) EXPECT_EQ(p.m_bVisible, 1);

    // Version 130: the palette mode, both new-stage strings, the obsolete string of 130 between
    // the palette file and the output folder, and the placements.
    Le v130;
    // Version 120 had 12 numeric fields; the palette mode in front makes 13, and the two heights
    // and two resize directions bring version 511 to 17. The fourth string must be consumed
    // although it is dropped, or "conv" would not reach the output folder.
    v130.i32(130)
        .i32(13)
        .ints({2, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 15, 0})
        .i32(5)
        .str("last")
        .str("tmpl")
        .str("pal.plt4")
        .str("dropped")
        .str("conv");
    // x and y equal the index, so placement 9 must read back 9 if the order holds. The values lie
    // inside the 1024 by 700 screen, so clamping leaves them alone.
    for (int i = 0; i < kEditWindowPosCount; ++i) v130.add(PosBody(1, i, i, 100, 50, 1));
    WriteFile(path, v130.v);
    cEditConfig d;
    ASSERT_EQ(d.Load(path.c_str()), 1);
    EXPECT_EQ(d.m_NewStagePaletteMode, 2);
    EXPECT_EQ(d.m_NewStageTemplate, "tmpl");
    EXPECT_EQ(d.m_NewStagePaletteFile, "pal.plt4");
    EXPECT_EQ(d.m_OutputFolder, "conv");
    EXPECT_EQ(d.m_WindowPos[9].m_X, 9);
    EXPECT_EQ(d.m_WindowPos[9].m_bValid, 1);

    // Written back: version 511 with every field.
    ASSERT_EQ(d.Save(path.c_str()), 1);
    ByteVec saved = ReadFile(path);
    ASSERT_GE(saved.size(), 8u);
    // ff 01 is 511 with the low byte first. Byte 4 begins the numeric field count, 17 in the
    // newest layout although the file read had 13.
    EXPECT_EQ(saved[0], 0xFF);
    EXPECT_EQ(saved[1], 0x01);
    EXPECT_EQ(saved[4], 17);
    cEditConfig e;
    ASSERT_EQ(e.Load(path.c_str()), 1);
    EXPECT_EQ(Body(e), Body(d));
}

TEST_F(EditConfigTest, PlacementsAreClampedAndPaletteVisibilityShared) {
    // Positions are limited to 0 up to and including the screen size: 5000 becomes 1024, 1024
    // itself stays, 701 becomes 700 and -1 becomes 0.
    struct Case {
        int x, y;
        int wantX, wantY;
    } cases[] = {
        {-50, 10, 0, 10}, {5000, 10, 1024, 10}, {1024, 700, 1024, 700}, {10, -1, 10, 0}, {10, 701, 10, 700},
    };
    for (const Case& k : cases) {
        Le file;
        file.i32(511).i32(17).ints({20, 28, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 15, 0}).i32(4).str("").str("").str("").str("");
        file.add(PosBody(1, k.x, k.y, 4000, 3000, 1));
        // A version 511 file carries all the placements, so the remaining ones are filled in with
        // defaults to keep the image complete.
        for (int i = 1; i < kEditWindowPosCount; ++i) file.add(PosBody(0, 0, 0, 0, 0, 1));
        cEditConfig c;
        ASSERT_EQ(LoadDataImage(file.v.data(), file.v.size(), [&](cDataReader& f) { return c.Read(f); }), 1);
        EXPECT_EQ(c.m_WindowPos[0].m_X, k.wantX) << k.x;
        EXPECT_EQ(c.m_WindowPos[0].m_Y, k.wantY) << k.y;
        EXPECT_EQ(c.m_WindowPos[0].m_Width, 4000);  // sizes are never clamped
    }

    // Placement 1 hidden, 3 and 5 shown: all three read back hidden; likewise 2 for 4 and 6.
    Le file;
    file.i32(511).i32(17).ints({20, 28, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 15, 0}).i32(4).str("").str("").str("").str("");
    // Placement 1 decides for 3 and 5, and placement 2 for 4 and 6, in both directions: 3 and 5
    // are shown in the file and end hidden, while 4 and 6 are hidden and end shown.
    int visible[kEditWindowPosCount] = {1, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1};
    for (int i = 0; i < kEditWindowPosCount; ++i) file.add(PosBody(0, 0, 0, 0, 0, visible[i]));
    cEditConfig c;
    ASSERT_EQ(LoadDataImage(file.v.data(), file.v.size(), [&](cDataReader& f) { return c.Read(f); }), 1);
    int want[kEditWindowPosCount] = {1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1};
    for (int i = 0; i < kEditWindowPosCount; ++i) EXPECT_EQ(c.m_WindowPos[i].m_bVisible, want[i]) << i;

    // Writing shares the visibility too.
    c.m_WindowPos[kPosStageBlock].m_bVisible = 0;
    c.m_WindowPos[kPosStageItem].m_bVisible = 1;
    // Called only for its effect on c; the bytes are not needed. Writing copies the hidden state
    // of the block window onto the item window.
    Body(c);
    EXPECT_EQ(c.m_WindowPos[kPosStageItem].m_bVisible, 0);
}

TEST_F(EditConfigTest, DamagedFileLeavesTheSettingsAsTheyWere) {
    cEditConfig good;
    good.m_LastStage = "x";
    std::string path = TempPath("EditConfigCut.dat");
    ASSERT_EQ(good.Save(path.c_str()), 1);
    ByteVec image = ReadFile(path);
    // Steps of 7 bytes sample cuts across the whole file, starting with an empty one and never
    // reaching the full length.
    for (size_t cut = 0; cut < image.size(); cut += 7) {
        WriteFile(path, ByteVec(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)));
        cEditConfig c;
        c.m_WindowPos[3].m_bVisible = 0;  // differs from placement 1: a completed read would change it
        c.m_ToolbarHeight = 77;
        EXPECT_EQ(c.Load(path.c_str()), 0) << cut;
        EXPECT_EQ(c.m_ToolbarHeight, 77) << cut;
        // The file holds "x" here, so an empty name shows that nothing read before the cut was
        // kept.
        EXPECT_EQ(c.m_LastStage, "") << cut;
        EXPECT_EQ(c.m_WindowPos[3].m_bVisible, 0) << cut;
    }
}

// ---------------------------------------------------------------------------------------------
// Variable names

TEST(VarNameFileTest, LayoutOfNames) {
    SetDataVersion(511, 0);
    CheckedVector<cEdVarName> names;
    names.Resize(kCommonVarNameCount);
    std::string path = TempPath("GValInfo.dat");
    ASSERT_EQ(SaveVarNameFile(names, path.c_str()), 1);
    ByteVec file = ReadFile(path);
    // An unnamed entry takes 12 bytes: a numeric count of 0, a string count of 1 and the length 1
    // of an empty string. With the version and the entry count in front, the file has 3080 bytes.
    EXPECT_EQ(file.size(), 4u + 4u + 256u * 12u);
    Le expected;
    expected.i32(511).i32(256);
    for (int i = 0; i < 256; ++i) expected.i32(0).i32(1).i32(1);
    EXPECT_EQ(file, expected.v);

    names.At(1).m_Name = "abc";
    names.At(2).m_Name = "\x95\xcf\x90\x94";  // Shift-JIS text
    ASSERT_EQ(SaveVarNameFile(names, path.c_str()), 1);
    file = ReadFile(path);
    // Entry 1 begins after the 8-byte header and the 12 bytes of the unnamed entry 0. It takes 16
    // bytes: two counts, the length, and "abc" with its NUL.
    ByteVec entry1(file.begin() + 8 + 12, file.begin() + 8 + 12 + 16);
    EXPECT_EQ(entry1, Le().i32(0).i32(1).str("abc").v);  // length 4: three letters and the NUL

    CheckedVector<cEdVarName> back;
    ASSERT_EQ(LoadVarNameFile(back, path.c_str()), 1);
    ASSERT_EQ(back.Size(), 256u);
    EXPECT_EQ(back.At(1).m_Name, "abc");
    EXPECT_EQ(back.At(2).m_Name, "\x95\xcf\x90\x94");

    // The list takes whatever count the file holds.
    WriteFile(path, Le().i32(511).i32(2).i32(0).i32(1).str("a").i32(0).i32(1).str("").v);
    // The list shrinks from the 256 entries of the previous load to 2, so entries beyond the
    // file's count do not linger.
    ASSERT_EQ(LoadVarNameFile(back, path.c_str()), 1);
    ASSERT_EQ(back.Size(), 2u);
    EXPECT_EQ(back.At(0).m_Name, "a");

    // Damaged: unchanged.
    WriteFile(path, Le().i32(511).i32(3).i32(0).i32(1).str("z").v);
    // The file promises 3 entries but ends after the first, which is complete. Its "z" must not
    // replace the "a" loaded before.
    EXPECT_EQ(LoadVarNameFile(back, path.c_str()), 0);
    ASSERT_EQ(back.Size(), 2u);
    EXPECT_EQ(back.At(0).m_Name, "a");
    EXPECT_EQ(LoadVarNameFile(back, TempPath("missing_gval.dat").c_str()), 0);
}

}  // namespace
