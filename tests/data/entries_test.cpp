// Block, chara and item definitions: their bodies byte for byte, the upgrades of old files,
// validation, equality, and reads that fail without changing the record.
#include <gtest/gtest.h>

#include <functional>

#include "data/block.h"
#include "data/chara.h"
#include "data/database.h"
#include "data/entry_names.h"
#include "data/item.h"
#include "data/name_table.h"
#include "data/system.h"
#include "data/world_map.h"
#include "tests/data/entry_fixture.h"

namespace {

// A context with palettes of given sizes and a database of given table sizes.
struct TestWorld {
    // ctx holds the addresses of the members beside it, so a copied TestWorld would still point
    // into the original. Use one where it is declared and don't copy or move it. Because the
    // addresses are those of the containers and of db, tests may resize tables after construction
    // and ctx sees the new sizes.
    CheckedVector<cEdBlock> commonBlocks, stageBlocks;
    CheckedVector<cEdChara> commonCharas, stageCharas;
    CheckedVector<cEdItem> commonItems, stageItems;
    cEdDatabase db;
    cDataContext ctx;

    TestWorld(unsigned common = 4, unsigned stage = 4) {
        commonBlocks.Resize(common);
        stageBlocks.Resize(stage);
        commonCharas.Resize(common);
        stageCharas.Resize(stage);
        commonItems.Resize(common);
        stageItems.Resize(stage);
        ctx.common = {&commonBlocks, &commonCharas, &commonItems};
        ctx.stage = {&stageBlocks, &stageCharas, &stageItems};
        ctx.database = &db;
    }
};

// Widens the flag bytes to int so they compare directly with the int lists that Zeros and OnesAt
// give.
template <class Flags>
std::vector<int> FlagsOf(const Flags& f) { return std::vector<int>(f.begin(), f.end()); }

// Whether SetDefaults makes `used` what a new record is (every field and flag).
template <class E>
bool SetDefaultsMakesNew(E used) {
    // The record comes in by value, so the caller's copy keeps its changed fields.
    used.SetDefaults();
    const E fresh;
    // Operator == would prove nothing here: two entries whose graphic is 0 are equal whatever else
    // they hold, as EntryEquality shows. Hence the field-by-field RecordEquals, with the flags
    // compared on their own.
    return RecordEquals(used, fresh) && used.m_bbInherit == fresh.m_bbInherit;
}

// --- bodies written from the built-in defaults ------------------------------------------------

TEST(EntryBodies, DefaultsWriteTheirTables) {
    cEdBlock block;
    // The fields are checked before BodyOf runs, because writing can change the record:
    // EmptyFlowsDisappear below relies on that.
    EXPECT_EQ(block.m_BlockType, 1);
    EXPECT_EQ(block.m_InvalidFaction, 255);
    EXPECT_EQ(FlagsOf(block.m_bbInherit), Zeros(11));
    // An empty block is written as not solid.
    EXPECT_EQ(HexOf(BodyOf(block)), HexOf(BlockBody({{{12, 0}}}).v));

    cEdChara chara;
    EXPECT_EQ(FlagsOf(chara.m_bbInherit), Zeros(37));
    EXPECT_EQ(HexOf(BodyOf(chara)), HexOf(CharaBody({}).v));
    // Field count 4, numeric fields 82, string count 4, empty name's length 4, two 16-bit cell
    // coordinates 4, linked ordinal 4, flag count 4, 37 flags, then the condition and flow counts,
    // 4 each: 151 bytes.
    EXPECT_EQ(BodyOf(chara).size(), 4u + 82 + 4 + 4 + 4 + 4 + 4 + 37 + 4 + 4);

    cEdItem item;
    EXPECT_EQ(FlagsOf(item.m_bbInherit), Zeros(13));
    EXPECT_EQ(HexOf(BodyOf(item)), HexOf(ItemBody({}).v));

    // A new record is already what SetDefaults makes of a used one.
    cEdBlock usedBlock;
    usedBlock.m_Graphic = 3;
    usedBlock.m_BlockType = 2;
    usedBlock.m_bbInherit.Fill(1);
    EXPECT_TRUE(SetDefaultsMakesNew(usedBlock));
    cEdChara usedChara;
    usedChara.m_Hp = 1;
    usedChara.m_Name = "x";
    // Five flags instead of 37, so SetDefaults has to restore the length of the list as well as
    // its values.
    usedChara.m_bbInherit.Resize(5, 1);
    EXPECT_TRUE(SetDefaultsMakesNew(usedChara));
    cEdItem usedItem;
    usedItem.m_Graphic = 3;
    usedItem.m_Z = 1;
    usedItem.m_bbInherit.Fill(1);
    EXPECT_TRUE(SetDefaultsMakesNew(usedItem));
}

// Checks absolute offsets, which a write followed by a read can't do: two fields swapped in both
// directions would still read back. Each offset is 4 for the field count plus the widths of the
// fields before it. Multi-byte values have different digits in each byte, so the low-byte-first
// order shows too.
TEST(EntryBodies, FieldsLandAtTheirBytes) {
    cEdItem item;
    // A graphic other than 0 keeps the record from counting as empty, which for blocks changes
    // what is written.
    item.m_Graphic = 7;
    item.m_bAboveHead = 0x11;
    item.m_TakeType = 0x22;
    item.m_MarkNo = 0x3344;
    std::vector<uint8_t> b = BodyOf(item);
    // After the field count: mark number at 17, head display at 19, take type at 20.
    EXPECT_EQ(b[4 + 17], 0x44);
    EXPECT_EQ(b[4 + 18], 0x33);
    EXPECT_EQ(b[4 + 19], 0x11);
    EXPECT_EQ(b[4 + 20], 0x22);

    cEdChara chara;
    chara.m_Graphic = 1;
    chara.m_Hp = 0x01020304;
    chara.m_Defence = 0x0A0B0C0D;
    chara.m_ActionJudge = 2;
    chara.m_CellX = -2;
    chara.m_LinkedItem = 7;
    b = BodyOf(chara);
    // HP is field 39 and starts at byte 49, lowest byte first: 04 at 49 up to 01 at 52. Defence is
    // field 46 at byte 67, and the action judge is the last field, at 81.
    EXPECT_EQ(b[4 + 49], 0x04);
    EXPECT_EQ(b[4 + 52], 0x01);
    EXPECT_EQ(b[4 + 67], 0x0D);
    EXPECT_EQ(b[4 + 81], 2);
    // Strings count, empty name, then cell x = -2 and the linked ordinal.
    EXPECT_EQ(b[4 + 82 + 8], 0xFE);
    EXPECT_EQ(b[4 + 82 + 8 + 4], 7);
}

TEST(EntryBodies, ReadBackWhatWasWritten) {
    TestWorld w;
    // Makes w.ctx the current context until the end of the test, for code that is not handed one.
    cDataContextScope scope(w.ctx);
    cEdChara c;
    c.m_Graphic = 12;
    c.m_Name = "てき";
    c.m_CellX = 3;
    c.m_CellY = 4;
    c.m_LinkedItem = -1;
    c.m_Conds.Resize(1);
    c.m_Conds.At(0).m_Kind = 1;
    cEdFlow flow;
    // One condition keeps this flow alive: a flow left at its defaults is removed when the chara
    // is written, and the count of 1 below would fail.
    flow.m_Conds.Resize(1);
    c.m_Flows.PushBack(flow);
    Bytes body;
    body.cat(BodyOf(c));
    cEdChara back;
    ASSERT_TRUE(ReadImage(back, 511, body));
    EXPECT_TRUE(back == c);
    // Checked one by one because equality passes over placement: EntryEquality shows it ignoring a
    // block's cell and a chara's linked item.
    EXPECT_EQ(back.m_CellX, 3);
    EXPECT_EQ(back.m_CellY, 4);
    EXPECT_EQ(back.m_LinkedItem, -1);
    EXPECT_EQ(back.m_Flows.Size(), 1u);
    EXPECT_EQ(BodyOf(back), BodyOf(c));
}

// --- upgrades ---------------------------------------------------------------------------------

struct CharaCase {
    const char* what;
    int version;
    // Keyed by the 1-based field numbers of CharaFields and laid over CharaDefaults. A value for a
    // field newer than the version is not written.
    EntryValues fileValues;
    std::vector<int> fileFlags;  // empty: the version's count of zeros
    std::function<void(const cEdChara&)> check;
};

// Each case builds the body a file of its version would hold, reads it into a record whose fields
// were set beforehand, and checks the result. A preset value that survives means the upgrade
// didn't touch it; a changed one came from the file or from the upgrade.
TEST(CharaUpgrade, Versions) {
    // Flags stored by a version-167 file: 34 of them.
    const std::vector<int> flags167 = OnesAt(34, {0, 20, 21, 23, 24, 26, 27, 33});
    // Rules tied to a version are tested on both sides of their boundary: hit range 2 becomes 3 at
    // version 205 but stays 2 at 206, and a shot graphic moves from 5 to 6 at 218 but stays 5 at
    // 219.
    const std::vector<CharaCase> cases = {
        {"v167 gains three inherited flags", 167, {{39, 50}}, flags167,
         [](const cEdChara& c) {
             // New flags appear at 21, 25 and 29, all set, and push the later ones up. Old 21 and
             // 23 land on 22 and 24, old 24 and 26 on 26 and 28, old 27 on 30, and old 33 on 36,
             // while 0 and 20 keep their places.
             EXPECT_EQ(FlagsOf(c.m_bbInherit), OnesAt(37, {0, 20, 22, 24, 26, 28, 30, 36, 21, 25, 29}));
             // Defence came with version 168, the hit range with 201 and the scroll sync with 210,
             // so this body holds none of them. The loop below presets 77, 3 and 1, so the zeros
             // can only come from the upgrade.
             EXPECT_EQ(c.m_Defence, 0);
             EXPECT_EQ(c.m_BodyHitRange, 0);
             EXPECT_EQ(c.m_bAutoScrollSync, 0);
             EXPECT_EQ(c.m_InvincibleEffect, 1);
             EXPECT_EQ(c.m_Hp, 50);
         }},
        {"v195 run types reset", 195, {{21, 0}}, OnesAt(36, {}),
         [](const cEdChara& c) {
             // Both run types are stored from version 196 on. The loop presets them to 2, so a 0
             // shows that the upgrade wrote them.
             EXPECT_EQ(c.m_StartEffectRun, 0);
             EXPECT_EQ(c.m_DeathEffectRun, 0);
             EXPECT_EQ(c.m_bStartEffectLoop, 0);
         }},
        {"v205 hit range 2 becomes 3", 205, {{42, 2}}, OnesAt(36, {}),
         [](const cEdChara& c) { EXPECT_EQ(c.m_BodyHitRange, 3); }},
        {"v205 hit range 1 stays", 205, {{42, 1}}, OnesAt(36, {}), [](const cEdChara& c) { EXPECT_EQ(c.m_BodyHitRange, 1); }},
        {"v206 hit range 2 stays", 206, {{42, 2}}, OnesAt(36, {}), [](const cEdChara& c) { EXPECT_EQ(c.m_BodyHitRange, 2); }},
        {"v209 inserts flag 21 only", 209, {}, OnesAt(36, {21, 35}),
         [](const cEdChara& c) {
             // Only one flag is missing at this version: the new 21 is set, old 21 moves to 22 and
             // old 35 to 36.
             EXPECT_EQ(FlagsOf(c.m_bbInherit), OnesAt(37, {21, 22, 36}));
             EXPECT_EQ(c.m_bAutoScrollSync, 0);
         }},
        {"v218 shot graphic moves on", 218, {{13, 5}, {14, 3}}, {},
         [](const cEdChara& c) { EXPECT_EQ(c.m_Graphic, 6); }},
        {"v218 shot graphic 119 stays", 218, {{13, 119}, {14, 3}}, {},
         [](const cEdChara& c) { EXPECT_EQ(c.m_Graphic, 119); }},
        {"v218 other sheet unchanged", 218, {{13, 5}, {14, 2}}, {}, [](const cEdChara& c) { EXPECT_EQ(c.m_Graphic, 5); }},
        {"v219 shot graphic unchanged", 219, {{13, 5}, {14, 3}}, {}, [](const cEdChara& c) { EXPECT_EQ(c.m_Graphic, 5); }},
        {"v284 invincibility effect on", 284, {{32, 1}}, {},
         [](const cEdChara& c) { EXPECT_EQ(c.m_InvincibleEffect, 1); }},
        {"v285 keeps its effect", 285, {{33, 4}}, {}, [](const cEdChara& c) { EXPECT_EQ(c.m_InvincibleEffect, 4); }},
        {"v511 keeps an odd flag count's first 37", 511, {}, OnesAt(40, {0, 36, 37, 39}),
         [](const cEdChara& c) { EXPECT_EQ(FlagsOf(c.m_bbInherit), OnesAt(37, {0, 36})); }},
        {"v511 pads a short list", 511, {}, OnesAt(3, {2}),
         [](const cEdChara& c) { EXPECT_EQ(FlagsOf(c.m_bbInherit), OnesAt(37, {2})); }},
    };
    for (const CharaCase& k : cases) {
        SCOPED_TRACE(k.what);
        EntryParts parts;
        // Graphic 1 makes the chara a non-empty one unless the case names its own value for field
        // 13.
        parts.values = Merge({{13, 1}}, k.fileValues);
        // The flag count grew with the versions: 34 before 168, 35 before 201, 36 before 210, then
        // 37. It has to be filled in here, since CharaBody takes an empty list as 37 zeros
        // whatever the version.
        parts.flags = k.fileFlags.empty() ? Zeros(k.version < 168 ? 34 : k.version < 201 ? 35 : k.version < 210 ? 36 : 37)
                                         : k.fileFlags;
        cEdChara c;
        // Fields the file lacks keep the record's values unless an upgrade sets them.
        c.m_StartEffectRun = 2;
        c.m_DeathEffectRun = 2;
        c.m_Defence = 77;
        c.m_BodyHitRange = 3;
        c.m_bAutoScrollSync = 1;
        // The same version goes to both calls: CharaBody uses it to leave out newer fields, and
        // ReadImage to know which fields to expect and which upgrades to run.
        ASSERT_TRUE(ReadImage(c, k.version, CharaBody(parts, k.version)));
        k.check(c);
    }
}

TEST(BlockItemUpgrade, ShotGraphicOfOldFiles) {
    struct Case {
        int version, kind, index, expected;
    };
    // Before version 219 a graphic of kind 3 moves up by one, but not past 119: 5 becomes 6, 118
    // becomes 119, and 119 stays. Other kinds and version 219 keep the index.
    const Case cases[] = {{218, 3, 5, 6}, {218, 3, 119, 119}, {218, 3, 118, 119}, {219, 3, 5, 5}, {218, 0, 5, 5}, {218, 2, 119, 119}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "v" << k.version << " kind " << k.kind << " index " << k.index);
        cEdBlock b;
        // Index and kind are fields 5 and 6 of a block but 7 and 8 of an item. Neither field table
        // has version-dependent entries, so the bodies are alike for 218 and 219 and only the
        // version given to ReadImage makes the difference.
        ASSERT_TRUE(ReadImage(b, k.version, BlockBody({{{5, k.index}, {6, k.kind}}}, k.version)));
        EXPECT_EQ(b.m_Graphic, k.expected);
        cEdItem i;
        ASSERT_TRUE(ReadImage(i, k.version, ItemBody({{{7, k.index}, {8, k.kind}}}, k.version)));
        EXPECT_EQ(i.m_Graphic, k.expected);
    }
}

