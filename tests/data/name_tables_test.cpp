// The fixed name tables: the entries a combo box shows (up to the empty end entry), the texts in
// Shift-JIS byte for byte, and the descriptors' limits.
#include <gtest/gtest.h>

#include <iterator>

#include "data/command_kinds.h"
#include "data/command_names.h"
#include "data/condition_names.h"
#include "data/database_records.h"
#include "data/effect_catalogue.h"
#include "data/flow_names.h"
#include "data/name_table.h"
#include "data/stage_option_names.h"
#include "tests/data/data_bytes.h"

namespace {

// Pins the fixed texts and limits behind the editors' lists to literal values, so that a changed,
// moved or lost entry among those checked shows up. The first test walks the name tables through
// CountCase, the second compares chosen entries as hex bytes by way of Sjis, and the rest check
// lookups outside the tables, the status and state descriptors, the effect and shot parameters and
// the command kinds. The position of an entry matters as much as its text, since numbers select
// entries by index, in some tables after an offset is taken off.
std::vector<uint8_t> Sjis(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The pointer no longer knows the length of its array, so `size` is taken with std::size where the
// array itself is named. `shown` is a literal, which makes adding or removing an entry a change to
// be made here too.
struct CountCase {
    const char* name;
    const std::string* table;
    int shown;  // entries before the empty end entry
    size_t size;  // the array's size including the end entry
};

TEST(NameTables, EveryTableShowsItsEntriesAndEndsWithAnEmptyString) {
    const CountCase cases[] = {
        {"ComparisonNames", ComparisonNames, 6, std::size(ComparisonNames)},
        {"CharaVarNames", CharaVarNames, 8, std::size(CharaVarNames)},
        {"TruthWords", TruthWords, 2, std::size(TruthWords)},
        {"ArithmeticWords", ArithmeticWords, 7, std::size(ArithmeticWords)},
        {"CondJudgeNames", CondJudgeNames, 2, std::size(CondJudgeNames)},
        {"DistanceDirNames", DistanceDirNames, 7, std::size(DistanceDirNames)},
        {"DistanceRangeNames", DistanceRangeNames, 2, std::size(DistanceRangeNames)},
        {"TriggerNames", TriggerNames, 20, std::size(TriggerNames)},
        {"FlowIdLetters", FlowIdLetters, 27, std::size(FlowIdLetters)},
        {"FlowGroupLetters", FlowGroupLetters, 27, std::size(FlowGroupLetters)},
        {"FlowOpWords", FlowOpWords, 6, std::size(FlowOpWords)},
        {"FlowOpTargetWords", FlowOpTargetWords, 3, std::size(FlowOpTargetWords)},
        {"FlowChangeOpWords", FlowChangeOpWords, 3, std::size(FlowChangeOpWords)},
        {"FlowChangeIdWords", FlowChangeIdWords, 27, std::size(FlowChangeIdWords)},
        {"KeyStateWords", KeyStateWords, 3, std::size(KeyStateWords)},
        {"KeyJudgeWords", KeyJudgeWords, 3, std::size(KeyJudgeWords)},
        {"KeyNames", KeyNames, 19, std::size(KeyNames)},
        {"SubjectCharaWords", SubjectCharaWords, 2, std::size(SubjectCharaWords)},
        {"SubjectCharaSysWords", SubjectCharaSysWords, 3, std::size(SubjectCharaSysWords)},
        {"SubjectBlockWords", SubjectBlockWords, 2, std::size(SubjectBlockWords)},
        {"SubjectBlockSysWords", SubjectBlockSysWords, 3, std::size(SubjectBlockSysWords)},
        {"LeftKindWords", LeftKindWords, 2, std::size(LeftKindWords)},
        {"OperandKindWords", OperandKindWords, 4, std::size(OperandKindWords)},
        {"VarKindWords", VarKindWords, 2, std::size(VarKindWords)},
        {"CalcModeWords", CalcModeWords, 3, std::size(CalcModeWords)},
        {"CharaState3Words", CharaState3Words, 4, std::size(CharaState3Words)},
        {"StageTransitionWords", StageTransitionWords, 3, std::size(StageTransitionWords)},
        {"MessagePositionWords", MessagePositionWords, 9, std::size(MessagePositionWords)},
        {"MessageTimeWords", MessageTimeWords, 3, std::size(MessageTimeWords)},
        {"TargetKindWords", TargetKindWords, 4, std::size(TargetKindWords)},
        {"TargetRangeWords", TargetRangeWords, 3, std::size(TargetRangeWords)},
        {"ItemGetPaletteWords", ItemGetPaletteWords, 2, std::size(ItemGetPaletteWords)},
        {"ItemGetPaletteWordsCommon", ItemGetPaletteWordsCommon, 1, std::size(ItemGetPaletteWordsCommon)},
        {"DisplayPositionWords", DisplayPositionWords, 5, std::size(DisplayPositionWords)},
        {"PictureTimeWords", PictureTimeWords, 3, std::size(PictureTimeWords)},
        {"PlayModeWords", PlayModeWords, 3, std::size(PlayModeWords)},
        {"BackShowWords", BackShowWords, 3, std::size(BackShowWords)},
        {"MoveDirectionModeWords", MoveDirectionModeWords, 2, std::size(MoveDirectionModeWords)},
        {"MoveDirectionWords", MoveDirectionWords, 13, std::size(MoveDirectionWords)},
        {"MoveTargetTypeWords", MoveTargetTypeWords, 4, std::size(MoveTargetTypeWords)},
        {"MoveTimeModeWords", MoveTimeModeWords, 3, std::size(MoveTimeModeWords)},
        {"DistanceUnitWords", DistanceUnitWords, 2, std::size(DistanceUnitWords)},
        {"CircleTimeModeWords", CircleTimeModeWords, 2, std::size(CircleTimeModeWords)},
        {"CircleRotationWords", CircleRotationWords, 4, std::size(CircleRotationWords)},
        {"TurnWords", TurnWords, 6, std::size(TurnWords)},
        {"JumpTypeWords", JumpTypeWords, 3, std::size(JumpTypeWords)},
        {"WarpModeWords", WarpModeWords, 3, std::size(WarpModeWords)},
        {"CoordinateTypeWords", CoordinateTypeWords, 3, std::size(CoordinateTypeWords)},
        {"ShotFormationWords", ShotFormationWords, 6, std::size(ShotFormationWords)},
        {"ShotMoveTypeWords", ShotMoveTypeWords, 10, std::size(ShotMoveTypeWords)},
        {"GiantSizeWords", GiantSizeWords, 10, std::size(GiantSizeWords)},
        {"ItemSourceWords", ItemSourceWords, 3, std::size(ItemSourceWords)},
        {"ItemSourceWordsCommon", ItemSourceWordsCommon, 2, std::size(ItemSourceWordsCommon)},
        {"PaletteSourceWords", PaletteSourceWords, 2, std::size(PaletteSourceWords)},
        {"PaletteSourceWordsCommon", PaletteSourceWordsCommon, 1, std::size(PaletteSourceWordsCommon)},
        {"BlockSummonTypeWords", BlockSummonTypeWords, 3, std::size(BlockSummonTypeWords)},
        {"SummonFactionModeWords", SummonFactionModeWords, 3, std::size(SummonFactionModeWords)},
        {"ScrollModeNames", ScrollModeNames, 2, std::size(ScrollModeNames)},
        {"HorzExtendNames", HorzExtendNames, 2, std::size(HorzExtendNames)},
        {"VertExtendNames", VertExtendNames, 2, std::size(VertExtendNames)},
        {"CollisionLevelNames", CollisionLevelNames, 19, std::size(CollisionLevelNames)},
        {"ShotPrecisionNames", ShotPrecisionNames, 6, std::size(ShotPrecisionNames)},
        {"BoxPositionNames", BoxPositionNames, 2, std::size(BoxPositionNames)},
        {"BoxPositionShortNames", BoxPositionShortNames, 2, std::size(BoxPositionShortNames)},
        {"BoxDisplayNames", BoxDisplayNames, 3, std::size(BoxDisplayNames)},
        {"BoxColorNames", BoxColorNames, 8, std::size(BoxColorNames)},
        {"OrientationNames", OrientationNames, 2, std::size(OrientationNames)},
        {"NewStagePaletteWords", NewStagePaletteWords, 4, std::size(NewStagePaletteWords)},
        {"SwordDirectionNames", SwordDirectionNames, 4, std::size(SwordDirectionNames)},
        {"CharaGiantSizeNames", CharaGiantSizeNames, 9, std::size(CharaGiantSizeNames)},
        {"CharaEffectKindNames", CharaEffectKindNames, 16, std::size(CharaEffectKindNames)},
        {"CharaEffectKindNotes", CharaEffectKindNotes, 16, std::size(CharaEffectKindNotes)},
        {"ScreenEffectKindNames", ScreenEffectKindNames, 13, std::size(ScreenEffectKindNames)},
        {"ScreenEffectKindNotes", ScreenEffectKindNotes, 13, std::size(ScreenEffectKindNotes)},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // NameCount gives the entries before the first empty one. An empty text in the middle
        // would make it too small, and an entry added without updating the row would make it too
        // large.
        EXPECT_EQ(NameCount(c.table), c.shown);
        // Exactly one end entry, at the end of the array: nothing hides behind it.
        EXPECT_EQ(c.size, static_cast<size_t>(c.shown) + 1);
        EXPECT_TRUE(c.table[c.size - 1].empty());
    }
}

TEST(NameTables, TextsAreShiftJisByteForByte) {
    // The letters are numbered from 1: index 26 of FlowIdLetters is 5a (Z) and index 1 of
    // FlowGroupLetters is 61 (a). Signs such as ＋ are the two-byte forms (81 7b), while the -- of
    // KeyStateWords is plain ASCII.
    struct Case {
        const std::string& text;
        const char* hex;
    } cases[] = {
        {ComparisonNames[0], "82 c5 82 a0 82 e9"},                    // である
        {CharaVarNames[0], "31 20 83 4c 83 83 83 89 95 cf 90 94 2d 31"},  // 1 キャラ変数-1
        {CharaVarNames[7], "38 20 83 4c 83 83 83 89 95 cf 90 94 2d 38"},  // 8 キャラ変数-8
        {CollisionLevelNames[9], "83 8c 83 78 83 8b 31 30 20 28 91 ac 93 78 90 a7 8c c0 3d 36 30 30 29"},
        {GiantSizeWords[9], "81 7e 31 30 30"},                        // ×100
        {ArithmeticWords[1], "81 7b"},                                // ＋
        {ArithmeticWords[2], "81 7c"},                                // －
        {KeyStateWords[0], "2d 2d"},                                  // --
        {FlowIdLetters[26], "5a"},
        {FlowGroupLetters[1], "61"},
        {FlowChangeIdWords[0], "91 53 82 c4 8d ed 8f 9c"},           // 全て削除
        {FlowChangeIdWords[26], "5a"},
    };
    for (const Case& c : cases) {
        Bytes expected;
        expected.hex(c.hex);
        EXPECT_EQ(HexOf(Sjis(c.text)), HexOf(expected.v)) << c.hex;
    }
    // Condition kind names are indexed by kind: entry 0 is empty and there is no end entry.
    EXPECT_TRUE(CondKindNames[0].empty());
    // Comparing with a Japanese literal works only if the compiler stores this file's narrow
    // strings in Shift-JIS as well; the same holds for such literals in the tests below.
    EXPECT_EQ(CondKindNames[7], "距離条件");
    // The flow editors' names refer to the same tables.
    EXPECT_EQ(&ComparisonWords[0], &ComparisonNames[0]);
    // The addresses are compared, not the texts: a second table with equal texts would fail.
    EXPECT_EQ(&CharaVarWords[0], &CharaVarNames[0]);
}

TEST(NameTables, NameAtNeverReadsPastTheEndEntry) {
    // The table has two entries and the end entry, so 1 is the last shown, 2 the end entry and 3
    // already outside the array.
    EXPECT_EQ(NameAt(DistanceRangeNames, 1), "外");
    EXPECT_TRUE(NameAt(DistanceRangeNames, 2).empty());
    EXPECT_TRUE(NameAt(DistanceRangeNames, 3).empty());   // past the array: not touched
    EXPECT_TRUE(NameAt(DistanceRangeNames, -1).empty());
    EXPECT_TRUE(NameAt(TriggerNames, 200).empty());
    EXPECT_EQ(NameCount(nullptr), 0);
}

TEST(NameTables, CollisionLevelsRepeatLevelsOneToNineAtTheTopSpeed) {
    // A stored value v is entry v - 1. Value 10 is level 10 at speed 600, and the values from 11
    // to 19 start again at level 1 with that speed, so value 11 is entry 10.
    EXPECT_EQ(kCollisionLevelOffset, 1);
    EXPECT_EQ(CollisionLevelNames[0], "レベル1 (速度制限=60)");     // value 1
    EXPECT_EQ(CollisionLevelNames[10], "レベル1 (速度制限=600)");   // value 11
    EXPECT_EQ(CollisionLevelNames[18], "レベル9 (速度制限=600)");   // value 19
}

TEST(NameTables, StatusDescriptorsGiveRangesAndPercentOptions) {
    // "HP": % in conditions and operations; "最大HP": operations only; "キャラID": neither.
    EXPECT_EQ(CharaStatusTable[1].name, "HP");
    EXPECT_EQ(CharaStatusTable[1].percentInConditions, 1);
    EXPECT_EQ(CharaStatusTable[1].percentInOperations, 1);
    // The two options are independent columns: these rows cover 1/1, 0/1 and 0/0 for
    // conditions/operations.
    EXPECT_EQ(CharaStatusTable[3].percentInConditions, 0);
    EXPECT_EQ(CharaStatusTable[3].percentInOperations, 1);
    EXPECT_EQ(CharaStatusTable[5].percentInConditions, 0);
    EXPECT_EQ(CharaStatusTable[5].percentInOperations, 0);
    // "マーク番号": the constant operand reaches -121 while the status itself stays 0..119.
    EXPECT_EQ(CharaStatusTable[7].operandMin, -121);
    EXPECT_EQ(CharaStatusTable[7].valueMin, 0);
    EXPECT_EQ(CharaStatusTable[7].valueMax, 119);
    for (const StatusDesc& d : CharaStatusTable) EXPECT_EQ(d.reserved, 0);
    for (const StatusDesc& d : SystemStatusTable) EXPECT_EQ(d.reserved, 0);
    EXPECT_EQ(SystemStatusTable[4].name, "残り人数");
}

TEST(NameTables, StateDescriptorsNameEveryValueFromTheirOffset) {
    for (const StateDesc& d : CharaStateTable) {
        SCOPED_TRACE(d.name);
        // The name of value v is valueNames[v - offset], so the list has to run from offset to
        // max; `min` plays no part in this. A missing name would let a valid value index past the
        // end.
        EXPECT_EQ(static_cast<int>(d.valueNames.size()), d.max - d.offset + 1);
    }
    // "巨大化" stores 1 for "しない" and 10 for "×100".
    const StateDesc& giant = CharaStateTable[5];
    EXPECT_EQ(giant.offset, 1);
    EXPECT_EQ(giant.valueNames.front(), "しない");
    EXPECT_EQ(giant.valueNames[10 - giant.offset], "×100");
    // The scroll axes hold the stage's scroll modes, before and after the start-up call.
    for (int pass = 0; pass < 2; ++pass) {
        for (const StateDesc& d : SystemStateTable) {
            ASSERT_EQ(d.valueNames.size(), 2u);
            EXPECT_EQ(d.valueNames[0], ScrollModeNames[0]);
            EXPECT_EQ(d.valueNames[1], ScrollModeNames[1]);
            EXPECT_EQ(d.min, 0);
            EXPECT_EQ(d.max, 1);
        }
        InitScrollAxisTable();
    }
    EXPECT_EQ(SystemStateTable[0].name, "横スクロール");
    EXPECT_EQ(SystemStateTable[1].name, "縦スクロール");
}

TEST(NameTables, EffectCataloguesGiveEveryKindFiveSlots) {
    // Kind 0 has five empty slots.
    for (int i = 0; i < kEffectParams; ++i) {
        // An empty label is the mark of an unused slot, here and in the loops below, which skip
        // such slots.
        EXPECT_TRUE(CharaEffectParam(0, i).label.empty());
        EXPECT_TRUE(ScreenEffectParam(0, i).label.empty());
    }
    // Every used slot's default lies inside its range; every kind's first slot is the run time.
    for (int k = 1; k <= kCharaEffectKinds; ++k)
        for (int i = 0; i < kEffectParams; ++i) {
            const ParamSlot& s = CharaEffectParam(k, i);
            if (s.label.empty()) continue;
            EXPECT_LE(s.min, s.def) << k << "/" << i;
            EXPECT_LE(s.def, s.max) << k << "/" << i;
        }
    for (int k = 1; k <= kScreenEffectKinds; ++k) {
        // Slot 0 has this label in every screen kind, so skipping unlabelled slots below never
        // skips a whole kind.
        EXPECT_EQ(ScreenEffectParam(k, 0).label, "実行時間(1/10s)");
        for (int i = 0; i < kEffectParams; ++i) {
            const ParamSlot& s = ScreenEffectParam(k, i);
            if (s.label.empty()) continue;
            EXPECT_LE(s.min, s.def) << k << "/" << i;
            EXPECT_LE(s.def, s.max) << k << "/" << i;
        }
    }
    // "ぼかし" allows only 1 as its start strength.
    EXPECT_EQ(CharaEffectKindNames[16 - 1], "ぼかし");
    // The names start with kind 1 and the parameters are looked up by the kind itself, so kind 16
    // is name 15 but CharaEffectParam(16, ...). Equal limits leave 1 as the only default that
    // passes the loop above.
    EXPECT_EQ(CharaEffectParam(16, 1).min, 1);
    EXPECT_EQ(CharaEffectParam(16, 1).max, 1);
    // The roughness defaults that old files receive.
    EXPECT_EQ(CharaEffectParam(4, 4).def, 2);
    // The slot depends on the kind: slot 4 for character kind 4 and screen kinds 6 and 7, slot 3
    // for kind 10 in both catalogues. The values differ too, and changing one in the catalogue
    // changes what old files get.
    EXPECT_EQ(CharaEffectParam(10, 3).def, 2);
    EXPECT_EQ(ScreenEffectParam(6, 4).def, 8);
    EXPECT_EQ(ScreenEffectParam(7, 4).def, 10);
    EXPECT_EQ(ScreenEffectParam(10, 3).def, 8);
    // Lookups outside the catalogue give an empty slot.
    EXPECT_TRUE(CharaEffectParam(17, 0).label.empty());
    EXPECT_TRUE(ScreenEffectParam(-1, 0).label.empty());
    EXPECT_TRUE(ScreenEffectParam(1, 5).label.empty());
    // Every note has its two lines.
    for (int k = 0; k < kCharaEffectKinds; ++k) EXPECT_EQ(CharaEffectKindNotes[k].find("Direct3D有効時："), 0u);
    // The line break in the search text makes sure that this part begins a line of its own.
    for (int k = 0; k < kScreenEffectKinds; ++k)
        EXPECT_NE(ScreenEffectKindNotes[k].find("\nDirect3D無効時："), std::string::npos);
}

TEST(NameTables, ShotParameterSlots) {
    // Switching to "包囲" puts 6 into the first slot and leaves the other two unused.
    const ParamSlot* encircle = &FormationParamTable[5 * 3];
    // The parameter tables are flat with three slots per type, so slot s of type t is entry t * 3
    // + s. Formation 5 starts at entry 15, and 8 * 3 + 2 = 26 below is the third slot of movement
    // type 8.
    EXPECT_EQ(encircle[0].def, 6);
    EXPECT_TRUE(encircle[1].label.empty());
    EXPECT_TRUE(encircle[2].label.empty());
    EXPECT_EQ(FormationParamTable[3 * 3 + 1].label, "列の数");
    EXPECT_EQ(ShotMoveParamTable[8 * 3 + 2].max, 359);
    EXPECT_EQ(ShotMoveParamTable[7 * 3 + 1].def, 999);
}

TEST(CommandKinds, TablesGiveNamesAndParameterCounts) {
    struct Case {
        // Flag 0 selects the main commands and flag 1 the item commands; the same kind number can
        // mean different things in each, as kind 1 does.
        int flag, kind;
        const char* name;
        int count;
    } cases[] = {
        {0, 0, "", 0},           {0, 1, "ウエイト", 0},  {0, 9, "向き変更", 1},    {0, 10, "ジャンプ", 5},
        {0, 16, "フローの操作", 3}, {0, 19, "メッセージ", 10}, {0, 22, "ステータスの操作", 18},
        {0, 31, "ピクチャーの表示", 11}, {0, 36, "コードの実行", 0}, {1, 0, "", 0},
        {1, 1, "フローの変更", 2}, {1, 7, "ステータスの操作", 18}, {1, 21, "コードの実行", 0},
    };
    for (const Case& c : cases) {
        const CommandKindInfo* info = FindCommandKind(c.flag, c.kind);
        // Kind 0 is a real entry with an empty name and no parameters, so null is left for numbers
        // outside the tables. The test must stop on null because the next lines read through the
        // pointer.
        ASSERT_NE(info, nullptr) << c.flag << "/" << c.kind;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->count, c.count);
    }
    // Item kinds 2..21 repeat main kinds 17..36.
    for (int k = 2; k < kItemCommandKinds; ++k) {
        // Item kind 2 matches main kind 17 and item kind 21 main kind 36, a shift of 15. A name or
        // count changed in one table has to change in the other too.
        EXPECT_EQ(ItemCommandKindTable[k].name, CommandKindTable[k + 15].name) << k;
        EXPECT_EQ(ItemCommandKindTable[k].count, CommandKindTable[k + 15].count) << k;
        EXPECT_EQ(MainKindOf(1, k), k + 15);
    }
    // Nothing outside the tables.
    EXPECT_EQ(FindCommandKind(0, 37), nullptr);
    // The main kinds end at 36 and the item kinds at 21, so 37 and 22 are the first numbers
    // beyond.
    EXPECT_EQ(FindCommandKind(1, 22), nullptr);
    EXPECT_EQ(FindCommandKind(2, 1), nullptr);
    EXPECT_EQ(FindCommandKind(0, -1), nullptr);
    // Item kind 1 has no counterpart among the main kinds. The answer is -1 and not 0, because 0
    // is an entry of the main table.
    EXPECT_EQ(MainKindOf(1, 1), -1);
    EXPECT_EQ(MainKindOf(0, 200), -1);
    // Item kind 2 does have a main kind, so here the unknown flag alone gives -1.
    EXPECT_EQ(MainKindOf(3, 2), -1);
}

}  // namespace
