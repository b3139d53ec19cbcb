// The stage record and its file: a new stage written byte for byte, full round trips with all
// three layers, palettes with inheritance, flows and backgrounds; old files upgraded; damaged
// files refused with the open stage untouched; resizing and the hero rules; the stage palette
// file and the re-inheritance passes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/common_palette.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "tests/data/stage_fixture.h"

namespace {

// A project to check stages against: a common palette of a few entries, the built-in database.
struct Project {
    cEdCommonPalette common;
    cEdDatabase db;
    cEdPrjOption options;
    cDataContext ctx;
    std::unique_ptr<cDataContextScope> scope;

    Project() {
        common.m_Blocks.Resize(4);
        common.m_Charas.Resize(3);
        common.m_Items.Resize(3);
        for (int i = 1; i < 4; ++i) {
            common.m_Blocks.At(i).m_Graphic = static_cast<int16_t>(10 + i);
            common.m_Blocks.At(i).m_Name = "common block " + std::to_string(i);
        }
        for (int i = 1; i < 3; ++i) {
            common.m_Charas.At(i).m_Graphic = static_cast<int16_t>(20 + i);
            common.m_Charas.At(i).m_Hp = 100 * i;
            common.m_Items.At(i).m_Graphic = static_cast<int16_t>(30 + i);
        }
        ctx.common.blocks = &common.m_Blocks;
        ctx.common.charas = &common.m_Charas;
        ctx.common.items = &common.m_Items;
        ctx.database = &db;
        ctx.options = &options;
        scope.reset(new cDataContextScope(ctx));
    }
};

std::vector<uint8_t> ImageOf(cEdStage& s) {
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    s.Write(w);
    return w.Data();
}

bool LoadImage(cEdStage& s, const std::vector<uint8_t>& bytes) {
    return LoadDataImage(bytes.data(), bytes.size(), [&s](cDataReader& f) { return s.Read(f); }) != 0;
}

template <class E>
Bytes ListBytes(std::vector<E> entries) {
    Bytes b;
    b.i32(static_cast<int>(entries.size()));
    for (E& e : entries) b.cat(BodyOf(e));
    return b;
}

Bytes DefaultTail() {
    Bytes b;
    b.i32(1).cat(BackBody(1, 1, 16, 0, 0.1, 0.1, 0, 0, "")).i32(kStageVarNameCount);
    for (int i = 0; i < kStageVarNameCount; ++i) b.i32(0).i32(1).str("");
    return b;
}

TEST(Stage, NewStageIsWrittenByteForByteAndReadBackEqual) {
    Project p;
    cEdStage s;
    EXPECT_EQ(s.m_Width, 20);
    EXPECT_EQ(s.m_Height, 15);
    EXPECT_EQ(s.m_BlockLayer.Size(), 32u * 15u);
    EXPECT_EQ(s.m_BlockPalette.Size(), 1u);
    EXPECT_EQ(s.m_SpeedLimit, 0.0);  // derived values only at the first validation

    // What validation adds: entry 1 of each palette from the project's default entries, with the
    // inheritance of a new stage palette entry ("ステージ": none, every flag 0, index 1).
    cEdBlock block1 = p.options.m_DefBlock;
    block1.m_InheritIndex = 1;
    cEdChara chara1 = p.options.m_DefChara;
    chara1.m_InheritIndex = 1;
    cEdItem item1 = p.options.m_DefItem;
    item1.m_InheritIndex = 1;

    Bytes expected;
    expected.i32(511);
    expected.cat(StageSettingsBody(With(StageSettingsDefaults(), {{87, {10}}, {88, {10.0}}, {89, {100.0}},
                                                                  {90, {60.0}}, {91, {0.4 / 100}}, {92, {6.0}},
                                                                  {93, {80}}}),
                                   511));
    expected.i32(5).i32(1).i32(1).i32(1).i32(1).i32(1).cat(DefaultVanishBodies(511));
    expected.cat(ListBytes<cEdBlock>({cEdBlock(), block1}));
    expected.cat(ListBytes<cEdChara>({cEdChara(), chara1}));
    expected.cat(ListBytes<cEdItem>({cEdItem(), item1}));
    expected.i32(0).i32(0).i32(0);  // no cells
    expected.cat(DefaultTail());
    expected.hex("15 cd 5b 07");  // the end code
    const std::vector<uint8_t> image = ImageOf(s);
    EXPECT_EQ(HexOf(image), HexOf(expected.v));

    cEdStage r;
    r.SetSize(50, 50, 0, 0);
    ASSERT_TRUE(LoadImage(r, image));
    EXPECT_TRUE(r.StageEquals(s));
    EXPECT_EQ(ImageOf(r), image);
}

// A stage with something in every part.
struct FullStage {
    cEdStage s;
    int heroIndex, holderIndex, emptyHanded, onItemWithoutHold;

