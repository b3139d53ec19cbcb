/*
 * Checks the string helpers: formatting replaces the old text and keeps 9000 characters and more
 * whole, and assigning null leaves an empty string that still reads as "" rather than null.
 */
#include "common/core/str_format.h"

#include <gtest/gtest.h>

TEST(StrFormat, FormatsAssignsAndKeepsLongTextsWhole) {
    std::string out = "old";
    StrFormat(out, "%s_%s", "a", "b");
    EXPECT_EQ(out, "a_b");
    std::string big(9000, 'x');
    StrFormat(out, "[%s]%d", big.c_str(), 7);
    EXPECT_EQ(out, "[" + big + "]7");
}

TEST(StrFormat, AssignSafeAndEmpty) {
    std::string s = "abc";
    EXPECT_EQ(StrAssign(s, nullptr), nullptr);
    EXPECT_TRUE(StrIsEmpty(s));
    ASSERT_NE(StrSafe(s), nullptr);
    EXPECT_STREQ(StrSafe(s), "");
    EXPECT_STREQ(StrAssign(s, "xyz"), "xyz");
    EXPECT_EQ(StrSafe(s), s.c_str());
}
