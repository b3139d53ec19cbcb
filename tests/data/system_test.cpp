// The system settings file: the default file byte for byte, every version step of older files,
// the music clamp and damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/data_context.h"
#include "data/database.h"
#include "data/default_files.h"
#include "data/system.h"
#include "tests/data/data_bytes.h"
#include "tests/data/entry_fixture.h"

namespace {

// One number of the block at the head of the file: its size in bytes and the versions that hold
// it, from since up to but not including until. With both defaults it is in every version used
// here, while {4, 221, 260} is written for 221 to 259 and is gone from 260 on.
struct SysField {
    int width;
    int since = 0;
    int until = 1 << 30;  // first version without it
};

// The position in this list is what identifies a field: entry i is field i + 1, the key used in
// SysFile::fields. The entries stand in file order, so adding or removing one in the middle
// renumbers every later field and shifts its bytes.
const std::vector<SysField>& SysFields() {
    static const std::vector<SysField> f = {
        {4, 185}, {4}, {4}, {4}, {4, 205}, {4, 170}, {4, 113}, {4, 184}, {4, 157}, {4},          // 1-10
        {4, 191}, {4, 191}, {4}, {4}, {4, 167}, {4, 167}, {4, 188}, {4, 224}, {4, 167}, {4, 167},  // 11-20
        {4, 188}, {4, 224}, {4, 188}, {4, 192}, {4, 187}, {1, 187}, {1, 187}, {1, 187}, {4, 214},  // 21-29
        {4, 221, 260}, {4, 261}, {4, 272}, {4, 287}, {4, 289}};                                     // 30-34
    return f;
}

struct Status {
    // showNumber reaches the image only from version 204 on; older images carry just the first
    // three numbers.
    int shown, symbol, digits, showNumber;
    std::string label;
};
struct Mode {
    int ranking;
    // Written with its own count, so a test can give fewer than the usual five to see the loader
    // pad the rest.
    std::vector<int> columns;
};
struct Menu {
    int shown;
    std::string text;
};
struct Key {
    int kind, number;
    std::string key, text;
};

// Every part of a system file; the builder writes those the version holds.
struct SysFile {
    int version = 511;
    // Keyed by the 1-based field number. A field without an entry is written as 0, and an entry
    // for a field the version does not hold is left out of the image without any error.
    std::map<int, int64_t> fields;
    std::string title;
    std::vector<int> stock, reset;
    std::vector<Status> status;
    std::vector<int> lives, infinite;
    std::vector<Mode> modes;
    std::vector<std::string> terms, sounds;
    std::vector<int> music, loops;
    std::vector<Menu> titleMenu, worldMenu, optionMenu;
    std::vector<Key> keys;
};

// These 28 texts are both the built-in terms and the result expected after an upgrade.
// VersionSteps removes some of them by position, for example 22 and 23 for files before 193, so
// the order must not change.
const std::vector<std::string>& DefaultTerms() {
    static const std::vector<std::string> t = {
        "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間", "クリア時間",
        "残りHP", "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
        "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
        "タイトルへ戻る", "やっぱりやめる", "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る",
        "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};
    return t;
}

// The file the built-in defaults give.
SysFile DefaultFile() {
    SysFile f;
    // Fields not listed here, such as 1, 4, 6, 7 and those from 24 on, are written as 0.
    f.fields = {{2, 100}, {3, 1}, {5, 60}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 40}, {14, 1}, {15, 1},
                {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}};
    f.stock = OnesAt(25, {0, 1, 13, 14, 16, 17, 19, 20, 21});
    f.reset = OnesAt(25, {11, 12});
    // HP and SP show their numbers only once the author asks for it.
    f.status = {{1, 1, 4, 0, "スコア"}, {1, 1, 3, 0, "スコア"}, {1, 1, 0, 0, "HP"}, {1, 1, 0, 0, "SP"}, {1, 1, 2, 0, "人"}};
    f.lives = {5, 5, 5, 99};
    f.infinite = {1, 1, 1, 1};
    f.modes = {{1, {1, 1, 1, 1, 1}}, {1, {1, 1, 1, 1, 1}}, {1, {1, 1, 1, 1, 1}}, {0, {0, 0, 0, 0, 0}}};
    f.terms = DefaultTerms();
    // The count is part of the image, so the number of entries matters even while every name is
    // empty.
    f.sounds.assign(17, "");
    f.music = {0, 0, 0, 0};
    f.loops = {1, 1, 1, 1};
    for (const char* t : {"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"})
        f.titleMenu.push_back({1, t});
    for (const char* t : {"セーブ", "オートセーブ", "もどる", "タイトルへ"}) f.worldMenu.push_back({1, t});
    for (const char* t : {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"}) f.optionMenu.push_back({1, t});
    // The order counts: images before version 286 are made by removing the first key, and the
    // tests look for VSync at index 3, which is index 2 while Direct3D is missing.
    f.keys = {{0, 2, "Direct3D", ""}, {0, 0, "WindowMode", ""}, {0, 0, "Bpp", ""},
              {0, 2, "VSync", ""},    {0, 1, "ShowFps", ""},    {1, 0, "FreeStage", ""}};
    return f;
}

Bytes Ints(const std::vector<int>& v) {
    Bytes b;
    b.i32(static_cast<int64_t>(v.size()));
    for (int x : v) b.i32(x);
    return b;
}
// Has the same four-byte count as Ints but one byte for each element: {1, 0, 1} takes 7 bytes here
// and 16 there. Using the wrong one of the two shifts everything after the list.
Bytes Flags(const std::vector<int>& v) {
    Bytes b;
    b.i32(static_cast<int64_t>(v.size()));
    for (int x : v) b.u8(x);
    return b;
}
Bytes Strings(const std::vector<std::string>& v) {
    Bytes b;
    b.i32(static_cast<int64_t>(v.size()));
    for (const std::string& s : v) b.str(s);
    return b;
}
// An item is a count of numbers, the numbers, a count of strings and the strings, which is why a
// constant 1 stands before both the shown flag and the text.
Bytes Menus(const std::vector<Menu>& v) {
    Bytes b;
    b.i32(static_cast<int64_t>(v.size()));
    for (const Menu& m : v) b.i32(1).i32(m.shown).i32(1).str(m.text);
    return b;
}

// Builds the image without any help from cEdSystem, so a mistake shared by its reader and writer
// still shows up as a byte difference. Only the layout follows the version; the lists are written
// at the length they have, so the caller must shorten those that were shorter in an older version.
Bytes SysImage(const SysFile& f) {
    const int v = f.version;
    Bytes nums;
    int n = 0;
    for (size_t i = 0; i < SysFields().size(); ++i) {
        const SysField& d = SysFields()[i];
        // The upper bound is exclusive. At version 260 this skips both field 30, which ends at
        // 260, and field 31, which starts at 261.
        if (v < d.since || v >= d.until) continue;
        ++n;
        auto it = f.fields.find(static_cast<int>(i) + 1);
        const int64_t x = it == f.fields.end() ? 0 : it->second;
        if (d.width == 1)
            nums.u8(static_cast<int>(x));
        else
            nums.i32(x);
    }
    Bytes b;
    // The count stands before the numbers but is known only after the loop, hence the separate
    // buffer. It counts numbers and not bytes: version 511 has 33 of them, 30 of four bytes and 3
    // of one byte.
    b.i32(v).i32(n).cat(nums).i32(1).str(f.title);
    b.cat(Flags(f.stock));
    if (v >= 501) b.cat(Flags(f.reset));
    b.i32(static_cast<int64_t>(f.status.size()));
    for (const Status& s : f.status) {
        b.i32(v >= 204 ? 4 : 3).i32(s.shown).i32(s.symbol).i32(s.digits);
        if (v >= 204) b.i32(s.showNumber);
        b.i32(1).str(s.label);
    }
    b.cat(Ints(f.lives));
    if (v >= 191) b.cat(Ints(f.infinite));
    if (v >= 186) {
        b.i32(static_cast<int64_t>(f.modes.size()));
        // The 0 is the count of strings: a mode has one number, no strings and then its list of
        // column flags.
        for (const Mode& m : f.modes) b.i32(1).i32(m.ranking).i32(0).cat(Flags(m.columns));
    }
    b.cat(Strings(f.terms)).cat(Strings(f.sounds)).cat(Ints(f.music));
    if (v >= 202) b.cat(Flags(f.loops));
    b.cat(Menus(f.titleMenu)).cat(Menus(f.worldMenu)).cat(Menus(f.optionMenu));
    b.i32(static_cast<int64_t>(f.keys.size()));
    for (const Key& k : f.keys) b.i32(2).i32(k.kind).i32(k.number).i32(2).str(k.key).str(k.text);
    return b;
}

// Read succeeding is not enough. AtEnd makes an image with bytes left over fail too, so a reader
// that takes too little is caught even when the values it did read look right.
bool LoadSystem(cEdSystem& s, const Bytes& image) {
    return LoadDataImage(image.v.data(), image.v.size(), [&s](cDataReader& r) { return s.Read(r) && r.AtEnd(); }) != 0;
}

std::vector<int> FlagsOf(const CheckedVector<uint8_t>& f) { return std::vector<int>(f.begin(), f.end()); }
std::vector<int> IntsOf(const CheckedVector<int32_t>& f) { return std::vector<int>(f.begin(), f.end()); }
std::vector<std::string> TextsOf(const CheckedVector<cEdSysIntText>& m) {
    std::vector<std::string> out;
    for (const cEdSysIntText& e : m) out.push_back(e.m_Text);
    return out;
}

TEST(SystemFile, DefaultFileByteForByte) {
    const std::string dir = FreshDir("system_default");
    const std::string path = dir + "System.dat";
    ASSERT_EQ(WriteDefaultSystem(path.c_str()), 1);
    EXPECT_EQ(HexOf(FileBytes(path)), HexOf(SysImage(DefaultFile()).v));

    // Applying the defaults again changes nothing.
    cEdSystem s;
    // A new record already holds the defaults, so its body serves as the reference for both
    // SetDefaults calls below.
    const std::vector<uint8_t> once = BodyOf(s);
    s.SetDefaults();
    EXPECT_EQ(BodyOf(s), once);
    // Nor does it over edited lists that are longer or shorter.
    s.m_Terms.Resize(3);
    s.m_OptionMenu.Resize(9);
    s.m_ModeRankings.At(1).m_Columns.Resize(2);
    s.SetDefaults();
    EXPECT_EQ(BodyOf(s), once);
}

TEST(SystemFile, CurrentFilesRoundTrip) {
    SysFile f = DefaultFile();
    f.title = "ゲーム";
    f.fields[1] = 1;
    // Fields 26 to 28 take one byte each. Three different values make a swapped order or a wrong
    // width visible: field 27 must arrive as m_TransparentColor[1].
    f.fields[26] = 10;
    f.fields[27] = 20;
    f.fields[28] = 30;
    f.fields[34] = 1;
    f.sounds[16] = "wave\\rank.wav";
    // This test installs no database, and the music numbers must then survive the round trip as
    // they are.
    f.music = {1, 0, 1, 0};
    f.keys[5].text = "data\\stg4\\free.stg4_511";
    cEdSystem s;
    ASSERT_TRUE(LoadSystem(s, SysImage(f)));
    EXPECT_EQ(s.m_TransparentColor[1], 20);
    Bytes written;
    // BodyOf leaves out the version number, so it is put in front before the comparison with a
    // whole image.
    written.i32(511).cat(BodyOf(s));
    EXPECT_EQ(HexOf(written.v), HexOf(SysImage(f).v));
}

TEST(SystemFile, MusicOutsideTheBgmTable) {
    cEdDatabase db;
    // Three entries make 0 to 2 the valid music numbers.
    db.m_Bgm.Resize(3);
    cDataContext ctx;
    ctx.database = &db;
    // The scope has to cover the load as well as the later write, because both clamp against the
    // table in this context.
    cDataContextScope scope(ctx);
    SysFile f = DefaultFile();
    f.music = {2, 3, -1, 1};
    cEdSystem s;
    ASSERT_TRUE(LoadSystem(s, SysImage(f)));
    // 3 is the first number past the table and -1 lies below it, so both become 0, while 2 and 1
    // are kept.
    EXPECT_EQ(IntsOf(s.m_Music), (std::vector<int>{2, 0, 0, 1}));
    s.m_Music.At(3) = 7;
    // Called for its effect on s: writing clamps the record itself, so the 7 is 0 afterwards.
    BodyOf(s);
    EXPECT_EQ(s.m_Music.At(3), 0);
}

// One row of VersionSteps. Only before may be null, since the loop tests it before the call; file
// and check are called without a test, and calling an empty std::function throws.
struct SysCase {
    const char* what;
    std::function<void(SysFile&)> file;       // changes to the default file of that version
    std::function<void(cEdSystem&)> before;   // the record before the read
    std::function<void(const cEdSystem&)> check;
};

// A default file as a version-168 file held it: shorter lists, no later parts.
SysFile File168() {
    SysFile f = DefaultFile();
    f.version = 168;
    // Two flags fewer than today. The load inserts one at index 14 and then one at index 9, so
    // flag 12 moves to 13, flag 14 to 16 and flag 17 to 19.
    f.stock = OnesAt(23, {0, 1, 12, 13, 14, 15, 17, 18, 19});
    // The 21 terms are the full list without entries 8 and 9, 14 to 16, and 22 and 23. The load
    // has to put these back at their places.
    f.terms = {"ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間",
               "クリア時間", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる", "タイトルへ戻る",
               "やっぱりやめる", "しゅうりょう", "つづける", "リトライ", "Vキーでジャンルの切り替え",
               "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};
    // The second item is hidden so that the test can see its flag move along with its text when a
    // new item is inserted before it.
    f.worldMenu = {{1, "セーブ"}, {0, "もどる"}, {1, "タイトルへ"}};
    f.keys = {{0, 0, "WindowMode", ""}, {0, 0, "Bpp", ""}, {0, 5, "VSync", ""}, {0, 1, "ShowFps", ""}, {1, 0, "FreeStage", ""}};
    f.status[2].showNumber = 0;
    return f;
}

TEST(SystemFile, Version168ComesUpToDate) {
    SysFile f = File168();
    // DefaultFile leaves field 7 out, which would write a 0 over the value the test expects.
    f.fields[7] = 1;
    cEdSystem s;
    // Parts the file lacks keep the record's values unless a step sets them.
    s.m_ModeRankings.At(0).m_Columns.Resize(3);
    s.m_ModeRankings.At(0).m_Columns.Fill(1);
    s.m_ModeRankings.At(1).m_bRanking = 0;
    s.m_ModeRankings.At(1).m_Columns.Fill(1);
    s.m_bStoryRetry = 1;
    s.m_bEvenSpacing = 1;
    s.m_bTestFlowsAlways = 1;
    s.m_ResetAfterDeath.Fill(1);
    ASSERT_TRUE(LoadSystem(s, SysImage(f)));
    std::vector<std::string> terms(s.m_Terms.begin(), s.m_Terms.end());
    EXPECT_EQ(terms, DefaultTerms());
    EXPECT_EQ(TextsOf(s.m_WorldMenu), (std::vector<std::string>{"セーブ", "オートセーブ", "もどる", "タイトルへ"}));
    EXPECT_EQ(s.m_WorldMenu.At(1).m_bShown, 1);
    EXPECT_EQ(s.m_WorldMenu.At(2).m_bShown, 0);
    EXPECT_EQ(FlagsOf(s.m_StockTargets), OnesAt(25, {0, 1, 13, 14, 16, 17, 19, 20, 21}));
    EXPECT_EQ(FlagsOf(s.m_ResetAfterDeath), OnesAt(25, {}));
    // The file has no rankings, so these come from the record. Mode 0 held three columns and is
    // padded with zeros; mode 1 held five ones, so its last two must be cleared by a version step.
    EXPECT_EQ(FlagsOf(s.m_ModeRankings.At(0).m_Columns), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(FlagsOf(s.m_ModeRankings.At(1).m_Columns), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(s.m_ModeRankings.At(1).m_bRanking, 0);
    EXPECT_EQ(s.m_StatusItems.At(2).m_bShowNumber, 1);
    EXPECT_EQ(s.m_bTestFlowsAlways, 1);  // 113 and later hold it
    EXPECT_EQ(s.m_bEvenSpacing, 0);
    EXPECT_EQ(s.m_bReplaySave, 1);
    EXPECT_EQ(s.m_b1UpOnClear, 1);
    EXPECT_EQ(s.m_ColorMode, 0);
    EXPECT_EQ(s.m_TransparentColor[0], 0);
    // Files before 187 do not hold fields 26 to 28, and the load has to give 0, 177, 0 in their
    // place.
    EXPECT_EQ(s.m_TransparentColor[1], 177);
    EXPECT_EQ(s.m_TransparentColor[2], 0);
    // The flags are 0 or 1, so a sum of 3 means that all three are on.
    EXPECT_EQ(s.m_bStoryVarReset + s.m_bChallengeVarReset + s.m_bFreeVarReset, 3);
    // An upgraded file gets only the last flag, unlike the default file, where all four are 1.
    EXPECT_EQ(IntsOf(s.m_InfiniteLives), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(s.m_bBackToMapOnDeath, 0);
    EXPECT_EQ(s.m_bLivesOnMap, 0);
    EXPECT_EQ(s.m_bTestVarReset, 1);
    EXPECT_EQ(FlagsOf(s.m_MusicLoop), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(s.m_Font, 60);
    EXPECT_EQ(s.m_bOldAutoscrollHoming, 1);
    EXPECT_EQ(s.m_bStoryRetry, 0);
    EXPECT_EQ(s.m_bChallengeRetry, 0);
    EXPECT_EQ(s.m_bOldGiantFlyerPos, 1);
    EXPECT_EQ(s.m_bDeathEffectByCommands, 0);
    ASSERT_EQ(s.m_IniKeys.Size(), 6u);
    EXPECT_EQ(s.m_IniKeys.At(0).m_Key, "Direct3D");
    // The inserted key gets 1, not the 2 that the default file has for Direct3D.
    EXPECT_EQ(s.m_IniKeys.At(0).m_DefNumber, 1);
    EXPECT_EQ(s.m_IniKeys.At(3).m_Key, "VSync");
    // The file stores 5 here and the load turns it into 2; the 285 case below shows that a stored
    // 1 stays 1.
    EXPECT_EQ(s.m_IniKeys.At(3).m_DefNumber, 2);
    EXPECT_EQ(s.m_IniKeys.At(5).m_Key, "FreeStage");
    EXPECT_EQ(s.m_bInvincibleEffect, 1);
    EXPECT_EQ(s.m_b256ColorAnime, 1);
}

// Most cases use the last version before a change, so that the step for it must run. Where a
// second case follows, as with 204 and 205 for the font, it shows that the newer file's own value
// is read and not overwritten.
TEST(SystemFile, VersionSteps) {
    const std::vector<SysCase> cases = {
        {"112: test-play flows off", [](SysFile& f) { f.version = 112; },
         [](cEdSystem& s) { s.m_bTestFlowsAlways = 1; }, [](const cEdSystem& s) { EXPECT_EQ(s.m_bTestFlowsAlways, 0); }},
        {"156: no title picture", [](SysFile& f) { f.version = 156; }, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_bTitlePicture, 0); }},
        {"166: scores shown", [](SysFile& f) { f.version = 166; },
         [](cEdSystem& s) { s.m_bStoryHighScore = s.m_bChallengeTotalScore = 0; },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_bStoryHighScore, 1);
             EXPECT_EQ(s.m_bChallengeTotalScore, 1);
         }},
        {"167: stock flag inserted at 16",
         [](SysFile& f) {
             f.version = 167;
             // The step for 167 puts a set flag at 16, which pushes the old 16 to 17. The later
             // insertions at 14 and 9 move the pair on to 17 and 18, then to 18 and 19.
             f.stock = OnesAt(22, {0, 16});
         },
         nullptr, [](const cEdSystem& s) { EXPECT_EQ(FlagsOf(s.m_StockTargets), OnesAt(25, {0, 18, 19})); }},
        {"200: stock flags at 14 and 9",
         [](SysFile& f) {
             f.version = 200;
             // Flags on both sides of each insertion point. Inserting at 14 moves 14 to 15 and 22
             // to 23; inserting at 9 then moves 9 to 10, 13 to 14, 15 to 16 and 23 to 24, while 8
             // stays.
             f.stock = OnesAt(23, {8, 9, 13, 14, 22});
         },
         nullptr, [](const cEdSystem& s) { EXPECT_EQ(FlagsOf(s.m_StockTargets), OnesAt(25, {8, 10, 14, 16, 24})); }},
        {"186: rankings read", [](SysFile& f) { f.version = 186; f.modes[2] = {0, {1, 0, 1}}; }, nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_ModeRankings.At(2).m_bRanking, 0);
             EXPECT_EQ(FlagsOf(s.m_ModeRankings.At(2).m_Columns), (std::vector<int>{1, 0, 1, 0, 0}));
         }},
        {"192: terms gain the after-death menu",
         [](SysFile& f) {
             f.version = 192;
             // The case removes the two terms itself, which leaves 26, so the matching removal in
             // the loop below finds no list of 28 and does nothing.
             f.terms.erase(f.terms.begin() + 22, f.terms.begin() + 24);
         },
         nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(std::vector<std::string>(s.m_Terms.begin(), s.m_Terms.end()), DefaultTerms());
         }},
        {"201: loops all on", [](SysFile& f) { f.version = 201; }, [](cEdSystem& s) { s.m_MusicLoop.Fill(0); },
         [](const cEdSystem& s) { EXPECT_EQ(FlagsOf(s.m_MusicLoop), (std::vector<int>{1, 1, 1, 1})); }},
        {"203: status items without show number",
         [](SysFile& f) {
             f.version = 203;
             // This 0 never reaches the image, since a 203 file has three numbers for each status
             // item. The record is set to 0 as well, so the expected 1 can only come from the
             // version step.
             f.status[3].showNumber = 0;
         },
         [](cEdSystem& s) { s.m_StatusItems.At(3).m_bShowNumber = 0; },
         [](const cEdSystem& s) { EXPECT_EQ(s.m_StatusItems.At(3).m_bShowNumber, 1); }},
        {"204: show number read", [](SysFile& f) { f.version = 204; f.status[3].showNumber = 1; }, nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_StatusItems.At(3).m_bShowNumber, 1);
             // Item 2 keeps the 0 from the file, which shows that the step for older files does
             // not run at 204.
             EXPECT_EQ(s.m_StatusItems.At(2).m_bShowNumber, 0);
         }},
        {"204: font 60", [](SysFile& f) { f.version = 204; }, [](cEdSystem& s) { s.m_Font = 3; },
         [](const cEdSystem& s) { EXPECT_EQ(s.m_Font, 60); }},
        {"205: font read", [](SysFile& f) { f.version = 205; f.fields[5] = 7; }, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_Font, 7); }},
        {"250: obsolete value skipped",
         [](SysFile& f) {
             f.version = 250;
             f.fields[29] = 0;
             // A value that would be noticed if it landed in a neighbouring member. The reader has
             // to step over its four bytes to stay in line with the title that follows.
             f.fields[30] = 0x7777;
             f.fields[31] = 5;  // not in the file
         },
         nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_bOldAutoscrollHoming, 0);
             EXPECT_EQ(s.m_bOldGiantFlyerPos, 1);
         }},
        {"260: neither", [](SysFile& f) { f.version = 260; f.fields[29] = 1; }, nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_bOldAutoscrollHoming, 1);
             // A 260 file holds neither field 30 nor field 31, so this 1 is set by the load, while
             // the line above is read from field 29.
             EXPECT_EQ(s.m_bOldGiantFlyerPos, 1);
         }},
        {"261: old giant flyer read", [](SysFile& f) { f.version = 261; f.fields[31] = 0; }, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_bOldGiantFlyerPos, 0); }},
        {"285: Direct3D key inserted",
         [](SysFile& f) {
             f.version = 285;
             f.keys.erase(f.keys.begin());
             // With Direct3D gone, index 2 is VSync. The load puts Direct3D back in front, so the
             // 1 is expected at index 3.
             f.keys[2].number = 1;
         },
         nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_IniKeys.At(0).m_Key, "Direct3D");
             EXPECT_EQ(s.m_IniKeys.At(0).m_DefNumber, 1);
             EXPECT_EQ(s.m_IniKeys.At(3).m_DefNumber, 1);
             EXPECT_EQ(s.m_IniKeys.At(5).m_Key, "FreeStage");
         }},
        {"288 with 24-bit bitmaps: no colour animation", [](SysFile& f) { f.version = 288; f.fields[25] = 1; },
         [](cEdSystem& s) { s.m_b256ColorAnime = 1; }, [](const cEdSystem& s) { EXPECT_EQ(s.m_b256ColorAnime, 0); }},
        {"288 with 256 colours: colour animation", [](SysFile& f) { f.version = 288; }, nullptr,
         [](const cEdSystem& s) { EXPECT_EQ(s.m_b256ColorAnime, 1); }},
        {"500: reset flags cleared", [](SysFile& f) { f.version = 500; }, [](cEdSystem& s) { s.m_ResetAfterDeath.Fill(1); },
         [](const cEdSystem& s) { EXPECT_EQ(FlagsOf(s.m_ResetAfterDeath), OnesAt(25, {})); }},
        {"511: odd list lengths padded and cut",
         [](SysFile& f) {
             // Stock flags and title menu are too long and must be cut to 25 and 7; the other
             // lists are too short and must be filled up.
             f.stock.resize(30, 1);
             f.terms.resize(2);
             f.titleMenu.resize(9, {0, "x"});
             f.optionMenu.resize(5);
             f.lives = {3};
             f.modes[0].columns = {1};
         },
         nullptr,
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_StockTargets.Size(), 25u);
             // ASSERT is needed before the At calls below. Inside a lambda it leaves only the
             // lambda, so the loop goes on with its own checks.
             ASSERT_EQ(s.m_Terms.Size(), 28u);
             EXPECT_EQ(s.m_Terms.At(1), "ステージ");
             // Missing terms are filled with empty texts and not with the default words.
             EXPECT_EQ(s.m_Terms.At(2), "");
             EXPECT_EQ(s.m_TitleMenu.Size(), 7u);
             ASSERT_EQ(s.m_OptionMenu.Size(), 6u);
             // A missing menu item is filled in as shown, with an empty text.
             EXPECT_EQ(s.m_OptionMenu.At(5).m_bShown, 1);
             EXPECT_EQ(s.m_OptionMenu.At(5).m_Text, "");
             EXPECT_EQ(IntsOf(s.m_InitialLives), (std::vector<int>{3, 0, 0, 0}));
             EXPECT_EQ(FlagsOf(s.m_ModeRankings.At(0).m_Columns), (std::vector<int>{1, 0, 0, 0, 0}));
         }},
    };
    for (const SysCase& k : cases) {
        SCOPED_TRACE(k.what);
        SysFile f = DefaultFile();
        k.file(f);
        // These lines shorten the lists to what the version held, and their order matters: 12 to
        // 14 in the third removal are entries 14 to 16 of the full list, because 8 and 9 are
        // already gone. The size tests spare lists that a case has changed itself.
        if (f.version < 193 && f.terms.size() == 28) f.terms.erase(f.terms.begin() + 22, f.terms.begin() + 24);
        if (f.version < 181 && f.terms.size() >= 26) f.terms.erase(f.terms.begin() + 8, f.terms.begin() + 10);
        if (f.version < 169 && f.terms.size() >= 24) f.terms.erase(f.terms.begin() + 12, f.terms.begin() + 15);
        if (f.version < 286 && f.keys.size() == 6 && f.keys[0].key == "Direct3D") f.keys.erase(f.keys.begin());
        cEdSystem s;
        if (k.before) k.before(s);
        // A failed load ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(LoadSystem(s, SysImage(f)));
        k.check(s);
        // Whatever the version or the lengths in the file, a loaded record must have the full
        // lists.
        EXPECT_EQ(s.m_Terms.Size(), 28u);
        EXPECT_EQ(s.m_IniKeys.Size(), 6u);
    }
}

