// The sample project generator: the files a program folder needs at start-up, in the formats
// and sizes the editor reads, and the rule that an author's files are never written over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/core/bmp_file.h"
#include "common/core/midi_file.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/default_files.h"
#include "data/edit_config.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "tools/sample_project/project_files.h"

namespace fs = std::filesystem;
using sample::Bytes;
using sample::Outcome;

namespace {

// ---- helpers -----------------------------------------------------------------------------------

class TempFolder {
public:
    // The process id and a per-process counter go into the name, so two test processes, or two
    // folders inside one test, do not share a directory. A folder left behind under the same name
    // is cleared first, which lets a test start from an empty one.
    TempFolder() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("vx_sample_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code reports a failed removal through ec instead of throwing,
        // since an exception leaving a destructor would end the test program. A folder that cannot
        // be removed is simply left behind.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string Str() const { return path_.string(); }
    fs::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    fs::path path_;
};

// The generator's reports and manifest use names with backslashes, while the test opens files on a
// host with forward slashes: "bmp\\plt\\Palette.bmp" becomes "bmp/plt/Palette.bmp". Working on a
// copy leaves the caller's name usable for OutcomeOf.
std::string Unix(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

// A file that is missing or cannot be opened yields empty Bytes and no error. Callers therefore
// follow up with a size check or compare with contents that are not empty.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The parent folder has to exist already, because an ofstream
// does not create folders, and a failed open goes unreported here.
void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Little-endian number of n bytes, at most 4, as BMP and WAV store it. The loop starts at the
// highest byte: 00 01 with n = 2 gives 1, then 1 << 8 | 0 = 256. Reading past the end throws from
// at(), which fails the test instead of reading foreign memory.
uint32_t LE(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

// The big-endian counterpart for MIDI chunks, again for at most 4 bytes: 00 02 gives 2, where LE
// would give 512.
uint32_t BE(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + i);
    return v;
}

// Asks the shell whether oggenc is on the path. The set-up, the expected file list and the music
// test depend on the same answer, so a machine without the encoder still passes the rest.
bool HaveOggenc() { return std::system("command -v oggenc >/dev/null 2>&1") == 0; }

// Encoding is off by default, so the re-run tests do not depend on an installed encoder. The
// program name is a parameter so that a test can name one that does not exist.
sample::GenerateReport Generate(const std::string& folder, bool ogg = false, const std::string& oggenc = "oggenc") {
    sample::GenerateOptions o;
    o.project = folder;
    o.encodeOgg = ogg;
    o.oggenc = oggenc;
    return sample::GenerateSampleProject(o);
}

// Takes the name with backslashes, as the report holds it. A name absent from the report is
// recorded as a test failure, and Failed is returned instead of following a null pointer, so the
// calling test can go on.
Outcome OutcomeOf(const sample::GenerateReport& r, const std::string& name) {
    const sample::FileResult* f = r.Find(name);
    EXPECT_NE(f, nullptr) << name;
    return f ? f->outcome : Outcome::Failed;
}

// An 8-bit BMP as the editor reads it: headers, the 256-entry colour table, bottom-up rows.
struct Bmp {
    int width = 0, height = 0, bits = 0;
    std::vector<uint8_t> table;  // 1024 bytes for 8-bit
    std::vector<uint8_t> pixels; // top-down, width bytes per row (8-bit only)
};

// Checks every header field the editor and Windows depend on and unpacks the picture.
::testing::AssertionResult ParseBmp(const Bytes& b, Bmp* out) {
    // 54 bytes are the 14-byte file header plus the 40-byte information header. This check comes
    // first because the fixed offsets read below all lie inside that range.
    if (b.size() < 54) return ::testing::AssertionFailure() << "shorter than the headers";
    if (b[0] != 'B' || b[1] != 'M') return ::testing::AssertionFailure() << "no BM signature";
    if (LE(b, 2, 4) != b.size()) return ::testing::AssertionFailure() << "file size field " << LE(b, 2, 4);
    if (LE(b, 14, 4) != 40) return ::testing::AssertionFailure() << "information header size " << LE(b, 14, 4);
    // A top-down BMP stores its height as a negative number. Read as unsigned and cast to int it
    // becomes negative again, and the sign check below rejects it.
    out->width = static_cast<int>(LE(b, 18, 4));
    out->height = static_cast<int>(LE(b, 22, 4));
    out->bits = static_cast<int>(LE(b, 28, 2));
    if (out->width <= 0 || out->height <= 0) return ::testing::AssertionFailure() << "not a bottom-up picture";
    if (LE(b, 26, 2) != 1) return ::testing::AssertionFailure() << "planes";
    if (LE(b, 30, 4) != 0) return ::testing::AssertionFailure() << "compressed";
    // An 8-bit picture has 256 table entries of 4 bytes, so its rows start at 54 + 1024 = 1078. At
    // other depths no table is expected and the rows start at 54.
    const uint32_t tableBytes = out->bits == 8 ? 1024 : 0;
    if (out->bits == 8 && LE(b, 46, 4) != 256) return ::testing::AssertionFailure() << "colours used " << LE(b, 46, 4);
    // The editor reads the rows straight after the colour table, whatever the offset field says.
    if (LE(b, 10, 4) != 54 + tableBytes) return ::testing::AssertionFailure() << "pixel offset " << LE(b, 10, 4);
    // BMP rows are padded to a multiple of 4 bytes. An 8-bit row of 5 pixels would take (5 + 3) &
    // ~3 = 8 bytes; a 24-bit row of 48 pixels takes 144 and needs no padding.
    const uint32_t stride = ((uint32_t(out->width) * out->bits / 8) + 3) & ~3u;
    // Exact equality also guards the row copies further down: once it holds, each row computed
    // from width, height and stride lies within the buffer.
    if (b.size() != 54 + tableBytes + stride * uint32_t(out->height))
        return ::testing::AssertionFailure() << "size does not match the rows";
    if (LE(b, 34, 4) != stride * uint32_t(out->height)) return ::testing::AssertionFailure() << "image size field";
    out->table.assign(b.begin() + 54, b.begin() + 54 + tableBytes);
    if (out->bits == 8) {
        out->pixels.resize(size_t(out->width) * out->height);
        for (int y = 0; y < out->height; ++y) {
            // The file stores the bottom row first, so picture row y is stored row height - 1 - y.
            // With a height of 480, y = 0 comes from stored row 479. Just the width is copied,
            // which drops the padding.
            const size_t row = 54 + 1024 + size_t(out->height - 1 - y) * stride;
            std::copy(b.begin() + row, b.begin() + row + out->width, out->pixels.begin() + size_t(y) * out->width);
        }
    }
    return ::testing::AssertionSuccess();
}

struct Colour {
    int r, g, b;
};
// Table entries are stored blue, green, red and a fourth byte, so red is read from offset 2. The
// index is not range-checked: the picture must be an 8-bit one and i must lie in 0 to 255.
Colour TableEntry(const Bmp& bmp, int i) { return {bmp.table[i * 4 + 2], bmp.table[i * 4 + 1], bmp.table[i * 4]}; }
bool Same(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Counts the pixels of a rectangle other than index 0 (the transparent index).
int Opaque(const Bmp& bmp, int x, int y, int w, int h) {
    // The rectangle must lie inside the picture. The pixels form one run of rows, so an x beyond
    // the right edge would count pixels of the next row; at() throws only past the end of the
    // whole picture.
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += bmp.pixels.at(size_t(j) * bmp.width + i) != 0;
    return n;
}

// The generator's output, made once for the read-only checks.
class GeneratedProject : public ::testing::Test {
protected:
    // googletest runs this once before the first test of the suite, so the tests share one
    // generated folder and must not change it. The folder has to exist before Generate gets its
    // path. Music is requested only where the encoder is found.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        report_ = new sample::GenerateReport(Generate(folder_->Str(), HaveOggenc()));
    }
    static void TearDownTestSuite() {
        // Deleting folder_ runs the TempFolder destructor, which removes the generated files from
        // disk, so this may not happen before the last test has read them.
        delete report_;
        delete folder_;
    }
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns a Bmp. After a failed parse the caller gets a partly filled Bmp, and
    // pixel lookups in an empty picture throw from at().
    static Bmp Load(const std::string& name) {
        Bmp bmp;
        EXPECT_TRUE(ParseBmp(ReadFile(*folder_ / Unix(name)), &bmp)) << name;
        return bmp;
    }
    // Static because googletest builds a new fixture object for each test; ordinary members would
    // lose the generated project between tests.
    static TempFolder* folder_;
    static sample::GenerateReport* report_;
};
TempFolder* GeneratedProject::folder_ = nullptr;
sample::GenerateReport* GeneratedProject::report_ = nullptr;

// ---- the files and their formats ---------------------------------------------------------------

TEST_F(GeneratedProject, WritesEveryFileTheProjectLoadsAtStartUp) {
    EXPECT_TRUE(report_->Ok());
    std::vector<std::string> names = {"bmp\\plt\\Palette.bmp", "bmp\\plt\\Palette2.bmp", "bmp\\Block.bmp",
                                      "bmp\\Item.bmp",        "bmp\\Item_Mini.bmp",    "bmp\\Shot.bmp",
                                      "bmp\\Mark.bmp",        "bmp\\WorldMapChip.bmp", "bmp\\WorldEvent.bmp",
                                      "bmp\\Symbol.bmp",      "bmp\\Accessory.bmp",    "wave\\free.wav",
                                      "bgm\\Free.mid",        "e_bmp\\ToolBar_Palette.bmp",
                                      "e_bmp\\ToolBar_TestPlay.bmp", "e_bmp\\ToolBar_Pen.bmp",
                                      "e_bmp\\ToolBar_PltEdit.bmp",  "e_bmp\\ToolBar_WorldPalette.bmp"};
    for (int i = 1; i <= 8; ++i) names.push_back("bmp\\Character" + std::to_string(i) + ".bmp");
    // Matches the request made in SetUpTestSuite: without the encoder no music is asked for, so
    // its absence is not a failure.
    if (HaveOggenc()) names.push_back("bgm\\Free.ogg");
    for (const std::string& n : names) {
        EXPECT_EQ(OutcomeOf(*report_, n), Outcome::Written) << n;
        std::error_code ec;
        EXPECT_GT(fs::file_size(*folder_ / Unix(n), ec), 40u) << n;
    }
    for (const char* dir : {"default", "default/database", "default/stg4", "default/plt4"})
        EXPECT_TRUE(fs::is_directory(*folder_ / dir)) << dir;
    EXPECT_FALSE(fs::exists(*folder_ / "data")) << "data\\ is the author's and is made by the editor";
    for (const auto& e : fs::recursive_directory_iterator(folder_->Str()))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "left over: " << e.path();
}

TEST_F(GeneratedProject, BitmapsHaveTheSizesAndDepthsTheEditorNeeds) {
    struct Case {
        const char* name;
        int width, height, bits;
    };
    // The sizes follow from the cell layouts checked further down. Blocks: 8 columns by 15 rows of
    // 32 pixels give 256 x 480 and 120 cells. Charas: 20 frames of 32 give 640. Shots: 4 columns
    // by 30 rows of 16 pixels give 480 high. Symbols: 26 letters of 32 give 832.
    const Case cases[] = {
        {"bmp\\plt\\Palette.bmp", 128, 128, 8}, {"bmp\\plt\\Palette2.bmp", 128, 128, 8},
        {"bmp\\Block.bmp", 256, 480, 8},        {"bmp\\Character1.bmp", 640, 480, 8},
        {"bmp\\Character8.bmp", 640, 480, 8},   {"bmp\\Item.bmp", 512, 480, 8},
        {"bmp\\Item_Mini.bmp", 256, 240, 8},    {"bmp\\Shot.bmp", 128, 480, 8},
        {"bmp\\Mark.bmp", 256, 480, 8},         {"bmp\\WorldMapChip.bmp", 160, 96, 8},
        {"bmp\\WorldEvent.bmp", 64, 256, 8},    {"bmp\\Symbol.bmp", 832, 32, 8},
        {"bmp\\Accessory.bmp", 256, 480, 8},    {"e_bmp\\ToolBar_Palette.bmp", 48, 15, 24},
        {"e_bmp\\ToolBar_TestPlay.bmp", 32, 15, 24}, {"e_bmp\\ToolBar_Pen.bmp", 80, 15, 24},
        {"e_bmp\\ToolBar_PltEdit.bmp", 32, 15, 24},  {"e_bmp\\ToolBar_WorldPalette.bmp", 32, 15, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bmp bmp = Load(c.name);
        EXPECT_EQ(bmp.width, c.width);
        EXPECT_EQ(bmp.height, c.height);
        EXPECT_EQ(bmp.bits, c.bits);
    }
    // Sheets 1 and 8 stand in the table above; this covers the ones in between, so a generator
    // that makes only the ends right does not pass.
    for (int i = 2; i <= 7; ++i) {
        Bmp bmp = Load("bmp\\Character" + std::to_string(i) + ".bmp");
        EXPECT_EQ(bmp.width, 640);
        EXPECT_EQ(bmp.height, 480);
    }
}

TEST_F(GeneratedProject, PaletteSetsTheTransparentAndMaskEntries) {
    for (const char* name : {"bmp\\plt\\Palette.bmp", "bmp\\plt\\Palette2.bmp"}) {
        SCOPED_TRACE(name);
        Bmp pal = Load(name);
        // Stops the test here if the table is short, because TableEntry indexes it without a range
        // check.
        ASSERT_EQ(pal.table.size(), 1024u);
        // Entry 0: the transparent green; no other entry shares it, so pictures never lose a
        // colour to the transparency test.
        EXPECT_TRUE(Same(TableEntry(pal, 0), {0, 177, 0}));
        for (int i = 1; i < 256; ++i) EXPECT_FALSE(Same(TableEntry(pal, i), TableEntry(pal, 0))) << i;
        // Entry 15 is black and the first black entry: the editor makes the first entry of
        // entry 15's colour the opaque index of its masks, which must draw black.
        EXPECT_TRUE(Same(TableEntry(pal, 15), {0, 0, 0}));
        for (int i = 0; i < 15; ++i) EXPECT_FALSE(Same(TableEntry(pal, i), {0, 0, 0})) << i;
        EXPECT_TRUE(Same(TableEntry(pal, 255), {255, 255, 255}));
        // The picture shows each entry as an 8 x 8 swatch, index i at (i % 16, i / 16).
        for (int i : {0, 15, 16, 200, 255}) EXPECT_EQ(pal.pixels.at(size_t((i / 16) * 8 + 3) * 128 + (i % 16) * 8 + 3), i);
    }
    // Every sheet carries the same colour table (the editor ignores it, paint programs do not).
    Bmp pal = Load("bmp\\plt\\Palette.bmp");
    // Compares the 1024 table bytes whole, including the fourth byte of an entry, which the colour
    // comparisons in this file leave out.
    for (const char* name : {"bmp\\Block.bmp", "bmp\\Character3.bmp", "bmp\\Shot.bmp", "bmp\\Symbol.bmp"})
        EXPECT_EQ(Load(name).table, pal.table) << name;
}

TEST_F(GeneratedProject, SheetsHoldAGraphicInEveryCellThePickersShow) {
    // Blocks are loaded without a mask: a block other than the empty block 0 uses no index 0.
    Bmp block = Load("bmp\\Block.bmp");
    EXPECT_EQ(Opaque(block, 0, 0, 32, 32), 0) << "block 0 is the empty block";
    // Cells run down a column first, 15 to a column. Block 17 is column 17 / 15 = 1, row 17 % 15 =
    // 2, so its corner is (32, 64). All 32 * 32 = 1024 pixels must differ from index 0, as a
    // single one would be a hole in the block.
    for (int n = 1; n < 120; ++n)
        EXPECT_EQ(Opaque(block, n / 15 * 32, n % 15 * 32, 32, 32), 32 * 32) << "block " << n;

    // Charas: graphic n is sheet n / 15 + 1, row n % 15; the chara picker shows frame 0. All
    // twenty frames of a chara are drawn; sheet 1 row 0 (graphic 0) stays empty.
    for (int sheet = 1; sheet <= 8; ++sheet) {
        Bmp chara = Load("bmp\\Character" + std::to_string(sheet) + ".bmp");
        for (int row = 0; row < 15; ++row) {
            const bool empty = sheet == 1 && row == 0;
            for (int frame = 0; frame < 20; ++frame) {
                int px = Opaque(chara, frame * 32, row * 32, 32, 32);
                if (empty) {
                    EXPECT_EQ(px, 0);
                } else {
                    // The two limits together demand a figure with room around it: a blank or
                    // nearly blank frame fails the lower one, a completely filled cell fails the
                    // upper one.
                    EXPECT_GT(px, 40) << "sheet " << sheet << " row " << row << " frame " << frame;
                    EXPECT_LT(px, 32 * 32) << "a chara needs transparent pixels around it";
                }
            }
        }
    }

    // Items: columns 64 apart, two frames; the small items 32 apart with 16 x 16 frames.
    Bmp item = Load("bmp\\Item.bmp"), mini = Load("bmp\\Item_Mini.bmp");
    // Item 0 is the empty item, and the width of 64 covers both of its frames at once; the small
    // sheet has the same layout at half the size.
    EXPECT_EQ(Opaque(item, 0, 0, 64, 32), 0);
    EXPECT_EQ(Opaque(mini, 0, 0, 32, 16), 0);
    for (int n = 1; n < 120; ++n) {
        // Item 31 is column 2, row 1. Its frames are at (128, 32) and (160, 32), and those of the
        // small item at (64, 16) and (80, 16).
        int c = n / 15, r = n % 15;
        EXPECT_GT(Opaque(item, c * 64, r * 32, 32, 32), 30) << "item " << n;
        EXPECT_GT(Opaque(item, c * 64 + 32, r * 32, 32, 32), 30) << "item " << n << " frame 2";
        EXPECT_GT(Opaque(mini, c * 32, r * 16, 16, 16), 10) << "small item " << n;
        EXPECT_GT(Opaque(mini, c * 32 + 16, r * 16, 16, 16), 10) << "small item " << n << " frame 2";
    }

    // Shots: cell g at ((g / 30) x 32, (g % 30) x 16); marks in 32-pixel cells, 15 per column.
    Bmp shot = Load("bmp\\Shot.bmp"), mark = Load("bmp\\Mark.bmp");
    // Shot 45 is column 1, row 15, so its cell starts at (32, 240). Counting starts at 0 here and
    // for the marks, because unlike blocks, charas and items these sheets have no empty first
    // cell.
    for (int g = 0; g < 120; ++g) EXPECT_GT(Opaque(shot, g / 30 * 32, g % 30 * 16, 16, 16), 8) << "shot " << g;
    for (int m = 0; m < 120; ++m) EXPECT_GT(Opaque(mark, m / 15 * 32, m % 15 * 32, 32, 32), 20) << "mark " << m;

    // World map: the ten chips of the default map (5 per row) cover their cells; every event
    // graphic has its numbered and its plain icon.
    Bmp chip = Load("bmp\\WorldMapChip.bmp"), event = Load("bmp\\WorldEvent.bmp");
    for (int g = 0; g < 15; ++g) EXPECT_EQ(Opaque(chip, g % 5 * 32, g / 5 * 32, 32, 32), 32 * 32) << "chip " << g;
    for (int g = 0; g < 8; ++g) {
        EXPECT_GT(Opaque(event, 0, g * 32, 32, 32), 50) << "event " << g;
        EXPECT_GT(Opaque(event, 32, g * 32, 32, 32), 50) << "event " << g;
        // Only the numbers of drawn pixels are compared. New art whose numbered and plain icons
        // differ in shape but happen to have equal counts would fail here.
        EXPECT_NE(Opaque(event, 0, g * 32, 32, 32), Opaque(event, 32, g * 32, 32, 32)) << "event " << g;
    }
    Bmp symbol = Load("bmp\\Symbol.bmp");
    for (int i = 0; i < 26; ++i) EXPECT_GT(Opaque(symbol, i * 32, 0, 32, 32), 300) << char('a' + i);
}

TEST_F(GeneratedProject, SoundEffectIsAShortPcmWave) {
    Bytes w = ReadFile(*folder_ / "wave/free.wav");
    // The fixed fields read below end at byte 44, so shorter files stop here. A missing file
    // arrives as empty Bytes and stops here too.
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes. The data size further
    // down likewise leaves out the 44 bytes in front of the samples.
    EXPECT_EQ(LE(w, 4, 4), w.size() - 8);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(LE(w, 16, 4), 16u);
    EXPECT_EQ(LE(w, 20, 2), 1u);  // PCM
    EXPECT_EQ(LE(w, 22, 2), 1u);  // mono
    const uint32_t rate = LE(w, 24, 4);
    // One channel of 16-bit samples takes 2 bytes per sample, which fixes both the byte rate and
    // the block size of 2. The sample rate itself is left open.
    EXPECT_EQ(LE(w, 28, 4), rate * 2);
    EXPECT_EQ(LE(w, 32, 2), 2u);
    EXPECT_EQ(LE(w, 34, 2), 16u);
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    const uint32_t data = LE(w, 40, 4);
    EXPECT_EQ(data, w.size() - 44);
    // Bytes divided by bytes per second: 22050 data bytes at a rate of 22050 would last 22050 /
    // 44100 = 0.5 seconds.
    const double seconds = double(data) / (rate * 2);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);
    int peak = 0;
    // The cast to int16_t restores the sign of the sample, and widening to int before abs lets
    // -32768 become 32768, which the upper limit below then rejects as full scale. The condition i
    // + 1 < size ignores an odd last byte.
    for (size_t i = 44; i + 1 < w.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(LE(w, i, 2)))));
    EXPECT_GT(peak, 4000) << "audible";
    EXPECT_LT(peak, 32768);
}

TEST_F(GeneratedProject, MidiFileIsAWellFormedFormatOneFile) {
    Bytes m = ReadFile(*folder_ / "bgm/Free.mid");
    // 22 bytes are the 14-byte file header and the 8-byte head of the first track, enough for the
    // fixed reads that follow.
    ASSERT_GE(m.size(), 22u);
    EXPECT_EQ(std::string(m.begin(), m.begin() + 4), "MThd");
    EXPECT_EQ(BE(m, 4, 4), 6u);
    EXPECT_EQ(BE(m, 8, 2), 1u);  // format 1
    const uint32_t tracks = BE(m, 10, 2);
    EXPECT_EQ(tracks, 2u);
    EXPECT_GT(BE(m, 12, 2), 0u);
    EXPECT_EQ(BE(m, 12, 2) & 0x8000, 0u) << "ticks per quarter, not SMPTE";
    // The editor's reader expects the first track right after the header.
    EXPECT_EQ(std::string(m.begin() + 14, m.begin() + 18), "MTrk");

    // Offset of the current track chunk. From here the tracks are decoded event by event, without
    // the editor's reader, so a mistake shared by the generator and that reader can still show up.
    size_t at = 14;
    bool tempo = false;
    int notesOn = 0;
    for (uint32_t t = 0; t < tracks; ++t) {
        SCOPED_TRACE("track " + std::to_string(t));
        ASSERT_LE(at + 8, m.size());
        ASSERT_EQ(std::string(m.begin() + at, m.begin() + at + 4), "MTrk");
        // The chunk length counts the bytes after the 4-byte tag and the 4-byte length, hence the
        // 8. The check below keeps a false length from leading the walk past the file.
        const size_t end = at + 8 + BE(m, at + 4, 4);
        ASSERT_LE(end, m.size());
        size_t p = at + 8;
        // Running status lets an event omit its status byte when it repeats the previous one. It
        // starts at 0 in each track, so a track that opens with a data byte is caught by the
        // assertion below.
        uint8_t running = 0;
        bool ended = false;
        std::map<int, int> open;  // (channel << 8 | key) -> count
        // Reads a number stored 7 bits per byte, where a set top bit means that another byte
        // follows, and moves q past it. 81 48 gives 1 * 128 + 72 = 200. Delta times and the
        // lengths of meta and system exclusive events go through it.
        auto varlen = [&](size_t& q) {
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) {
                uint8_t b = m.at(q++);
                v = (v << 7) | (b & 0x7F);
                if (!(b & 0x80)) return v;
            }
            ADD_FAILURE() << "variable-length quantity longer than 4 bytes";
            return v;
        };
        while (p < end && !ended) {
            // The delta time is read just to step over it; the checks concern the events and not
            // their timing.
            varlen(p);
            // The byte is consumed only if its top bit marks it as a status byte. Otherwise it is
            // already the first data byte of an event under running status, and p has to stay on
            // it.
            uint8_t status = m.at(p);
            if (status & 0x80) ++p;
            else status = running;
            ASSERT_NE(status, 0) << "data byte without a status";
            running = status;
            if (status == 0xFF) {
                uint8_t type = m.at(p++);
                uint32_t len = varlen(p);
                if (type == 0x51) {
                    tempo = true;
                    EXPECT_EQ(len, 3u);
                }
                // Ending the loop here while p may still be short of the chunk end is deliberate:
                // the comparison of p with end after the loop then exposes bytes that follow the
                // end-of-track event.
                if (type == 0x2F) {
                    EXPECT_EQ(len, 0u);
                    ended = true;
                }
                p += len;
            } else if (status == 0xF0 || status == 0xF7) {
                // C++17 evaluates the right side first, so varlen moves p past the length field
                // before the length is added. The event's contents are skipped unread.
                p += varlen(p);
            } else {
                const int hi = status & 0xF0, ch = status & 0x0F;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
                // channel events two. Reading a second byte for those two would take the next
                // delta time for data and put the walk out of step.
                const uint8_t key = m.at(p), vel = (hi == 0xC0 || hi == 0xD0) ? 0 : m.at(p + 1);
                p += (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
                // A note-on with velocity 0 counts as a note-off in MIDI, which is why velocity is
                // tested here and again in the branch below.
                if (hi == 0x90 && vel > 0) {
                    ++open[ch << 8 | key];
                    ++notesOn;
                } else if (hi == 0x80 || (hi == 0x90 && vel == 0)) {
                    // The map creates a missing key with count 0, so a note-off for a key that was
                    // not struck fails this check rather than needing a lookup first.
                    EXPECT_GT(open[ch << 8 | key], 0) << "note off without a note on";
                    --open[ch << 8 | key];
                }
            }
        }
        EXPECT_TRUE(ended) << "no end-of-track event";
        EXPECT_EQ(p, end) << "the end-of-track event is the last event of the chunk";
        for (const auto& o : open) EXPECT_EQ(o.second, 0) << "a note is left sounding";
        // The next chunk is found from the declared length and not from p, so a fault in one
        // track's events does not also derail the reading of the next track.
        at = end;
    }
    EXPECT_EQ(at, m.size()) << "nothing after the last track";
    EXPECT_TRUE(tempo);
    EXPECT_GT(notesOn, 30);
}

TEST_F(GeneratedProject, MusicIsAnOggVorbisStream) {
    // The set-up made no music file in this case, so the test is skipped rather than failed.
    if (!HaveOggenc()) GTEST_SKIP() << "oggenc (vorbis-tools) is not installed";
    Bytes o = ReadFile(*folder_ / "bgm/Free.ogg");
    ASSERT_GT(o.size(), 1000u);
    EXPECT_EQ(std::string(o.begin(), o.begin() + 4), "OggS");
    // The Vorbis identification packet begins with byte 1 and the word "vorbis". It stands behind
    // an Ogg page header, so the contents are searched instead of read at a fixed offset.
    EXPECT_NE(std::string(o.begin(), o.end()).find("\x01vorbis"), std::string::npos);
}

// The editor's own readers take every file as it is, and the palette's entries 0 and 15 give
// masks that draw: transparent pixels white in the mask, every other pixel black.
TEST_F(GeneratedProject, EditorReadersLoadTheFilesAndMasksDraw) {
    uint8_t pal[1024];
    const Bytes palFile = ReadFile(*folder_ / "bmp/plt/Palette.bmp");
    ASSERT_EQ(vx::ReadBmpColourTable(palFile.data(), palFile.size(), pal), vx::BmpStatus::Ok);
    // Finds the lowest index with the same blue, green and red as the given entry. An entry
    // matches at least itself, so -1 is not returned for 0 to 255. If entry 3 were black as well,
    // firstOf(15) would give 3 and not 15.
    auto firstOf = [&](int entry) {
        for (int i = 0; i < 256; ++i)
            if (pal[i * 4] == pal[entry * 4] && pal[i * 4 + 1] == pal[entry * 4 + 1] && pal[i * 4 + 2] == pal[entry * 4 + 2])
                return i;
        return -1;
    };
    const int transparentIndex = firstOf(0), maskIndex = firstOf(15);
    EXPECT_EQ(transparentIndex, 0);
    // Surfaces use the palette with entry 0 made black and entry 255 white.
    auto surfaceColour = [&](int i) {
        if (i == 0) return Colour{0, 0, 0};
        if (i == 255) return Colour{255, 255, 255};
        return Colour{pal[i * 4 + 2], pal[i * 4 + 1], pal[i * 4]};
    };
    EXPECT_TRUE(Same(surfaceColour(maskIndex), {0, 0, 0})) << "mask index " << maskIndex;

    for (const std::string& name : sample::GeneratedFileNames()) {
        // Keeps just the bitmaps. The length test comes first because size() - 4 is unsigned and
        // would wrap around for a shorter name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bmp") != 0) continue;
        SCOPED_TRACE(name);
        const Bytes file = ReadFile(*folder_ / Unix(name));
        vx::BmpImage image;
        ASSERT_EQ(vx::DecodeBmp(file.data(), file.size(), image), vx::BmpStatus::Ok);
        Bmp mine;
        // The same bytes go through the test's own parser too. Comparing sizes and pixels with the
        // editor's result shows that both agree on row order and on where the pixels start.
        ASSERT_TRUE(ParseBmp(file, &mine));
        EXPECT_EQ(image.width, mine.width);
        EXPECT_EQ(image.height, mine.height);
        // The 24-bit toolbars hold colours and not palette indices, so neither the index
        // comparison nor the mask applies to them.
        if (image.bits != 8) continue;
        EXPECT_EQ(image.pixels, mine.pixels);
        std::vector<uint8_t> mask(image.pixels.size());
        vx::BuildMask8(image.pixels.data(), mask.data(), image.RowBytes(), image.width, image.height,
                       static_cast<uint8_t>(transparentIndex), static_cast<uint8_t>(maskIndex));
        for (size_t i = 0; i < mask.size(); ++i) {
            const bool transparent = image.pixels[i] == 0;
            // ASSERT and not EXPECT: a wrong mask index would fail at nearly every pixel, and a
            // chara sheet alone has 640 * 480 = 307200 of them.
            ASSERT_TRUE(Same(surfaceColour(mask[i]), transparent ? Colour{255, 255, 255} : Colour{0, 0, 0})) << i;
        }
    }

    const Bytes mid = ReadFile(*folder_ / "bgm/Free.mid");
    std::vector<uint8_t> image;
    ASSERT_TRUE(vx::BuildMidiImage(mid.data(), mid.size(), "bgm\\Free.mid", image));
    size_t position = vx::kMidiFirstEvent;
    bool ended = false;
    std::vector<uint8_t> buffer(24000);
    // Packs the music in pieces, each starting where the last one stopped. The limit of 100 passes
    // and the demand that a pass consumes something turn a packer that makes no progress into a
    // failure instead of an endless loop.
    for (int pass = 0; pass < 100 && !ended; ++pass) {
        vx::MidiPackResult r = vx::PackMidiEvents(image.data(), image.size(), position, buffer.data(), buffer.size());
        ASSERT_GT(r.consumed, 0u);
        position += r.consumed;
        ended = r.endOfTrack;
    }
    EXPECT_TRUE(ended);
    // The end-of-track flag alone could come too early; reaching the exact end of the image shows
    // that no event was left behind it.
    EXPECT_EQ(position, image.size());
}

// ---- what a re-run may and may not touch -------------------------------------------------------

// ---- default\ and the sample stage ---------------------------------------------------------------

TEST_F(GeneratedProject, DefaultFolderHoldsEveryRecordFileAsTheEditorWritesIt) {
    // The same bytes as the data code writes from its built-in contents, and each file reads.
    TempFolder scratch;
    // The reference copy is written into a second folder, with its subfolders prepared before the
    // data code runs, so that the two sets of files can be compared byte for byte.
    fs::create_directories(scratch / "database");
    fs::create_directories(scratch / "stg4");
    ASSERT_TRUE(WriteDefaultProjectFiles(scratch.Str() + "/", '/').empty());
    for (const std::string& name : DefaultProjectFileNames()) {
        EXPECT_EQ(OutcomeOf(*report_, "default\\" + name), Outcome::Written) << name;
        EXPECT_EQ(ReadFile(*folder_ / "default" / Unix(name)), ReadFile(scratch / Unix(name))) << name;
    }
    const std::string def = (*folder_ / "default").string() + "/";
    cEdSystem system;
    EXPECT_EQ(system.Load((def + "System.dat").c_str()), 1);
    cEdCommonPalette palette;
    EXPECT_EQ(palette.Load((def + "CommonPalette.cplt4").c_str()), 1);
    cEdPrjOption options;
    EXPECT_EQ(options.Load((def + "PrjOption.dat").c_str()), 1);
    cEdWorldMap world;
    EXPECT_EQ(world.Load((def + "WorldMap.dat").c_str()), 1);
    cEdStage stageTemplate;
    EXPECT_EQ(stageTemplate.Load((def + "stg4/Default.stg4_511").c_str()), 1);
    cEdDatabase database;
    cProjectFileReport tables;
    database.LoadAll((def + "database/").c_str(), (def + "missing/").c_str(), &tables);
    // A database that was not loaded from files holds the built-in contents, so equality shows
    // that writing and reading the tables loses nothing.
    cEdDatabase builtIn;
    EXPECT_TRUE(database == builtIn);
}

TEST_F(GeneratedProject, SampleStageShowsEveryLayerAndIsReopenedAtTheFirstStart) {
    EXPECT_EQ(OutcomeOf(*report_, "default\\stg4\\Sample.stg4_511"), Outcome::Written);
    cEdStage stage;
    ASSERT_EQ(stage.Load((*folder_ / "default/stg4/Sample.stg4_511").string().c_str()), 1);
    EXPECT_EQ(stage.m_Width, 40);
    EXPECT_EQ(stage.m_Height, 15);
    int hx, hy;
    ASSERT_TRUE(stage.FindHero(&hx, &hy));
    EXPECT_EQ(hx, 2);
    EXPECT_EQ(hy, 12);
    // Counts the occupied cells of each layer, where a comparison adds 0 or 1. Blocks and items
    // have lower limits only, so the stage can be redrawn a little, but the number of charas is
    // fixed at 5.
    int blocks = 0, charas = 0, items = 0;
    const cStageGridShape g = stage.Grid();
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int i = g.Index(x, y);
            blocks += !stage.m_BlockLayer.At(i).IsEmpty();
            charas += !stage.m_CharaLayer.At(i).IsEmpty();
            items += !stage.m_ItemLayer.At(i).IsEmpty();
        }
    EXPECT_GT(blocks, 40);
    EXPECT_EQ(charas, 5);
    EXPECT_GT(items, 5);
    // Placed cells take their values from the stage palette.
    const cEdChara& hero = stage.m_CharaLayer.At(g.Index(hx, hy));
    EXPECT_EQ(hero.m_InheritKind, 2);
    // m_InheritIndex names the palette entry the placed chara came from. Equal names show that the
    // cell was filled from that entry and not merely labelled with its index.
    EXPECT_EQ(hero.m_Name, stage.m_CharaPalette.At(hero.m_InheritIndex).m_Name);

