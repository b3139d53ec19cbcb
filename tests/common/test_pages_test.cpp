// The cases a CTest test runs when its program holds the pages of several tests: GoogleTest's
// filter as test_main reads it, and the narrowing to the pages a test names.
#include "tests/common/test_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TestPages, TheFilterReadsAsGoogleTestReadsIt) {
    struct Case {
        const char* filter;
        const char* name;
        bool through;
    };
    const Case cases[] = {
        {"*", "A.B", true},
        {"", "A.B", true},
        {"A.*", "A.B", true},
        {"A.*", "AB.C", false},
        {"A.?", "A.B", true},
        {"A.?", "A.BC", false},
        {"X.*:A.B", "A.B", true},
        {"X.*:Y.*", "A.B", false},
        {"-A.B", "A.B", false},
        {"-A.B", "A.C", true},
        {"A.*-A.B", "A.B", false},
        {"A.*-A.B:A.C", "A.C", false},
        {"A.*-A.B:A.C", "A.D", true},
        {"*-*Real*", "Block.ThePickByRealClicks", false},
        {"Each/Suite.*", "Each/Suite.Case/3", true},
        {"Each/Suite.*", "Suite.Case", false},
        {"-*", "A.B", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vxtest::FilterLetsThrough(c.filter, c.name), c.through) << c.filter << " on " << c.name;
}

// This program's own cases, narrowed to this page (and other names around it).
TEST(TestPages, OnlyTheCasesOfTheNamedPagesRun) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    const std::string both = "TestPages.TheFilterReadsAsGoogleTestReadsIt:TestPages.OnlyTheCasesOfTheNamedPagesRun";
    EXPECT_EQ(vxtest::PagesFilter(unit, "tests/common/test_pages_test.cpp", ""), both);
    EXPECT_EQ(vxtest::PagesFilter(unit, "tests/common/no_such_test.cpp,tests/common/test_pages_test.cpp", "*"), both);
    EXPECT_EQ(vxtest::PagesFilter(unit, "tests/common/test_pages_test.cpp", "*Named*"),
              "TestPages.OnlyTheCasesOfTheNamedPagesRun");
    EXPECT_EQ(vxtest::PagesFilter(unit, "tests/common/test_pages_test.cpp", "-*Named*"),
              "TestPages.TheFilterReadsAsGoogleTestReadsIt");
    // A page is named by its path from the source tree's root, never by a part of its name.
    EXPECT_EQ(vxtest::PagesFilter(unit, "pages_test.cpp", ""), "-*");
    EXPECT_EQ(vxtest::PagesFilter(unit, "tests/common/no_such_test.cpp", ""), "-*");
}

}  // namespace
