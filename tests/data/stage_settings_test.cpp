// The stage's settings parts (body, ranking flags, vanish areas, backgrounds, variable names)
// with their version gates and upgrades, the collision-level values, and the cell grid: pitch,
// resizing towards either side, sparse cell lists.
#include <gtest/gtest.h>

#include <atomic>

#include "data/stage_grid.h"
#include "data/stage_settings.h"
#include "tests/data/stage_fixture.h"

namespace {

// Starting point for the tests below: the defaults with a 20 x 15 grid. Width 20 rounds up to a
// pitch of 32, so the pitch and the width differ and a mix-up of the two can show.
cEdStageSettings NewSettings() {
    cEdStageSettings s;
    s.SetSettingsDefaults();
    s.SetGridSize(20, 15);
    return s;
}

// Returns the head alone, without a version word. Whoever reads such bytes back through
// LoadDataImage has to put the version in front first, as ReadHeadImage does.
std::vector<uint8_t> HeadBytes(cEdStageSettings& s) {
    cDataWriter w;
    s.WriteHead(w);
    return w.Data();
}

// Reads a settings head (and optionally a tail) from a file image of the version, then runs the
// upgrades, as the stage reader does.
bool ReadHeadImage(cEdStageSettings& s, int version, const Bytes& content) {
    Bytes image;
    // The version word must come first: LoadDataImage consumes it before it calls the reader, and
    // both the version gates and UpgradeSettings depend on it.
    image.i32(version).cat(content);
    return LoadDataImage(image.v.data(), image.v.size(), [&s](cDataReader& f) {
               // Bytes left over count as a failure, so a gate that skips a field the version does
               // hold is caught here. The return also keeps the upgrades from running on a head
               // that was not read whole.
               if (!s.ReadHead(f) || !f.AtEnd()) return false;
               s.UpgradeSettings(FileVersion);
               return true;
           }) != 0;
}

// Builds the ranking list as the file stores it: an int32 count, then one int32 per flag. Five
// flags take 4 + 5 * 4 = 24 bytes.
Bytes Ranking(std::initializer_list<int> flags) {
    Bytes b;
    b.i32(static_cast<int>(flags.size()));
    for (int f : flags) b.i32(f);
    return b;
}

// Compares the written head and tail with bytes built by hand from the fixture, so a change of
// field order, width or count shows up even when reader and writer change together and still
// agree.
TEST(StageSettings, NewStageHeadIsByteExact) {
    cEdStageSettings s = NewSettings();
    ASSERT_EQ(StageSettingsLayout().size(), 98u);
    Bytes expected = StageSettingsBody(StageSettingsDefaults(), 511);
    expected.cat(Ranking({1, 1, 1, 1, 1})).cat(DefaultVanishBodies(511));
    EXPECT_EQ(HexOf(HeadBytes(s)), HexOf(expected.v));
    // 98 fields of 416 bytes between the count and the string count.
    EXPECT_EQ(HeadBytes(s).size() - Ranking({1, 1, 1, 1, 1}).v.size() - DefaultVanishBodies(511).v.size(),
              4u + 416u + 4u + 4u);

    // The expected tail is a counted list with the one default background, then the counted list
    // of variable names. No end code follows, because WriteTail stops after the names.
    Bytes tail;
    tail.i32(1).cat(BackBody(1, 1, 16, 0, 0.1, 0.1, 0, 0, "")).i32(kStageVarNameCount);
    for (int i = 0; i < kStageVarNameCount; ++i) tail.i32(0).i32(1).str("");  // each a record body
    cDataWriter w;
    s.WriteTail(w);
    EXPECT_EQ(HexOf(w.Data()), HexOf(tail.v));
}

// Sets values in each part of the settings, among them array elements past the first, so that a
// part which is skipped or read at the wrong place makes the comparison fail.
TEST(StageSettings, HeadAndTailRoundTrip) {
    cEdStageSettings s = NewSettings();
    s.m_Name = "森のステージ";
    s.m_Gravity = 0.7;
    s.m_ScrollLimit[3] = 9;
    s.m_HeroBoxColor[2] = 7;
    s.m_EnemyGuard = 123;
    s.m_Ranking.At(2) = 0;
    s.m_Vanish[kVanishItem].m_MarginTop = 42;
    cEdStageBack back;
    back.m_Image = "bmp\\back\\sky.bmp";
    back.m_ScrollSpeedY = -1.5;
    back.m_Extra[1] = 2.25;
    // The defaults already hold one background, so this one lands at index 1, where the end of the
    // test looks for it.
    s.m_Backs.PushBack(back);
    s.m_VarNames.At(7).m_Name = "鍵";
    // Comes after the gravity on purpose: the level also derives m_GravityPerB2, which depends on
    // both values. Setting the gravity later would leave the derived value stale.
    s.SetCollisionLevel(13);

    cDataWriter w;
    s.WriteHead(w);
    s.WriteTail(w);
    Bytes image;
    // Head and tail went into one writer, so a single version word covers both.
    image.i32(511).cat(w.Data());
    // Left without NewSettings, so the grid size has to come from the image.
    cEdStageSettings r;
    ASSERT_TRUE(LoadDataImage(image.v.data(), image.v.size(), [&r](cDataReader& f) {
        // The order matters, as the tail starts where the head ends. UpgradeSettings is left out
        // because version 511 needs no upgrade.
        return r.ReadHead(f) && r.ReadTail(f) && f.AtEnd();
    }));
    EXPECT_TRUE(r.SettingsEqual(s));
    // Changes one value deep inside a background to prove that SettingsEqual looks that far.
    // Without this, the equality above could pass for a field that is not compared.
    r.m_Backs.At(1).m_Extra[1] = 0;
    EXPECT_FALSE(r.SettingsEqual(s));
}

// One old file version and what reading it must leave behind.
struct UpgradeCase {
    int version;
    const char* what;
    // Runs on the object after both the read and the upgrades, so it sees the final state and not
    // the raw file values.
    std::function<void(const cEdStageSettings&)> check;
};

// Most gates are tested as a pair: the last version without a field, where the upgrade must supply
// it, and the next one, where the file's value must survive. For example, 154 derives the flying
// boxes and 155 reads them.
TEST(StageSettings, UpgradesOfOldFiles) {
    // The file holds distinctive values; the object holds others before the read, so a field the
    // old version lacks shows whether it was kept or upgraded.
    FieldValues file = With(StageSettingsDefaults(), {{40, {20}}, {41, {30}}, {64, {14}}, {65, {26}}, {50, {1}},
                                                      {51, {1}}, {72, {1}}, {73, {1}}, {25, {0}}, {33, {1}}});
    const std::vector<UpgradeCase> cases = {
        {154, "flying chara boxes from the walking ones, chara box positions 0",
         [](const cEdStageSettings& s) {
             // 20 and 30 are the values given to fields 40 and 41 of the file, and 14 and 26 those
             // of fields 64 and 65. The flying boxes are copies of these, not fixed defaults.
             EXPECT_EQ(s.m_HeroCharaFly[0], 20);
             EXPECT_EQ(s.m_HeroCharaFly[1], 30);
             EXPECT_EQ(s.m_EnemyCharaFly[0], 14);
             EXPECT_EQ(s.m_EnemyCharaFly[1], 26);
             EXPECT_EQ(s.m_HeroCharaPos[0], 0);
             EXPECT_EQ(s.m_HeroCharaPos[1], 0);
             EXPECT_EQ(s.m_EnemyCharaPos[0], 0);
             EXPECT_EQ(s.m_EnemyCharaPos[1], 0);
         }},
        {155, "chara boxes as the file holds them",
         [](const cEdStageSettings& s) {
             // 16 is the file's own flying box. A 20 here would mean that the upgrade for 154 also
             // ran for 155 and overwrote what was read.
             EXPECT_EQ(s.m_HeroCharaFly[0], 16);
             EXPECT_EQ(s.m_HeroCharaPos[1], 1);
             EXPECT_EQ(s.m_EnemyCharaPos[0], 1);
         }},
        {165, "loop BGM on", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_bBgmLoop, 1); }},
        {166, "loop BGM from the file", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_bBgmLoop, 0); }},
        {180, "five ranking flags, the last two 0",
         [](const cEdStageSettings& s) {
             // The file of this case holds only three flags, all 1. Indexes 0 to 2 therefore come
             // from the file, and 3 and 4 are filled in with 0.
             ASSERT_EQ(s.m_Ranking.Size(), 5u);
             EXPECT_EQ(s.m_Ranking.At(2), 1);
             EXPECT_EQ(s.m_Ranking.At(3), 0);
             EXPECT_EQ(s.m_Ranking.At(4), 0);
         }},
        {182, "status window on", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_bStatusWindow, 1); }},
        {183, "scene change without waiting off", [](const cEdStageSettings& s) {
             // The object held 1 before the read, so this 0 was written by the upgrade and is not
             // a leftover.
             EXPECT_EQ(s.m_bNoWaitSceneChange, 0);
             EXPECT_EQ(s.m_bStatusWindow, 1);  // from the file
         }},
        {198, "keep BGM off", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_bBgmKeep, 0); }},
        {199, "block boxes of hero and enemy",
         [](const cEdStageSettings& s) {
             // Same result as for 198 but by another path: there the upgrade clears the flag, here
             // the file does. The object started at 1, so in both cases the value was really
             // written.
             EXPECT_EQ(s.m_bBgmKeep, 0);  // from the file
             EXPECT_EQ(s.m_HeroBlockWalk[0], 16);
             EXPECT_EQ(s.m_HeroBlockWalk[1], 24);
             EXPECT_EQ(s.m_HeroBlockFly[0], 16);
             EXPECT_EQ(s.m_HeroBlockFly[1], 16);
             EXPECT_EQ(s.m_HeroBlockPos[0], 1);
             EXPECT_EQ(s.m_HeroBlockPos[1], 0);
             EXPECT_EQ(s.m_HeroBoxShow[0], 0);
             EXPECT_EQ(s.m_HeroBoxColor[0], 5);
             EXPECT_EQ(s.m_EnemyBlockWalk[0], 16);
             // Three sources can be told apart here: the object held 77 before the read, a file of
             // version 200 gives 24, and only the upgrade gives 30.
             EXPECT_EQ(s.m_EnemyBlockWalk[1], 30);
             EXPECT_EQ(s.m_EnemyBlockFly[0], 16);
             EXPECT_EQ(s.m_EnemyBlockFly[1], 30);
             EXPECT_EQ(s.m_EnemyBlockPos[0], 1);
             EXPECT_EQ(s.m_EnemyBlockPos[1], 1);
         }},
        {200, "block boxes from the file", [](const cEdStageSettings& s) {
             // One version later the 24 of the file has to stay. The upgrade to 30 must stop
             // exactly at 199.
             EXPECT_EQ(s.m_EnemyBlockWalk[1], 24);
             EXPECT_EQ(s.m_HeroBoxColor[0], 0);
         }},
        {207, "mouse-wheel orientation horizontal", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_WheelOrientation, 0); }},
        {208, "mouse-wheel orientation kept", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_WheelOrientation, 1); }},
        {224, "READY hidden", [](const cEdStageSettings& s) { EXPECT_EQ(s.m_bShowReady, 0); }},
        {511, "nothing upgraded", [](const cEdStageSettings& s) {
             // The counterpart of the upgrade cases: READY stays shown, the BGM does not loop and
             // the fifth ranking flag is 1, each the opposite of what an upgrade above would
             // leave.
             EXPECT_EQ(s.m_bShowReady, 1);
             EXPECT_EQ(s.m_bBgmLoop, 0);
             EXPECT_EQ(s.m_Ranking.At(4), 1);
         }},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.what);
        // A new object for each case, so no upgraded value carries over into the next version.
        cEdStageSettings s = NewSettings();
        // These presets differ from what the cases expect wherever a leftover could pass for a
        // result. The loop flag is the exception: its 0 is there to expose the upgrade to 1 at
        // version 165.
        s.m_bStatusWindow = 0;
        s.m_bNoWaitSceneChange = 1;
        s.m_bBgmKeep = 1;
        s.m_WheelOrientation = 1;
        s.m_bBgmLoop = 0;
        s.m_EnemyBlockWalk[1] = 77;
        Bytes content = StageSettingsBody(file, c.version, "old");
        // Version 180 alone gets the short list of three flags. The vanish bodies take the version
        // too, because their layout changed at 125.
        content.cat(c.version == 180 ? Ranking({1, 1, 1}) : Ranking({1, 1, 1, 1, 1})).cat(DefaultVanishBodies(c.version));
        ASSERT_TRUE(ReadHeadImage(s, c.version, content));
        EXPECT_EQ(s.m_Name, "old");
        c.check(s);
    }
}

