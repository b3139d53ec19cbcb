// Movement and shot parameters: default bodies, version gates and upgrades, validation, equality.
#include <gtest/gtest.h>

#include "data/database.h"
#include "data/move.h"
#include "data/shot.h"
#include "tests/data/data_bytes.h"
#include "tests/data/layout_fixture.h"

namespace {

// Checks the movement and shot records by turning them into bytes and back. A gate test encodes
// one set of values as a file of a given version, reads it with ReadImage, writes the object with
// BodyOf and compares that with the version-511 body it expects, so one hex comparison covers
// every field of the layout. The shot tests also need a project database, because validation
// checks the effect number against its effect list; the fixture sets it before each test and takes
// it away afterwards.
TEST(Move, NewMovementAndItsBody) {
    cEdMove m;
    EXPECT_EQ(m.m_Speed, 10);
    EXPECT_EQ(m.m_TurnFactor, 1.0);
    for (uint8_t flag : {m.m_bReverseRot, m.m_bTargetX, m.m_bTargetY, m.m_bStopAtTarget, m.m_bMirrorX, m.m_bReverseSpeed})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(m.m_bMirrorY, 0);
    // This also covers the fields not named above: any field missing from MoveDefaults must be 0.
    EXPECT_EQ(HexOf(BodyOf(m)), HexOf(LayoutBody(MoveLayout(), MoveDefaults(), 511).v));
    // The two 4s are the field count in front and the string count of 0 at the end.
    EXPECT_EQ(BodyOf(m).size(), 4u + 52 + 4);  // 18 bytes, 13 shorts and a double
}

TEST(Move, VersionGatesAndUpgrades) {
    // A value for every field, different from the defaults.
    const FieldValues stored = MakeValues(MoveLayout(), {
        {1, {1}}, {2, {12}}, {3, {-7200}}, {4, {5}}, {5, {1}}, {6, {0}}, {7, {0}}, {8, {-640}}, {9, {640}},
        {10, {3}}, {11, {-3}}, {12, {3}}, {13, {0}}, {14, {1}}, {15, {1}}, {16, {0}}, {17, {1}}, {18, {0}},
        {19, {1}}, {20, {1}}, {21, {2}}, {22, {-200}}, {23, {7}}, {24, {64}}, {25, {-40}}, {26, {1}},
        {27, {20}}, {28, {-20}}, {29, {1}}, {30, {200}}, {31, {9.9}}, {32, {1}}});
    struct Case {
        int version;
        std::map<int, std::vector<double>> after;  // fields that differ from `stored` after the read
    } cases[] = {
        {157, {{5, {0}}, {20, {0}}, {26, {0}}, {32, {0}}}},  // a new movement has 1 in field 5, yet 0 here
        {158, {{20, {0}}, {26, {0}}, {32, {0}}}},
        {161, {{20, {0}}, {32, {0}}}},                       // field 26 as stored
        {162, {}},
        {511, {}},
    };
    // LayoutBody leaves out the fields a version lacks, so the 157 image holds 28 of the 32 and
    // only `after` tells what the four others become.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdMove m;
        m.m_bKeepFacing = 1;  // values an old file does not hold are set by the upgrade, not kept
        m.m_bNoMoveAnime = 1;
        m.m_DistanceUnit = 1;
        ASSERT_TRUE(ReadImage(m, c.version, LayoutBody(MoveLayout(), stored, c.version)));
        EXPECT_EQ(HexOf(BodyOf(m)), HexOf(LayoutBody(MoveLayout(), With(stored, c.after), 511).v));
    }
}

TEST(Move, EqualityComparesTheDouble) {
    cEdMove a, b;
    EXPECT_TRUE(a == b);
    // Cut to an integer, 1.0 and 1.1 would be equal, so this needs the fraction compared.
    b.m_TurnFactor = 1.1;
    EXPECT_TRUE(a != b);
    std::unique_ptr<cEdMove> held;
    // MakeMove fills the empty pointer; the result must equal `a`, which is still a fresh
    // movement.
    EXPECT_EQ(MakeMove(held), 1);
    ASSERT_TRUE(held);
    EXPECT_TRUE(*held == a);
}

class ShotTest : public testing::Test {
protected:
    // The project database is a pointer to a member of the fixture, so TearDown has to clear it
    // before the fixture is destroyed.
    void SetUp() override { SetProjectDatabase(&m_Db); }
    void TearDown() override { SetProjectDatabase(nullptr); }
    cEdDatabase m_Db;
};

TEST_F(ShotTest, NewShotAndItsBody) {
    cEdShot s;
    EXPECT_EQ(s.m_Giant, 1);
    EXPECT_EQ(s.m_bFlipX, 1);
    EXPECT_EQ(s.m_bFlipY, 0);
    EXPECT_EQ(s.m_bSameFaction, 1);
    EXPECT_EQ(s.m_bReverseRot, 1);
    EXPECT_EQ(HexOf(BodyOf(s)), HexOf(LayoutBody(ShotLayout(), ShotDefaults(), 511).v));
}

