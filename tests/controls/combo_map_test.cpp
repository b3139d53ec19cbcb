// Combo box positions and values: offsets, conversion tables, adjusting after a refill, and
// storing without a selection.
#include <gtest/gtest.h>

#include <string>

#include "controls/logic/combo_map.h"

namespace {

TEST(ComboMap, OffsetMapsPositionsToValues) {
    cComboMap<short> m;
    m.offset = 1;
    EXPECT_EQ(m.DataToPos(1), 0);
    EXPECT_EQ(m.DataToPos(3), 2);
    EXPECT_EQ(m.DataToPos(0), -1);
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
    EXPECT_EQ(m.DataToPos(20), 1);
    EXPECT_EQ(m.DataToPos(30), -1);
    int v = 0;
    EXPECT_TRUE(m.StoreValue(2, &v));
    EXPECT_EQ(v, 40);
    EXPECT_TRUE(m.PosPastTable(3));
    EXPECT_EQ(m.PosToValue(3), -1);
    v = 20;
    EXPECT_FALSE(m.StoreValue(3, &v));  // a position the table lacks stores nothing
    EXPECT_EQ(v, 20);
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
    EXPECT_EQ(big.DataToPos(4000000000u), -1);  // past every position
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
    EXPECT_EQ(m.DataToPos(static_cast<short>(select)), 0);
}

TEST(ComboMap, TableItemsEndAtTheFirstEmptyString) {
    const std::string three[] = {"a", "b", "c", ""};
    const std::string one[] = {"a", "", "c", ""};
    EXPECT_EQ(CountTableItems(three), 3);
    EXPECT_EQ(CountTableItems(one), 1);
    EXPECT_EQ(CountTableItems(nullptr), 0);
}

}  // namespace