// --- validation -------------------------------------------------------------------------------

TEST(EntryValidate, EmptyBlockIsNeitherSolidNorLocked) {
    cEdBlock b;
    b.m_BlockType = 2;
    b.m_bSummonLock = 1;
    std::vector<uint8_t> body = BodyOf(b);
    // The block type is field 12, at byte 15 after the field count, and the summon lock is field
    // 18, at byte 25.
    EXPECT_EQ(body[4 + 15], 0);
    EXPECT_EQ(body[4 + 25], 0);
    // Type and lock are set again because writing may have altered the record itself.
    b.m_Graphic = 1;
    b.m_BlockType = 2;
    b.m_bSummonLock = 1;
    body = BodyOf(b);
    EXPECT_EQ(body[4 + 15], 2);
    EXPECT_EQ(body[4 + 25], 1);
}

TEST(EntryValidate, SourceOutsideItsPaletteIsCleared) {
    // Different palette sizes show which one is consulted: kind 1 accepts 0 to 4 in the common
    // palette, kind 2 accepts 0 to 2 in the stage palette. Index 3 with kind 2 would pass if the
    // common palette were used by mistake.
    TestWorld w(5, 3);
    struct Case {
        int kind, index;
        bool cleared;
    };
    // Kinds 0 and 3 name neither palette, so their index 9 is left alone.
    const Case cases[] = {{1, -1, true}, {1, 5, true}, {1, 4, false}, {2, 3, true},
                          {2, 2, false}, {0, 9, false}, {3, 9, false}, {1, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " index " << k.index);
        cEdBlock b;
        cEdChara c;
        cEdItem i;
        b.m_InheritKind = c.m_InheritKind = i.m_InheritKind = static_cast<uint8_t>(k.kind);
        b.m_InheritIndex = c.m_InheritIndex = i.m_InheritIndex = static_cast<int16_t>(k.index);
        b.Validate(w.ctx);
        c.Validate(w.ctx);
        i.Validate(w.ctx);
        // A bad source loses both kind and index; a good one keeps both.
        const int kind = k.cleared ? 0 : k.kind, index = k.cleared ? 0 : k.index;
        EXPECT_EQ(b.m_InheritKind, kind);
        EXPECT_EQ(b.m_InheritIndex, index);
        EXPECT_EQ(c.m_InheritKind, kind);
        EXPECT_EQ(c.m_InheritIndex, index);
        EXPECT_EQ(i.m_InheritKind, kind);
        EXPECT_EQ(i.m_InheritIndex, index);
    }
}

