// The code-line checker: the accepted and refused lines with the exact messages in order, the
// values it computes, 32-bit edge values, operators without operands, assignments to constants
// and deep nesting.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "flow_editors/logic/expr_checker.h"

namespace {

using Messages = std::vector<std::string>;

// Holds a checker whose two callbacks capture this, so a Recorder is used where it was built; a
// copy's callbacks would still write to the first object's messages.
struct Recorder {
    cExprChecker checker;
    Messages messages;
    // Stands in for the random source. With 10, rand(3, 3) spans one value, so 10 % 1 + 3 gives 3.
    int random = 10;

    Recorder() {
        checker.SetReporter([this](const std::string& m) { messages.push_back(m); });
        // The member is read at each call, so a test can change random after construction and the
        // next rand uses the new number.
        checker.SetRandom([this] { return random; });
    }
    // Gives the accept flag, 1 or 0. Clearing first leaves only this line's messages, which lets
    // one Recorder serve a whole table.
    int Check(const std::string& line) {
        messages.clear();
        return checker.CheckCode(line, 0);
    }
    // Goes through ParseExpr, which returns the computed number instead of the accept flag;
    // refusals still show up in messages.
    int32_t Value(const std::string& line) {
        messages.clear();
        return checker.ParseExpr(line, 0);
    }
};

const std::string kConstant(const char* token) { return std::string("定数 \"") + token + "\" が認識できません！"; }
// The dot belongs to the message, so ".hp = 1", whose object name is empty, is reported with a
// lone "." between the quotes.
const std::string kObject(const char* token) { return std::string("オブジェクト \"") + token + ".\" が認識できません！"; }
const std::string kNoClose = "\")\"が見つかりません！";
const std::string kBadArgs = "関数 rand の引数が不正です！";
const std::string kFuncNoClose = "関数 rand で\")\"が見つかりません！";
// The text is the expression as reduced so far: "C1 = 10 / (2 - 2)" is reported as "C1 = 10 / 0",
// because the bracket is replaced by its value before the division runs.
const std::string kDivZero(const char* text) { return std::string("0除算が行われました！(") + text + ")"; }

TEST(ExprChecker, LinesAndMessages) {
    // An accepted line must also be silent, hence the empty lists. Checking goes on after a first
    // error: "(1) + (zz) + (1 / 0)" reports the unknown word and then the division. "rand(abc)"
    // reports both the word and the argument count, while "rand(abc, x.y)" has two arguments and
    // reports just the words. "10 / C1" passes because a variable does not count as zero.
    struct Case {
        const char* line;
        int accepted;
        Messages messages;
    } cases[] = {
        {"", 1, {}},
        {"C1 = 5", 1, {}},
        {"my.hp = hp + 10", 1, {}},
        {"C1=5", 1, {}},
        {"Cabc", 1, {}},
        {"S", 1, {}},
        {"tg.v3 = pl.mhp * 2 - sys.score / 3 % 2", 1, {}},
        {"sys.life = life", 1, {}},
        {"abc", 0, {kConstant("abc")}},
        {"x.hp = 1", 0, {kObject("x")}},
        {".hp = 1", 0, {kObject("")}},
        {"C1 = (2 + 3", 0, {kNoClose}},
        {"C1 = rand(1)", 0, {kBadArgs}},
        {"C1 = rand()", 0, {kBadArgs}},
        {"C1 = rand(6, 1)", 1, {}},
        {"C1 = rand(1, 6)", 1, {}},
        {"C1 = rand(1,,6)", 1, {}},
        {"C1 = rand(1, (2 + 3) * 2)", 1, {}},
        {"C1 = rand(rand(1, 2), 3)", 1, {}},
        {"C1 = 10 / (2 - 2)", 0, {kDivZero("C1 = 10 / 0")}},
        {"C1 = 10 % (1 - 1)", 0, {kDivZero("C1 = 10 % 0")}},
        {"C1 = (4 / 0) + 1", 0, {kDivZero("4 / 0")}},
        {"2 * 3 + 1", 1, {}},
        {"-5", 1, {}},
        {"+5", 1, {}},
        {"--5", 0, {kConstant("--5")}},
        {"1.5", 0, {kObject("1")}},
        {"foo(1)", 0, {kConstant("foo(1)")}},
        {"hp = -3", 1, {}},
        {"C1 = rand(abc, x.y)", 0, {kConstant("abc"), kObject("x")}},
        {"C1 = rand(abc)", 0, {kConstant("abc"), kBadArgs}},
        {"(1) + (zz) + (1 / 0)", 0, {kConstant("zz"), kDivZero("1 / 0")}},
        {"10 / C1", 1, {}},
        {"10 % hp", 1, {}},
        {"10 / sys.time", 1, {}},
    };
    Recorder r;
    for (const Case& c : cases) {
        EXPECT_EQ(r.Check(c.line), c.accepted) << c.line;
        EXPECT_EQ(r.messages, c.messages) << c.line;
    }
}

TEST(ExprChecker, Values) {
    // An assignment yields the value after the target's limits: C1 and S2 stop at 999999 and
    // -999999, hp = -3 gives 0, and sys.score takes 2147483647 unchanged. Division truncates
    // toward zero and the remainder keeps the dividend's sign, so -7 / 2 is -3 and -7 % 2 is -1.
    // Two numbers in a row leave the last one.
    struct Case {
        const char* line;
        int32_t value;
    } cases[] = {
        {"2 * 3 + 1", 7},
        {"C1 = 2 * 3 + 1", 7},
        {"1 + 2 * 3 - 4 / 2", 5},
        {"(1 + 2) * 3", 9},
        {"-7 / 2", -3},
        {"-7 % 2", -1},
        {"7 % -2", 1},
        {"-5", -5},
        {"+5", 5},
        {"2 3", 3},
        {"hp = -3", 0},
        {"C1 = 1000000", 999999},
        {"S2 = -1000000", -999999},
        {"sys.score = 2147483647", 2147483647},
        {"C1 = hp", 1},  // words the editor cannot know stand for 1
        {"C1 = rand(6, 1)", 5},  // 10 % 6 + 1
        {"C1 = rand(1, 6)", 5},
        {"rand(3, 3)", 3},
        {"rand(-4, -2)", -3},  // 10 % 3 + -4
    };
    Recorder r;
    for (const Case& c : cases) {
        EXPECT_EQ(r.Value(c.line), c.value) << c.line;
        EXPECT_TRUE(r.messages.empty()) << c.line;
    }
}

// 32-bit arithmetic wraps; quotients and remainders of the lowest value stay defined; long
// constants saturate; rand's range may span the whole 32 bits.
TEST(ExprChecker, EdgeValues) {
    // 65537 * 65537 is 2^32 + 131073, so the low 32 bits leave 131073. The full rand range holds
    // 2^32 values, a count that would wrap to 0 in 32 bits and make the remainder undefined;
    // counted wider, 10 % 2^32 stays 10 and is added to INT_MIN, in either argument order.
    struct Case {
        const char* line;
        int32_t value;
    } cases[] = {
        {"2147483647 + 1", INT_MIN},
        {"-2147483648 - 1", INT_MAX},
        {"65536 * 65536", 0},
        {"65537 * 65537", 131073},
        {"-2147483648 / -1", INT_MIN},
        {"-2147483648 % -1", 0},
        {"99999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"rand(-2147483648, 2147483647)", INT_MIN + 10},
        {"rand(2147483647, -2147483648)", INT_MIN + 10},
    };
    Recorder r;
    for (const Case& c : cases) {
        EXPECT_EQ(r.Value(c.line), c.value) << c.line;
        EXPECT_TRUE(r.messages.empty()) << c.line;
    }
    // The range 0 to 2147483647 holds 2^31 values, one more than int32_t can count; 32767 % 2^31
    // must stay 32767.
    r.random = 32767;
    EXPECT_EQ(r.Value("rand(0, 2147483647)"), 32767);
}

// An operator needs an operand on both sides; "=" needs a variable or word on its left. Either
// refusal gives one message and writes nothing.
TEST(ExprChecker, MissingOperandsAndConstantTargets) {
    // The space matters in "+ 1": it makes the plus an operator with nothing on its left, whereas
    // "+5" is a signed number. "(1 + 2) = 3" is refused because a bracket's value is a constant
    // too.
    const char* lines[] = {"C1 =", "+ 1", "1 +", "=", "*", "1 + * 2", "C1 = = 2", "5 = 3", "C1 = C2 = 5", "(1 + 2) = 3"};
    Recorder r;
    for (const char* line : lines) {
        EXPECT_EQ(r.Check(line), 0) << line;
        // Only the count is compared, so the wording may change, but one mistake must not set off
        // follow-up messages.
        EXPECT_EQ(r.messages.size(), 1u) << line;
    }
}

// Nested(2, "1") gives "((1))". The depth must not be negative, since the cast would turn it into
// a huge length.
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '(') + inner + std::string(static_cast<size_t>(depth), ')');
}

