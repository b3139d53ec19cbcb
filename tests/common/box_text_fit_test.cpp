// The text of a message box fitted to the screen: long paths break between their folders, other
// runs the system cannot wrap between characters (never inside a double-byte one), texts too
// long for the screen are cut, and nothing else changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/core/box_text_fit.h"

namespace {

// 6 pixels a byte: a double-byte character is 12 wide, as in the boxes' font.
int Width(const char*, size_t length) { return static_cast<int>(length) * 6; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return lines;
        begin = end + 1;
    }
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

std::string WithoutLineFeeds(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

TEST(BoxTextFit, RunsTheSystemCannotWrapAreBrokenWhereTheyReadWell) {
    const std::string longPath = "C:\\Users\\author\\Documents\\games\\verdanix\\project\\data\\stg4\\"
                                 "a_stage_with_a_very_long_name_indeed.stg4_511";
    struct Case {
        const char* what;
        std::string text;
        int maxWidth;
        std::vector<std::string> want;
    } cases[] = {
        {"a text that fits stays", "データの保存に失敗しました！\n読み取り専用です。", 600,
         {"データの保存に失敗しました！", "読み取り専用です。"}},
        {"empty", "", 100, {""}},
        {"empty lines stay", "a\n\nb\n", 100, {"a", "", "b", ""}},
        // The system wraps Japanese text and text with spaces itself.
        {"a long Japanese line is left to the system", "ファイルが使用中のため保存できません。", 60,
         {"ファイルが使用中のため保存できません。"}},
        {"words with spaces are left to the system", "one two three four five six seven", 60,
         {"one two three four five six seven"}},
        {"a path breaks after its folders", longPath + " の保存に失敗しました！", 360,
         {"C:\\Users\\author\\Documents\\games\\verdanix\\project\\data\\stg4\\",
          "a_stage_with_a_very_long_name_indeed.stg4_511 の保存に失敗しました！"}},
        {"no place to break: between characters", std::string(25, 'x'), 60,
         {std::string(10, 'x'), std::string(10, 'x'), std::string(5, 'x')}},
        // A break place too early in the run would leave the line mostly empty: cut at the width.
        {"a break too early is not taken", "ab\\" + std::string(20, 'c'), 60,
         {"ab\\ccccccc", std::string(10, 'c'), "ccc"}},
        // ソ is 0x83 0x5C: its second byte is no folder separator, and it ends a run.
        {"a double-byte character is no part of a run", "xxxxxxソ" + std::string(12, 'y'), 60,
         {"xxxxxxソyyyyyyyyyy", "yy"}},
        {"a character wider than the line still shows", "xx", 3, {"x", "x"}},
    };
    for (const Case& c : cases) {
        const std::string fitted = FitBoxText(c.text, c.maxWidth, 100, Width);
        EXPECT_EQ(Lines(fitted), c.want) << c.what;
        EXPECT_EQ(WithoutLineFeeds(fitted), WithoutLineFeeds(c.text)) << c.what;
    }
}

TEST(BoxTextFit, TooManyLinesAreCutWithAMark) {
    // 12 lines where 5 are allowed: the first four and "…".
    std::string text;
    for (int i = 0; i < 12; ++i) text += (i ? "\n" : "") + std::string("line") + std::to_string(i);
    EXPECT_EQ(Lines(FitBoxText(text, 600, 5, Width)),
              (std::vector<std::string>{"line0", "line1", "line2", "line3", "…"}));
    // The lines a break makes count too.
    EXPECT_EQ(Lines(FitBoxText(std::string(100, 'x'), 60, 3, Width)),
              (std::vector<std::string>{std::string(10, 'x'), std::string(10, 'x'), "…"}));
    // Exactly as many lines as allowed: nothing is cut.
    EXPECT_EQ(Lines(FitBoxText("a\nb\nc", 600, 3, Width)), (std::vector<std::string>{"a", "b", "c"}));
    // A line the system wraps counts as the lines it takes at half the width: 40 characters of 12
    // pixels wrap at 120 into 4 lines; after the first line 3 are left before the mark, for 30.
    EXPECT_EQ(Lines(FitBoxText("あ\n" + Repeat("い", 40) + "\nう", 240, 5, Width)),
              (std::vector<std::string>{"あ", Repeat("い", 30), "…"}));
    EXPECT_EQ(Lines(FitBoxText("あ\n" + Repeat("い", 30) + "\nう", 240, 5, Width)),
              (std::vector<std::string>{"あ", Repeat("い", 30), "う"}));
    // Room for an odd number of bytes (3 lines of 123 pixels: 61 bytes): the cut line ends on a
    // whole character, never on the lead byte of the next one (い is 0x82 0xA2).
    EXPECT_EQ(Lines(FitBoxText("あ\n" + Repeat("い", 40) + "\nう", 246, 5, Width)),
              (std::vector<std::string>{"あ", Repeat("い", 30), "…"}));
    // An even budget (360 pixels: 60 bytes) after a single-byte character, so that the double-byte
    // ones start at odd bytes.
    EXPECT_EQ(Lines(FitBoxText("あ\nx" + Repeat("い", 40) + "\nう", 240, 5, Width)),
              (std::vector<std::string>{"あ", "x" + Repeat("い", 29), "…"}));
    // A width too small for any character: each one still counts as a line.
    EXPECT_EQ(Lines(FitBoxText("x\ny\nz", 0, 2, Width)), (std::vector<std::string>{"x", "…"}));
    // Two lines are always allowed.
    EXPECT_EQ(Lines(FitBoxText("a\nb\nc", 600, 0, Width)), (std::vector<std::string>{"a", "…"}));
}

TEST(BoxTextFit, AHugeLineCostsOnlyWhatTheBoxShows) {
    // A line of a million characters: the measures never run over more than a line's worth.
    size_t longest = 0;
    int calls = 0;
    auto width = [&](const char* text, size_t length) {
        longest = std::max(longest, length);
        ++calls;
        return Width(text, length);
    };
    const std::string fitted = FitBoxText(std::string(1000000, 'x'), 600, 40, width);
    EXPECT_EQ(Lines(fitted).size(), 40u);
    EXPECT_LE(longest, 601u);
    EXPECT_LT(calls, 40 * 20);
    // A Japanese line of as many bytes: the head that fits is measured, not the whole line.
    longest = 0;
    calls = 0;
    const std::vector<std::string> lines = Lines(FitBoxText(Repeat("あ", 500000), 600, 40, width));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Repeat("あ", 39 * 300 / 12));
    EXPECT_LE(longest, 2u * 39 * 300 + 2);
    EXPECT_LT(calls, 40);
}

}  // namespace