TEST(StageSettings, VanishAreasBefore125KeepTheirSideFlags) {
    cEdStageSettings s = NewSettings();
    // Gives the areas known values before the read, since the old layout does not supply each flag
    // and the rest must keep what the object had.
    for (cEdVanishArea& a : s.m_Vanish) a.Set(1, 3);
    Bytes content = StageSettingsBody(StageSettingsDefaults(), 124).cat(Ranking({1, 1, 1, 1, 1}));
    // Seven int32 per area, none of them 1, so the 1 expected below for right, top and bottom
    // cannot have been read from here. The margins 4 to 7 differ from each other, which exposes a
    // read that is off by one field.
    for (int i = 0; i < kVanishAreaCount; ++i) content.i32(5).i32(0).i32(4).i32(5).i32(6).i32(7).i32(0);
    ASSERT_TRUE(ReadHeadImage(s, 124, content));
    for (const cEdVanishArea& a : s.m_Vanish) {
        EXPECT_EQ(a.m_bLeft, 0);
        EXPECT_EQ(a.m_bRight, 1);
        EXPECT_EQ(a.m_bTop, 1);
        EXPECT_EQ(a.m_bBottom, 1);
        EXPECT_EQ(a.m_MarginLeft, 4);
        EXPECT_EQ(a.m_MarginBottom, 7);
    }
}

