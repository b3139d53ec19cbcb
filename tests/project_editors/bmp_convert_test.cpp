// The bitmap conversion without windows: golden bytes of small fixtures built from the BMP
// layout, the refused inputs, the layouts that are rewritten, the output names and the writing
// through a temporary file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/core/file_bytes.h"
#include "project_editors/bitmap_tool/logic/bmp_convert.h"
#include "tests/common/bmp_fixture.h"

namespace {

using vx::BmpConvertOptions;
using vx::BmpConvertResult;

// Two distinct palettes: the matching palette (blue = index, so every entry is its own colour)
// and an editor palette that differs from it in every entry.
struct Palettes {
    uint8_t matching[1024];
    uint8_t editor[1024];
    Palettes() {
        for (int i = 0; i < 256; ++i) {
            const uint8_t m[4] = {uint8_t(i), uint8_t(i * 3 + 1), uint8_t(255 - i), 0};
            const uint8_t e[4] = {uint8_t(255 - i), uint8_t(i), uint8_t(0x80), 0};
            std::memcpy(matching + i * 4, m, 4);
            std::memcpy(editor + i * 4, e, 4);
        }
    }
    const uint8_t* M(int i) const { return matching + i * 4; }
    const uint8_t* E(int i) const { return editor + i * 4; }
    vx::NearestColourFn Nearest() const {
        return [this](uint8_t r, uint8_t g, uint8_t b) { return vx::NearestTableEntry(matching, r, g, b); };
    }
};

void Put(std::vector<uint8_t>& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The 3 x 2 fixture: headers written field by field, a full table whose entries 0..5 are chosen
// matching-palette colours (the rest that of entry 50), and two bottom-up rows of three pixels
// and one padding byte each.
const int kChosen[6] = {7, 0, 255, 100, 12, 230};
std::vector<uint8_t> Headers3x2() {
    std::vector<uint8_t> f = {'B', 'M'};
    Put(f, 54 + 1024 + 8, 4);  // file size
    Put(f, 0x12345678, 4);     // reserved words, kept as read
    Put(f, 54 + 1024, 4);      // pixel offset
    Put(f, 40, 4);
    Put(f, 3, 4);
    Put(f, 2, 4);
    Put(f, 1, 2);
    Put(f, 8, 2);
    Put(f, 0, 4);
    Put(f, 8, 4);     // image size
    Put(f, 3780, 4);  // resolution
    Put(f, 3780, 4);
    Put(f, 0, 4);     // colours used: all 256
    Put(f, 0, 4);
    return f;
}
std::vector<uint8_t> Fixture3x2(const Palettes& p) {
    std::vector<uint8_t> f = Headers3x2();
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = p.M(i < 6 ? kChosen[i] : 50);
        f.insert(f.end(), c, c + 4);
    }
    const uint8_t rows[8] = {0, 1, 2, 0xAB, 3, 4, 5, 0xCD};  // stored bottom row first
    f.insert(f.end(), rows, rows + 8);
    return f;
}
// The same headers, the converted table and the given stored rows.
std::vector<uint8_t> Expected3x2(const Palettes& p, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> f = Headers3x2();
    for (int i = 0; i < 256; ++i) {
        const bool fromEditor = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
        const uint8_t* c = fromEditor ? p.E(i) : p.M(i);
        f.insert(f.end(), c, c + 4);
    }
    f.insert(f.end(), rows.begin(), rows.end());
    return f;
}

BmpConvertOptions Options(int transparent, int transparentIndex, int line, int lineIn, int lineOut) {
    BmpConvertOptions o;
    o.useTransparent = transparent;
    o.transparentIndex = transparentIndex;
    o.replaceLine = line;
    o.lineIn = lineIn;
    o.lineOut = lineOut;
    return o;
}

BmpConvertResult Convert(const Palettes& p, const std::vector<uint8_t>& in, const BmpConvertOptions& o,
                         std::vector<uint8_t>& out) {
    return vx::ConvertBitmapImage(in.data(), in.size(), o, p.matching, p.editor, p.Nearest(), out);
}

TEST(BmpConvertTest, RemapsMatchedEntriesIntoUsableNumbers) {
    const int cases[][2] = {{0, 52},   {1, 16},   {15, 16},  {16, 16}, {17, 17},
                            {207, 207}, {208, 16}, {254, 16}, {255, 31}};
    for (const auto& c : cases) EXPECT_EQ(vx::RemapMatchedEntry(c[0]), c[1]) << c[0];
}

TEST(BmpConvertTest, GoldenBytesOfThe3x2Fixture) {
    Palettes p;
    const std::vector<uint8_t> in = Fixture3x2(p);
    // Input numbers 0..5 stand for matching entries 7, 0, 255, 100, 12, 230.
    struct Case {
        const char* what;
        BmpConvertOptions options;
        std::vector<uint8_t> rows;
    } cases[] = {
        {"transparent 0 on", Options(1, 0, 0, 1, 15), {0, 52, 31, 0xAB, 100, 16, 16, 0xCD}},
        {"transparent off", Options(0, 0, 0, 1, 15), {16, 52, 31, 0xAB, 100, 16, 16, 0xCD}},
        {"transparent 3", Options(1, 3, 0, 1, 15), {16, 52, 31, 0xAB, 0, 16, 16, 0xCD}},
        {"line 4 -> 13", Options(1, 0, 1, 4, 13), {0, 52, 31, 0xAB, 100, 13, 16, 0xCD}},
        // The line colour out is used as it is, even where the palette would remap it.
        {"line 1 -> 255", Options(0, 0, 1, 1, 255), {16, 255, 31, 0xAB, 100, 16, 16, 0xCD}},
        // A line colour in equal to the transparent number is transparent.
        {"line in = transparent", Options(1, 0, 1, 0, 13), {0, 52, 31, 0xAB, 100, 16, 16, 0xCD}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        ASSERT_EQ(Convert(p, in, c.options, out), BmpConvertResult::Written) << c.what;
        EXPECT_EQ(out, Expected3x2(p, c.rows)) << c.what;
    }
}

TEST(BmpConvertTest, LooksUpEachTableEntryOnceAndMatchesAPerPixelSearch) {
    Palettes p;
    // A 37 x 5 picture using every colour number, with an input table of arbitrary colours.
    vxtest::BmpSpec spec;
    spec.width = 37;
    spec.height = 5;
    for (int i = 0; i < 37 * 5; ++i) spec.pixels.push_back(static_cast<uint8_t>(i * 7 + 3));
    for (int i = 0; i < 256; ++i) {
        const uint8_t e[4] = {uint8_t(i * 13), uint8_t(i * 29 + 5), uint8_t(i * 71), 0};
        spec.table.insert(spec.table.end(), e, e + 4);
    }
    const std::vector<uint8_t> in = vxtest::MakeBmp(spec);
    int lookups = 0;
    vx::NearestColourFn counting = [&](uint8_t r, uint8_t g, uint8_t b) {
        ++lookups;
        return vx::NearestTableEntry(p.matching, r, g, b);
    };
    const BmpConvertOptions o = Options(1, 9, 1, 20, 11);
    std::vector<uint8_t> out;
    ASSERT_EQ(vx::ConvertBitmapImage(in.data(), in.size(), o, p.matching, p.editor, counting, out),
              BmpConvertResult::Written);
    EXPECT_LE(lookups, 256);

    // The search done pixel by pixel, as written in the rules.
    std::vector<uint8_t> expected = in;
    const size_t stride = 40;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 37; ++x) {
            uint8_t& px = expected[1078 + y * stride + x];
            const int v = px;
            if (v == 9) px = 0;
            else if (v == 20) px = 11;
            else px = uint8_t(vx::RemapMatchedEntry(vx::NearestTableEntry(p.matching, in[54 + v * 4 + 2],
                                                                          in[54 + v * 4 + 1], in[54 + v * 4])));
        }
    }
    vx::BuildConvertedTable(p.matching, p.editor, expected.data() + 54);
    EXPECT_EQ(out, expected);
}