TEST(SystemFile, DamagedFilesChangeNothing) {
    const Bytes good = SysImage(File168());
    // Starts just behind the four-byte version number and stops short of the full length, so every
    // image is cut somewhere in its body.
    for (size_t cut = 4; cut < good.v.size(); cut += 13) {
        SCOPED_TRACE(cut);
        cEdSystem s;
        s.m_Title = "mine";
        s.m_Terms.At(27) = "keep";
        s.m_Font = 9;
        Bytes bad;
        bad.v.assign(good.v.begin(), good.v.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(LoadSystem(s, bad));
        EXPECT_EQ(s.m_Title, "mine");
        EXPECT_EQ(s.m_Terms.At(27), "keep");
        EXPECT_EQ(s.m_Font, 9);
        // The file has three world menu items, so a size of 4 also shows that its list was not
        // taken over before the failure.
        EXPECT_EQ(s.m_WorldMenu.Size(), 4u);
    }
}

TEST(SystemFile, FuzzSeeds) {
    if (!SeedRoot()) GTEST_SKIP() << "VX_FUZZ_SEED_DIR not set";
    WriteSeed("fuzz_system", "default", SysImage(DefaultFile()));
    WriteSeed("fuzz_system", "v168", SysImage(File168()));
    SysFile f = DefaultFile();
    f.version = 250;
    // Files before 286 do not have the Direct3D key, which is the first in the list.
    f.keys.erase(f.keys.begin());
    WriteSeed("fuzz_system", "v250", SysImage(f));
}

}  // namespace
