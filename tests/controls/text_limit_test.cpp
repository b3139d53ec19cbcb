// The text edit's limits: byte budget, wrapping, line count, Backspace joins and character
// boundaries in Shift-JIS.
#include <gtest/gtest.h>

#include <string>

#include "controls/logic/text_chars.h"
#include "controls/logic/text_limit.h"

namespace {

// The descriptor of a usual one-line field: Init(id, text, maxLength, doubleByte).
cTextLimits OneLine(int maxLength, int doubleByte) {
    return cTextLimits::Make(maxLength + 1, doubleByte ? maxLength : 0, 1, doubleByte);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(TextChars, DoubleByteCharactersCountOnceAndLineFeedsNotAtAll) {
    EXPECT_EQ(CharCount("abc"), 3);
    EXPECT_EQ(CharCount("あいう"), 3);
    EXPECT_EQ(CharCount("aあ\r\nb"), 4);  // '\r' counts, '\n' does not
    EXPECT_EQ(CharCount(std::string("ソ")), 1);  // trail byte 0x5C is no backslash
    // A lead byte at the very end is a character of its own.
    EXPECT_EQ(CharCount(std::string("a\x82")), 2);
    EXPECT_TRUE(IsDoubleByteChar("あ"));
    EXPECT_FALSE(IsDoubleByteChar("\x82"));  // lead byte before the NUL
}

TEST(TextChars, CutsNeverSplitACharacterOrALineBreak) {
    struct Case {
        std::string text;
        size_t max;
        std::string expect;
    } cases[] = {
        {"aあい", 4, "aあ"},     // 4 bytes would end inside い
        {"aあい", 5, "aあい"},
        {"aあい", 3, "aあ"},
        {"aあい", 2, "a"},
        {"abc", 10, "abc"},
        {"ab\r\ncd", 3, "ab"},   // never a lone carriage return
        {"ab\r\ncd", 4, "ab\r\n"},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        CutToBytes(s, c.max);
        EXPECT_EQ(s, c.expect) << c.text << " / " << c.max;
    }
}

TEST(TextChars, CaretPositionsConvertBetweenBytesAndCharacters) {
    std::string s = "aあb\r\nい";
    EXPECT_EQ(ByteOffsetOfChar(s, 2), 3u);
    EXPECT_EQ(ByteOffsetOfChar(s, 6), 8u);
    EXPECT_EQ(ByteOffsetOfChar(s, 99), s.size());
    EXPECT_EQ(CharIndexOfByte(s, 3), 2u);
    EXPECT_EQ(CharIndexOfByte(s, s.size()), 6u);
}

TEST(TextLimit, OneLineFieldKeepsItsByteOrCharacterBudget) {
    struct Case {
        const char* name;
        cTextLimits limits;
        std::string previous, typed, expect;
        bool refused;
    } cases[] = {
        {"13th byte cut at once", OneLine(12, 0), "abcdefghijkl", "abcdefghijklm", "abcdefghijkl", false},
        {"double-byte cut whole", OneLine(12, 0), "abcdefghijk", "abcdefghijkあ", "abcdefghijk", false},
        {"12 characters accepted", OneLine(12, 1), "", Repeat("あ", 12), Repeat("あ", 12), false},
        {"13th character refused", OneLine(12, 1), Repeat("あ", 11) + "a", Repeat("あ", 11) + "ab", Repeat("あ", 11) + "a", true},
        {"mixed widths count characters", OneLine(3, 1), "", "aあb", "aあb", false},
    };
    for (const Case& c : cases) {
        cTextChange r = LimitTextChange(c.limits, c.previous, c.typed, (int)c.typed.size(), (int)c.typed.size(), false, false);
        EXPECT_EQ(r.text, c.expect) << c.name;
        EXPECT_EQ(r.refused, c.refused) << c.name;
        EXPECT_LE(r.selEnd, (int)r.text.size()) << c.name;
    }
}

TEST(TextLimit, ALongLineWrapsItsTailIntoTheNextLine) {
    cTextLimits three = cTextLimits::Make(100, 10, 3, 0);
    // An 11th character at the end of line 1 starts line 2; the caret follows it.
    cTextChange r = LimitTextChange(three, "abcdefghij", "abcdefghijk", 11, 11, false, false);
    EXPECT_EQ(r.text, "abcdefghij\r\nk");
    EXPECT_EQ(r.selStart, 13);
    // A character typed inside a full line pushes its tail to the start of the following line.
    r = LimitTextChange(three, "abcdefghij\r\nxy", "abcdeXfghij\r\nxy", 6, 6, false, false);
    EXPECT_EQ(r.text, "abcdeXfghi\r\njxy");
    EXPECT_EQ(r.selStart, 6);
    // A pasted line three lines long fills all three lines.
    r = LimitTextChange(three, "", Repeat("0123456789", 3), 30, 30, false, false);
    EXPECT_EQ(r.text, "0123456789\r\n0123456789\r\n0123456789");
    // One more character would need a fourth line: refused, the previous text comes back.
    r = LimitTextChange(three, "0123456789\r\n0123456789\r\n0123456789", "0123456789\r\n0123456789\r\n0123456789z",
                        35, 35, false, false);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.text, "0123456789\r\n0123456789\r\n0123456789");
}

TEST(TextLimit, WrappingNeverSplitsADoubleByteCharacter) {
    // 5 bytes a line: "abcd" + あ would be 6, so あ moves whole.
    cTextChange r = LimitTextChange(cTextLimits::Make(100, 5, 3, 0), "", "abcdあい", 8, 8, false, false);
    EXPECT_EQ(r.text, "abcd\r\nあい");
    // Counted in characters, the same line fits 5 of them.
    r = LimitTextChange(cTextLimits::Make(100, 5, 3, 1), "", "abcdあい", 8, 8, false, false);
    EXPECT_EQ(r.text, "abcdあ\r\nい");
    for (size_t i = 0; i < r.text.size(); ++i) {
        if (IsDoubleByteAt(r.text, i)) ++i;
        else EXPECT_FALSE(IsLeadByte932(static_cast<unsigned char>(r.text[i]))) << i;
    }
}

TEST(TextLimit, BackspaceJoinsLinesOnlyWhileTheUpperLineHasRoom) {
    cTextLimits two = cTextLimits::Make(100, 10, 2, 0);
    cTextChange r = LimitTextChange(two, "abc\r\ndef", "abcdef", 3, 3, true, false);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text, "abcdef");
    r = LimitTextChange(two, "abcdefghij\r\nk", "abcdefghijk", 10, 10, true, false);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.text, "abcdefghij\r\nk");
    // The measure is the line above only, wherever it stands.
    cTextLimits three = cTextLimits::Make(100, 4, 3, 0);
    r = LimitTextChange(three, "x\r\nab\r\ncd", "x\r\nabcd", 5, 5, true, false);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text, "x\r\nabcd");
    // Without Backspace held the same shortening is an ordinary change.
    r = LimitTextChange(two, "abcdefghij\r\nk", "abcdefghijk", 10, 10, false, false);
    EXPECT_EQ(r.text, "abcdefghij\r\nk");
    EXPECT_FALSE(r.refused);
}