    cEditConfig config;
    ASSERT_EQ(config.Load((*folder_ / "e_data/EditConfig.dat").string().c_str()), 1);
    // The recorded path lies under data\\, although the generator writes the stage to
    // default\\stg4 and makes no data folder itself. Changing the stage's name means changing both
    // places.
    EXPECT_EQ(config.m_LastStage, "data\\stg4\\Sample.stg4_511");
}

TEST(SampleProjectRerun, LeavesAuthorsFilesAndRestoresMissingOnes) {
    TempFolder f;
    ASSERT_TRUE(Generate(f.Str()).Ok());
    const Bytes block = ReadFile(f / "bmp/Block.bmp");

    // A second run finds everything current.
    sample::GenerateReport again = Generate(f.Str());
    EXPECT_TRUE(again.Ok());
    // The music is left out because these runs do not request encoding; the remaining files must
    // be recognised as already current.
    for (const sample::FileResult& r : again.files)
        if (r.name != "bgm\\Free.ogg") {
            EXPECT_EQ(r.outcome, Outcome::Unchanged) << r.name;
        }

    // The author repaints the blocks, records an own sound and deletes the item sheet.
    Bytes painted = block;
    // Skips the headers and the colour table and alters the pixel at column 100 of the bottom row.
    // XOR with a value other than 0 is certain to change the byte, and the file remains a
    // well-formed BMP of the same size.
    painted[54 + 1024 + 100] ^= 0x55;
    WriteFile(f / "bmp/Block.bmp", painted);
    WriteFile(f / "wave/free.wav", Bytes{'m', 'i', 'n', 'e'});
    fs::remove(f / "bmp/Item.bmp");
    // The author's own data\ must not be read or written either.
    fs::create_directories(f / "data/stg4");
    WriteFile(f / "data/stg4/Mine.stg4_511", Bytes{1, 2, 3});

    // Two runs, because the first one must not record the author's contents as its own: if it did,
    // the second could take them for an old copy and replace them. The deleted sheet comes back in
    // run 0 and is current in run 1.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        sample::GenerateReport r = Generate(f.Str());
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(OutcomeOf(r, "bmp\\Block.bmp"), Outcome::Kept);
        EXPECT_EQ(OutcomeOf(r, "wave\\free.wav"), Outcome::Kept);
        EXPECT_EQ(OutcomeOf(r, "bmp\\Item.bmp"), run == 0 ? Outcome::Written : Outcome::Unchanged);
        EXPECT_EQ(ReadFile(f / "bmp/Block.bmp"), painted);
        EXPECT_EQ(ReadFile(f / "wave/free.wav"), (Bytes{'m', 'i', 'n', 'e'}));
        EXPECT_EQ(ReadFile(f / "bmp/Item.bmp"), sample::GenerateFile("bmp\\Item.bmp"));
    }
    // Putting back exactly the generated picture makes it the generator's again.
    WriteFile(f / "bmp/Block.bmp", block);
    EXPECT_EQ(OutcomeOf(Generate(f.Str()), "bmp\\Block.bmp"), Outcome::Unchanged);

    // Mine.stg4_511 must remain the sole file under data\\, which also catches files a generator
    // run might have added beside it.
    size_t dataFiles = 0;
    for (const auto& e : fs::recursive_directory_iterator(f / "data")) dataFiles += e.is_regular_file();
    EXPECT_EQ(dataFiles, 1u);
    EXPECT_EQ(ReadFile(f / "data/stg4/Mine.stg4_511"), (Bytes{1, 2, 3}));
}

