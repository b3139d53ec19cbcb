// Combo box positions and values: offsets, conversion tables, adjusting after a refill, storing
// without a selection, and the row of a reference kept while its file could not be read.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "controls/logic/combo_map.h"

namespace {

// A combo of three items from 1.
TEST(ComboMap, OffsetMapsPositionsToValues) {
    cComboMap<short> m;
    m.offset = 1;
    EXPECT_EQ(m.DataToPos(1, 3), 0);
    EXPECT_EQ(m.DataToPos(3, 3), 2);
    EXPECT_EQ(m.DataToPos(0, 3), -1);
    EXPECT_EQ(m.DataToPos(4, 3), -1);  // past the items: nothing is selected
    EXPECT_EQ(m.DataToPos(40001, 3), -1);  // a value wider than the bound type
    EXPECT_EQ(m.PosToValue(1), 2);
    EXPECT_EQ(m.PosToValue(-1), 0);  // no selection reads as offset - 1
    short v = 9;
    EXPECT_TRUE(m.StoreValue(1, &v));
    EXPECT_EQ(v, 2);
}

TEST(ComboMap, ConversionTableGivesEachPositionItsValue) {
    CheckedVector<int> table;
    for (int x : {10, 20, 40}) table.PushBack(x);
    cComboMap<int> m;
    m.table = &table;
    EXPECT_EQ(m.DataToPos(20, 3), 1);
    EXPECT_EQ(m.DataToPos(40, 3), 2);
    EXPECT_EQ(m.DataToPos(40, 2), -1);  // the combo holds fewer items than the table
    EXPECT_EQ(m.DataToPos(30, 3), -1);
    int v = 0;
    EXPECT_TRUE(m.StoreValue(2, &v));
    EXPECT_EQ(v, 40);
    EXPECT_TRUE(m.PosPastTable(3));
    EXPECT_EQ(m.PosToValue(3), -1);
    v = 20;
    EXPECT_FALSE(m.StoreValue(3, &v));  // a position the table lacks stores nothing
    EXPECT_EQ(v, 20);
}

// No value outside the items reaches a position, however far outside: below the offset by more
// than one (the position would be negative), so far below that the position wraps into an int's
// range, or wider than the bound type, whose narrowed value a table holds (300 as unsigned char is
// 44; its nearest value, 255, is in the table too).
TEST(ComboMap, ValuesOutsideTheItemsSelectNothing) {
    CheckedVector<unsigned char> bytes;
    for (unsigned char x : {0, 44, 200, 255}) bytes.PushBack(x);
    CheckedVector<short> shorts;
    for (short x : {-32768, -1, 4, 32767}) shorts.PushBack(x);
    cComboMap<unsigned char> byteTable;
    byteTable.table = &bytes;
    cComboMap<short> shortTable;
    shortTable.table = &shorts;
    cComboMap<short> fromOne;
    fromOne.offset = 1;
    cComboMap<int> fromZero;
    struct Case {
        const char* what;
        int pos;
        int want;
    } cases[] = {
        {"two below the offset", fromOne.DataToPos(-1, 3), -1},
        {"far below the offset", fromOne.DataToPos(-30000, 3), -1},
        {"so far below that an int wraps to row 1", fromZero.DataToPos(-(1LL << 32) + 1, 3), -1},
        {"an int's lowest", fromZero.DataToPos(INT_MIN, 3), -1},
        {"300 in a table of bytes", byteTable.DataToPos(300, 4), -1},
        {"256 in a table of bytes", byteTable.DataToPos(256, 4), -1},
        {"-212 in a table of bytes", byteTable.DataToPos(-212, 4), -1},
        {"-1 in a table of bytes", byteTable.DataToPos(-1, 4), -1},
        {"65540 in a table of shorts", shortTable.DataToPos(65540, 4), -1},
        {"40000 in a table of shorts", shortTable.DataToPos(40000, 4), -1},
        {"-32769 in a table of shorts", shortTable.DataToPos(-32769, 4), -1},
        // The values themselves still have their rows.
        {"44 in a table of bytes", byteTable.DataToPos(44, 4), 1},
        {"255 in a table of bytes", byteTable.DataToPos(255, 4), 3},
        {"-32768 in a table of shorts", shortTable.DataToPos(-32768, 4), 0},
        {"32767 in a table of shorts", shortTable.DataToPos(32767, 4), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pos, c.want) << c.what;
}

TEST(ComboMap, NoSelectionLeavesTheBoundValueAlone) {
    cComboMap<char> m;
    m.offset = 5;
    char v = 7;
    EXPECT_FALSE(m.StoreValue(-1, &v));
    EXPECT_EQ(v, 7);
}

TEST(ComboMap, StoredValuesNeverWrapIntoTheBoundType) {
    cComboMap<char> m;
    m.offset = 100;
    char v = 0;
    EXPECT_TRUE(m.StoreValue(50, &v));  // 150 does not fit in a char
    EXPECT_EQ(v, 127);
    cComboMap<unsigned int> big;
    big.offset = 0;
    EXPECT_EQ(big.DataToPos(4000000000u, INT_MAX), -1);  // past every position
}

TEST(ComboMap, AdjustKeepsTheSelectionInsideTheItems) {
    cComboMap<short> m;
    m.offset = 1;
    long long select = 0;
    // Five items refilled to three while the fifth was chosen: its value is past the items.
    EXPECT_TRUE(m.AdjustTarget(m.PosToValue(-1), 3, &select));  // CB_SETCURSEL(4) left no selection
    EXPECT_EQ(select, 1);
    EXPECT_FALSE(m.AdjustTarget(2, 3, &select));  // the second stays
    EXPECT_TRUE(m.AdjustTarget(7, 3, &select));
    EXPECT_EQ(select, 3);
    // No items: the first position is asked for, which selects nothing.
    EXPECT_TRUE(m.AdjustTarget(m.PosToValue(-1), 0, &select));
    EXPECT_EQ(m.DataToPos(select, 0), -1);
}

TEST(ComboMap, TableItemsEndAtTheFirstEmptyString) {
    const std::string three[] = {"a", "b", "c", ""};
    const std::string one[] = {"a", "", "c", ""};
    EXPECT_EQ(CountTableItems(three), 3);
    EXPECT_EQ(CountTableItems(one), 1);
    EXPECT_EQ(CountTableItems(nullptr), 0);
}

// A table read as a stand-in of three rows ("なし", "001", "002"): the reference 30000 has the
// row after them, and no other value reaches that row or the positions past it.
TEST(ComboMap, TheKeptRowStandsForTheKeptValueOnly) {
    cComboMap<short> m;
    m.kept = {true, 30000, 3};
    EXPECT_EQ(m.DataToPos(30000, 4), 3);
    EXPECT_EQ(m.DataToPos(2, 4), 2);
    EXPECT_EQ(m.DataToPos(0, 4), 0);
    EXPECT_EQ(m.DataToPos(3, 4), -1);  // would be the kept row's position
    EXPECT_EQ(m.DataToPos(4, 4), -1);
    EXPECT_EQ(m.DataToPos(4, 9), -1);  // past the kept row, whatever the combo holds
    EXPECT_EQ(m.PosToValue(3), 30000);
    short v = 0;
    EXPECT_TRUE(m.StoreValue(3, &v));
    EXPECT_EQ(v, 30000);
    EXPECT_TRUE(m.StoreValue(1, &v));  // another row: its own value
    EXPECT_EQ(v, 1);
    // With a conversion table the kept row is no position past it.
    CheckedVector<short> table;
    for (short x : {10, 20}) table.PushBack(x);
    m.table = &table;
    m.kept = {true, 7, 2};
    EXPECT_FALSE(m.PosPastTable(2));
    EXPECT_EQ(m.PosToValue(2), 7);
    EXPECT_EQ(m.DataToPos(7, 3), 2);
    EXPECT_EQ(m.DataToPos(20, 3), 1);
    EXPECT_EQ(m.DataToPos(10, 3), 0);
}

TEST(KeptRow, TheRowNamesTheNumberAsTheOtherRowsDo) {
    struct Case {
        cKeepRule rule;
        long long value;
        const char* text;
    } cases[] = {
        {{true, 3, 0, true}, 4, "004 （読込不可）"},
        {{true, 2, 1, false}, 5, "06 （読込不可）"},  // numbered from 1
        {{true, 3, 0, false}, 30000, "30000 （読込不可）"},
        {{true, 2, 0, false}, -3, "-03 （読込不可）"},
        {{true, 3, 1, false}, 2147483647LL, "2147483648 （読込不可）"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptRowText(c.rule, c.value), c.text) << c.value;
}

TEST(KeptRow, OnlyAReferenceIntoAStandInIsKept) {
    cKeepRule rule{true, 3, 0, true};
    EXPECT_TRUE(KeepsValue(rule, 4, 0));
    EXPECT_FALSE(KeepsValue(rule, 0, 0));  // "なし" refers to nothing
    rule.noneFirst = false;
    EXPECT_TRUE(KeepsValue(rule, 0, 0));   // entry 0 of a table numbered from 0
    rule.standsIn = false;
    EXPECT_FALSE(KeepsValue(rule, 4, 0));
}

}  // namespace