TEST(EntryValidate, CharaDatabaseReferences) {
    TestWorld w;
    // The sizes tell the tables apart. Start effect 2 is valid among 3 chara effects but not among
    // 2 effects, while body effect 2 is cleared, so the two fields are checked against different
    // tables.
    w.db.m_AnimeSet.Resize(3);
    w.db.m_BmpCharaExc.Resize(4);
    w.db.m_CharaEffect.Resize(3);
    w.db.m_Effect.Resize(2);
    cEdChara c;
    c.m_Graphic = 9;
    c.m_GraphicKind = 4;
    c.m_Giant = 0;
    // 3 is one past the last of three animation sets. Bad graphics and animation sets are repaired
    // to 1, bad effects to 0.
    c.m_AnimeSet = 3;
    c.m_StartEffect = -1;
    c.m_DeathEffect = 3;
    c.m_BodyEffect = 2;
    c.Validate(w.ctx);
    EXPECT_EQ(c.m_Graphic, 1);
    EXPECT_EQ(c.m_Giant, 1);
    EXPECT_EQ(c.m_AnimeSet, 1);
    EXPECT_EQ(c.m_StartEffect, 0);
    EXPECT_EQ(c.m_DeathEffect, 0);
    EXPECT_EQ(c.m_BodyEffect, 0);

    // A repair to 1 into a table of one entry goes to 0; in-range values stay.
    w.db.m_AnimeSet.Resize(1);
    w.db.m_BmpCharaExc.Resize(1);
    c.m_Graphic = 3;
    c.m_AnimeSet = 2;
    c.m_Giant = 200;  // negative as a signed byte
    c.m_StartEffect = 2;
    c.Validate(w.ctx);
    EXPECT_EQ(c.m_Graphic, 0);
    EXPECT_EQ(c.m_AnimeSet, 0);
    EXPECT_EQ(c.m_Giant, 1);
    EXPECT_EQ(c.m_StartEffect, 2);

    // Another sheet is not checked against the bitmaps.
    c.m_GraphicKind = 1;
    // 90 lies far outside the single bitmap left, yet stays because only graphic kind 4 looks into
    // that table.
    c.m_Graphic = 90;
    c.Validate(w.ctx);
    EXPECT_EQ(c.m_Graphic, 90);
}

