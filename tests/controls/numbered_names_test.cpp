// Numbered name rows of the database and palette combos: caption row, first index, digit count
// and number offset, over the record types of the database tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/logic/numbered_names.h"
#include "data/chara.h"
#include "data/database_records.h"
#include "data/var_name.h"

namespace {

// Builds small record tables that differ only in their names, turns them into display rows with
// FillNumberedNames or MakeNumberedNames, and compares the result with literal text. The arguments
// after the table are the caption, the first index, the least number of digits and an offset added
// to the shown number. A caption takes the place of entry 0 and carries no number; other rows are
// number, blank, name. Each call replaces what the output held.
template <class R>
CheckedVector<R> Table(std::initializer_list<const char*> names) {
    CheckedVector<R> t;
    for (const char* n : names) {
        R r;
        r.m_Name = n;
        t.PushBack(r);
    }
    return t;
}

using Rows = std::vector<std::string>;

TEST(NumberedNames, CallsOfTheCommandDialogsAndPages) {
    const auto anime = Table<cEdAnime>({"なし", "アクションA", "歩き"});
    const auto effect = Table<cEdEffect>({"なし", "爆発"});
    const auto sword = Table<cEdSwordType>({"剣", "槍"});
    const auto animeSet = Table<cEdAnimeSet>({"標準", "飛行"});
    const auto sound = Table<cEdSound>({"なし", "ジャンプ"});
    const auto bgm = Table<cEdBgm>({"なし", "森"});
    const auto picture = Table<cEdPicture>({"なし", "空"});
    const auto charaEffect = Table<cEdCharaEffect>({"なし", "破裂"});
    const auto scrEffect = Table<cEdScrEffect>({"なし", "揺れ"});
    // The rows start empty and are filled by the calls below, which address the cases by position:
    // a case put in the middle shifts the indices of those after it.
    struct Case {
        const char* what;
        Rows rows;
        Rows expected;
    } cases[] = {
        {"anime combo, caption, 2 digits", {}, {"なし", "01 アクションA", "02 歩き"}},
        {"sword types from 00", {}, {"00 剣", "01 槍"}},
        {"anime sets shown one above the index", {}, {"001 標準", "002 飛行"}},
        {"anime run from entry 1", {}, {"001 アクションA", "002 歩き"}},
        {"effect run with its erase caption", {}, {"エフェクトの消去", "001 爆発"}},
        {"sound effect from entry 1", {}, {"001 ジャンプ"}},
        {"music with its stop caption", {}, {"BGMの停止", "001 森"}},
        {"picture", {}, {"ピクチャーの消去", "001 空"}},
        {"chara effect", {}, {"なし", "001 破裂"}},
        {"screen effect", {}, {"なし", "001 揺れ"}},
        {"chara display page anime sets", {}, {"01 標準", "02 飛行"}},
    };
    FillNumberedNames(cases[0].rows, anime, "なし", 0, 2, 0);
    FillNumberedNames(cases[1].rows, sword, nullptr, 0, 2, 0);
    // Offset 1 changes only the number shown: entry 0 reads 001 and entry 1 reads 002.
    FillNumberedNames(cases[2].rows, animeSet, nullptr, 0, 3, 1);
    // Here the first index skips entry 0 and the offset is 0, so entry 1 still reads 001.
    FillNumberedNames(cases[3].rows, anime, nullptr, 1, 3, 0);
    // The caption passed in wins over the name stored in entry 0.
    FillNumberedNames(cases[4].rows, effect, "エフェクトの消去", 0, 3, 0);
    FillNumberedNames(cases[5].rows, sound, nullptr, 1, 3, 0);
    FillNumberedNames(cases[6].rows, bgm, "BGMの停止", 0, 3, 0);
    FillNumberedNames(cases[7].rows, picture, "ピクチャーの消去", 0, 3, 0);
    FillNumberedNames(cases[8].rows, charaEffect, "なし", 0, 3, 0);
    FillNumberedNames(cases[9].rows, scrEffect, "なし", 0, 3, 0);
    FillNumberedNames(cases[10].rows, animeSet, nullptr, 0, 2, 1);
    for (const auto& c : cases) EXPECT_EQ(c.rows, c.expected) << c.what;
}

TEST(NumberedNames, WideNumbersAndShortTables) {
    CheckedVector<cEdAnime> big;
    big.Resize(120);
    big.At(100).m_Name = "百";
    big.At(5).m_Name = "五";
    Rows rows;
    // Two digits is a minimum width: entry 5 is padded to 05, while entry 100 keeps all three
    // digits.
    FillNumberedNames(rows, big, "なし", 0, 2, 0);
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows[5], "05 五");
    EXPECT_EQ(rows[100], "100 百");
    EXPECT_EQ(rows[119], "119 ");  // an empty name keeps its blank

    // Fewer entries than the first index, or none: no rows, and rows held before are gone.
    const auto one = Table<cEdSound>({"なし"});
    // The rows still hold the 120 entries from above, so an empty result also shows that they were
    // cleared.
    FillNumberedNames(rows, one, nullptr, 1, 3, 0);
    EXPECT_TRUE(rows.empty());
    rows = {"old"};
    FillNumberedNames(rows, one, nullptr, 5, 3, 0);
    EXPECT_TRUE(rows.empty());
    // An empty table gives no caption row either.
    FillNumberedNames(rows, CheckedVector<cEdBgm>(), "BGMの停止", 0, 3, 0);
    EXPECT_TRUE(rows.empty());
    FillNumberedNames(rows, one, "なし", -3, 3, 0);  // a negative first counts as 0
    EXPECT_EQ(rows, Rows{"なし"});

    // The output may also be a CheckedVector; with one digit, entry 0 reads "0 a".
    CheckedVector<std::string> checked;
    FillNumberedNames(checked, Table<cEdEffect>({"a", "b"}), nullptr, 0, 1, 0);
    EXPECT_EQ(checked.Std(), (Rows{"0 a", "1 b"}));
}

TEST(NumberedNames, PaletteAndVariableRowsStartAtEntryOne) {
    auto charas = Table<cEdChara>({"", "主人公", "敵"});
    Rows rows;
    // No layout arguments here: entry 0 is left out and numbers have three digits, so entry 1
    // reads 001.
    MakeNumberedNames(rows, charas);
    EXPECT_EQ(rows, (Rows{"001 主人公", "002 敵"}));
    CheckedVector<std::string> checked;
    MakeNumberedNames(checked, Table<cEdVarName>({"", "得点"}));
    EXPECT_EQ(checked.Std(), Rows{"001 得点"});
}

}  // namespace