TEST(BmpConvertTest, RefusesWhatItCannotConvert) {
    Palettes p;
    vxtest::BmpSpec base;
    base.width = 3;
    base.height = 2;
    base.pixels = {0, 1, 2, 3, 4, 5};
    const std::vector<uint8_t> good = vxtest::MakeBmp(base);
    auto patch32 = [](std::vector<uint8_t> f, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
        return f;
    };
    auto with = [&](auto change) {
        vxtest::BmpSpec s = base;
        change(s);
        return vxtest::MakeBmp(s);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        BmpConvertResult result;
    } cases[] = {
        {"24-bit", with([](vxtest::BmpSpec& s) {
             s.bits = 24;
             s.pixels.assign(18, 9);
         }),
         BmpConvertResult::NotPalette8},
        {"4-bit", patch32(good, 28, 4), BmpConvertResult::NotPalette8},
        {"RLE8", patch32(good, 30, 1), BmpConvertResult::LoadFailed},
        {"12-byte header", with([](vxtest::BmpSpec& s) { s.infoSize = 12; }), BmpConvertResult::LoadFailed},
        {"108-byte header", with([](vxtest::BmpSpec& s) { s.infoSize = 108; }), BmpConvertResult::LoadFailed},
        {"ends inside the table", std::vector<uint8_t>(good.begin(), good.begin() + 54 + 500),
         BmpConvertResult::LoadFailed},
        {"ends inside the rows", std::vector<uint8_t>(good.begin(), good.end() - 1), BmpConvertResult::LoadFailed},
        {"offset past the end", patch32(good, 10, 5000), BmpConvertResult::LoadFailed},
        {"offset inside the table", patch32(good, 10, 54 + 100), BmpConvertResult::LoadFailed},
        {"negative width", patch32(good, 18, uint32_t(-3)), BmpConvertResult::LoadFailed},
        {"huge width", patch32(good, 18, 0x7FFFFFFF), BmpConvertResult::LoadFailed},
        {"huge height", patch32(good, 22, 0x80000000u), BmpConvertResult::LoadFailed},
        {"zero height", patch32(good, 22, 0), BmpConvertResult::LoadFailed},
        {"300 colours", patch32(good, 46, 300), BmpConvertResult::LoadFailed},
        {"not a bitmap", patch32(good, 0, 0x4D42 ^ 0x0101), BmpConvertResult::LoadFailed},
        {"headers cut short", std::vector<uint8_t>(good.begin(), good.begin() + 53), BmpConvertResult::LoadFailed},
        {"empty", {}, BmpConvertResult::LoadFailed},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out = {1};
        EXPECT_EQ(Convert(p, c.file, Options(1, 0, 0, 1, 15), out), c.result) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(BmpConvertTest, ShortTablesAndGapsGetTheFullLayout) {
    Palettes p;
    vxtest::BmpSpec spec;
    spec.width = 5;  // rows of 8 bytes, 3 of padding (0xAB)
    spec.height = 3;
    spec.pixels = {0, 1, 2, 3, 200, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    struct Case {
        const char* what;
        uint32_t colours, gap;
        bool topDown;
    } cases[] = {{"16 colours", 16, 0, false}, {"gap", 0, 12, false}, {"16 colours, gap, top-down", 16, 6, true}};
    for (const Case& c : cases) {
        vxtest::BmpSpec s = spec;
        s.colours = c.colours;
        s.gap = c.gap;
        s.topDown = c.topDown;
        const std::vector<uint8_t> in = vxtest::MakeBmp(s);
        std::vector<uint8_t> out;
        ASSERT_EQ(Convert(p, in, Options(0, 0, 0, 1, 15), out), BmpConvertResult::Written) << c.what;
        ASSERT_EQ(out.size(), 1078u + 24) << c.what;
        // Headers as read but the file size, the pixel offset and the colour count.
        std::vector<uint8_t> headers(in.begin(), in.begin() + 54);
        const uint32_t fixes[][2] = {{2, 1078 + 24}, {10, 1078}, {46, 256}};
        for (const auto& f : fixes)
            for (int i = 0; i < 4; ++i) headers[f[0] + i] = uint8_t(f[1] >> (8 * i));
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 54), headers) << c.what;
        // The stored rows in their order, converted, padding kept; a number beyond a short
        // table stands for black.
        const size_t offset = in.size() - 24;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 8; ++x) {
                const uint8_t v = in[offset + y * 8 + x];
                uint8_t want = v;
                if (x < 5) {
                    const bool known = c.colours == 0 || v < c.colours;
                    const uint8_t* col = known ? in.data() + 54 + v * 4 : nullptr;
                    want = uint8_t(vx::RemapMatchedEntry(
                        col ? vx::NearestTableEntry(p.matching, col[2], col[1], col[0])
                            : vx::NearestTableEntry(p.matching, 0, 0, 0)));
                }
                EXPECT_EQ(out[1078 + y * 8 + x], want) << c.what << " x " << x << " y " << y;
            }
        }
    }
}