TEST(EntryValidate, EmptyFlowsDisappear) {
    cEdChara c;
    c.m_Graphic = 1;
    // The first and last flows stay at their defaults and are dropped. The middle one has a
    // condition and moves to index 0, recognised there by its trigger 4.
    c.m_Flows.Resize(3);
    c.m_Flows.At(1).m_Conds.Resize(1);
    c.m_Flows.At(1).m_Trigger = 4;
    // Called for its effect on c: writing removes the empty flows from the record itself, not just
    // from the bytes.
    std::vector<uint8_t> body = BodyOf(c);
    ASSERT_EQ(c.m_Flows.Size(), 1u);
    EXPECT_EQ(c.m_Flows.At(0).m_Trigger, 4);
    cEdChara only;
    only.m_Graphic = 1;
    only.m_Flows.Resize(1);
    body = BodyOf(only);
    EXPECT_TRUE(only.m_Flows.Empty());
    // The flow count is the last four bytes.
    EXPECT_EQ(std::vector<uint8_t>(body.end() - 4, body.end()), std::vector<uint8_t>(4, 0));
}

TEST(EntryValidate, ItemSizeAndSound) {
    TestWorld w;
    w.db.m_Sound.Resize(5);
    cEdItem i;
    i.m_Giant = 0;
    i.m_Sound = -1;
    i.Validate(w.ctx);
    EXPECT_EQ(i.m_Giant, 1);
    EXPECT_EQ(i.m_Sound, 0);
    // 4 is the last of five sounds and stays; 5 is just past the end and goes to 0.
    i.m_Sound = 4;
    i.Validate(w.ctx);
    EXPECT_EQ(i.m_Sound, 4);
    i.m_Sound = 5;
    i.Validate(w.ctx);
    EXPECT_EQ(i.m_Sound, 0);
}