TEST(SampleProjectRerun, ReplacesItsOwnOlderCopies) {
    TempFolder f;
    ASSERT_TRUE(Generate(f.Str()).Ok());
    // An older generator wrote other art and recorded it in the manifest.
    const Bytes older{'o', 'l', 'd'};
    WriteFile(f / "bmp/Mark.bmp", older);
    std::ifstream in(f / sample::kManifestName);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The blank in front makes the match start right after the hash columns, so the position lies
    // inside the manifest line of this file.
    const size_t line = text.find(" bmp\\Mark.bmp");
    ASSERT_NE(line, std::string::npos);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(sample::Fnv1a64(older)));
    // The line begins after the previous line break. On the first line rfind returns npos, and
    // npos + 1 wraps to 0, the start of the text. The 16 hex digits there are exchanged for the
    // hash of the old contents, so the length of the line stays the same.
    text.replace(text.rfind('\n', line) + 1, 16, hash);
    // The temporary stream is closed at the end of this statement, so the manifest is complete on
    // disk before Generate reads it.
    std::ofstream(f / sample::kManifestName, std::ios::trunc) << text;

    sample::GenerateReport r = Generate(f.Str());
    // Updated means that the file still matched its recorded hash, and so was the generator's own,
    // but differed from what is generated now. Without the edited manifest line the same bytes
    // would pass for the author's.
    EXPECT_EQ(OutcomeOf(r, "bmp\\Mark.bmp"), Outcome::Updated);
    EXPECT_EQ(ReadFile(f / "bmp/Mark.bmp"), sample::GenerateFile("bmp\\Mark.bmp"));
}