    explicit FullStage(int w = 40, int h = 20) {
        s.SetSize(w, h, 0, 0);
        s.m_Name = "全部入り";
        s.m_Gravity = 0.8;
        s.m_Bgm = 1;
        s.m_CollisionLevel = 14;
        s.m_Vanish[kVanishEnemy].Set(1, 3);
        s.m_Ranking.At(1) = 0;
        cEdStageBack back;
        back.m_Image = "bmp\\back\\sky.bmp";
        back.m_bFront = 1;
        back.m_ScrollSpeedX = -2.5;
        back.m_Extra[1] = 7.0;
        s.m_Backs.PushBack(back);
        s.m_VarNames.At(3).m_Name = "鍵の数";

        // Stage palettes: entry 2 of each inherits groups from the common palette.
        s.m_BlockPalette.Resize(4);
        s.m_CharaPalette.Resize(3);
        s.m_ItemPalette.Resize(3);
        for (int i = 1; i < 4; ++i) {
            s.m_BlockPalette.At(i).m_Graphic = static_cast<int16_t>(40 + i);
            s.m_BlockPalette.At(i).m_Name = "stage block " + std::to_string(i);
        }
        s.m_BlockPalette.At(2).SetInheritSource(1, 3, Flags(cEdBlock::kInheritFlags, {0}));  // its name
        for (int i = 1; i < 3; ++i) {
            s.m_CharaPalette.At(i).m_Graphic = static_cast<int16_t>(50 + i);
            s.m_ItemPalette.At(i).m_Graphic = static_cast<int16_t>(60 + i);
        }
        cEdChara& flowing = s.m_CharaPalette.At(1);
        flowing.m_Flows.Resize(2);
        flowing.m_Flows.At(0).m_Trigger = 1;
        flowing.m_Flows.At(0).m_Commands.Resize(1);
        flowing.m_Flows.At(0).m_Commands.At(0).InitNew(0, 1);
        flowing.m_Flows.At(1).m_Conds.Resize(1);
        s.m_CharaPalette.At(2).SetInheritSource(1, 2, Flags(cEdChara::kInheritFlags, {23}));  // HP 200

        const cStageGridShape g = s.Grid();
        // Blocks in the corners and one inheriting the stage entry's graphic group.
        s.m_BlockLayer.At(g.Index(0, 0)) = s.m_BlockPalette.At(1);
        s.m_BlockLayer.At(g.Index(w - 1, h - 1)) = s.m_BlockPalette.At(3);
        cEdBlock inherits = s.m_BlockPalette.At(1);
        inherits.SetInheritSource(2, 2, Flags(cEdBlock::kInheritFlags, {0, 2}));
        s.m_BlockLayer.At(g.Index(5, 3)) = inherits;
        // Items at (10, 0), (0, 1), (2, 2): (2, 2) is the third in row order.
        s.m_ItemLayer.At(g.Index(10, 0)) = s.m_ItemPalette.At(1);
        s.m_ItemLayer.At(g.Index(0, 1)) = s.m_ItemPalette.At(2);
        s.m_ItemLayer.At(g.Index(2, 2)) = s.m_ItemPalette.At(1);
        s.m_ItemLayer.At(g.Index(4, 4)) = s.m_ItemPalette.At(2);
        // Charas: the hero, a computer chara holding the item of its cell, one without an item,
        // and one standing on an item that it does not hold.
        cEdChara hero = s.m_CharaPalette.At(1);
        hero.m_Control = 0;
        heroIndex = g.Index(1, 1);
        s.m_CharaLayer.At(heroIndex) = hero;
        holderIndex = g.Index(2, 2);
        s.m_CharaLayer.At(holderIndex) = s.m_CharaPalette.At(1);
        emptyHanded = g.Index(3, 3);
        s.m_CharaLayer.At(emptyHanded) = s.m_CharaPalette.At(2);
        onItemWithoutHold = g.Index(4, 4);
        cEdChara noHold = s.m_CharaPalette.At(2);
        noHold.m_bHoldItem = 0;
        s.m_CharaLayer.At(onItemWithoutHold) = noHold;
        cEdChara inheritsHp = s.m_CharaPalette.At(1);
        inheritsHp.SetInheritSource(2, 2, Flags(cEdChara::kInheritFlags, {23}));
        s.m_CharaLayer.At(g.Index(w - 1, 0)) = inheritsHp;
    }