TEST(EntryValidate, FlowsAndCommandsCheckAgainstTheEntrysDatabase) {
    // Six sounds in the entry's context, two in another: a command playing sound 4 keeps it
    // only where the table holds it, whichever context is current.
    TestWorld six, two;
    six.db.m_Sound.Resize(6);
    two.db.m_Sound.Resize(2);
    cEdCommand cmd;
    cmd.InitNew(0, 1);
    cmd.m_Sound = 4;
    cEdFlow flow;
    flow.m_Commands.PushBack(cmd);
    cEdChara c;
    c.m_Graphic = 1;
    c.m_Flows.PushBack(flow);
    cEdItem i;
    i.m_Graphic = 1;
    i.m_Commands.PushBack(cmd);

    // From here on the current context disagrees with the one passed in, so sound 4 survives the
    // next two calls only if the argument reaches the nested commands. The calls that keep the
    // sound must come first, since a failed check overwrites it.
    cDataContextScope current(two.ctx);
    c.Validate(six.ctx);
    i.Validate(six.ctx);
    EXPECT_EQ(c.m_Flows.At(0).m_Commands.At(0).m_Sound, 4);
    EXPECT_EQ(i.m_Commands.At(0).m_Sound, 4);
    c.Validate(two.ctx);
    // Without an argument the current context is used, which is two's, where sound 4 is out of
    // range.
    i.Validate();
    EXPECT_EQ(c.m_Flows.At(0).m_Commands.At(0).m_Sound, 0);
    EXPECT_EQ(i.m_Commands.At(0).m_Sound, 0);
}

