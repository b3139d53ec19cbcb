// Flows and commands: default bodies, the upgrades of old files, validation against the database
// and the palettes, deep copies and equality (also of flows nested in item commands), the
// initial values of new commands, and damaged or hostile input.
#include <gtest/gtest.h>

#include "data/database.h"
#include "data/flow.h"
#include "tests/data/data_bytes.h"
#include "tests/data/flow_fixture.h"
#include "tests/data/layout_fixture.h"

namespace {

class FlowTest : public testing::Test {
protected:
    void SetUp() override { SetProjectDatabase(&m_Db); }
    void TearDown() override { SetProjectDatabase(nullptr); }
    cEdDatabase m_Db;  // the built-in contents: one AnimeSet and SwordType entry, two of the rest
};

std::vector<int64_t> ParamsOf(const cEdCommand& c) { return std::vector<int64_t>(c.m_Params.begin(), c.m_Params.end()); }

// --- default bodies ---------------------------------------------------------------------------

TEST_F(FlowTest, DefaultBodies) {
    cEdCommand c;
    EXPECT_EQ(HexOf(BodyOf(c)), HexOf(Bytes()
                                          .hex("08 00 00 00  00 00 0000 0000 00 0000 01 0000")
                                          .hex("01 00 00 00  01 00 00 00")
                                          .hex("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00")
                                          .v));
    EXPECT_EQ(HexOf(BodyOf(c)), HexOf(CommandBody(CmdSpec()).v));
    cEdFlow f;
    const std::vector<uint8_t> body = BodyOf(f);
    EXPECT_EQ(body.size(), 28u);
    EXPECT_EQ(HexOf(body), HexOf(Bytes().hex("08 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00").v));
    EXPECT_EQ(HexOf(body), HexOf(FlowBody(FlowSpec()).v));

    // A new record is already what SetDefaults makes of a used one.
    cEdCommand used;
    used.InitNew(0, 2);
    used.m_Text = "x";
    used.SetDefaults();
    EXPECT_EQ(HexOf(BodyOf(used)), HexOf(BodyOf(c)));
    cEdFlow usedFlow;
    usedFlow.m_Trigger = 4;
    usedFlow.m_KeyEase = 9;
    usedFlow.SetDefaults();
    EXPECT_EQ(HexOf(BodyOf(usedFlow)), HexOf(body));
    cEdMove move, usedMove;
    usedMove.m_Speed = 77;
    usedMove.m_bMirrorX = 0;
    usedMove.m_TurnFactor = 3.5;
    usedMove.SetDefaults();
    EXPECT_TRUE(move == usedMove);
}

// --- flows ------------------------------------------------------------------------------------

TEST_F(FlowTest, FlowUpgrades) {
    struct Case {
        int version, trigger, group;
        int triggerOut, groupOut;
    } cases[] = {
        {120, 11, 5, 14, 0},  // triggers from 11 moved up, then from 5 by two; group only with trigger 0
        {120, 10, 5, 12, 0},
        {120, 0, 5, 0, 5},
        {131, 11, 0, 14, 0},
        {132, 11, 0, 13, 0},
        {162, 5, 3, 7, 0},
        {162, 4, 3, 4, 0},
        {163, 5, 3, 7, 3},    // 163 keeps the group whatever the trigger
        {164, 5, 3, 5, 3},    // 164 and later keep the trigger
        {511, 19, 2, 19, 2},
        {130, 200, 1, 200, 0},  // byte triggers are compared as signed: 200 is negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v" << c.version << " trigger " << c.trigger);
        FlowSpec in;
        in.trigger = c.trigger;
        in.group = c.group;
        in.id = 3;
        in.keys = {KeyCondBody(1)};
        cEdFlow f;
        ASSERT_TRUE(ReadImage(f, c.version, FlowBody(in)));
        EXPECT_EQ(f.m_Trigger, c.triggerOut);
        EXPECT_EQ(f.m_Group, c.groupOut);
        FlowSpec out = in;
        out.trigger = c.triggerOut;
        out.group = c.groupOut;
        EXPECT_EQ(HexOf(BodyOf(f)), HexOf(FlowBody(out).v));
    }
}

// --- command upgrades -------------------------------------------------------------------------

TEST_F(FlowTest, CommandUpgradesOfOldFiles) {
    std::vector<int64_t> status18(18, 0);
    auto status = [&](std::initializer_list<std::pair<int, int>> set) {
        std::vector<int64_t> p(18, 0);
        for (auto& kv : set) p[static_cast<size_t>(kv.first)] = kv.second;
        return p;
    };
    struct Case {
        const char* what;
        int table, kind, version;
        std::vector<int64_t> in, out;
    } cases[] = {
        {"stage clear before 145: five parameters", 0, 17, 144, {1, 2, 3}, {1, 2, 3, 0, 0}},
        {"music before 166: loop on", 0, 35, 150, {1}, {1, 1}},
        {"music from 166: as stored", 0, 35, 166, {1}, {1, 0}},
        {"status before 168 and 203: status 10 moves up twice", 0, 22, 150, status({{4, 10}}), status({{4, 12}})},
        {"status: the system's statuses stay", 0, 22, 150, status({{3, 2}, {4, 10}}), status({{3, 2}, {4, 10}})},
        {"status: a variable on the left stays", 0, 22, 150, status({{0, 1}, {4, 10}}), status({{0, 1}, {4, 10}})},
        {"status 167: the operand status 5 moves up once", 0, 22, 167, status({{6, 2}, {13, 5}}), status({{6, 2}, {13, 6}})},
        {"status 202: only the threshold-5 rule", 0, 22, 202, status({{4, 5}, {6, 2}, {13, 9}}),
         status({{4, 6}, {6, 2}, {13, 10}})},
        {"status 203: as stored", 0, 22, 203, status({{4, 5}}), status({{4, 5}})},
        {"status with a short list: made long enough first", 0, 22, 150, {0, 0}, status18},
        {"target before 189: a parameter inserted at 2", 0, 21, 160, {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {"target from 189: as stored", 0, 21, 189, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"picture before 194: 1 inserted at 6", 0, 31, 193, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10}},
        {"chara effect before 195: 0 inserted at 1", 0, 29, 194, {1, 1}, {1, 0, 1}},
        {"screen effect before 195", 0, 30, 194, {1, 1, 1}, {1, 0, 1}},
        {"picture from 194: as stored", 0, 31, 194, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        {"chara effect from 195: as stored", 0, 29, 195, {1, 1}, {1, 1, 0}},
        {"chara summon before 203: no parameters", 0, 14, 202, {5, 6}, {}},
        {"flow operation before 203: three", 0, 16, 202, {1}, {1, 0, 0}},
        {"status 2 before 210: flag 6 moves up", 0, 23, 209, {0, 6, 1}, {0, 7, 1}},
        {"status 2: the system's axes stay", 0, 23, 209, {2, 6, 1}, {2, 6, 1}},
        {"status 2: flags to 5 stay", 0, 23, 209, {1, 5, 0}, {1, 5, 0}},
        {"status 2 from 210: as stored", 0, 23, 210, {0, 6, 1}, {0, 6, 1}},
        {"status 2 with a short list: made long enough first", 0, 23, 150, {0}, {0, 0, 0}},
        {"target with a short list before 189", 0, 21, 160, {1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"graphic before 219: shot graphics move up", 0, 25, 218, {3, 5, 0}, {3, 6, 0}},
        {"graphic before 219: capped at 119", 0, 25, 218, {3, 119, 0}, {3, 119, 0}},
        {"graphic before 219: other graphic kinds stay", 0, 25, 218, {1, 5, 0}, {1, 5, 0}},
        {"graphic before 219: largest value does not wrap", 0, 25, 218, {3, 2147483647, 0}, {3, 119, 0}},
        {"graphic from 219: as stored", 0, 25, 219, {3, 5, 0}, {3, 5, 0}},
        // The item table under its own kind numbers.
        {"item stage clear", 1, 2, 144, {1}, {1, 0, 0, 0, 0}},
        {"item music", 1, 20, 150, {1}, {1, 1}},
        {"item status", 1, 7, 150, status({{4, 10}}), status({{4, 12}})},
        {"item target", 1, 6, 160, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {"item picture", 1, 16, 193, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10}},
        {"item chara effect", 1, 14, 194, {1, 1}, {1, 0, 1}},
        {"item screen effect", 1, 15, 194, {1, 1}, {1, 0, 1}},
        {"item status 2", 1, 8, 209, {0, 6, 1}, {0, 7, 1}},
        {"item graphic", 1, 10, 218, {3, 5, 0}, {3, 6, 0}},
        {"item flow change: nothing", 1, 1, 150, {2, 5}, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CmdSpec in;
        in.table = c.table;
        in.kind = c.kind;
        in.params = c.in;
        cEdCommand cmd;
        ASSERT_TRUE(ReadImage(cmd, c.version, CommandBody(in)));
        EXPECT_EQ(ParamsOf(cmd), c.out);
        CmdSpec out = in;
        out.params = c.out;
        EXPECT_EQ(HexOf(BodyOf(cmd)), HexOf(CommandBody(out).v));
    }
}

TEST_F(FlowTest, ShotGraphicsOfOldShotCommandsMoveUp) {
    struct Case {
        int version, graphic, out;
    } cases[] = {{219, 5, 6}, {219, 119, 119}, {219, 200, 119}, {219, 32767, 119}, {220, 5, 5}};
    for (const Case& c : cases) {
        CmdSpec in;
        in.kind = kCmdShot;
        in.hasShot = true;
        in.shot = LayoutBody(ShotLayout(), With(ShotDefaults(), {{18, {static_cast<double>(c.graphic)}}}), c.version);
        cEdCommand cmd;
        ASSERT_TRUE(ReadImage(cmd, c.version, CommandBody(in)));
        ASSERT_TRUE(cmd.m_lpShot);
        EXPECT_EQ(cmd.m_lpShot->m_Graphic, c.out) << c.version << "/" << c.graphic;
    }
    // A shot command without shot parameters has nothing to upgrade and stays without.
    CmdSpec bare;
    bare.kind = kCmdShot;
    cEdCommand cmd;
    ASSERT_TRUE(ReadImage(cmd, 200, CommandBody(bare)));
    EXPECT_FALSE(cmd.m_lpShot);
    EXPECT_EQ(cmd.ShotOrDefault().m_Giant, 1);
    EXPECT_EQ(HexOf(BodyOf(cmd)), HexOf(CommandBody(bare).v));
}

// --- validation -------------------------------------------------------------------------------

TEST_F(FlowTest, ValidateRepairsDatabaseReferences) {
    struct Case {
        int table, kind;
        std::vector<int64_t> in, out;
    } cases[] = {
        {0, 26, {1}, {0}},   {0, 26, {0}, {0}},     {0, 27, {2}, {1}},  {0, 27, {-1}, {1}}, {0, 27, {1}, {1}},
        {0, 28, {5, 0, 0, 0, 0, 0, 100, 0}, {1, 0, 0, 0, 0, 0, 100, 0}}, {0, 29, {2, 0, 0}, {1, 0, 0}},
        {0, 30, {9, 1, 1}, {1, 1, 1}}, {0, 31, {3}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {0, 34, {2}, {1}},
        {0, 35, {2, 1}, {1, 1}}, {1, 11, {4}, {0}}, {1, 12, {7}, {1}}, {1, 19, {1}, {1}}, {1, 20, {-5, 0}, {1, 0}},
        {0, 0, {1, 2}, {}},  // kind 0 keeps no parameters
        {0, 1, {1}, {}},
        {0, 19, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << "/" << c.kind);
        cEdCommand cmd;
        cmd.m_bItemTable = static_cast<uint8_t>(c.table);
        cmd.m_Kind = static_cast<uint8_t>(c.kind);
        for (int64_t p : c.in) cmd.m_Params.PushBack(static_cast<int32_t>(p));
        cmd.Validate();
        EXPECT_EQ(ParamsOf(cmd), c.out);
    }
    struct Ref {
        int anime, sound;
        int animeOut, soundOut;
    } refs[] = {{-1, -1, 0, 0}, {2, 2, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}};
    for (const Ref& r : refs) {
        cEdCommand cmd;
        cmd.m_Anime = static_cast<int16_t>(r.anime);
        cmd.m_Sound = static_cast<int16_t>(r.sound);
        cmd.Validate();
        EXPECT_EQ(cmd.m_Anime, r.animeOut);
        EXPECT_EQ(cmd.m_Sound, r.soundOut);
    }
}

TEST_F(FlowTest, UnknownKindsAndTableFlagsKeepTheirParameters) {
    struct Case {
        int table, kind;
    } cases[] = {{0, 37}, {0, 200}, {1, 22}, {2, 1}, {255, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << "/" << c.kind);
        CmdSpec in;
        in.table = c.table;
        in.kind = c.kind;
        in.params = {7, -1, 3};
        cEdCommand cmd;
        ASSERT_TRUE(ReadImage(cmd, 150, CommandBody(in)));
        EXPECT_EQ(ParamsOf(cmd), in.params);
        EXPECT_EQ(cmd.KindInfo(), nullptr);
        EXPECT_EQ(HexOf(BodyOf(cmd)), HexOf(CommandBody(in).v));
    }
}

TEST_F(FlowTest, WritingShortensAnOverlongParameterList) {
    cEdCommand cmd;
    cmd.m_Kind = kCmdTurn;
    for (int i = 0; i < 4; ++i) cmd.m_Params.PushBack(i + 1);
    CmdSpec out;
    out.kind = kCmdTurn;
    out.params = {1};
    EXPECT_EQ(HexOf(BodyOf(cmd)), HexOf(CommandBody(out).v));
}

TEST_F(FlowTest, SwordTimeComesFromTheSwordType) {
    auto times = [](std::initializer_list<int> list) {
        cEdSwordType t;
        t.m_Positions.Clear();
        for (int time : list) {
            cEdSwordPos p;
            p.m_Time = time;
            t.m_Positions.PushBack(p);
        }
        return t;
    };
    m_Db.m_SwordType.Clear();
    m_Db.m_SwordType.PushBack(times({3, 4}));
    m_Db.m_SwordType.PushBack(times({9998, 5}));
    m_Db.m_SwordType.PushBack(times({}));
    struct Case {
        int swordType, typeOut, time;
    } cases[] = {{0, 0, 7}, {1, 1, 9999}, {2, 2, 0}, {3, 0, 7}, {255, 0, 7}};
    for (const Case& c : cases) {
        cEdCommand cmd;
        cmd.InitNew(0, kCmdSword);
        cmd.m_Time = 500;
        cmd.m_lpShot->m_MoveType = static_cast<uint8_t>(c.swordType);
        cmd.Validate();
        EXPECT_EQ(cmd.m_lpShot->m_MoveType, c.typeOut) << c.swordType;
        EXPECT_EQ(cmd.m_Time, c.time) << c.swordType;
    }
    // A sword command without shot parameters runs with the defaults (sword type 0) and keeps
    // its file form.
    CmdSpec bare;
    bare.kind = kCmdSword;
    bare.time = 40;
    cEdCommand cmd;
    ASSERT_TRUE(ReadImage(cmd, 511, CommandBody(bare)));
    EXPECT_EQ(cmd.m_Time, 7);
    EXPECT_FALSE(cmd.m_lpShot);
    bare.time = 7;
    EXPECT_EQ(HexOf(BodyOf(cmd)), HexOf(CommandBody(bare).v));
}

TEST_F(FlowTest, ValidateRefsRepairsPaletteReferences) {
    cPaletteCounts counts;
    counts.block[0] = 3;
    counts.block[1] = 4;
    counts.chara[0] = 5;
    counts.chara[1] = 6;
    counts.item[0] = 7;
    counts.item[1] = 8;
    struct ItemGet {
        int table, kind, palette, index, indexOut;
    } gets[] = {{1, 9, 1, 8, 1}, {1, 9, 1, 7, 7}, {1, 9, 0, 7, 1}, {0, 24, 0, 6, 6},
                {0, 24, 1, -1, 1}, {0, 24, 2, 100, 100}};
    for (const ItemGet& g : gets) {
        cEdCommand cmd;
        cmd.m_bItemTable = static_cast<uint8_t>(g.table);
        cmd.m_Kind = static_cast<uint8_t>(g.kind);
        cmd.m_Params.PushBack(g.palette);
        cmd.m_Params.PushBack(g.index);
        cmd.ValidateRefs(counts);
        EXPECT_EQ(cmd.m_Params.At(1), g.indexOut) << g.kind << " " << g.palette << " " << g.index;
    }
    struct ShotRef {
        int kind, itemPalette, itemIndex, summonPalette, summonIndex;
        int itemPaletteOut, itemIndexOut, summonIndexOut;
    } shots[] = {
        {kCmdShot, 2, 8, 0, 50, 0, 0, 50},   {kCmdShot, 1, 6, 0, 0, 1, 6, 0},   {kCmdSword, 1, 7, 0, 0, 0, 0, 0},
        {kCmdShot, 0, 100, 0, 0, 0, 100, 0}, {kCmdSummonBlock, 2, 99, 0, 3, 2, 99, 1},
        {kCmdSummonBlock, 0, 0, 1, 3, 0, 0, 3}, {kCmdSummonChara, 0, 0, 1, 6, 0, 0, 1},
        {kCmdSummonItem, 0, 0, 0, -1, 0, 0, 1}, {kCmdSummonItem, 0, 0, 2, 99, 0, 0, 99},
        {kCmdWait, 2, 99, 0, 99, 2, 99, 99},
    };
    for (const ShotRef& s : shots) {
        SCOPED_TRACE(s.kind);
        cEdCommand cmd;
        cmd.m_Kind = static_cast<uint8_t>(s.kind);
        cEdShot& shot = cmd.EnsureShot();
        shot.m_ItemPalette = static_cast<uint8_t>(s.itemPalette);
        shot.m_ItemIndex = static_cast<int16_t>(s.itemIndex);
        shot.m_SummonPalette = static_cast<uint8_t>(s.summonPalette);
        shot.m_SummonIndex = static_cast<int16_t>(s.summonIndex);
        cmd.ValidateRefs(counts);
        EXPECT_EQ(shot.m_ItemPalette, s.itemPaletteOut);
        EXPECT_EQ(shot.m_ItemIndex, s.itemIndexOut);
        EXPECT_EQ(shot.m_SummonIndex, s.summonIndexOut);
    }
    // Nested flows of an item command are checked too.
    cEdCommand change;
    change.InitNew(1, kItemCmdFlowChange);
    cEdFlow flow;
    cEdCommand get;
    get.InitNew(0, kCmdItemGet);
    get.m_Params.At(0) = 1;
    get.m_Params.At(1) = 100;
    flow.m_Commands.PushBack(get);
    change.m_Flows.PushBack(flow);
    change.ValidateRefs(counts);
    EXPECT_EQ(change.m_Flows.At(0).m_Commands.At(0).m_Params.At(1), 1);
}

// --- copies and equality ----------------------------------------------------------------------

TEST_F(FlowTest, CopiesOwnTheirMovementShotAndNestedFlows) {
    cEdCommand src;
    src.InitNew(0, kCmdShot);
    src.EnsureMove().m_Speed = 33;
    cEdCommand copy = src;
    EXPECT_TRUE(copy == src);
    EXPECT_NE(copy.m_lpMove.get(), src.m_lpMove.get());
    EXPECT_NE(copy.m_lpShot.get(), src.m_lpShot.get());
    copy.m_lpMove->m_Speed = 1;
    copy.m_lpShot->m_Power = 99;
    EXPECT_EQ(src.m_lpMove->m_Speed, 33);
    EXPECT_EQ(src.m_lpShot->m_Power, 1);
    EXPECT_TRUE(copy != src);

    // Assignment from a command without movement releases the target's own.
    cEdCommand plain;
    copy = plain;
    EXPECT_FALSE(copy.m_lpMove);
    EXPECT_FALSE(copy.m_lpShot);
    EXPECT_TRUE(copy == plain);

    // Flows nested in an item command are copied deeply, down to their commands' movement.
    cEdCommand change;
    change.InitNew(1, kItemCmdFlowChange);
    cEdFlow inner;
    cEdCommand move;
    move.InitNew(0, kCmdLineMove);
    inner.m_Commands.PushBack(move);
    inner.m_Conds.PushBack(cEdCondition());
    change.m_Flows.PushBack(inner);
    cEdFlow outer;
    outer.m_Commands.PushBack(change);

    cEdFlow outerCopy = outer;
    EXPECT_TRUE(outerCopy == outer);
    cEdCommand& deep = outerCopy.m_Commands.At(0).m_Flows.At(0).m_Commands.At(0);
    EXPECT_NE(deep.m_lpMove.get(), outer.m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_lpMove.get());
    deep.m_lpMove->m_MaxSpeed = 5;
    EXPECT_EQ(outer.m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_lpMove->m_MaxSpeed, 200);
    EXPECT_TRUE(outerCopy != outer);

    cEdFlow assigned;
    assigned = outer;
    EXPECT_TRUE(assigned == outer);
    assigned.m_Commands.At(0).m_Flows.At(0).m_Conds.At(0).m_Kind = 2;
    EXPECT_TRUE(assigned != outer);
}

TEST_F(FlowTest, EqualityLooksAtEverything) {
    cEdCommand a, b;
    b.EnsureMove();
    EXPECT_TRUE(a != b);  // a movement object makes the difference, even a default one
    cEdCommand c, d;
    c.EnsureShot();
    d.EnsureShot().m_FormParam[2] = 1;
    EXPECT_TRUE(c != d);
    cEdCommand e, f;
    e.m_Params.PushBack(0);
    EXPECT_TRUE(e != f);  // lengths differ

    cEdCommand wait, jump;
    wait.InitNew(0, kCmdWait);
    jump.InitNew(0, kCmdJump);
    cEdFlow x, y;
    x.m_Commands.PushBack(wait);
    x.m_Commands.PushBack(jump);
    y.m_Commands.PushBack(jump);
    y.m_Commands.PushBack(wait);
    EXPECT_TRUE(x != y);  // the same commands in another order
    cEdFlow z = x;
    z.m_KeyConds.PushBack(cEdKeyCond());
    EXPECT_TRUE(x != z);
}

// --- new commands -----------------------------------------------------------------------------

TEST_F(FlowTest, NewCommandsStartFromTheirKindsInitialValues) {
    struct Case {
        int table, kind;
        int time, parallel, anime, sound;
        bool move, shot;
        std::vector<int64_t> params;
    } cases[] = {
        {0, kCmdWait, 1, 0, 0, 0, false, false, {}},
        {0, kCmdLineMove, 1, 0, 0, 0, true, false, {}},
        {0, kCmdGroundMove, 1, 0, 0, 0, true, false, {}},
        {0, kCmdCircleMove, 1, 0, 0, 0, true, false, {}},
        {0, kCmdChargeMove, 1, 0, 0, 0, true, false, {}},
        {0, kCmdHomingMove, 1, 0, 0, 0, true, false, {}},
        {0, kCmdAvoidMove, 1, 0, 0, 0, true, false, {}},
        {0, kCmdMoveOff, 1, 0, 0, 0, true, false, {}},
        {0, kCmdTurn, 1, 0, 0, 0, false, false, {5}},
        {0, kCmdJump, 1, 1, 0, 0, false, false, {0, 100, 7, 0, 4}},
        {0, kCmdShot, 1, 0, 1, 1, false, true, {}},
        {0, kCmdSword, 0, 0, 1, 1, false, true, {}},
        {0, kCmdSummonBlock, 1, 0, 1, 1, false, true, {}},
        {0, kCmdSummonChara, 1, 0, 1, 1, false, true, {}},
        {0, kCmdSummonItem, 1, 0, 1, 1, false, true, {}},
        {0, kCmdFlowOp, 0, 1, 0, 0, false, false, {0, 0, 0}},
        {0, kCmdStageClear, 0, 0, 0, 0, false, false, {0, 1, 0, 0, 0}},
        {0, kCmdGameWait, 0, 0, 0, 0, false, false, {20}},
        {0, kCmdMessage, 0, 0, 0, 0, false, false, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0}},
        {0, kCmdWarp, 0, 1, 0, 0, true, false, {}},
        {0, kCmdTarget, 0, 1, 0, 0, false, false, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {0, kCmdStatus, 0, 1, 0, 0, false, false, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
        {0, kCmdStatus2, 0, 1, 0, 0, false, false, {0, 0, 0}},
        {0, kCmdItemGet, 0, 1, 0, 0, false, false, {0, 1}},
        {0, kCmdGraphic, 0, 1, 0, 0, false, false, {1, 1, 0}},
        {0, kCmdAnimeSet, 0, 1, 0, 0, false, false, {0}},
        {0, kCmdAnime, 0, 1, 0, 0, false, false, {1}},
        {0, kCmdEffect, 0, 1, 0, 0, false, false, {1, 0, 0, 0, 0, 0, 100, 0}},
        {0, kCmdCharaEffect, 0, 1, 0, 0, false, false, {1, 0, 0}},
        {0, kCmdScrEffect, 0, 1, 0, 0, false, false, {1, 0, 0}},
        {0, kCmdPicture, 0, 1, 0, 0, false, false, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 0}},
        {0, kCmdScreenColor, 0, 1, 0, 0, false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0, kCmdBack, 0, 1, 0, 0, false, false, {1, 0}},
        {0, kCmdSound, 0, 1, 0, 0, false, false, {1}},
        {0, kCmdBgm, 0, 1, 0, 0, false, false, {1, 0}},
        {0, kCmdCode, 0, 1, 0, 0, false, false, {}},
        // The item table uses the same values for the same kinds.
        {1, kItemCmdFlowChange, 0, 0, 0, 0, false, false, {0, 0}},
        {1, 2, 0, 0, 0, 0, false, false, {0, 1, 0, 0, 0}},
        {1, 5, 0, 1, 0, 0, true, false, {}},
        {1, 13, 0, 1, 0, 0, false, false, {1, 0, 0, 0, 0, 0, 100, 0}},
        {1, 16, 0, 1, 0, 0, false, false, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 0}},
        {1, 20, 0, 1, 0, 0, false, false, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << "/" << c.kind);
        cEdCommand cmd;
        // Whatever the command held before is gone.
        cmd.EnsureMove();
        cmd.m_Params.PushBack(9);
        cmd.m_Flows.PushBack(cEdFlow());
        cmd.m_Text = "old";
        cmd.InitNew(c.table, c.kind);
        EXPECT_EQ(cmd.m_bItemTable, c.table);
        EXPECT_EQ(cmd.m_Kind, c.kind);
        EXPECT_EQ(cmd.m_Time, c.time);
        EXPECT_EQ(cmd.m_bParallel, c.parallel);
        EXPECT_EQ(cmd.m_Anime, c.anime);
        EXPECT_EQ(cmd.m_Sound, c.sound);
        EXPECT_EQ(cmd.m_bSilentOffScreen, 1);
        EXPECT_TRUE(cmd.m_Text.empty());
        EXPECT_EQ(bool(cmd.m_lpMove), c.move);
        EXPECT_EQ(bool(cmd.m_lpShot), c.shot);
        EXPECT_EQ(cmd.UsesMove(), c.move);
        EXPECT_EQ(cmd.UsesShot(), c.shot);
        EXPECT_EQ(ParamsOf(cmd), c.params);
        EXPECT_EQ(cmd.m_Flows.Size(), 0u);
    }
}

TEST_F(FlowTest, NewMovementAndShotCommandsSetTheirParameters) {
    cEdCommand line;
    line.InitNew(0, kCmdLineMove);
    EXPECT_EQ(line.m_lpMove->m_MaxSpeed, 200);
    EXPECT_EQ(line.m_lpMove->m_Speed, 10);

    cEdCommand circle;
    circle.InitNew(0, kCmdCircleMove);
    const cEdMove& m = *circle.m_lpMove;
    EXPECT_EQ(m.m_TimeMode, 1);
    EXPECT_EQ(m.m_Speed, 20);
    EXPECT_EQ(m.m_Angle, 0);
    EXPECT_EQ(m.m_Distance, 360);
    EXPECT_EQ(m.m_Radius, 6);

    cEdCommand homing;
    homing.InitNew(0, kCmdHomingMove);
    EXPECT_EQ(homing.m_lpMove->m_Radius, 0);
    EXPECT_EQ(homing.m_lpMove->m_MaxSpeed, 200);

    cEdCommand warp;
    warp.InitNew(0, kCmdWarp);
    EXPECT_EQ(warp.m_lpMove->m_Distance, 2);
    EXPECT_EQ(warp.m_lpMove->m_bMirrorX, 0);

    cEdCommand shot;
    shot.InitNew(0, kCmdShot);
    const cEdShot& s = *shot.m_lpShot;
    EXPECT_EQ(s.m_Graphic, 1);
    EXPECT_EQ(s.m_Speed, 20);
    EXPECT_EQ(s.m_Power, 1);
    EXPECT_EQ(s.m_bPierceBlock, 1);
    EXPECT_EQ(s.m_Z, 3);
    EXPECT_EQ(s.m_Effect, 1);

    cEdCommand sword;
    sword.InitNew(0, kCmdSword);
    EXPECT_EQ(sword.m_lpShot->m_bPierceBlock, 1);
    EXPECT_EQ(sword.m_lpShot->m_bPierceChara, 1);
    EXPECT_EQ(sword.m_lpShot->m_bVanishOnShot, 0);
    EXPECT_EQ(sword.m_lpShot->m_Power, 10);
    EXPECT_EQ(sword.m_lpShot->m_Z, 3);

    cEdCommand block;
    block.InitNew(0, kCmdSummonBlock);
    EXPECT_EQ(block.m_lpShot->m_SummonIndex, 1);
    EXPECT_EQ(block.m_lpShot->m_bFailIfHero, 0);
    EXPECT_EQ(block.m_lpShot->m_bFailIfEnemy, 1);
    EXPECT_EQ(block.m_lpShot->m_bFlipX, 1);

    for (int kind : {kCmdSummonChara, kCmdSummonItem}) {
        cEdCommand summon;
        summon.InitNew(0, kind);
        EXPECT_EQ(summon.m_lpShot->m_SummonIndex, 1);
        EXPECT_EQ(summon.m_lpShot->m_bNoScore, 1);
        EXPECT_EQ(summon.m_lpShot->m_bRange, 1);
        EXPECT_EQ(summon.m_lpShot->m_Range, 100);
        EXPECT_EQ(summon.m_lpShot->m_bFlipX, 1);
    }
}

// --- damaged and hostile input ----------------------------------------------------------------

TEST_F(FlowTest, RichFlowRoundTripsByteForByte) {
    const Bytes body = RichFlow();
    cEdFlow f;
    ASSERT_TRUE(ReadImage(f, 511, body));
    ASSERT_EQ(f.m_Commands.Size(), 3u);
    EXPECT_EQ(f.m_Commands.At(1).m_Text, "text");
    ASSERT_EQ(f.m_Commands.At(2).m_Flows.Size(), 1u);
    EXPECT_TRUE(f.m_Commands.At(2).m_Flows.At(0).m_Commands.At(0).m_lpMove);
    EXPECT_EQ(HexOf(BodyOf(f)), HexOf(body.v));
}

// Only the item kind that changes flows holds nested flows: every other command keeps none, and a
// command whose list was emptied is the same as one that never had one.
TEST_F(FlowTest, CommandsHoldNestedFlowsOnlyWhenTheyHaveThem) {
    cEdCommand plain, emptied;
    emptied.m_Flows.Resize(2);
    EXPECT_TRUE(plain != emptied);
    emptied.m_Flows.Resize(0);
    EXPECT_TRUE(plain == emptied);
    emptied.m_Flows.Vec();  // an empty list held, as the flow change dialog asks for it
    EXPECT_TRUE(plain == emptied);
    EXPECT_EQ(HexOf(BodyOf(emptied)), HexOf(BodyOf(plain)));
    const cEdCommand& none = plain;
    EXPECT_EQ(none.m_Flows.begin(), none.m_Flows.end());

    cEdFlow rich;
    ASSERT_TRUE(ReadImage(rich, 511, RichFlow()));
    const cEdCommand withFlows = rich.m_Commands.At(2);
    ASSERT_EQ(withFlows.m_Flows.Size(), 1u);
    Bytes withBody, plainBody;
    withBody.v = BodyOf(const_cast<cEdCommand&>(withFlows));
    plainBody.v = BodyOf(plain);

    // Reading over a command replaces its flows both ways; a copy owns its own list.
    cEdCommand target;
    ASSERT_TRUE(ReadImage(target, 511, withBody));
    EXPECT_TRUE(target == withFlows);
    cEdCommand copy = target;
    copy.m_Flows.At(0).m_Id = 7;
    EXPECT_NE(target.m_Flows.At(0).m_Id, 7);
    copy = plain;
    EXPECT_TRUE(copy.m_Flows.Empty());
    ASSERT_TRUE(ReadImage(target, 511, plainBody));
    EXPECT_TRUE(target == plain);

    // A damaged file keeps the flows the command had.
    target = withFlows;
    for (size_t cut : {plainBody.v.size() - 8, withBody.v.size() - 20, withBody.v.size() - 1}) {
        Bytes part;
        part.v.assign(withBody.v.begin(), withBody.v.begin() + static_cast<long>(cut));
        EXPECT_FALSE(ReadImage(target, 511, part)) << cut;
        EXPECT_TRUE(target == withFlows) << cut;
    }
}

TEST_F(FlowTest, DamagedFlowsLeaveTheFlowAsItWas) {
    const Bytes body = RichFlow();
    cEdFlow before;
    before.m_Id = 9;
    cEdCommand keep;
    keep.InitNew(0, kCmdJump);
    before.m_Commands.PushBack(keep);
    for (size_t cut = 0; cut < body.v.size(); ++cut) {
        cEdFlow f = before;
        Bytes part;
        part.v.assign(body.v.begin(), body.v.begin() + static_cast<long>(cut));
        EXPECT_FALSE(ReadImage(f, 511, part)) << cut;
        EXPECT_TRUE(f == before) << cut;
    }
    // A presence word of any non-zero value reads as present.
    CmdSpec odd;
    odd.kind = kCmdLineMove;
    Bytes b = CommandBody(odd);
    Bytes withMove;
    withMove.cat(Bytes(b)).v.resize(b.v.size() - 16);  // up to the movement presence word
    withMove.i32(7).cat(LayoutBody(MoveLayout(), MoveDefaults(), 511)).i32(0).i32(0).i32(0);
    cEdCommand cmd;
    ASSERT_TRUE(ReadImage(cmd, 511, withMove));
    EXPECT_TRUE(cmd.m_lpMove);
}

TEST_F(FlowTest, NestingOfFlowsIsBounded) {
    for (int depth : {1, 2, cEdFlow::kMaxNesting}) {
        cEdFlow f;
        EXPECT_TRUE(ReadImage(f, 511, NestedFlow(depth))) << depth;
    }
    for (int depth : {cEdFlow::kMaxNesting + 1, 5000}) {
        cEdFlow f;
        f.m_Id = 1;
        EXPECT_FALSE(ReadImage(f, 511, NestedFlow(depth))) << depth;
        EXPECT_EQ(f.m_Id, 1);
        EXPECT_EQ(f.m_Commands.Size(), 0u);
    }
    // A refused file leaves the reader ready for the next one.
    cEdFlow g;
    EXPECT_TRUE(ReadImage(g, 511, NestedFlow(3)));
}

}  // namespace