TEST(TextLimit, AProgramTextKeepsWhatFitsInsteadOfBeingRefused) {
    cTextLimits two = cTextLimits::Make(100, 4, 2, 0);
    cTextChange r = LimitTextChange(two, "old", "abcdefghijkl", 0, 0, false, true);
    EXPECT_EQ(r.text, "abcd\r\nefgh");
    EXPECT_FALSE(r.restoreSelection);
    r = LimitTextChange(two, "old", "a\r\nb\r\nc", 0, 0, false, true);
    EXPECT_EQ(r.text, "a\r\nb");
    // The line breaks that wrapping adds stay inside the byte budget.
    cTextLimits tight = cTextLimits::Make(11, 5, 3, 0);  // 10 bytes
    r = LimitTextChange(tight, "", "abcdefghij", 10, 10, false, false);
    EXPECT_TRUE(r.refused);
    r = LimitTextChange(tight, "", "abcdefghij", 0, 0, false, true);
    EXPECT_EQ(r.text, "abcde\r\nfgh");
    EXPECT_LE(r.text.size(), tight.MaxBytes());
}

TEST(TextLimit, SelectionSettlesOnCharacterBoundaries) {
    cTextLimits three = cTextLimits::Make(100, 20, 3, 0);
    // A caret on the line feed of a line break moves past it; one beyond the text ends there.
    cTextChange r = LimitTextChange(three, "", "ab\r\ncd", 3, 99, false, false);
    EXPECT_EQ(r.selStart, 4);
    EXPECT_EQ(r.selEnd, 6);
    // A caret inside a double-byte character moves to its end.
    r = LimitTextChange(three, "", "aあb", 2, 2, false, false);
    EXPECT_EQ(r.selStart, 3);
}

TEST(TextLimit, DefaultsStandInForZeroes) {
    cTextLimits l = cTextLimits::Make(0, 0, 0, 0);
    EXPECT_EQ(l.bufferSize, 4096);
    EXPECT_EQ(l.charsPerLine, 1024);
    EXPECT_EQ(l.lines, 32);
    EXPECT_EQ(l.MaxBytes(), 4095u);
    EXPECT_EQ(cTextLimits::Make(13, 12, 1, 1).MaxBytes(), 24u);
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("a"), 1);
    EXPECT_EQ(CountLines("a\r\n"), 2);
}

}  // namespace