TEST(EntryValidate, PaletteReferences) {
    TestWorld w(5, 3);
    cEdBlock b;
    b.m_ItemPalette = 1;
    b.m_ItemIndex = 9;
    b.ValidateItemRef(w.ctx);
    EXPECT_EQ(b.m_ItemPalette, 0);
    EXPECT_EQ(b.m_ItemIndex, 0);
    // Palette 2 is the stage palette with three entries: index 2 is its last, index 3 is out of
    // range and clears the reference.
    b.m_ItemPalette = 2;
    b.m_ItemIndex = 2;
    b.ValidateItemRef(w.ctx);
    EXPECT_EQ(b.m_ItemPalette, 2);
    b.m_ItemIndex = 3;
    b.ValidateItemRef(w.ctx);
    EXPECT_EQ(b.m_ItemPalette, 0);
    // Validate alone leaves the obtained item to the palette-wide checks.
    b.m_ItemPalette = 1;
    b.m_ItemIndex = 99;
    b.Validate(w.ctx);
    EXPECT_EQ(b.m_ItemIndex, 99);

    // A chara's summon of common chara 9 points at entry 1 once its flows are checked.
    cEdChara c;
    c.m_Graphic = 1;
    cEdFlow flow;
    cEdCommand cmd;
    cmd.InitNew(0, 14);
    // Summons count palettes from 0 for common, unlike m_ItemPalette above, where 1 is common and
    // 0 means none. The common palette has five charas, so index 9 is out of range.
    cmd.EnsureShot().m_SummonPalette = 0;
    cmd.EnsureShot().m_SummonIndex = 9;
    flow.m_Commands.PushBack(cmd);
    c.m_Flows.PushBack(flow);
    c.ValidateFlowRefs(w.ctx);
    EXPECT_EQ(c.m_Flows.At(0).m_Commands.At(0).m_lpShot->m_SummonIndex, 1);
}

// --- equality ---------------------------------------------------------------------------------

