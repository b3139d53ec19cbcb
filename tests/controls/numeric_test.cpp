// Numbers of the numeric edits: what typing shows and stores for every value type, the up-down,
// saturation at the type limits, and the helpers behind them.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "controls/logic/numeric.h"
#include "controls/logic/numeric_edit.h"

namespace {

// What the edit shows after the author typed `text` into it (EN_UPDATE with the focus in the
// field), or after the program put `text` there (no focus): the model's text, or the text itself
// when the model leaves it alone.
template <class T>
std::string Typed(cNumericEditModel<T>& m, const std::string& text, bool typing = true) {
    T v = m.GetValue(text);
    std::string shown = text;
    if (!m.EmptyText()) m.Display(v, false, &shown, typing);
    return shown;
}

template <class T>
cNumericEditModel<T> Model(T min, T max, T step) {
    cNumericEditModel<T> m;
    m.Setup(min, max, step);
    return m;
}

TEST(NumericEdit, IntegerTypingShowsAndStoresTheClampedValue) {
    struct Case {
        int min, max;
        std::string typed, shown;
        int stored;
        std::string afterLeaving;
    } cases[] = {
        {1, 100, "150", "100", 100, "100"},
        {1, 100, "", "", 1, "1"},             // an emptied field stays empty, stores the minimum
        {1, 100, "abc", "abc", 1, "1"},       // nothing of a number: empty, and left alone until it leaves
        {-10, 10, "-", "-", 0, "0"},          // a lone minus stays while typing (value 0); left, 0
        {-10, 10, "-0", "-0", 0, "0"},
        {-10, 10, "-00", "-0", 0, "0"},
        {0, 999, "-", "-", 0, "0"},           // a field that cannot be negative
        {-10, 10, "-5", "-5", -5, "-5"},
        {-10, 10, "-50", "-50", -10, "-10"},  // below the minimum: stays while typing, raised on leaving
        {1, 100, "-", "-", 1, "1"},
        {0, 100, "1-2", "12", 12, "12"},      // a minus only counts in front
        {0, 100, "1.5", "1", 1, "1"},
        {-10, -5, "", "", -5, "-5"},          // an emptied field stores a value inside the range
        {0, INT_MAX, "99999999999999999999999", "2147483647", INT_MAX, "2147483647"},
        {INT_MIN, 0, "-99999999999999999999999", "-2147483648", INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        auto m = Model<int>(c.min, c.max, 1);
        std::string shown = Typed(m, c.typed);
        EXPECT_EQ(shown, c.shown) << c.typed << " in " << c.min << ".." << c.max;
        EXPECT_EQ(m.StoreValue(shown), c.stored) << c.typed;
        EXPECT_EQ(m.Left(shown), c.afterLeaving) << c.typed;
    }
}

// Typing a number digit by digit into a field whose minimum has more digits than the first one
// typed: each row is the texts after each keystroke. A value above the maximum is cut at once; one
// below the minimum stays as typed and is raised only when the field is stored or left.
TEST(NumericEdit, ADigitBelowTheMinimumWaitsForTheNextOne) {
    struct Case {
        int min, max;
        std::vector<std::string> keystrokes;  // the text after each key
        std::string shown;                    // what the last key shows
        int stored;                           // what the page stores meanwhile (and on OK)
        std::string afterLeaving;
    } cases[] = {
        {20, 200, {"2", "25"}, "25", 25, "25"},        // the world map's width
        {20, 200, {"2"}, "2", 20, "20"},               // left after one digit: raised
        {16, 207, {"4", "40"}, "40", 40, "40"},        // a colour number
        {30, 999, {"2", "20"}, "20", 30, "30"},        // still below: raised on leaving
        {20, 200, {"2", "25", "250"}, "200", 200, "200"},  // above the maximum: cut at once
        {20, 200, {"0"}, "0", 20, "20"},
        {-10, 10, {"-", "-5", "-50"}, "-50", -10, "-10"},
    };
    for (const Case& c : cases) {
        auto m = Model<int>(c.min, c.max, 1);
        std::string shown;
        for (const std::string& typed : c.keystrokes) {
            shown = Typed(m, typed);
            EXPECT_EQ(m.StoreValue(shown), std::max(c.min, std::min(c.max, m.GetValue(typed)))) << typed;
        }
        EXPECT_EQ(shown, c.shown) << c.min << ".." << c.max << " " << c.keystrokes.back();
        EXPECT_EQ(m.StoreValue(shown), c.stored) << c.keystrokes.back();
        EXPECT_EQ(m.Left(shown), c.afterLeaving) << c.keystrokes.back();
    }
    // A value the program sets, a text it puts into the field and the up-down's steps keep the
    // whole range.
    auto m = Model<int>(20, 200, 1);
    std::string out;
    m.SetValue(2, &out);
    EXPECT_EQ(out, "20");
    EXPECT_EQ(Typed(m, "2", false), "20");
    EXPECT_EQ(Typed(m, "250", false), "200");
    auto d = Model<double>(0.5, 9.9, 0.1);
    EXPECT_EQ(Typed(d, "0.3", false), "0.5");
    EXPECT_EQ(Typed(m, "2"), "2");
    m.SetValue(m.Stepped("2", 1), &out);
    EXPECT_EQ(out, "20");
    m.SetValue(m.Stepped("200", 1), &out);
    EXPECT_EQ(out, "200");
}

TEST(NumericEdit, SmallTypesSaturateAtTheirLimitsBeforeTheRange) {
    auto c = Model<char>(-128, 127, 1);
    EXPECT_EQ(Typed(c, "200"), "127");
    EXPECT_EQ(Typed(c, "-300"), "-128");
    auto uc = Model<unsigned char>(0, 255, 1);
    EXPECT_EQ(Typed(uc, "300"), "255");
    EXPECT_EQ(Typed(uc, "-3"), "0");
    EXPECT_EQ(uc.StoreValue("-3"), 0);
    auto s = Model<short>(0, 1000, 1);
    EXPECT_EQ(s.GetValue("99999"), 32767);
    EXPECT_EQ(Typed(s, "99999"), "1000");
    auto s2 = Model<short>(0, 32767, 1);
    EXPECT_EQ(Typed(s2, "99999"), "32767");
    auto us = Model<unsigned short>(0, 65535, 1);
    EXPECT_EQ(Typed(us, "70000"), "65535");
    auto ui = Model<unsigned int>(0, 4294967295u, 1);
    EXPECT_EQ(Typed(ui, "4294967295"), "4294967295");
    EXPECT_EQ(Typed(ui, "5000000000"), "4294967295");
    EXPECT_EQ(ui.StoreValue("-1"), 0u);
}

TEST(NumericEdit, FloatFieldsKeepTheTypedTextAndStoreTheShownDecimals) {
    auto d = Model<double>(0.0, 100.0, 0.25);
    EXPECT_EQ(d.Decimals(), 2);
    std::string out;
    d.SetValue(1.5, &out);
    EXPECT_EQ(out, "1.50");
    EXPECT_EQ(Typed(d, "1.2345"), "1.2345");
    EXPECT_DOUBLE_EQ(d.StoreValue("1.2345"), 1.23);
    EXPECT_EQ(d.Left("1.2345"), "1.23");
    EXPECT_EQ(Typed(d, "150"), "100.00");  // leaving the range reformats at once

    auto one = Model<double>(0.0, 9.9, 0.1);
    d.SetValue(0.0, &out);
    one.SetValue(0.0, &out);
    EXPECT_EQ(out, "0.0");
    EXPECT_EQ(Typed(one, "12"), "9.9");
    EXPECT_EQ(Typed(one, "-"), "-");  // minimum 0: the minus stays until the focus leaves
    EXPECT_EQ(one.Left("-"), "0.0");
    EXPECT_EQ(Typed(one, ""), "");
    EXPECT_EQ(one.Left(""), "0.0");
    EXPECT_EQ(one.Left("-0"), "0.0");  // never a minus zero
    auto both = Model<double>(-5.0, 5.0, 0.1);
    EXPECT_EQ(both.Left("-0.0"), "0.0");
    EXPECT_EQ(both.Left("-0.04"), "0.0");
    EXPECT_EQ(both.Left("-0.06"), "-0.1");

    auto above = Model<double>(0.5, 9.9, 0.1);
    EXPECT_EQ(Typed(above, "-"), "-");  // below the minimum 0.5: stays until the focus leaves
    EXPECT_DOUBLE_EQ(above.StoreValue("-"), 0.5);
    EXPECT_EQ(above.Left("-"), "0.5");
    EXPECT_EQ(Typed(above, "0.3"), "0.3");
    EXPECT_EQ(above.Left("0.3"), "0.5");
    EXPECT_EQ(above.Left(""), "0.5");

    auto f = Model<float>(-1e30f, 1e30f, 1.0f);
    EXPECT_EQ(f.StoreValue(std::string(60, '9')), 1e30f);  // never an infinity or a wrap
}

TEST(NumericEdit, TheUpDownStepsFromTheShownValueAndStopsAtEveryLimit) {
    std::string out;
    auto i = Model<int>(0, 100, 5);
    i.SetValue(i.Stepped("98", 1), &out);
    EXPECT_EQ(out, "100");
    auto uc = Model<unsigned char>(0, 255, 1);
    EXPECT_EQ(uc.Stepped("255", 1), 255);  // never wraps to 0
    EXPECT_EQ(uc.Stepped("0", -1), 0);
    auto c = Model<char>(-128, 127, 1);
    EXPECT_EQ(c.Stepped("127", 1), 127);
    EXPECT_EQ(c.Stepped("-128", -1), -128);
    auto big = Model<int>(INT_MIN, INT_MAX, 1000000000);
    EXPECT_EQ(big.Stepped("2147483647", 1000), INT_MAX);
    EXPECT_EQ(big.Stepped("-2147483648", -1000), INT_MIN);
    auto d = Model<double>(0.0, 9.9, 0.1);
    d.SetValue(d.Stepped("9.9", 1), &out);
    EXPECT_EQ(out, "9.9");
    d.SetValue(d.Stepped("1.26", 1), &out);  // 1.26 reads as 1.3 (one decimal), then + 0.1
    EXPECT_EQ(out, "1.4");
    // The up-down clears a pending minus and an emptied field.
    auto neg = Model<int>(-10, 10, 1);
    neg.GetValue("-");
    EXPECT_EQ(neg.Stepped("-", 1), 1);
    EXPECT_TRUE(neg.PendingText().empty());
    auto e = Model<int>(1, 100, 1);
    EXPECT_EQ(e.Stepped("", 1), 2);
    EXPECT_FALSE(e.EmptyText());
}

TEST(NumericHelpers, TypeCodesAndLimits) {
    EXPECT_EQ(ValueTypeCode<char>(), 0);
    EXPECT_EQ(ValueTypeCode<unsigned char>(), 1);
    EXPECT_EQ(ValueTypeCode<short>(), 2);
    EXPECT_EQ(ValueTypeCode<unsigned short>(), 3);
    EXPECT_EQ(ValueTypeCode<int>(), 4);
    EXPECT_EQ(ValueTypeCode<unsigned int>(), 5);
    EXPECT_EQ(ValueTypeCode<float>(), 6);
    EXPECT_EQ(ValueTypeCode<double>(), 7);
    EXPECT_EQ(ValueTypeCode<long long>(), -1);
    EXPECT_EQ(ValueTypeMinI(kValueInt), INT_MIN);
    EXPECT_EQ(ValueTypeMaxI(kValueUInt), 4294967295LL);
    EXPECT_EQ(ValueTypeMaxI(kValueDouble), -1);
    EXPECT_EQ(ValueTypeMax<unsigned char>(kValueUChar), 255);
}

TEST(NumericHelpers, DigitsAndDecimals) {
    struct {
        int v, digits;
    } digits[] = {{0, 1}, {9, 1}, {10, 2}, {-5, 1}, {999, 3}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (auto c : digits) EXPECT_EQ(DigitCount(c.v), c.digits) << c.v;
    struct {
        double step;
        int decimals;
    } decimals[] = {{1, 0}, {10, 0}, {0.5, 1}, {0.1, 1}, {0.25, 2}, {0.05, 2}, {0.125, 3},
                    {0.0000000001, 10}, {1e-11, 0}, {1e300, 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (auto c : decimals) EXPECT_EQ(DecimalPlaces(c.step), c.decimals) << c.step;
}

TEST(NumericHelpers, FilterKeepsWhatMakesANumber) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"12", "12"}, {"-12", "-12"}, {"1-2", "12"}, {"a-1", "-1"}, {"１２", ""},
                 {"1あ2", "12"}, {"1.5e3", "1.53"}, {" 7 ", "7"}, {"--1", "-1"}};
    for (auto c : cases) {
        std::string s = c.in;
        FilterNumberText(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    EXPECT_EQ(ParseIntegerSaturating("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(ParseIntegerSaturating("9223372036854775808"), LLONG_MAX);
    EXPECT_EQ(ParseIntegerSaturating("-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(ParseIntegerSaturating("-"), 0);
    EXPECT_EQ(ParseIntegerSaturating("12.9"), 12);
}

TEST(NumericHelpers, KeyboardAndInputMethodFilters) {
    struct {
        unsigned code;
        bool intField, floatField;
    } keys[] = {{'5', true, true}, {'-', true, true}, {'.', false, true}, {'a', false, false},
                {8, true, true},   {' ', true, true}, {'\'', true, true}, {'(', false, false}, {0, false, false}};
    for (auto k : keys) {
        EXPECT_EQ(NumericCharAccepted(k.code, false), k.intField) << k.code;
        EXPECT_EQ(NumericCharAccepted(k.code, true), k.floatField) << k.code;
    }
    struct {
        std::string in, out;
    } ime[] = {{"１２", "12"}, {"１Ａ２", "12"}, {"１a２", "12"}, {"１２．５", "12.5"},
               {"－３０", "-30"}, {"９８７６５４３２１０", "9876543210"}, {"あ", ""}, {"\x82", ""}};
    for (auto c : ime) EXPECT_EQ(ImeResultToAscii(c.in.data(), c.in.size()), c.out) << c.in;
}

TEST(NumericHelpers, SaturatingConversions) {
    EXPECT_EQ(SaturateFromWide<unsigned char>(256), 255);
    EXPECT_EQ(SaturateFromWide<char>(-1000), -128);
    EXPECT_EQ(SaturateFromWide<short>(40000), 32767);
    EXPECT_EQ(SaturateFromDouble<int>(1e20), INT_MAX);
    EXPECT_EQ(SaturateFromDouble<int>(-1e20), INT_MIN);
    EXPECT_EQ(SaturateFromDouble<float>(1e300), FLT_MAX);
    EXPECT_EQ(SaturateFromDouble<unsigned int>(-5.0), 0u);
}

}  // namespace