TEST(BmpConvertTest, OutputNames) {
    const std::string sjisName = "bmp\\\x83\x5C\x83\x74\x83\x67.bmp";  // a katakana name whose trail byte is 0x5C
    struct Case {
        std::string input, folder;
        int overwrite;
        std::string output;
    } cases[] = {
        {"bmp\\a.bmp", "bmp\\convert", 0, "bmp\\convert\\a.bmp"},
        {"a.bmp", "bmp\\convert", 0, "bmp\\convert\\a.bmp"},
        {".\\bmp\\chara\\a.bmp", "bmp\\convert\\", 0, "bmp\\convert\\a.bmp"},
        {sjisName, "out", 0, "out\\\x83\x5C\x83\x74\x83\x67.bmp"},
        {"\x83\x5C.bmp", "out", 0, "out\\\x83\x5C.bmp"},
        {"bmp\\a.bmp", "\x83\x5C", 0, "\x83\x5C\\a.bmp"},  // a folder ending in a trail byte 0x5C
        {"bmp\\a.bmp", "bmp\\convert", 1, "bmp\\a.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::BmpConvertOutputPath(c.input, c.folder, c.overwrite), c.output) << c.input << " / " << c.folder;
}

TEST(BmpConvertTest, Messages) {
    EXPECT_EQ(vx::BmpConvertMessage(BmpConvertResult::LoadFailed, "o.bmp", "i.bmp"), "i.bmp のロードに失敗！");
    EXPECT_EQ(vx::BmpConvertMessage(BmpConvertResult::NotPalette8, "o.bmp", "i.bmp"), "i.bmp は256色ではありません！");
    EXPECT_EQ(vx::BmpConvertMessage(BmpConvertResult::OpenFailed, "o.bmp", "i.bmp"), "o.bmp のオープンに失敗！");
    EXPECT_EQ(vx::BmpConvertMessage(BmpConvertResult::WriteFailed, "o.bmp", "i.bmp"), "o.bmp の保存に失敗しました！");
    EXPECT_EQ(vx::BmpConvertMessage(BmpConvertResult::Written, "o.bmp", "i.bmp"), "");
}

// Files on disk.
struct BmpConvertFileTest : ::testing::Test {
    Palettes p;
    std::string dir;
    void SetUp() override {
        dir = ::testing::TempDir() + "bmp_convert_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(std::filesystem::create_directories(dir));
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::vector<uint8_t> Read(const std::string& path) {
        std::vector<uint8_t> v;
        vx::ReadWholeFile(path.c_str(), v, 1 << 20);
        return v;
    }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    BmpConvertResult Run(const std::string& out, const std::string& in) {
        return vx::ConvertBitmapFile(out, in, Options(1, 0, 0, 1, 15), p.matching, p.editor, p.Nearest());
    }
};

TEST_F(BmpConvertFileTest, WritesIntoAFolderAndOverTheInput) {
    const std::vector<uint8_t> in = Fixture3x2(p);
    const std::vector<uint8_t> want = Expected3x2(p, {0, 52, 31, 0xAB, 100, 16, 16, 0xCD});
    Write(dir + "a.bmp", in);
    EXPECT_EQ(Run(dir + "b.bmp", dir + "a.bmp"), BmpConvertResult::Written);
    EXPECT_EQ(Read(dir + "b.bmp"), want);
    EXPECT_EQ(Read(dir + "a.bmp"), in);
    // Over the input: replaced in place, no temporary file left.
    EXPECT_EQ(Run(dir + "a.bmp", dir + "a.bmp"), BmpConvertResult::Written);
    EXPECT_EQ(Read(dir + "a.bmp"), want);
    EXPECT_FALSE(Exists(dir + "a.bmp.tmp"));
}

TEST_F(BmpConvertFileTest, FailuresWriteNothing) {
    const std::vector<uint8_t> in = Fixture3x2(p);
    Write(dir + "a.bmp", in);
    // A missing input, a refused one, an output folder that does not exist.
    EXPECT_EQ(Run(dir + "o.bmp", dir + "missing.bmp"), BmpConvertResult::LoadFailed);
    std::vector<uint8_t> deep(in);
    deep[28] = 24;
    Write(dir + "deep.bmp", deep);
    EXPECT_EQ(Run(dir + "o.bmp", dir + "deep.bmp"), BmpConvertResult::NotPalette8);
    EXPECT_FALSE(Exists(dir + "o.bmp"));
    EXPECT_EQ(Run(dir + "no_such_folder/a.bmp", dir + "a.bmp"), BmpConvertResult::OpenFailed);
    // A target that cannot be replaced (a folder of that name) stays as it was, and the
    // temporary file goes.
    ASSERT_TRUE(std::filesystem::create_directory(dir + "taken.bmp"));
    EXPECT_EQ(Run(dir + "taken.bmp", dir + "a.bmp"), BmpConvertResult::OpenFailed);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "taken.bmp"));
    EXPECT_FALSE(Exists(dir + "taken.bmp.tmp"));
    EXPECT_EQ(Read(dir + "a.bmp"), in);
    // A read-only target, over the input or in the folder, is reported and left unchanged.
    Write(dir + "locked.bmp", in);
    std::filesystem::permissions(dir + "locked.bmp", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    EXPECT_EQ(Run(dir + "locked.bmp", dir + "locked.bmp"), BmpConvertResult::OpenFailed);
    EXPECT_EQ(Read(dir + "locked.bmp"), in);
    EXPECT_FALSE(Exists(dir + "locked.bmp.tmp"));
    std::filesystem::permissions(dir + "locked.bmp", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
#ifndef _WIN32
    // A full disk (the temporary file leads to /dev/full): opened, but not written whole.
    std::filesystem::create_symlink("/dev/full", dir + "full.bmp.tmp");
    EXPECT_EQ(Run(dir + "full.bmp", dir + "a.bmp"), BmpConvertResult::WriteFailed);
    EXPECT_FALSE(Exists(dir + "full.bmp"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir + "full.bmp.tmp"));
#endif
}

}  // namespace