TEST(EntryEquality, EmptyEntriesAreEqual) {
    // Both blocks have graphic 0, so the different names, flags and conditions don't count. Once a
    // has a graphic, they differ.
    cEdBlock a, b;
    a.m_Name = "a";
    b.m_Name = "b";
    b.m_bbInherit.At(3) = 1;
    b.m_Conds.Resize(2);
    EXPECT_TRUE(a == b);
    a.m_Graphic = 1;
    EXPECT_TRUE(a != b);
    // Starts again from equal blocks, so each later difference is tested alone: the cell is
    // ignored, while a condition or a single flag matters.
    b = a;
    b.m_CellX = 5;
    b.m_CellY = 6;
    EXPECT_TRUE(a == b);
    b.m_Conds.Resize(1);
    EXPECT_TRUE(a != b);
    b = a;
    b.m_bbInherit.At(10) = 1;
    EXPECT_TRUE(a != b);

    cEdChara c, d;
    c.m_Hp = 1;
    d.m_Flows.Resize(1);
    EXPECT_TRUE(c == d);
    // With a graphic on both sides the other fields begin to count, so HP and flows are brought
    // into line before the linked item is shown not to matter.
    c.m_Graphic = d.m_Graphic = 2;
    d.m_Hp = 1;
    d.m_Flows.Clear();
    d.m_LinkedItem = 4;
    EXPECT_TRUE(c == d);
    // The same two flows in the opposite order make the charas differ.
    cEdFlow f1, f2;
    f1.m_Trigger = 1;
    f2.m_Trigger = 2;
    c.m_Flows.PushBack(f1);
    c.m_Flows.PushBack(f2);
    d.m_Flows.PushBack(f2);
    d.m_Flows.PushBack(f1);
    EXPECT_TRUE(c != d);

    cEdItem i, j;
    i.m_Sound = 3;
    j.m_Commands.Resize(1);
    EXPECT_TRUE(i == j);
    i.m_Graphic = j.m_Graphic = 1;
    j.m_Sound = 3;
    EXPECT_TRUE(i != j);
    // The sounds already agree, so the leftover command was the only difference; without it the
    // items are equal again, until the name differs.
    j.m_Commands.Clear();
    EXPECT_TRUE(i == j);
    j.m_Name = "x";
    EXPECT_TRUE(i != j);
}

// --- damaged input ----------------------------------------------------------------------------

