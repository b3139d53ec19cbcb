// The tests' own reader of the time factor (tests/common/time_factor.h) over the cases every
// reader of VX_TIME_FACTOR is held to (time_factor_cases.txt, which time_factor_test.py runs the
// shell's and CTest's readers over), and how a bound grows by it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/common/time_factor.h"

namespace {

TEST(TimeFactor, EachValueGivesTheFactorEveryReaderGives) {
    std::ifstream table(VX_TEST_SOURCE_DIR "/tests/tools/time_factor_cases.txt");
    ASSERT_TRUE(table) << "no table of cases";
    bool any = false;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' '), point = line.find('.');
        ASSERT_TRUE(space != std::string::npos && point < space) << line;
        const unsigned want = static_cast<unsigned>(std::stoul(line.substr(0, point)) * 100 +
                                                    std::stoul(line.substr(point + 1, space - point - 1)));
        const std::string value = line.substr(space + 1);
        if (value == "unset") {
            EXPECT_EQ(vxtest::TimeFactorHundredths(nullptr), want) << "VX_TIME_FACTOR unset";
        } else {
            ASSERT_TRUE(value.size() >= 2 && value.front() == '"' && value.back() == '"') << line;
            const std::string text = value.substr(1, value.size() - 2);
            EXPECT_EQ(vxtest::TimeFactorHundredths(text.c_str()), want) << "VX_TIME_FACTOR " << value;
        }
        any = true;
    }
    EXPECT_TRUE(any) << "the table holds no case";
}

// A bound grows by the factor and is rounded up, as CTest's time-outs are: never shorter than
// the factor makes it.
TEST(TimeFactor, ABoundGrowsByTheFactorRoundedUp) {
    const struct {
        unsigned long ms;
        unsigned hundredths;
        unsigned long grown;
    } cases[] = {
        {20000, 100, 20000}, {20000, 213, 42600}, {1001, 150, 1502}, {1, 101, 2}, {0, 5000, 0}, {600000, 5000, 30000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vxtest::ScaledBy(c.ms, c.hundredths), c.grown) << c.ms << " ms by " << c.hundredths << "/100";
}

}  // namespace