TEST(SampleProjectRerun, WithoutATrustworthyManifestExistingFilesAreTheAuthors) {
    struct Case {
        const char* what;
        const char* manifest;  // nullptr: no manifest file at all
    };
    const Case cases[] = {{"no manifest", nullptr},
                          {"damaged manifest", "zz\x01\x02 not a hash\nbmp\\Shot.bmp\n\n"},
                          {"manifest of another file", "0000000000000001 0000000000000001 bmp\\Shot.bmp\n"}};
    // In each case the author's files are there before the first run. The manifest is absent,
    // unreadable, or holds a hash that does not match the file, and none of these may count as
    // permission to overwrite.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder f;
        fs::create_directories(f / "bmp");
        WriteFile(f / "bmp/Shot.bmp", Bytes{'a', 'u', 't', 'h', 'o', 'r'});
        // Windows finds "block.bmp" when the editor asks for "Block.bmp": it is the author's too.
        WriteFile(f / "bmp/block.bmp", Bytes{'l', 'o', 'w'});
        if (c.manifest) std::ofstream(f / sample::kManifestName) << c.manifest;
        sample::GenerateReport r = Generate(f.Str());
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(OutcomeOf(r, "bmp\\Shot.bmp"), Outcome::Kept);
        EXPECT_EQ(OutcomeOf(r, "bmp\\Block.bmp"), Outcome::Kept);
        EXPECT_EQ(ReadFile(f / "bmp/Shot.bmp"), (Bytes{'a', 'u', 't', 'h', 'o', 'r'}));
        // On a file system that tells upper from lower case this would be a second file beside
        // block.bmp, and a program folder copied to Windows could not hold both.
        EXPECT_FALSE(fs::exists(f / "bmp/Block.bmp"));
        EXPECT_EQ(OutcomeOf(r, "bmp\\Mark.bmp"), Outcome::Written);
    }
}