TEST(ExprChecker, NestingIsBounded) {
    Recorder r;
    // The limit is inclusive: kMaxDepth brackets still pass and one more is refused.
    EXPECT_EQ(r.Check("C1 = " + Nested(cExprChecker::kMaxDepth, "1 + 2")), 1);
    EXPECT_EQ(r.Value(Nested(cExprChecker::kMaxDepth, "1 + 2")), 3);
    EXPECT_EQ(r.Check("C1 = " + Nested(cExprChecker::kMaxDepth + 1, "1")), 0);
    EXPECT_EQ(r.messages.size(), 1u);
    // Far past the limit the checker has to stop early; recursing once per bracket could exhaust
    // the stack, and a message per level would break the count below.
    EXPECT_EQ(r.Check(Nested(100000, "1")), 0);
    EXPECT_EQ(r.messages.size(), 1u);
    std::string calls;
    // Builds rand(rand(... 1, 1), 1) with two arguments in each call, so the refusal comes from
    // the depth and not from a wrong argument count.
    for (int i = 0; i < 5000; ++i) calls += "rand(";
    calls += "1";
    for (int i = 0; i < 5000; ++i) calls += ", 1)";
    EXPECT_EQ(r.Check(calls), 0);
    EXPECT_EQ(r.messages.size(), 1u);
}

// Each check starts with a clear error flag; the program's checker reports through its reporter.
TEST(ExprChecker, ProgramCheckerAndFreshFlag) {
    Messages seen;
    // This checker outlives the test and the callback holds a reference to the local seen, so the
    // reporter is removed again in the last line.
    CodeChecker().SetReporter([&](const std::string& m) { seen.push_back(m); });
    CodeChecker().SetRandom([] { return 0; });
    EXPECT_EQ(CheckCode("abc", 0), 0);
    EXPECT_TRUE(CodeChecker().HasError());
    EXPECT_EQ(CheckCode("C1 = rand(1, 6)", 0), 1);
    EXPECT_FALSE(CodeChecker().HasError());
    // seen is not cleared between the two checks, so a single message also proves that the second
    // line was silent.
    EXPECT_EQ(seen, Messages{kConstant("abc")});
    CodeChecker().SetReporter(nullptr);
}

}  // namespace