TEST_F(ShotTest, VersionGatesAndUpgrades) {
    // The stored effect number in field 48 is 9, which needs at least 10 effects; with the default
    // two, validation would turn it into 0 and the comparisons would fail.
    m_Db.m_Effect.Resize(10, cEdEffect());
    // Only the movement type (field 26) and the sync flag (field 28) vary, because the upgrade
    // derives the second from the first up to version 211.
    auto stored = [](int moveType, int sync) {
        return MakeValues(ShotLayout(), {
            {1, {3}}, {2, {3}}, {3, {10, 20, 30}}, {4, {12}}, {5, {1}}, {6, {-90}}, {7, {4}}, {8, {1}}, {9, {45}},
            {10, {1}}, {11, {2}}, {12, {-640}}, {13, {1}}, {14, {640}}, {15, {-1}}, {16, {0}}, {17, {1}},
            {18, {120}}, {19, {7}}, {20, {1}}, {21, {0}}, {22, {8}}, {23, {9}}, {24, {10}}, {25, {11}},
            {26, {static_cast<double>(moveType)}}, {27, {1, 2, 3}}, {28, {static_cast<double>(sync)}}, {29, {-200}},
            {30, {2}}, {31, {1}}, {32, {-5}}, {33, {6}}, {34, {64}}, {35, {1}}, {36, {-40}}, {37, {1}}, {38, {1}},
            {39, {999}}, {40, {-99}}, {41, {1}}, {42, {1}}, {43, {1}}, {44, {9}}, {45, {-999999}}, {46, {77}},
            {47, {-20}}, {48, {9}}, {49, {2}}, {50, {300}}, {51, {2}}, {52, {1}}, {53, {0}}, {54, {1}},
            {55, {250}}, {56, {2}}, {57, {1}}, {58, {1}}});
    };
    struct Case {
        const char* what;
        int version;
        int moveType, sync;
        std::map<int, std::vector<double>> after;
    } cases[] = {
        {"157: no rotation flag, no fail-if-enemy, no sync, no acceleration", 157, 6, 0,
         {{8, {0}}, {53, {1}}, {28, {1}}, {31, {0}}, {32, {0}}, {33, {0}}}},
        {"196: fail-if-enemy takes fail-if-hero", 196, 2, 0, {{53, {1}}, {28, {0}}, {31, {0}}, {32, {0}}, {33, {0}}}},
        {"197: fail-if-enemy as stored", 197, 2, 0, {{28, {0}}, {31, {0}}, {32, {0}}, {33, {0}}}},
        {"211: sync follows a homing movement type", 211, 6, 0, {{28, {1}}, {31, {0}}, {32, {0}}, {33, {0}}}},
        {"211: sync off for the wave type whatever the file says", 211, 8, 1, {{28, {0}}, {31, {0}}, {32, {0}}, {33, {0}}}},
        {"212: no acceleration; sync as stored", 212, 4, 0, {{31, {0}}, {32, {0}}, {33, {0}}}},
        {"213: everything as stored", 213, 8, 1, {}},
        {"511: everything as stored", 511, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEdShot s;
        // These start nonzero so that a version before 213 must reset them; a read that merely
        // skipped the absent fields would leave 1, 3 and 3.
        s.m_bAccel = 1;
        s.m_Accel = 3;
        s.m_AccelClone = 3;
        const FieldValues in = stored(c.moveType, c.sync);
        ASSERT_TRUE(ReadImage(s, c.version, LayoutBody(ShotLayout(), in, c.version)));
        EXPECT_EQ(HexOf(BodyOf(s)), HexOf(LayoutBody(ShotLayout(), With(in, c.after), 511).v));
    }
}

TEST_F(ShotTest, ValidateRepairsEnlargementAndEffect) {
    // Values out of range are replaced, not moved to the nearest limit: an enlargement of 200
    // becomes 1 while 127 stays, and with two effects the number 2 becomes 0 while 1 stays.
    struct Case {
        int giant, effect;
        int giantOut, effectOut;
    } cases[] = {
        {0, 0, 1, 0}, {200, 1, 1, 1}, {10, -1, 10, 0}, {1, 2, 1, 0}, {127, 1, 127, 1},
    };
    for (const Case& c : cases) {
        cEdShot s;
        s.m_Giant = static_cast<uint8_t>(c.giant);
        s.m_Effect = static_cast<int16_t>(c.effect);
        s.Validate();
        EXPECT_EQ(s.m_Giant, c.giantOut) << c.giant;
        EXPECT_EQ(s.m_Effect, c.effectOut) << c.effect;
    }
    // Reading validates too (the default database has two effects).
    cEdShot r;
    ASSERT_TRUE(ReadImage(r, 511, LayoutBody(ShotLayout(), With(ShotDefaults(), {{24, {0}}, {48, {5}}}), 511)));
    EXPECT_EQ(r.m_Giant, 1);
    EXPECT_EQ(r.m_Effect, 0);
}

TEST_F(ShotTest, EqualityComparesEveryValueOfTheParameterTriples) {
    cEdShot a, b;
    EXPECT_TRUE(a == b);
    // Neither triple is changed at its first element, so comparing only that one would not be
    // enough.
    b.m_FormParam[1] = 5;  // the second formation parameter
    EXPECT_TRUE(a != b);
    cEdShot c;
    c.m_MoveParam[2] = 1;  // the third movement parameter
    EXPECT_TRUE(a != c);
    cEdShot d;
    d.m_Unused46 = 1;  // kept, copied and compared although no dialog shows it
    EXPECT_TRUE(a != d);
}

}  // namespace