// Each layout leaves different members unread. Those must keep the presets 7, 3.5, 4 and 8.5 set
// in the loop, while the members it does hold take the file's values.
TEST(StageSettings, BackgroundBodiesOfEveryLayout) {
    struct Case {
        int version;
        Bytes body;
        int show;
        double speedX;
        int autoX;
        double extra0;
    };
    const std::vector<Case> cases = {
        // Before 61: fill, colour, front, two dropped int32.
        {60, Bytes().i32(5).i32(1).i32(20).i32(1).i32(99).i32(98).i32(1).str("a.bmp"), 7, 3.5, 4, 8.5},
        // 61: no show flag; speeds, auto scrolls and two dropped int32.
        {61, Bytes().i32(9).i32(1).i32(20).i32(1).f64(0.5).f64(0.25).i32(1).i32(0).i32(3).i32(4).i32(1).str("a.bmp"),
         7, 0.5, 1, 8.5},
        {62, BackBody(0, 1, 20, 1, 0.5, 0.25, 1, 0, "a.bmp", 1.5, 2.5), 0, 0.5, 1, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdStageBack b;
        // These values occur in none of the bodies as the value of the same member, so an expected
        // 7 or 8.5 means "not touched by the read".
        b.m_bShowAtStart = 7;
        b.m_ScrollSpeedX = 3.5;
        b.m_bAutoScrollX = 4;
        b.m_Extra[0] = 8.5;
        ASSERT_TRUE(ReadImage(b, c.version, c.body));
        EXPECT_EQ(b.m_bShowAtStart, c.show);
        EXPECT_EQ(b.m_bFillColor, 1);
        EXPECT_EQ(b.m_ColorIndex, 20);
        EXPECT_EQ(b.m_bFront, 1);
        EXPECT_EQ(b.m_ScrollSpeedX, c.speedX);
        EXPECT_EQ(b.m_bAutoScrollX, c.autoX);
        EXPECT_EQ(b.m_Extra[0], c.extra0);
        EXPECT_EQ(b.m_Image, "a.bmp");
        // Whatever it was read from, it is written in the current layout.
        EXPECT_EQ(BodyOf(b).size(), BackBody(0, 0, 0, 0, 0, 0, 0, 0, "a.bmp").v.size());
    }
}

TEST(StageSettings, ShortListsArePaddedLongOnesKept) {
    cEdStageSettings s = NewSettings();
    // Two flags at the current version: the padding to five is not tied to old versions.
    Bytes content = StageSettingsBody(StageSettingsDefaults(), 511).cat(Ranking({1, 0})).cat(DefaultVanishBodies(511));
    ASSERT_TRUE(ReadHeadImage(s, 511, content));
    ASSERT_EQ(s.m_Ranking.Size(), 5u);
    EXPECT_EQ(s.m_Ranking.At(1), 0);
    // A new stage has 1 here, so the 0 proves that the missing flags are filled with 0 and not
    // kept from the object.
    EXPECT_EQ(s.m_Ranking.At(4), 0);

    Bytes seven = StageSettingsBody(StageSettingsDefaults(), 511).cat(Ranking({1, 1, 1, 1, 1, 1, 1}));
    seven.cat(DefaultVanishBodies(511));
    ASSERT_TRUE(ReadHeadImage(s, 511, seven));
    // Five is a minimum, not a fixed size. Code that walks the flags must use Size(), because a
    // file may bring more.
    EXPECT_EQ(s.m_Ranking.Size(), 7u);
}

// A head has to be taken over whole or not at all. Each cut ends the image early, and afterwards
// the settings must equal the copy made before the read.
TEST(StageSettings, DamagedHeadLeavesSettingsAsTheyWere) {
    Bytes content = StageSettingsBody(With(StageSettingsDefaults(), {{1, {99}}}), 511, "x");
    content.cat(Ranking({1, 1, 1, 1, 1})).cat(DefaultVanishBodies(511));
    // Steps of 7 bytes move the cut through the alignments of an int32: offsets 0, 7, 14 and 21
    // leave remainders 0, 3, 2 and 1. Cuts thus fall inside fields as well as between them, and
    // the whole image is not reached.
    for (size_t cut = 0; cut < content.v.size(); cut += 7) {
        SCOPED_TRACE(cut);
        cEdStageSettings s = NewSettings();
        const cEdStageSettings before = s;
        Bytes part;
        part.v.assign(content.v.begin(), content.v.begin() + static_cast<long>(cut));
        EXPECT_FALSE(ReadHeadImage(s, 511, part));
        EXPECT_TRUE(s.SettingsEqual(before));
    }
}

// The pitch is the smallest power of two that is not below the width, and the shift is its
// exponent: 33 gives 64 = 1 << 6, while 32 stays 32. Widths of zero or less give pitch 1 and shift
// 0.
TEST(StageSettings, PitchAndShift) {
    const struct {
        int width, pitch, shift;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 4, 2}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {256, 256, 8},
                 {257, 512, 9}, {512, 512, 9}, {0, 1, 0}, {-5, 1, 0}};
    for (const auto& c : cases) {
        // Neither -1 is a possible result, so an output that CalcPitch leaves unwritten fails the
        // check.
        int32_t pitch = -1, shift = -1;
        CalcPitch(c.width, &pitch, &shift);
        EXPECT_EQ(pitch, c.pitch) << c.width;
        EXPECT_EQ(shift, c.shift) << c.width;
    }
}

