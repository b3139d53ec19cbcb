// The page helper routines: digit strings, wrap-around, appends, numbered names, vector
// insert/erase and the checked list.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/core/report_log.h"
#include "controls/logic/checked_list.h"
#include "controls/logic/page_helpers.h"

namespace {

// Exercises the helper routines and the checked list with small literal inputs and compares the
// exact results. The containers are checked through a sequence of calls, so each expectation there
// depends on the state the earlier calls left. The last test also installs a process-wide fail
// action and reads the report file back, and it removes the action before it goes on.
TEST(PageHelpers, FormatDigits) {
    struct {
        // keep pads with zeros instead of spaces. width counts digits without the sign, which
        // comes first: -5 at width 3 gives "-  5". INT_MIN has no positive int counterpart, so its
        // digits cannot come from a plain negation.
        int value, width, keep, plus;
        const char* out;
    } cases[] = {
        {7, 3, 1, 0, "007"}, {7, 3, 0, 0, "  7"}, {7, 3, 1, 1, "+007"}, {0, 0, 1, 0, "0"},
        {-5, 3, 0, 0, "-  5"}, {123, 2, 1, 0, "123"}, {0, 3, 0, 0, "  0"}, {INT_MIN, 0, 1, 0, "-2147483648"},
        {1000, 3, 1, 0, "1000"},
    };
    for (auto c : cases) {
        std::string out;
        FormatDigits(out, c.value, c.width, c.keep, c.plus);
        EXPECT_EQ(out, c.out) << c.value << "/" << c.width;
    }
}

TEST(PageHelpers, AddWrapCyclesWithoutCarryingTheOvershoot) {
    struct {
        // A step past one end lands exactly on the other: 4 + 3 passes 5 and gives 1, not 2.
        // INT_MAX + 1 must wrap without the sum overflowing an int.
        int start, step, min, max, out;
    } cases[] = {{1, -1, 1, 5, 5}, {5, 1, 1, 5, 1}, {4, 3, 1, 5, 1}, {3, 1, 1, 5, 4}, {INT_MAX, 1, 0, INT_MAX, 0}};
    for (auto c : cases) {
        int v = c.start;
        EXPECT_EQ(AddWrap(&v, c.step, c.min, c.max), c.out);
        EXPECT_EQ(v, c.out);
    }
}

TEST(PageHelpers, StrAppendfAppendsTextsOfAnyLength) {
    std::string s = "a";
    StrAppendf(s, "%d-%s", 5, "b");
    EXPECT_EQ(s, "a5-b");
    std::string big(6000, 'x');
    StrAppendf(s, "%s", big.c_str());
    EXPECT_EQ(s.size(), 4u + 6000u);
}

struct Named {
    std::string name;
};

TEST(PageHelpers, NumberedNamesStartAtRecordOne) {
    CheckedVector<Named> recs;
    for (const char* n : {"zero", "one", "two"}) recs.PushBack(Named{n});
    CheckedVector<std::string> rows;
    MakeNumberedNames(rows, recs, [](const Named& r) { return r.name; });
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(rows.At(0), "001 one");
    EXPECT_EQ(rows.At(1), "002 two");
    recs.Resize(1001, Named{"n"});
    // The second call replaces the rows. Row i holds record i + 1, so row 998 is record 999, and
    // three digits are a minimum width.
    MakeNumberedNames(rows, recs, [](const Named& r) { return r.name; });
    EXPECT_EQ(rows.At(998).substr(0, 4), "999 ");
    EXPECT_EQ(rows.At(999).substr(0, 5), "1000 ");
}

TEST(PageHelpers, InsertAndEraseNeverLeaveTheVector) {
    CheckedVector<int> v;
    InsertAt(v, 5, 1);  // empty: appended
    InsertAt(v, 0, 0);
    InsertAt(v, 99, 2);
    // A negative position appends too, just like one past the end.
    InsertAt(v, -3, 3);
    EXPECT_EQ(v.Std(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(EraseRange(v, 2, 3), 0);  // erases 2 and 3, then meets the end
    EXPECT_EQ(v.Std(), (std::vector<int>{0, 1}));
    // The last argument is a count, so erasing zero elements succeeds and changes nothing.
    EXPECT_EQ(EraseRange(v, 0, 0), 1);
    EXPECT_EQ(EraseAt(v, 2), 0);
    EXPECT_EQ(EraseAt(v, -1), 0);
    EXPECT_EQ(EraseAt(v, 1), 1);
    EXPECT_EQ(v.Std(), (std::vector<int>{0}));
}

int g_listFails = 0;

TEST(CheckedListTest, BadPositionsAreReportedAndAnswerADefault) {
    ReportOpen("checked_list_report.txt");
    SetCheckedListFailAction([] { ++g_listFails; });
    CheckedList<int> l;
    l.Resize(3, 7);
    l.At(2) = 9;
    EXPECT_EQ(l.At(2), 9);
    // The answer is a value-initialised int, not the 7 the list was filled with.
    EXPECT_EQ(l.At(-1), 0);
    EXPECT_EQ(l.At(3), 0);
    EXPECT_EQ(g_listFails, 2);
    FILE* f = fopen("checked_list_report.txt", "rb");
    ASSERT_NE(f, nullptr);
    char buf[256] = {0};
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    std::string log(buf, n);
    EXPECT_NE(log.find("err L[-1] ( 3 , 4 )"), std::string::npos) << log;
    EXPECT_NE(log.find("err L[3] ( 3 , 4 )"), std::string::npos) << log;
    SetCheckedListFailAction(nullptr);

    l.PushBack(7);
    // The list is 7, 7, 9, 7 here; one call takes out one match, so the size falls to 3.
    EXPECT_EQ(l.Remove(7), 1);  // only the first of two
    EXPECT_EQ(l.Size(), 3);
    EXPECT_EQ(l.At(0), 7);
    EXPECT_EQ(l.Remove(42), 0);
    CheckedList<int> copy;
    copy.Assign(l);
    EXPECT_EQ(copy.Std(), l.Std());
    l.Resize(0, 0);
    EXPECT_EQ(l.Size(), 0);
}

}  // namespace