TEST(EntryRead, FailureLeavesTheRecordAsItWas) {
    TestWorld w;
    // The entry that the body below inherits from. Its graphic 4 differs from the file's 7, so
    // inheriting a group whose flag is clear would show.
    w.stageCharas.At(2).m_Hp = 999;
    w.stageCharas.At(2).m_Graphic = 4;
    cDataContextScope scope(w.ctx);

    EntryParts parts;
    // Source kind 2 (stage palette), index 2, graphic 7. Of the flags, 23 brings in the HP and 36
    // the flows.
    parts.values = {{1, 2}, {2, 2}, {13, 7}};
    parts.flags = OnesAt(37, {23, 36});
    Bytes good = CharaBody(parts);
    // The cuts fall inside the field count, inside the numeric fields, and one byte before the
    // end, in the flow count. By the last one nearly everything has been parsed, yet nothing may
    // have reached the record.
    for (size_t cut : {size_t(3), size_t(60), good.v.size() - 1}) {
        SCOPED_TRACE(cut);
        cEdChara c;
        c.m_Name = "keep";
        c.m_Graphic = 3;
        c.m_CellX = 8;
        c.m_LinkedItem = 5;
        c.m_Flows.Resize(2);
        c.m_Flows.At(0).m_Conds.Resize(1);
        const cEdChara before = c;
        Bytes bad;
        bad.v.assign(good.v.begin(), good.v.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(ReadImage(c, 511, bad));
        EXPECT_TRUE(c == before);
        // These are checked apart from ==, which passes over placement. The second flow is empty,
        // so a size of 2 also shows that the failed read didn't tidy up the old flows.
        EXPECT_EQ(c.m_Name, "keep");
        EXPECT_EQ(c.m_CellX, 8);
        EXPECT_EQ(c.m_LinkedItem, 5);
        EXPECT_EQ(c.m_Flows.Size(), 2u);
    }
    // The whole body reads, inherits HP and the (empty) flows from stage entry 2.
    cEdChara c;
    ASSERT_TRUE(ReadImage(c, 511, good));
    // The body itself holds HP 10, the fixture's default, so 999 can only come from the stage
    // entry.
    EXPECT_EQ(c.m_Hp, 999);
    EXPECT_EQ(c.m_Graphic, 7);
    EXPECT_TRUE(c.m_Flows.Empty());  // the default flow inherited is empty and removed again

    // A flag count no file could hold fails cleanly.
    Bytes huge = EntryRecordBody(BlockFields(), BlockDefaults(), "", 511);
    // Cell x and y, then a flag count with no flags after it. The body is put together by hand
    // because BlockBody appends a flag list of its own.
    huge.i16(0).i16(0).i32(0x7FFFFFFF);
    cEdBlock b;
    b.m_Graphic = 4;
    EXPECT_FALSE(ReadImage(b, 511, huge));
    EXPECT_EQ(b.m_Graphic, 4);
}

// --- name tables ------------------------------------------------------------------------------

TEST(EntryNames, Tables) {
    struct Case {
        const char* what;
        const std::string* table;
        int count;
        int index;
        const char* text;
    };
    // Pinning a count together with one entry, often the last, catches a line dropped or inserted
    // in a table. The group tables have as many names as the entries have flags, 11, 37 and 13,
    // and chara group 21 is the flag that files before version 210 lack.
    const Case cases[] = {
        {"graphic kinds", GraphicKindNames, 5, 4, "専用bmp"},
        {"on/off", OnOffNames, 2, 1, "ON"},
        {"mark modes", MarkModeNames, 3, 2, "エディターでのみ表示"},
        {"block types", BlockTypeNames, 3, 2, "主人公が当たると即死"},
        {"invalid factions", InvalidFactionNames, 9, 0, "なし"},
        {"block actions", BlockActionNames, 6, 3, "移動速度変更 X=％"},
        {"item palettes", ItemPaletteNames, 3, 2, "ステージパレット"},
        {"item palettes, common", ItemPaletteNamesCommon, 2, 1, "コモンパレット"},
        {"control", CharaControlNames, 2, 1, "コンピューター"},
        {"player numbers", PlayerNumberNames, 1, 0, "1"},
        {"flight", FlightModeNames, 4, 3, "ON (ブロックに当たると即死)"},
        {"invincibility", InvincibleModeNames, 3, 2, "ON (ショットがすり抜ける)"},
        {"invincibility effects", InvincibleEffectNames, 10, 9, "4色"},
        {"effect run types", EffectRunTypeNames, 3, 2, "往復実行"},
        {"giant", GiantNames, 10, 9, "×100"},
        {"giant sizes", GiantSizeNames, 9, 0, "×4"},
        {"sight", SightModeNames, 5, 4, "キャラの前方に正方形"},
        {"body hit ranges", BodyHitRangeNames, 4, 3, "32×32"},
        {"action ranges", ActionRangeNames, 4, 3, "全範囲"},
        {"action judges", ActionJudgeNames, 3, 2, "範囲とグループが偽なら成立"},
        {"take types", ItemTakeTypeNames, 3, 2, "取れない"},
        {"sources of a cell", InheritSourceNames, 3, 2, "ステージパレット"},
        {"sources of a stage entry", InheritSourceNamesCommon, 2, 1, "コモンパレット"},
        {"sources of a common entry", InheritSourceNamesNone, 1, 0, "継承しない"},
        {"sources placed from the stage", InheritSourceNamesStage, 2, 1, "ステージパレット"},
        {"block groups", BlockInheritNames, 11, 10, "ブロック召喚を無効化"},
        {"chara groups", CharaInheritNames, 37, 36, "行動"},
        {"chara group 21", CharaInheritNames, 37, 21, "オートスクロールとシンクロ"},
        {"item groups", ItemInheritNames, 13, 12, "効果"},
        {"fonts", FontFaceNames, 122, 60, "ＭＳ Ｐゴシック"},
        {"last font", FontFaceNames, 122, 121, "Sydnie"},
        {"colour modes", ColorModeNames, 2, 1, "1677万色(24bit) カラーパレットなし"},
        {"world event types", WorldEventTypeNames, 3, 2, "壁"},
        {"game clear actions", GameClearActionNames, 3, 1, "2周目へ突入"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(NameCount(k.table), k.count);
        EXPECT_EQ(NameAt(k.table, k.index), k.text);
    }
}

}  // namespace