// Levels 1 to 10 use the level itself as b and a limit of 6 * b, so 5 gives 30. Levels 11 to 19
// use level - 10 and a fixed limit of 60, so 15 gives b = 5 and 60 / 5 = 12 per b.
TEST(StageSettings, CollisionLevelValues) {
    const struct {
        int level, stored, b;
        double limit, perB;
    } cases[] = {{15, 15, 5, 60.0, 12.0}, {5, 5, 5, 30.0, 6.0}, {10, 10, 10, 60.0, 6.0}, {11, 11, 1, 60.0, 60.0},
                 {19, 19, 9, 60.0, 60.0 / 9}, {1, 1, 1, 6.0, 6.0},
                 // A damaged file's level is kept in range, so nothing divides by zero.
                 {0, 1, 1, 6.0, 6.0}, {-3, 1, 1, 6.0, 6.0}, {20, 19, 9, 60.0, 60.0 / 9}, {10000, 19, 9, 60.0, 60.0 / 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        cEdStageSettings s = NewSettings();
        // Must precede SetCollisionLevel, which works out m_GravityPerB2 from it: for level 15
        // that is 0.5 / 25 = 0.02.
        s.m_Gravity = 0.5;
        s.SetCollisionLevel(c.level);
        EXPECT_EQ(s.m_CollisionLevel, c.stored);
        EXPECT_EQ(s.m_BaseLevel, c.b);
        EXPECT_EQ(s.m_LevelB, c.b);
        EXPECT_EQ(s.m_LevelB2, double(c.b * c.b));
        EXPECT_EQ(s.m_SpeedLimit, c.limit);
        // The quotients are compared with a tolerance of a few last digits, since values such as
        // 60 / 9 have no exact double. The whole numbers around them are compared exactly.
        EXPECT_DOUBLE_EQ(s.m_SpeedLimitPerB, c.perB);
        EXPECT_DOUBLE_EQ(s.m_GravityPerB2, 0.5 / (c.b * c.b));
        EXPECT_EQ(s.m_LevelB8, 8 * c.b);
    }
}

TEST(StageSettings, ScrollLimitsPulledBelowTheSize) {
    cEdStageSettings s = NewSettings();
    // The bounds follow from this size: 100 - 20 = 80 and 100 - 1 = 99 across, 40 - 15 = 25 down.
    // ClampScrollLimits lowers what lies above its bound and raises nothing.
    s.SetGridSize(100, 40);
    s.m_ScrollLimit[0] = 100;
    s.m_ScrollLimit[1] = 100;
    s.m_ScrollLimit[2] = 30;
    s.m_ScrollLimit[3] = -4;
    s.ClampScrollLimits();
    EXPECT_EQ(s.m_ScrollLimit[0], 80);
    EXPECT_EQ(s.m_ScrollLimit[1], 99);
    EXPECT_EQ(s.m_ScrollLimit[2], 25);
    EXPECT_EQ(s.m_ScrollLimit[3], -4);  // values below the bounds stay
}

// ---------------------------------------------------------------------------------------------
// The cell grid, with a small stand-in cell.

class TestCell : public cRecord {
public:
    int16_t m_Graphic = 0;
    // Not declared as fields below, so a position stamped during writing stays in memory and does
    // not reach the file.
    int16_t m_X = 0, m_Y = 0;
    std::string m_Tag;
    // The order of the two calls is the order in the file, and CellBody repeats it by hand. A
    // field added here needs the same change there.
    void DeclareFields(int) override {
        ClearFields();
        AddShort(&m_Graphic);
        AddString(&m_Tag);
    }
};
// Looks at the graphic alone: a cell with a tag but graphic 0 counts as empty and is left out of a
// cell list.
bool Empty(const TestCell& c) { return c.m_Graphic == 0; }

// Builds a grid shape without a stage. Only the shift is kept, as the pitch is 1 << shift: width
// 20 gives shift 5, so a 20 x 15 grid has 32 * 15 = 480 cells with the spare columns.
cStageGridShape Shape(int w, int h) {
    cStageGridShape g;
    g.width = w;
    g.height = h;
    int32_t pitch;
    CalcPitch(w, &pitch, &g.shift);
    return g;
}

// A layer whose cell (x, y) holds graphic 1000 + 32 * y + x.
CheckedVector<TestCell> Numbered(const cStageGridShape& g) {
    // Spare columns stay at graphic 0. The numbers are unique only up to a width of 32, which
    // holds for the starting widths used below, the largest being 31.
    CheckedVector<TestCell> layer;
    layer.Resize(static_cast<unsigned>(g.Cells()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) layer.At(g.Index(x, y)).m_Graphic = static_cast<int16_t>(1000 + 32 * y + x);
    return layer;
}

// Checks RebuildLayer against MapCell: the first moves the cells, the second tells where each must
// go. The fixed examples at the end pin down MapCell itself, since the two could otherwise be
// wrong together.
TEST(StageGrid, ResizingTowardsEitherSide) {
    const struct {
        int w0, h0, w1, h1, left, up;
        const char* what;
    } cases[] = {
        {20, 15, 25, 15, 1, 0, "grow left: cells move 5 right"},
        {25, 15, 20, 15, 1, 0, "shrink left: the 5 leftmost columns go"},
        {20, 15, 25, 15, 0, 0, "grow right"},
        {25, 15, 20, 15, 0, 0, "shrink right"},
        {20, 15, 20, 18, 0, 1, "grow up"},
        {20, 18, 20, 15, 0, 1, "shrink up: the top rows go"},
        {20, 15, 20, 18, 0, 0, "grow down"},
        {20, 18, 20, 15, 0, 0, "shrink down"},
        {20, 15, 33, 7, 1, 1, "new pitch, both sides"},
        {31, 9, 1, 1, 1, 1, "down to one cell (bottom right survives)"},
        {31, 9, 1, 1, 0, 0, "down to one cell (top left survives)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cStageGridShape from = Shape(c.w0, c.h0), to = Shape(c.w1, c.h1);
        CheckedVector<TestCell> layer = Numbered(from);
        RebuildLayer(layer, from, to, c.left, c.up);
        ASSERT_EQ(layer.Size(), to.Cells());
        // Every old cell is where MapCell says, or gone; every other new cell is empty.
        std::vector<int> seen(to.Cells(), 0);
        for (int y = 0; y < c.h0; ++y)
            for (int x = 0; x < c.w0; ++x) {
                int nx, ny;
                // False means the cell was cut off, and then nx and ny must not be used.
                if (!MapCell(from, to, c.left, c.up, x, y, &nx, &ny)) continue;
                EXPECT_EQ(layer.At(to.Index(nx, ny)).m_Graphic, 1000 + 32 * y + x);
                // Marks the target as filled, so that the next loop can demand emptiness of the
                // others, spare columns included.
                seen[static_cast<size_t>(to.Index(nx, ny))] = 1;
            }
        for (size_t i = 0; i < to.Cells(); ++i)
            if (!seen[i]) {
                EXPECT_EQ(layer.Std()[i].m_Graphic, 0) << i;
            }
    }
    // The worked example: 20 x 15 grown to 25 with extendLeft puts old (0, 0) at (5, 0).
    int nx, ny;
    // With extendLeft the columns move by the change in width, here 25 - 20 = 5. Shrinking back
    // moves them by -5, so old column 4 would land at -1 and is dropped.
    ASSERT_TRUE(MapCell(Shape(20, 15), Shape(25, 15), 1, 0, 0, 0, &nx, &ny));
    EXPECT_EQ(nx, 5);
    EXPECT_FALSE(MapCell(Shape(25, 15), Shape(20, 15), 1, 0, 4, 0, &nx, &ny));
}

// One cell as TestCell writes it: the graphic as an int16 and the tag, each after an int32 of 1.
Bytes CellBody(int graphic, const std::string& tag = "") {
    Bytes b;
    b.i32(1).i16(graphic).i32(1).str(tag);
    return b;
}

// Succeeds only if the cell list is accepted and uses up the whole content. The layer is passed in
// so that a test decides its size beforehand. A null cancel means the read cannot be cancelled.
bool ReadList(CheckedVector<TestCell>& layer, const cStageGridShape& g, const Bytes& content,
              const std::atomic<int>* cancel = nullptr) {
    Bytes image;
    image.i32(511).cat(content);
    return LoadDataImage(image.v.data(), image.v.size(), [&](cDataReader& f) {
               f.SetLogging(false);
               return ReadCellList(f, layer, g, 10, cancel) && f.AtEnd();
           }) != 0;
}

// An index is y * 32 + x and must name a real cell. 14 * 32 + 19 = 467 is the last one; 20 and 31
// fall into the spare part of row 0, and 15 * 32 = 480 is the first index past the grid.
TEST(StageGrid, CellListsRefuseWhatDoesNotFitTheGrid) {
    const cStageGridShape g = Shape(20, 15);  // pitch 32
    const struct {
        Bytes content;
        bool ok;
        const char* what;
    } cases[] = {
        {Bytes().i32(0), true, "no cells"},
        {Bytes().i32(2).i32(0).cat(CellBody(3)).i32(14 * 32 + 19).cat(CellBody(4)), true, "first and last cell"},
        {Bytes().i32(1).i32(20).cat(CellBody(3)), false, "a spare column"},
        {Bytes().i32(1).i32(31).cat(CellBody(3)), false, "the last spare column"},
        {Bytes().i32(1).i32(15 * 32).cat(CellBody(3)), false, "below the last row"},
        {Bytes().i32(1).i32(-1).cat(CellBody(3)), false, "index -1"},
        {Bytes().i32(2).i32(0).cat(CellBody(3)), false, "a count beyond the cells given"},
        {Bytes().i32(0x7fffffff).i32(0).cat(CellBody(3)), false, "a count beyond the file"},
        {Bytes().i32(-1), false, "a negative count"},
        {Bytes().i32(1).i32(5).i32(1).i16(3), false, "a cell cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckedVector<TestCell> layer;
        layer.Resize(static_cast<unsigned>(g.Cells()));
        EXPECT_EQ(ReadList(layer, g, c.content), c.ok);
    }
    // A layer larger than the grid is refused, never read into.
    CheckedVector<TestCell> large;
    // One cell more than the 480 of the grid. The list itself is valid, so the refusal can only
    // come from the size of the layer.
    large.Resize(static_cast<unsigned>(g.Cells()) + 1);
    EXPECT_FALSE(ReadList(large, g, Bytes().i32(1).i32(5).cat(CellBody(1))));
}

TEST(StageGrid, CellListsBuildTheLayerOnlyAsFarAsTheirCells) {
    const cStageGridShape g = Shape(20, 15);  // pitch 32
    // Out of row order, and a cell given twice: the later one is read over the earlier.
    Bytes content;
    // Index 40 is row 1, column 8, as 32 + 8 = 40. The count is 3 because it counts records, not
    // distinct cells.
    content.i32(3).i32(40).cat(CellBody(4, "a")).i32(7).cat(CellBody(2, "b")).i32(40).cat(CellBody(5));
    Bytes image;
    image.i32(511).cat(content);
    CheckedVector<TestCell> layer;
    ASSERT_TRUE(LoadDataImage(image.v.data(), image.v.size(), [&](cDataReader& f) {
        f.SetLogging(false);
        return ReadCellList(f, layer, g, 10, nullptr) && f.AtEnd();
    }));
    // The highest index read is 40, so the layer ends after 41 cells, although the grid has 480.
    // Cells in between that the list does not name are new, empty ones.
    ASSERT_EQ(layer.Size(), 41u);
    EXPECT_EQ(layer.At(7).m_Graphic, 2);
    EXPECT_EQ(layer.At(7).m_Tag, "b");
    EXPECT_EQ(layer.At(40).m_Graphic, 5);
    // The second record for cell 40 replaces the whole cell: its empty tag wipes out the "a" of
    // the first.
    EXPECT_EQ(layer.At(40).m_Tag, "");
    EXPECT_EQ(layer.At(39).m_Graphic, 0);
    EXPECT_EQ(layer.At(0).m_Graphic, 0);
    // Needed before code may address the whole grid: index 479 lies past the end of a layer of 41
    // cells. The cells already read keep their contents.
    CompleteLayer(layer, g);
    ASSERT_EQ(layer.Size(), static_cast<unsigned>(g.Cells()));
    EXPECT_EQ(layer.At(40).m_Graphic, 5);
    EXPECT_EQ(layer.At(static_cast<unsigned>(g.Cells()) - 1).m_Graphic, 0);
}

// The cells are filled out of order, yet the list must come out by index: 19, then 32 for (0, 1),
// then 67 for (3, 2), as 2 * 32 + 3 = 67. The spare cell at 57 is neither written nor counted.
TEST(StageGrid, CellListsWriteOnlyTheGridInRowOrder) {
    const cStageGridShape g = Shape(20, 3);
    CheckedVector<TestCell> layer;
    layer.Resize(static_cast<unsigned>(g.Cells()));
    layer.At(g.Index(19, 0)).m_Graphic = 2;
    layer.At(g.Index(3, 2)).m_Graphic = 3;
    layer.At(g.Index(0, 1)).m_Graphic = 1;
    layer.At(g.Index(25, 1)).m_Graphic = 9;  // a spare column never holds anything; if it did, it is not written
    std::vector<std::pair<int, int>> stamped;
    cDataWriter w;
    WriteCellList(w, layer, g, Empty,
                  [&](TestCell& c, int x, int y, int) {
                      // Changes the cell in the layer just before it is written, but m_X is no
                      // declared field, so the expected bytes do not contain it.
                      c.m_X = static_cast<int16_t>(x);
                      stamped.push_back({x, y});
                  });
    Bytes expected;
    expected.i32(3).i32(19).cat(CellBody(2)).i32(32).cat(CellBody(1)).i32(67).cat(CellBody(3));
    EXPECT_EQ(HexOf(w.Data()), HexOf(expected.v));
    // The callback ran once for each written cell, in file order, and not for empty or spare
    // cells.
    EXPECT_EQ(stamped, (std::vector<std::pair<int, int>>{{19, 0}, {0, 1}, {3, 2}}));

    // Read back into a fresh layer: the same cells.
    CheckedVector<TestCell> back;
    back.Resize(static_cast<unsigned>(g.Cells()));
    ASSERT_TRUE(ReadList(back, g, expected));
    EXPECT_EQ(back.At(19).m_Graphic, 2);
    EXPECT_EQ(back.At(32).m_Graphic, 1);
    EXPECT_EQ(back.At(67).m_Graphic, 3);
    EXPECT_EQ(back.At(25 + 32).m_Graphic, 0);
}

// A cell whose own Write repairs it into an empty one (a validation that clears its graphic).
class RepairingCell : public TestCell {
public:
    // Turns the cell empty while it is being written, after WriteCellList has already chosen it.
    void Write(cDataWriter& file) override {
        m_Graphic = 0;
        TestCell::Write(file);
    }
};

// The count stands before the cells, so it has to agree with the records that follow. Testing for
// emptiness again after a Write would find both cells empty and could leave a count of 2 with
// fewer records, which a reader refuses.
TEST(StageGrid, CountMatchesTheCellsWrittenWhateverTheirWriteDoes) {
    const cStageGridShape g = Shape(4, 2);
    CheckedVector<RepairingCell> layer;
    layer.Resize(static_cast<unsigned>(g.Cells()));
    layer.At(1).m_Graphic = 5;
    layer.At(g.Index(2, 1)).m_Graphic = 6;
    cDataWriter w;
    WriteCellList(w, layer, g, [](const RepairingCell& c) { return c.m_Graphic == 0; },
                  [](RepairingCell&, int, int, int) {});
    Bytes expected;
    // Both records are present though their graphic is now 0. The pitch is 4, so the second index
    // is 4 + 2 = 6.
    expected.i32(2).i32(1).cat(CellBody(0)).i32(g.Index(2, 1)).cat(CellBody(0));
    EXPECT_EQ(HexOf(w.Data()), HexOf(expected.v));
}

TEST(StageGrid, CancelledReadStops) {
    const cStageGridShape g = Shape(4, 4);
    CheckedVector<TestCell> layer;
    layer.Resize(static_cast<unsigned>(g.Cells()));
    // Any content would do for the refusal; the same list is read again with the flag at 0 to show
    // that the flag alone stopped it.
    std::atomic<int> cancel{1};
    EXPECT_FALSE(ReadList(layer, g, Bytes().i32(1).i32(0).cat(CellBody(3)), &cancel));
    cancel = 0;
    EXPECT_TRUE(ReadList(layer, g, Bytes().i32(1).i32(0).cat(CellBody(3)), &cancel));
}

TEST(StageGrid, FindCellLooksInsideTheGridInRowOrder) {
    const cStageGridShape g = Shape(5, 3);
    CheckedVector<TestCell> layer;
    layer.Resize(static_cast<unsigned>(g.Cells()));
    // Width 5 has pitch 8, so index 6 exists in the layer but belongs to no column of the grid.
    // The search must skip it and return -1.
    layer.At(g.Index(6, 0)).m_Graphic = 7;  // spare column
    EXPECT_EQ(FindCell(layer, g, [](const TestCell& c) { return c.m_Graphic == 7; }), -1);
    layer.At(g.Index(4, 1)).m_Graphic = 7;
    layer.At(g.Index(0, 2)).m_Graphic = 7;
    // The result is a layer index, not a position. Of the two matches at 8 + 4 = 12 and 16 + 0 =
    // 16, the earlier one wins.
    EXPECT_EQ(FindCell(layer, g, [](const TestCell& c) { return c.m_Graphic == 7; }), g.Index(4, 1));
}

}  // namespace
