// Every kind of reference into a file that stands in (could not be read at start): each reference a
// chara, an item, a command, a shot, a stage or the system settings holds into a database table,
// and each one an entry holds into the common palette (its inheritance source, a block's obtained
// item, the items, blocks and charas its commands name), is kept exactly as it was read while that
// file stands in, and is not copied from what stands in: the stage and the system settings written
// meanwhile, and written again after they were read back, have the bytes they have with the file
// read. A negative index is repaired as it is with the file read, whatever stands in.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "data/command_kinds.h"
#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "tests/data/data_bytes.h"
#include "tests/data/stand_in_fixture.h"

using vxtest::kStandInRef;

namespace {

constexpr int kNegative = -2;  // outside every table: repaired whatever stands in

// The project files: the author's (read) and what stands in for them (default\ at its least
// counts: block, chara and item 1 of its common palette are the default entries, graphic 1).
struct Files {
    cEdDatabase authorDb, standInDb;
    cEdCommonPalette authorCommon, standInCommon;
    cEdPrjOption options;
    Files() {
        vxtest::MakeAuthorDatabase(authorDb);
        vxtest::MakeAuthorCommon(authorCommon);
        vxtest::MakeStandInCommon(standInCommon);
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

enum Which { kAuthors, kStandIns };

// The project's context over the author's files or the stand-ins, with the files `standIns` marked.
cDataContext ContextOf(Which which, uint32_t standIns) {
    const Files& f = TheFiles();
    const cEdCommonPalette& common = which == kAuthors ? f.authorCommon : f.standInCommon;
    cDataContext ctx;
    ctx.common = {&common.m_Blocks, &common.m_Charas, &common.m_Items};
    ctx.database = which == kAuthors ? &f.authorDb : &f.standInDb;
    ctx.options = &f.options;
    ctx.standIns = standIns;
    return ctx;
}

// What holds the references: a 4 x 4 stage and the system settings.
struct Holder {
    cEdStage stage;
    cEdSystem system;
    Holder() { stage.SetSize(4, 4, 0, 0); }
};

// The two files as written.
struct Written {
    std::vector<uint8_t> stage, system;
};

std::string Difference(const Written& a, const Written& b) {
    const std::string stage = vxtest::FirstDifference(a.stage, b.stage);
    if (stage != "same") return "stage: " + stage;
    const std::string system = vxtest::FirstDifference(a.system, b.system);
    return system == "same" ? system : "system: " + system;
}

Written Write(Holder& h) { return {BodyOf(h.stage), BodyOf(h.system)}; }

bool ReadBack(Holder& h, const Written& w) {
    Bytes stage, system;
    stage.v = w.stage;
    system.v = w.system;
    return ReadImage(h.stage, CurrentVersion, stage) && ReadImage(h.system, CurrentVersion, system);
}

// What the editor does to every stage before its file is written: the re-inheritance passes after
// a palette changed, the stage's validation and the system's check of its music.
void Edit(Holder& h) {
    h.stage.RefreshBlockInherit();
    h.stage.RefreshCharaInherit();
    h.stage.RefreshItemInherit();
    h.stage.Validate();
    h.system.ClampBgmIndexes();
}

// --- Where the references are held -------------------------------------------------------------

// A placed chara (cell (1, 0)) that is not the hero.
cEdChara& PlacedChara(Holder& h) {
    cEdChara& c = h.stage.m_CharaLayer.At(1);
    c.m_Graphic = 3;
    c.m_Control = 1;
    return c;
}

// Entry 1 of the stage's chara palette.
cEdChara& PaletteChara(Holder& h) {
    h.stage.m_CharaPalette.Resize(2);
    cEdChara& c = h.stage.m_CharaPalette.At(1);
    c.m_Graphic = 3;
    return c;
}

// Entry 1 of the stage's item palette.
cEdItem& PaletteItem(Holder& h) {
    h.stage.m_ItemPalette.Resize(2);
    cEdItem& i = h.stage.m_ItemPalette.At(1);
    i.m_Graphic = 3;
    return i;
}

// The one command of a placed chara's one flow, new of the main kind `kind`.
cEdCommand& CharaCommand(Holder& h, int kind) {
    cEdChara& c = PlacedChara(h);
    c.m_Flows.Resize(1);
    c.m_Flows.At(0).m_Commands.Resize(1);
    cEdCommand& cmd = c.m_Flows.At(0).m_Commands.At(0);
    cmd.InitNew(0, kind);
    return cmd;
}

// The one effect command of the stage palette's item 1, new of the item kind `kind`.
cEdCommand& ItemCommand(Holder& h, int kind) {
    cEdItem& item = PaletteItem(h);
    item.m_Commands.Resize(1);
    cEdCommand& cmd = item.m_Commands.At(0);
    cmd.InitNew(1, kind);
    return cmd;
}

const cEdCommand& FirstCommand(const cEdChara& c) { return c.m_Flows.At(0).m_Commands.At(0); }
const cEdChara& PlacedChara(const Holder& h) { return h.stage.m_CharaLayer.At(1); }
const cEdCommand& CharaCommand(const Holder& h) { return FirstCommand(PlacedChara(h)); }
const cEdCommand& ItemCommand(const Holder& h) { return h.stage.m_ItemPalette.At(1).m_Commands.At(0); }

// --- The references ---------------------------------------------------------------------------

// One reference: the file it points into (a DatabaseTable or kStandInCommonPalette), how a holder
// gets it with a given index, and where it is afterwards. `index` is the index the row keeps;
// `negative` rows are also run with a negative index, which the file read repairs.
struct RefRow {
    std::string name;
    int file;
    std::function<void(Holder&, int)> place;
    std::function<int(const Holder&)> ref;
    int index = kStandInRef;
    bool negative = true;
};

// The lists of the record kinds, by a pointer of the kind.
const CheckedVector<cEdBlock>& CommonList(const cEdCommonPalette& p, const cEdBlock*) { return p.m_Blocks; }
const CheckedVector<cEdChara>& CommonList(const cEdCommonPalette& p, const cEdChara*) { return p.m_Charas; }
const CheckedVector<cEdItem>& CommonList(const cEdCommonPalette& p, const cEdItem*) { return p.m_Items; }
// The placed cells or the stage palette of a record kind (S: cEdStage, const or not).
template <class S>
auto& StageList(S& s, bool placed, const cEdBlock*) {
    return placed ? s.m_BlockLayer : s.m_BlockPalette;
}
template <class S>
auto& StageList(S& s, bool placed, const cEdChara*) {
    return placed ? s.m_CharaLayer : s.m_CharaPalette;
}
template <class S>
auto& StageList(S& s, bool placed, const cEdItem*) {
    return placed ? s.m_ItemLayer : s.m_ItemPalette;
}

// An entry tied to common entry `index` with every flag: a placed cell (1, 0) or entry 1 of the
// stage palette, holding the values of the author's entry (as the last inheritance gave them).
template <class E>
RefRow InheritRow(const std::string& name, bool placed, int index) {
    const E* tag = nullptr;
    return {name + (placed ? " placed" : " in the stage palette") + " from common entry " + std::to_string(index),
            kStandInCommonPalette,
            [placed, tag](Holder& h, int i) {
                CheckedVector<E>& list = StageList(h.stage, placed, tag);
                if (list.Size() < 2) list.Resize(2);
                E& e = list.At(1);
                e = CommonList(TheFiles().authorCommon, tag).At(i);
                vxtest::InheritFromCommon(e, i);
            },
            [placed, tag](const Holder& h) {
                const E& e = StageList(h.stage, placed, tag).At(1);
                return e.m_InheritKind == 1 ? int(e.m_InheritIndex) : -1;
            },
            index, false};
}

// A database reference of a command's first parameter: main kind `kind` in a placed chara's flow,
// and the same item kind in an item's effect commands.
void AddParamRows(std::vector<RefRow>& rows, const char* name, int kind, int table) {
    rows.push_back({std::string(name) + " of a chara's command", table,
                    [kind](Holder& h, int i) { CharaCommand(h, kind).m_Params.At(0) = i; },
                    [](const Holder& h) { return int(CharaCommand(h).m_Params.At(0)); }});
    const int itemKind = kind - kItemKindToMain;
    rows.push_back({std::string(name) + " of an item's command", table,
                    [itemKind](Holder& h, int i) { ItemCommand(h, itemKind).m_Params.At(0) = i; },
                    [](const Holder& h) { return int(ItemCommand(h).m_Params.At(0)); }});
}

// A reference in a field of a placed chara, or of the stage palette's chara 1.
RefRow CharaFieldRow(const char* name, int table, bool placed, int16_t cEdChara::*field) {
    return {name, table,
            [placed, field](Holder& h, int i) { (placed ? PlacedChara(h) : PaletteChara(h)).*field = static_cast<int16_t>(i); },
            [placed, field](const Holder& h) {
                return int((placed ? h.stage.m_CharaLayer.At(1) : h.stage.m_CharaPalette.At(1)).*field);
            }};
}

// A shot's reference into the common palette: its palette field `palette` set to the common
// palette's number `common`, its index field `index` to the entry (-1 once the palette is cut).
RefRow ShotRow(const char* name, int kind, uint8_t cEdShot::*palette, uint8_t common, int16_t cEdShot::*index) {
    return {name, kStandInCommonPalette,
            [=](Holder& h, int i) {
                cEdShot& s = *CharaCommand(h, kind).m_lpShot;
                s.*palette = common;
                s.*index = static_cast<int16_t>(i);
            },
            [=](const Holder& h) {
                const cEdShot& s = *CharaCommand(h).m_lpShot;
                return s.*palette == common ? int(s.*index) : -1;
            }};
}

// The item a shot or a sword leaves (item palette 1: the common palette), and a summon (summon
// palette 0: the common palette).
RefRow ShotItemRow(const char* name, int kind) {
    return ShotRow(name, kind, &cEdShot::m_ItemPalette, 1, &cEdShot::m_ItemIndex);
}
RefRow SummonRow(const char* name, int kind) {
    return ShotRow(name, kind, &cEdShot::m_SummonPalette, 0, &cEdShot::m_SummonIndex);
}

const std::vector<RefRow>& Rows() {
    static const std::vector<RefRow> rows = [] {
        std::vector<RefRow> r = {
            // A chara's own references into the database.
            {"chara graphic", kTableBmpCharaExc,
             [](Holder& h, int i) {
                 cEdChara& c = PlacedChara(h);
                 c.m_GraphicKind = 4;
                 c.m_Graphic = static_cast<int16_t>(i);
             },
             [](const Holder& h) { return int(PlacedChara(h).m_Graphic); }},
            CharaFieldRow("chara anime set", kTableAnimeSet, false, &cEdChara::m_AnimeSet),
            CharaFieldRow("chara start effect", kTableCharaEffect, true, &cEdChara::m_StartEffect),
            CharaFieldRow("chara death effect", kTableCharaEffect, false, &cEdChara::m_DeathEffect),
            CharaFieldRow("chara body effect", kTableEffect, true, &cEdChara::m_BodyEffect),
            {"item sound", kTableSound,
             [](Holder& h, int i) {
                 cEdItem& item = h.stage.m_ItemLayer.At(1);
                 item.m_Graphic = 3;
                 item.m_Sound = static_cast<int16_t>(i);
             },
             [](const Holder& h) { return int(h.stage.m_ItemLayer.At(1).m_Sound); }},
            {"stage BGM", kTableBgm, [](Holder& h, int i) { h.stage.m_Bgm = i; },
             [](const Holder& h) { return int(h.stage.m_Bgm); }},
            {"system music", kTableBgm, [](Holder& h, int i) { h.system.m_Music.At(2) = i; },
             [](const Holder& h) { return int(h.system.m_Music.At(2)); }},
            // A command's own anime and sound, in both command tables.
            {"command anime", kTableAnime, [](Holder& h, int i) { CharaCommand(h, kCmdWait).m_Anime = static_cast<int16_t>(i); },
             [](const Holder& h) { return int(CharaCommand(h).m_Anime); }},
            {"command sound", kTableSound,
             [](Holder& h, int i) { ItemCommand(h, kCmdMessage - kItemKindToMain).m_Sound = static_cast<int16_t>(i); },
             [](const Holder& h) { return int(ItemCommand(h).m_Sound); }},
            // A shot's effect, and a sword's type with the time the type's positions take (the
            // time the author's type 5 gives, 30, is kept with the type).
            {"shot effect", kTableEffect,
             [](Holder& h, int i) { CharaCommand(h, kCmdShot).m_lpShot->m_Effect = static_cast<int16_t>(i); },
             [](const Holder& h) { return int(CharaCommand(h).m_lpShot->m_Effect); }},
            {"summon effect", kTableEffect,
             [](Holder& h, int i) { CharaCommand(h, kCmdSummonChara).m_lpShot->m_Effect = static_cast<int16_t>(i); },
             [](const Holder& h) { return int(CharaCommand(h).m_lpShot->m_Effect); }},
            {"sword type and time", kTableSwordType,
             [](Holder& h, int i) {
                 cEdCommand& c = CharaCommand(h, kCmdSword);
                 c.m_lpShot->m_MoveType = static_cast<uint8_t>(i);
                 c.m_Time = 30;
             },
             [](const Holder& h) {
                 const cEdCommand& c = CharaCommand(h);
                 return c.m_Time == 30 ? int(c.m_lpShot->m_MoveType) : -1;
             },
             kStandInRef, false},
            // References into the common palette: a block's obtained item, the items a shot and a
            // sword leave, the summons and the item gets.
            {"block obtained item", kStandInCommonPalette,
             [](Holder& h, int i) {
                 cEdBlock& b = h.stage.m_BlockLayer.At(1);
                 b.m_Graphic = 3;
                 b.m_ItemPalette = 1;
                 b.m_ItemIndex = static_cast<int16_t>(i);
             },
             [](const Holder& h) {
                 const cEdBlock& b = h.stage.m_BlockLayer.At(1);
                 return b.m_ItemPalette == 1 ? int(b.m_ItemIndex) : -1;
             },
             kStandInRef, false},
            ShotItemRow("shot item", kCmdShot),
            ShotItemRow("sword item", kCmdSword),
            SummonRow("block summon", kCmdSummonBlock),
            SummonRow("chara summon", kCmdSummonChara),
            SummonRow("item summon", kCmdSummonItem),
            {"item get of a chara's command", kStandInCommonPalette,
             [](Holder& h, int i) {
                 cEdCommand& c = CharaCommand(h, kCmdItemGet);
                 c.m_Params.At(0) = 0;
                 c.m_Params.At(1) = i;
             },
             [](const Holder& h) { return int(CharaCommand(h).m_Params.At(1)); }},
            {"item get of an item's command", kStandInCommonPalette,
             [](Holder& h, int i) {
                 cEdCommand& c = ItemCommand(h, kCmdItemGet - kItemKindToMain);
                 c.m_Params.At(0) = 0;
                 c.m_Params.At(1) = i;
             },
             [](const Holder& h) { return int(ItemCommand(h).m_Params.At(1)); }},
        };
        AddParamRows(r, "anime set", kCmdAnimeSet, kTableAnimeSet);
        AddParamRows(r, "anime", kCmdAnime, kTableAnime);
        AddParamRows(r, "effect", kCmdEffect, kTableEffect);
        AddParamRows(r, "chara effect", kCmdCharaEffect, kTableCharaEffect);
        AddParamRows(r, "screen effect", kCmdScrEffect, kTableScrEffect);
        AddParamRows(r, "picture", kCmdPicture, kTablePicture);
        AddParamRows(r, "sound", kCmdSound, kTableSound);
        AddParamRows(r, "BGM", kCmdBgm, kTableBgm);
        // Inheritance from the common palette, from an entry past the stand-in's end and from one
        // inside it (whose values are the stand-in's, not the author's).
        for (int index : {kStandInRef, 1})
            for (bool placed : {true, false}) {
                r.push_back(InheritRow<cEdBlock>("block", placed, index));
                r.push_back(InheritRow<cEdChara>("chara", placed, index));
                r.push_back(InheritRow<cEdItem>("item", placed, index));
            }
        return r;
    }();
    return rows;
}

// The holder with the reference `index`, edited in the context `ctx`: the reference then, and the
// files as written.
struct Edited {
    int ref;
    Written written;
};

Edited EditedIn(const cDataContext& ctx, const RefRow& row, int index) {
    cDataContextScope scope(ctx);
    Holder h;
    row.place(h, index);
    Edit(h);
    const int ref = row.ref(h);
    return {ref, Write(h)};
}

class StandInReference : public ::testing::TestWithParam<size_t> {};

TEST_P(StandInReference, IsKeptAsItWasReadWhileItsFileStandsIn) {
    const RefRow& row = Rows()[GetParam()];
    const cDataContext read = ContextOf(kAuthors, 0);
    const cDataContext standingIn = ContextOf(kStandIns, StandInBit(row.file));
    std::vector<int> indexes = {row.index};
    if (row.negative) indexes.push_back(kNegative);
    for (int index : indexes) {
        SCOPED_TRACE("index " + std::to_string(index));
        // With the author's file read: the bytes every write must have, and the reference as read.
        const Edited expected = EditedIn(read, row, index);
        int asRead = 0;
        {
            cDataContextScope scope(read);
            Holder back;
            ASSERT_TRUE(ReadBack(back, expected.written));
            asRead = row.ref(back);
        }
        if (index == row.index) {
            ASSERT_EQ(asRead, row.index) << "the fixture's reference does not hold with the file read";
        }

        // Standing in: edited and written, read back and written again, the same.
        const Edited edited = EditedIn(standingIn, row, index);
        EXPECT_EQ(edited.ref, expected.ref) << "changed by the editor's passes";
        EXPECT_EQ(Difference(edited.written, expected.written), "same") << "written against the stand-in";
        cDataContextScope scope(standingIn);
        Holder back;
        ASSERT_TRUE(ReadBack(back, edited.written));
        EXPECT_EQ(row.ref(back), asRead) << "changed when read";
        Edit(back);
        EXPECT_EQ(Difference(Write(back), expected.written), "same") << "written again against the stand-in";
    }
    // The same contents read from the file (not standing in): the reference is checked against
    // them and does not hold, so the row reaches a check.
    EXPECT_NE(Difference(EditedIn(ContextOf(kStandIns, 0), row, row.index).written,
                         EditedIn(read, row, row.index).written),
              "same")
        << "the reference is not checked against the file's contents at all";
}

INSTANTIATE_TEST_SUITE_P(EachReference, StandInReference, ::testing::Range<size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char ch : Rows()[info.param].name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