    static CheckedVector<uint8_t> Flags(int n, std::initializer_list<int> set) {
        CheckedVector<uint8_t> f;
        f.Resize(static_cast<unsigned>(n), 0);
        for (int i : set) f.At(i) = 1;
        return f;
    }
};

TEST(Stage, FullStageRoundTrip) {
    Project p;
    FullStage f;
    const std::vector<uint8_t> image = ImageOf(f.s);
    cEdStage r;
    ASSERT_TRUE(LoadImage(r, image));
    EXPECT_TRUE(r.StageEquals(f.s));
    EXPECT_EQ(ImageOf(r), image);

    const cStageGridShape g = r.Grid();
    EXPECT_EQ(r.m_Name, "全部入り");
    EXPECT_EQ(r.m_CollisionLevel, 14);
    EXPECT_EQ(r.m_SpeedLimit, 60.0);
    EXPECT_EQ(r.m_Backs.Size(), 2u);
    EXPECT_EQ(r.m_Backs.At(1).m_Image, "bmp\\back\\sky.bmp");
    EXPECT_EQ(r.m_CharaPalette.At(1).m_Flows.Size(), 2u);
    // Inheritance: the stage entry took its name from common block 3, the placed block its name
    // and graphic from stage block 2, the placed chara its HP from stage chara 2 (from common 2).
    EXPECT_EQ(r.m_BlockPalette.At(2).m_Name, "common block 3");
    EXPECT_EQ(r.m_BlockLayer.At(g.Index(5, 3)).m_Name, "common block 3");
    EXPECT_EQ(r.m_BlockLayer.At(g.Index(5, 3)).m_Graphic, 42);
    EXPECT_EQ(r.m_CharaPalette.At(2).m_Hp, 200);
    EXPECT_EQ(r.m_CharaLayer.At(g.Index(39, 0)).m_Hp, 200);
    // Each written cell carries its position.
    EXPECT_EQ(r.m_BlockLayer.At(g.Index(39, 19)).m_CellX, 39);
    EXPECT_EQ(r.m_BlockLayer.At(g.Index(39, 19)).m_CellY, 19);
    EXPECT_EQ(r.m_ItemLayer.At(g.Index(2, 2)).m_CellX, 2);
    // Linked items: the holder stands on the third item in row order.
    EXPECT_EQ(r.m_CharaLayer.At(f.holderIndex).m_LinkedItem, 2);
    EXPECT_EQ(r.m_CharaLayer.At(f.emptyHanded).m_LinkedItem, -1);
    EXPECT_EQ(r.m_CharaLayer.At(f.onItemWithoutHold).m_LinkedItem, -1);
    EXPECT_EQ(r.m_CharaLayer.At(f.heroIndex).m_LinkedItem, -1);  // the player holds nothing this way
}

// An old stage file: the settings of the version, no palette entries, no cells, one background
// of the current layout, no variable names, and the end code from version 173.
Bytes OldStage(int version, const FieldValues& settings, bool endCode, int rankingCount = 5) {
    Bytes b;
    b.i32(version).cat(StageSettingsBody(settings, version, "old"));
    b.i32(rankingCount);
    for (int i = 0; i < rankingCount; ++i) b.i32(1);
    b.cat(DefaultVanishBodies(version));
    b.i32(0).i32(0).i32(0);  // palettes
    b.i32(0).i32(0).i32(0);  // cells
    b.i32(0).i32(0);         // backgrounds, variable names
    if (endCode) b.i32(kStageEndCode);
    return b;
}

// A load hands the contents it replaced to the installed releaser (the editor frees them on a
// thread of its own); a failed load replaces nothing and hands over nothing.
std::vector<int> g_Released;
void KeepWidth(cEdStage* s) {
    g_Released.push_back(s->m_Width);
    FreeReplacedStage(s);
}
TEST(Stage, ReplacedContentsGoToTheReleaser) {
    cEdStage saved;
    saved.SetSize(33, 20, 0, 0);
    const std::vector<uint8_t> image = ImageOf(saved);
    g_Released.clear();
    SetStageReleaser(&KeepWidth);
    cEdStage s;
    s.SetSize(44, 20, 0, 0);
    EXPECT_TRUE(LoadImage(s, image));
    EXPECT_EQ(s.m_Width, 33);
    std::vector<uint8_t> cut(image.begin(), image.end() - 1);
    EXPECT_FALSE(LoadImage(s, cut));
    SetStageReleaser(&ReleaseStageOnThread);
    EXPECT_TRUE(LoadImage(s, image));  // freed aside: the stage is whole at once
    SetStageReleaser(nullptr);
    EXPECT_EQ(g_Released, std::vector<int>{44});
    EXPECT_TRUE(s.StageEquals(saved));
}

TEST(Stage, OldFilesAreUpgraded) {
    Project p;
    const FieldValues settings =
        With(StageSettingsDefaults(), {{40, {20}}, {41, {30}}, {64, {14}}, {65, {26}}, {33, {1}}});
    const struct {
        int version;
        bool endCode;
        int ranking;
        bool loads;
        std::function<void(const cEdStage&)> check;
    } cases[] = {
        {154, false, 5, true,
         [](const cEdStage& s) {
             EXPECT_EQ(s.m_HeroCharaFly[0], 20);
             EXPECT_EQ(s.m_HeroCharaFly[1], 30);
             EXPECT_EQ(s.m_EnemyCharaFly[1], 26);
         }},
        {172, false, 5, true, [](const cEdStage& s) { EXPECT_EQ(s.m_bBgmLoop, 0); }},
        {173, false, 5, true, [](const cEdStage&) {}},  // the end code arrived in 173: optional there
        {173, true, 5, true, [](const cEdStage&) {}},
        {174, false, 5, false, nullptr},                 // from 174 a file must end with it
        {174, true, 5, true, [](const cEdStage&) {}},
        {180, true, 3, true,
         [](const cEdStage& s) {
             ASSERT_EQ(s.m_Ranking.Size(), 5u);
             EXPECT_EQ(s.m_Ranking.At(2), 1);
             EXPECT_EQ(s.m_Ranking.At(3), 0);
             EXPECT_EQ(s.m_Ranking.At(4), 0);
         }},
        {199, true, 5, true,
         [](const cEdStage& s) {
             EXPECT_EQ(s.m_EnemyBlockWalk[1], 30);
             EXPECT_EQ(s.m_EnemyBlockFly[1], 30);
             EXPECT_EQ(s.m_EnemyBlockPos[1], 1);
             EXPECT_EQ(s.m_HeroBlockWalk[1], 24);
             EXPECT_EQ(s.m_HeroBlockFly[1], 16);
             EXPECT_EQ(s.m_HeroBoxColor[0], 5);
         }},
        {224, true, 5, true, [](const cEdStage& s) { EXPECT_EQ(s.m_bShowReady, 0); }},
        {511, false, 5, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.endCode);
        cEdStage s;
        s.SetSize(30, 30, 0, 0);
        const cEdStage before = s;
        const Bytes file = OldStage(c.version, settings, c.endCode, c.ranking);
        ASSERT_EQ(LoadImage(s, file.v), c.loads);
        if (!c.loads) {
            EXPECT_TRUE(s.StageEquals(before));
            continue;
        }
        EXPECT_EQ(s.m_Name, "old");
        EXPECT_EQ(s.m_Width, 20);
        EXPECT_EQ(s.m_CharaLayer.Size(), 32u * 15u);
        EXPECT_EQ(s.m_BlockPalette.Size(), 2u);  // padded by the validation
        EXPECT_EQ(s.m_VarNames.Size(), static_cast<unsigned>(kStageVarNameCount));
        c.check(s);
    }
}

// A small stage file with a few cells, as the damaged-file tests cut and patch it.
std::vector<uint8_t> SmallImage() {
    cEdStage s;
    s.SetSize(3, 2, 0, 0);
    s.m_BlockPalette.Resize(2);
    s.m_BlockPalette.At(1).m_Graphic = 5;
    s.m_BlockLayer.At(1) = s.m_BlockPalette.At(1);
    s.m_CharaPalette.Resize(2);
    s.m_CharaPalette.At(1).m_Graphic = 6;
    s.m_CharaLayer.At(4 + 2) = s.m_CharaPalette.At(1);
    s.m_ItemPalette.Resize(2);
    s.m_ItemPalette.At(1).m_Graphic = 7;
    s.m_ItemLayer.At(0) = s.m_ItemPalette.At(1);
    s.m_VarNames.Resize(3);
    return ImageOf(s);
}

// The open stage a failed load must leave alone.
std::unique_ptr<FullStage> OpenStage() { return std::unique_ptr<FullStage>(new FullStage(25, 16)); }

TEST(Stage, EveryTruncationLeavesTheOpenStageAlone) {
    Project p;
    const std::vector<uint8_t> image = SmallImage();
    std::unique_ptr<FullStage> open = OpenStage();
    const std::vector<uint8_t> openImage = ImageOf(open->s);
    for (size_t cut = 0; cut < image.size(); ++cut) {
        std::vector<uint8_t> part(image.begin(), image.begin() + static_cast<long>(cut));
        ASSERT_FALSE(LoadImage(open->s, part)) << "cut at " << cut;
    }
    EXPECT_EQ(ImageOf(open->s), openImage);
    // The whole file loads.
    ASSERT_TRUE(LoadImage(open->s, image));
    EXPECT_EQ(open->s.m_Width, 3);
}

void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

int32_t GetI32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int32_t>(v);
}