// ---- failures ----------------------------------------------------------------------------------

TEST(SampleProjectFailures, AreReportedAndLeaveNoHalfWrittenFiles) {
    {
        SCOPED_TRACE("the encoder is missing");
        TempFolder f;
        // The path points into the new, empty folder, so the encoder is missing even on a machine
        // that has oggenc installed.
        sample::GenerateReport r = Generate(f.Str(), true, (f / "no-such-oggenc").string());
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(OutcomeOf(r, "bgm\\Free.ogg"), Outcome::Failed);
        EXPECT_NE(r.Find("bgm\\Free.ogg")->detail.find("vorbis-tools"), std::string::npos);
        // One failed file must not stop the others: the report as a whole is not Ok, yet the MIDI
        // file is written.
        EXPECT_EQ(OutcomeOf(r, "bgm\\Free.mid"), Outcome::Written);
        EXPECT_FALSE(fs::exists(f / "bgm/Free.ogg"));
        for (const auto& e : fs::recursive_directory_iterator(f.Str()))
            EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "left over: " << e.path();
        // Nothing was recorded for the missing file, so a later run with the encoder writes it.
        if (HaveOggenc()) {
            EXPECT_EQ(OutcomeOf(Generate(f.Str(), true), "bgm\\Free.ogg"), Outcome::Written);
        }
    }
    {
        SCOPED_TRACE("the program folder is a file");
        TempFolder f;
        WriteFile(f / "file", Bytes{1});
        sample::GenerateReport r = Generate((f / "file").string());
        EXPECT_FALSE(r.Ok());
        // With no usable folder the trouble concerns the whole run and not a single file, so it is
        // expected in the report's general error list. The file that stood in the way must keep
        // its byte.
        EXPECT_FALSE(r.errors.empty());
        EXPECT_EQ(ReadFile(f / "file"), Bytes{1});
    }
    {
        SCOPED_TRACE("a folder stands where a file belongs");
        TempFolder f;
        // Makes a folder with the name of the music file, so the file cannot be put in place. The
        // generator has to report this and leave the folder standing.
        fs::create_directories(f / "bgm/Free.mid");
        sample::GenerateReport r = Generate(f.Str());
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(OutcomeOf(r, "bgm\\Free.mid"), Outcome::Failed);
        EXPECT_TRUE(fs::is_directory(f / "bgm/Free.mid"));
    }
}

TEST(SampleProjectProgram, TakesTheFolderAndReportsByExitStatus) {
    const std::string exe = std::string(VX_TEST_BINARY_DIR) + "/bin/make_sample_project";
    TempFolder f;
    // std::system returns a wait status, from which WEXITSTATUS takes the program's exit code. A
    // call without a folder and one with an unknown option must both give 2, apart from the 0 of a
    // successful run.
    EXPECT_EQ(WEXITSTATUS(std::system((exe + " >/dev/null 2>&1").c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((exe + " --bogus x >/dev/null 2>&1").c_str())), 2);
    // The single quotes carry a folder name with a blank through the shell. The folder "p q" does
    // not exist yet, so the program has to create it, and error output is left visible here to
    // explain a failure.
    EXPECT_EQ(WEXITSTATUS(std::system((exe + " --quiet --no-ogg '" + f.Str() + "/p q' >/dev/null").c_str())), 0);
    EXPECT_TRUE(fs::exists(f / "p q/bmp/Character8.bmp"));
    EXPECT_FALSE(fs::exists(f / "p q/bgm/Free.ogg"));
}

}  // namespace