// The offset of the first block cell's index: after the head and the three palettes.
size_t FirstCellIndexOffset(const std::vector<uint8_t>& image) {
    cEdStage probe;
    cDataWriter head;
    probe.WriteHead(head);
    size_t at = 4 + head.Length();  // version word and head (the small stage keeps the defaults)
    cEdStage s;
    s.SetSize(3, 2, 0, 0);
    // Palettes as SmallImage writes them: measure by writing them.
    cDataWriter w;
    LoadImage(s, image);
    s.m_BlockPalette.Write(w);
    s.m_CharaPalette.Write(w);
    s.m_ItemPalette.Write(w);
    return at + w.Length() + 4;  // past the block cell count
}

TEST(Stage, BadSizesIndexesAndCountsAreRefused) {
    Project p;
    const std::vector<uint8_t> image = SmallImage();
    const size_t cellAt = FirstCellIndexOffset(image);
    ASSERT_EQ(GetI32(image, cellAt), 1);  // the block at (1, 0)
    ASSERT_EQ(GetI32(image, cellAt - 4), 1);
    const struct {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {
        {"width 0", 8, 0},          {"width 513", 8, 513},     {"width -1", 8, -1},
        {"height 0", 20, 0},        {"height 600", 20, 600},   {"cell in the spare column", cellAt, 3},
        {"cell below the grid", cellAt, 8},                    {"cell index -1", cellAt, -1},
        {"block count beyond the file", cellAt - 4, 1000000}, {"block count negative", cellAt - 4, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = image;
        PutI32(bad, c.at, c.value);
        std::unique_ptr<FullStage> open = OpenStage();
        const std::vector<uint8_t> before = ImageOf(open->s);
        EXPECT_FALSE(LoadImage(open->s, bad));
        EXPECT_EQ(ImageOf(open->s), before);
    }
    // A pitch and shift in the file that do not fit the width are recomputed, not trusted.
    std::vector<uint8_t> odd = image;
    PutI32(odd, 12, 512);
    PutI32(odd, 16, 9);
    cEdStage s;
    ASSERT_TRUE(LoadImage(s, odd));
    EXPECT_EQ(s.m_Pitch, 4);
    EXPECT_EQ(s.m_Shift, 2);
    EXPECT_EQ(s.m_BlockLayer.At(1).m_Graphic, 5);
}

TEST(Stage, ValidationRepairs) {
    Project p;
    p.options.m_InheritSource[cEdPrjOption::ListIndex(kInheritNewStageEntry, kEntryChara)] = 1;
    p.options.m_DefInheritCheck[cEdPrjOption::ListIndex(kInheritNewStageEntry, kEntryChara)].At(23) = 1;
    cEdStage s;
    s.SetSize(100, 40, 0, 0);
    s.m_ScrollLimit[0] = 100;
    s.m_Bgm = static_cast<int32_t>(p.db.m_Bgm.Size());
    s.m_CollisionLevel = 0;
    s.Validate();
    EXPECT_EQ(s.m_ScrollLimit[0], 80);
    EXPECT_EQ(s.m_Bgm, 0);
    EXPECT_EQ(s.m_CollisionLevel, 1);
    EXPECT_EQ(s.m_SpeedLimit, 6.0);
    // Entry 1 of the chara palette: the project's default chara, inheriting as the options say
    // for a new stage entry, from common chara 1.
    ASSERT_EQ(s.m_CharaPalette.Size(), 2u);
    const cEdChara& c = s.m_CharaPalette.At(1);
    EXPECT_EQ(c.m_InheritKind, 1);
    EXPECT_EQ(c.m_InheritIndex, 1);
    EXPECT_EQ(c.m_bbInherit.At(23), 1);
    EXPECT_EQ(c.m_Hp, 100);
    EXPECT_EQ(c.m_Graphic, p.options.m_DefChara.m_Graphic);
    s.m_Bgm = static_cast<int32_t>(p.db.m_Bgm.Size()) - 1;
    s.Validate();
    EXPECT_EQ(s.m_Bgm, static_cast<int32_t>(p.db.m_Bgm.Size()) - 1);
}

// ---------------------------------------------------------------------------------------------
// Resizing and heroes.

cEdChara Chara(int graphic, int control) {
    cEdChara c;
    c.m_Graphic = static_cast<int16_t>(graphic);
    c.m_Control = static_cast<uint8_t>(control);
    return c;
}

// A database of six sounds and a 20 x 15 stage with, in cell (1, 1), a chara with a flow of its
// own: one command of sound 4 holding a nested command of sound 5.
void PlaceCharaWithSounds(cEdStage& s, cEdDatabase& db) {
    db.m_Sound.Resize(6);
    s.SetSize(20, 15, 0, 0);
    cEdChara own = Chara(5, 1);
    own.m_Flows.Resize(1);
    own.m_Flows.At(0).m_Commands.Resize(1);
    cEdCommand& cmd = own.m_Flows.At(0).m_Commands.At(0);
    cmd.m_Sound = 4;
    cmd.m_Flows.Resize(1);
    cmd.m_Flows.At(0).m_Commands.Resize(1);
    cmd.m_Flows.At(0).m_Commands.At(0).m_Sound = 5;
    s.m_CharaLayer.At(s.Grid().Index(1, 1)) = own;
}

// A load leaves nothing for Validate to repair: the commands of the cells (nested flows too) are
// checked against the database of the load, flows a cell takes from its source are checked as
// they arrive, and the cells the file does not hold are validated new records.
TEST(Stage, LoadLeavesNothingToValidate) {
    Project p;
    cEdStage s;
    PlaceCharaWithSounds(s, p.db);
    const cStageGridShape g = s.Grid();
    cEdChara heir = Chara(6, 1);
    CheckedVector<uint8_t> flowsOnly;
    flowsOnly.Resize(cEdChara::kInheritFlags, 0);
    flowsOnly.At(cEdChara::kInheritFlags - 1) = 1;
    heir.SetInheritSource(1, 1, flowsOnly);
    s.m_CharaLayer.At(g.Index(2, 1)) = heir;
    s.m_BlockLayer.At(g.Index(3, 1)).m_Graphic = 7;
    const std::vector<uint8_t> image = ImageOf(s);

    // Fewer sounds now, and the common chara's flows hold a sound the table lacks.
    p.db.m_Sound.Resize(3);
    cEdFlow source;
    source.m_Commands.Resize(1);
    source.m_Commands.At(0).m_Sound = 4;
    p.common.m_Charas.At(1).m_Flows.PushBack(source);
    cEdStage r;
    ASSERT_TRUE(LoadImage(r, image));
    const cEdCommand& read = r.m_CharaLayer.At(g.Index(1, 1)).m_Flows.At(0).m_Commands.At(0);
    EXPECT_EQ(read.m_Sound, 0);
    EXPECT_EQ(read.m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    ASSERT_EQ(r.m_CharaLayer.At(g.Index(2, 1)).m_Flows.Size(), 1u);
    EXPECT_EQ(r.m_CharaLayer.At(g.Index(2, 1)).m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    EXPECT_EQ(r.m_BlockLayer.At(g.Index(3, 1)).m_BlockType, 1);
    EXPECT_EQ(r.m_BlockLayer.At(g.Index(4, 1)).m_BlockType, 0);  // an empty block is not solid
    // Validating the loaded stage changes nothing: its image is the image of a validated copy,
    // and every cell, empty or not, is as Validate leaves it.
    cEdStage checked = r;
    checked.Validate();
    EXPECT_EQ(ImageOf(checked), ImageOf(r));
    for (size_t i = 0; i < g.Cells(); ++i) {
        EXPECT_TRUE(RecordEquals(checked.m_BlockLayer.Std()[i], r.m_BlockLayer.Std()[i])) << i;
        EXPECT_TRUE(RecordEquals(checked.m_CharaLayer.Std()[i], r.m_CharaLayer.Std()[i]) &&
                    checked.m_CharaLayer.Std()[i].m_Flows == r.m_CharaLayer.Std()[i].m_Flows)
            << i;
        EXPECT_TRUE(RecordEquals(checked.m_ItemLayer.Std()[i], r.m_ItemLayer.Std()[i])) << i;
    }
}

// A save repairs what the database no longer holds, in the cells and in the file: the flows of a
// cell's own (nested flows too), and the flows a cell takes from a common entry that still holds
// the bad value (they arrive after the cell's validation and are checked as they are written).
TEST(Stage, SaveRepairsOwnAndInheritedFlows) {
    Project p;
    cEdStage s;
    PlaceCharaWithSounds(s, p.db);
    const cStageGridShape g = s.Grid();
    cEdFlow source;
    source.m_Commands.Resize(1);
    source.m_Commands.At(0).m_Sound = 4;
    p.common.m_Charas.At(1).m_Flows.PushBack(source);
    cEdChara heir = Chara(6, 1);
    heir.SetInheritSource(1, 1, FullStage::Flags(cEdChara::kInheritFlags, {cEdChara::kInheritFlags - 1}));
    s.m_CharaLayer.At(g.Index(2, 1)) = heir;

    p.db.m_Sound.Resize(3);
    const std::vector<uint8_t> image = ImageOf(s);
    EXPECT_EQ(p.common.m_Charas.At(1).m_Flows.At(0).m_Commands.At(0).m_Sound, 4);  // the source is not touched
    const cEdChara& savedOwn = s.m_CharaLayer.At(g.Index(1, 1));
    EXPECT_EQ(savedOwn.m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    EXPECT_EQ(savedOwn.m_Flows.At(0).m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    ASSERT_EQ(s.m_CharaLayer.At(g.Index(2, 1)).m_Flows.Size(), 1u);
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(2, 1)).m_Flows.At(0).m_Commands.At(0).m_Sound, 0);

    // The file holds the repaired values: read back with every sound valid and without
    // inheritance, the cells are as written.
    p.db.m_Sound.Resize(6);
    cDataContext plain = p.ctx;
    plain.inherit = false;
    cDataContextScope scope(plain);
    cEdStage r;
    ASSERT_TRUE(LoadImage(r, image));
    const cEdChara& readOwn = r.m_CharaLayer.At(g.Index(1, 1));
    EXPECT_EQ(readOwn.m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    EXPECT_EQ(readOwn.m_Flows.At(0).m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    ASSERT_EQ(r.m_CharaLayer.At(g.Index(2, 1)).m_Flows.Size(), 1u);
    EXPECT_EQ(r.m_CharaLayer.At(g.Index(2, 1)).m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
}

TEST(Stage, ResizingKeepsTheHero) {
    Project p;
    const struct {
        const char* what;
        int w0, h0, hx, hy, w1, h1, left, up;
        int ex, ey;  // where the hero ends up
    } cases[] = {
        {"shrink right, hero cut: to (0, 0)", 20, 15, 18, 3, 15, 15, 0, 0, 0, 0},
        {"shrink bottom, hero cut: to (0, 0)", 20, 15, 2, 14, 20, 10, 0, 0, 0, 0},
        {"shrink left, hero kept at the right: moves with its cell", 20, 15, 18, 3, 15, 15, 1, 0, 13, 3},
        {"shrink left, hero cut at the left: to (0, 0)", 20, 15, 1, 3, 15, 15, 1, 0, 0, 0},
        {"shrink top, hero cut: to (0, 0)", 20, 15, 4, 1, 20, 10, 0, 1, 0, 0},
        {"shrink top, hero kept below", 20, 15, 4, 12, 20, 10, 0, 1, 4, 7},
        {"grow left", 20, 15, 4, 5, 25, 15, 1, 0, 9, 5},
        {"grow up", 20, 15, 4, 5, 20, 18, 0, 1, 4, 8},
        {"grow right and down", 20, 15, 4, 5, 60, 40, 0, 0, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cEdStage s;
        s.SetSize(c.w0, c.h0, 0, 0);
        const cStageGridShape g = s.Grid();
        s.m_CharaLayer.At(g.Index(c.hx, c.hy)) = Chara(7, 0);
        s.m_CharaLayer.At(g.Index(0, 0)) = Chara(9, 1);
        ASSERT_EQ(s.SetSize(c.w1, c.h1, c.left, c.up), 1);
        int x, y;
        ASSERT_TRUE(s.FindHero(&x, &y));
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(s.m_Width, c.w1);
        EXPECT_EQ(s.m_PixelHeight, c.h1 * 32);
        EXPECT_EQ(s.m_CharaLayer.Size(), s.Grid().Cells());
        int heroes = 0;
        for (const cEdChara& ch : s.m_CharaLayer) heroes += IsHero(ch) ? 1 : 0;
        EXPECT_EQ(heroes, 1);
    }
    cEdStage s;
    const std::vector<uint8_t> before = ImageOf(s);
    for (int bad : {0, -1, 513}) {
        EXPECT_EQ(s.SetSize(bad, 10, 0, 0), 0);
        EXPECT_EQ(s.SetSize(10, bad, 0, 0), 0);
    }
    EXPECT_EQ(ImageOf(s), before);
}

TEST(Stage, PlacingCharasKeepsOneHero) {
    Project p;
    cEdStage s;
    s.SetSize(3, 2, 0, 0);  // pitch 4: column 3 is spare
    const cStageGridShape g = s.Grid();
    // A new hero empties the old hero's cell.
    ASSERT_EQ(s.PutChara(g.Index(2, 0), Chara(5, 0)), 1);
    ASSERT_EQ(s.PutChara(g.Index(1, 1), Chara(6, 0)), 1);
    EXPECT_TRUE(s.m_CharaLayer.At(g.Index(2, 0)).IsEmpty());
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(1, 1)).m_Graphic, 6);
    // A hero placed on the hero stays the only one.
    ASSERT_EQ(s.PutChara(g.Index(1, 1), Chara(8, 0)), 1);
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(1, 1)).m_Graphic, 8);
    // A computer chara on the hero moves the hero to the first empty cell.
    s.m_CharaLayer.At(g.Index(0, 0)) = Chara(3, 1);
    ASSERT_EQ(s.PutChara(g.Index(1, 1), Chara(4, 1)), 1);
    int x, y;
    ASSERT_TRUE(s.FindHero(&x, &y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(1, 0)).m_Graphic, 8);
    // With every cell taken, the hero goes to (0, 0), never into the spare column.
    s.m_CharaLayer.At(g.Index(2, 0)) = Chara(3, 1);
    s.m_CharaLayer.At(g.Index(0, 1)) = Chara(3, 1);
    s.m_CharaLayer.At(g.Index(2, 1)) = Chara(3, 1);
    ASSERT_EQ(s.PutChara(g.Index(1, 0), Chara(4, 1)), 1);
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(0, 0)).m_Graphic, 8);
    EXPECT_TRUE(s.m_CharaLayer.At(g.Index(3, 0)).IsEmpty());
    EXPECT_TRUE(s.m_CharaLayer.At(g.Index(3, 1)).IsEmpty());
    // Placing keeps the placed chara's own control: its control flag stops inheriting.
    cEdChara inheriting = Chara(4, 1);
    inheriting.m_bbInherit.At(1) = 1;
    ASSERT_EQ(s.PutChara(g.Index(2, 1), inheriting), 1);
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(2, 1)).m_bbInherit.At(1), 0);
    // Indexes that are no cells are refused.
    EXPECT_EQ(s.PutChara(g.Index(3, 0), Chara(4, 1)), 0);
    EXPECT_EQ(s.PutChara(-1, Chara(4, 1)), 0);
    EXPECT_EQ(s.PutChara(8, Chara(4, 1)), 0);
}

TEST(Stage, ExtraHeroesAreRemovedButTheLast) {
    Project p;
    cEdStage s;
    const cStageGridShape g = s.Grid();
    s.m_CharaLayer.At(g.Index(5, 0)) = Chara(5, 0);
    s.m_CharaLayer.At(g.Index(1, 3)) = Chara(6, 0);
    s.m_CharaLayer.At(g.Index(0, 9)) = Chara(7, 0);
    s.m_CharaLayer.At(g.Index(0, 1)) = Chara(8, 1);
    s.RemoveExtraHeroes();
    EXPECT_TRUE(s.m_CharaLayer.At(g.Index(5, 0)).IsEmpty());
    EXPECT_TRUE(s.m_CharaLayer.At(g.Index(1, 3)).IsEmpty());
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(0, 9)).m_Graphic, 7);
    EXPECT_EQ(s.m_CharaLayer.At(g.Index(0, 1)).m_Graphic, 8);
}

// ---------------------------------------------------------------------------------------------
// Stage palette file and the re-inheritance passes.

TEST(StagePalettes, FileRoundTripAndPlacedCellsFollow) {
    Project p;
    const std::string dir = FreshDir("stage_palettes");
    FullStage f;
    const std::string path = dir + "set.plt4";
    ASSERT_EQ(f.s.SavePalettes(path.c_str()), 1);
    Bytes expected;
    expected.i32(511).cat(ListBytes(f.s.m_BlockPalette.Std())).cat(ListBytes(f.s.m_CharaPalette.Std()));
    expected.cat(ListBytes(f.s.m_ItemPalette.Std()));
    EXPECT_EQ(FileBytes(path), expected.v);

    // Another stage whose cell inherits the graphic from its stage block 2 takes the loaded one.
    cEdStage other;
    other.m_BlockPalette.Resize(3);
    other.m_BlockPalette.At(2).m_Graphic = 99;
    cEdBlock cell;
    cell.m_Graphic = 1;
    cell.SetInheritSource(2, 2, FullStage::Flags(cEdBlock::kInheritFlags, {2}), other.AsStage(p.ctx));
    other.m_BlockLayer.At(3) = cell;
    EXPECT_EQ(other.m_BlockLayer.At(3).m_Graphic, 99);
    ASSERT_EQ(other.LoadPalettes(path.c_str(), 0), 1);
    EXPECT_EQ(other.m_BlockPalette.Size(), f.s.m_BlockPalette.Size());
    for (unsigned i = 0; i < f.s.m_BlockPalette.Size(); ++i) EXPECT_TRUE(other.m_BlockPalette.At(i) == f.s.m_BlockPalette.At(i));
    EXPECT_EQ(other.m_BlockLayer.At(3).m_Graphic, 42);

    // Damaged palette files change nothing.
    const std::vector<uint8_t> whole = FileBytes(path);
    for (size_t cut : {size_t(0), size_t(3), size_t(4), size_t(10), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        PutFile(dir + "cut.plt4", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        const cEdStage before = other;
        EXPECT_EQ(other.LoadPalettes((dir + "cut.plt4").c_str(), 0), 0);
        EXPECT_TRUE(other.StageEquals(before));
    }
    EXPECT_EQ(other.LoadPalettes((dir + "missing.plt4").c_str(), 0), 0);
}

TEST(StagePalettes, FewerEntriesDetachPlacedCells) {
    Project p;
    cEdStage s;
    s.m_CharaPalette.Resize(4);
    s.m_CharaPalette.At(3).m_Graphic = 3;
    s.m_CharaPalette.At(3).m_Hp = 77;
    cEdChara cell;
    cell.m_Graphic = 1;
    cell.SetInheritSource(2, 3, FullStage::Flags(cEdChara::kInheritFlags, {23}), s.AsStage(p.ctx));
    s.m_CharaLayer.At(0) = cell;
    EXPECT_EQ(s.m_CharaLayer.At(0).m_Hp, 77);
    const std::string dir = FreshDir("stage_palettes_fewer");
    cEdStage small;  // one entry per palette
    ASSERT_EQ(small.SavePalettes((dir + "one.plt4").c_str()), 1);
    ASSERT_EQ(s.LoadPalettes((dir + "one.plt4").c_str(), 0), 1);
    EXPECT_EQ(s.m_CharaPalette.Size(), 1u);
    EXPECT_EQ(s.m_CharaLayer.At(0).m_InheritKind, 0);
    EXPECT_EQ(s.m_CharaLayer.At(0).m_Hp, 77);  // keeps its values, inherits nothing more
    // The next validation brings the palette back to two entries.
    s.Validate();
    EXPECT_EQ(s.m_CharaPalette.Size(), 2u);
}

TEST(StagePalettes, CommonChangeReachesCellsThroughStageEntries) {
    Project p;
    cEdStage s;
    s.m_BlockPalette.Resize(3);
    s.m_BlockPalette.At(2).m_Graphic = 1;
    s.m_BlockPalette.At(2).SetInheritSource(1, 2, FullStage::Flags(cEdBlock::kInheritFlags, {6}));
    cEdBlock cell;
    cell.m_Graphic = 1;
    cell.SetInheritSource(2, 2, FullStage::Flags(cEdBlock::kInheritFlags, {6}), s.AsStage(p.ctx));
    s.m_BlockLayer.At(5) = cell;
    cEdBlock empty;  // empty cells are never re-inherited
    empty.m_InheritKind = 2;
    empty.m_InheritIndex = 2;
    empty.m_bbInherit.At(6) = 1;
    empty.m_BlockType = 0;
    s.m_BlockLayer.At(6) = empty;

    p.common.m_Blocks.At(2).m_BlockType = 2;
    s.RefreshStageBlockInherit();  // the stage pass alone sees the stage entry's old value
    EXPECT_EQ(s.m_BlockLayer.At(5).m_BlockType, 1);
    s.RefreshBlockInherit();
    EXPECT_EQ(s.m_BlockPalette.At(2).m_BlockType, 2);
    EXPECT_EQ(s.m_BlockLayer.At(5).m_BlockType, 2);
    EXPECT_EQ(s.m_BlockLayer.At(6).m_BlockType, 0);
}

}  // namespace

namespace {

// Writes the stage fuzzer's seed files when VX_FUZZ_SEED_DIR names a folder (fuzz/corpus).
TEST(StageFuzzSeeds, WriteWhenAsked) {
    const char* root = std::getenv("VX_FUZZ_SEED_DIR");
    if (!root || !*root) GTEST_SKIP() << "VX_FUZZ_SEED_DIR not set";
    const std::string dir = std::string(root) + "/fuzz_stage";
    std::filesystem::create_directories(dir);
    cEdStage fresh;
    PutFile(dir + "/new", ImageOf(fresh));
    PutFile(dir + "/small", SmallImage());
    FullStage full(12, 6);
    PutFile(dir + "/full", ImageOf(full.s));
    PutFile(dir + "/old_154", OldStage(154, StageSettingsDefaults(), false).v);
    PutFile(dir + "/old_199", OldStage(199, StageSettingsDefaults(), true, 3).v);
}

}  // namespace
