/*
 * Checks what CheckedVector does with a bad index: it logs a line, calls the installed fail action
 * and still returns a usable element. The fixture opens a report file and installs CountFail,
 * which records calls in two globals instead of closing anything. Tests then compare the returned
 * element, the log text and those globals.
 */
#include "common/core/checked_vector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/core/report_log.h"

namespace {

int g_failCalls = 0;
vx::IndexFailMode g_lastMode = vx::IndexFailMode::DestroyFrame;
void CountFail(vx::IndexFailMode mode) {
    ++g_failCalls;
    g_lastMode = mode;
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path);  // text mode: the logs are text files (CR LF on Windows)
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class CheckedVectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests share this file name and compare the whole content, so they rely on ReportOpen
        // starting with an empty file.
        path_ = ::testing::TempDir() + "cv_report.txt";
        ASSERT_EQ(ReportOpen(path_.c_str()), 1);
        g_failCalls = 0;
        vx::SetIndexFailAction(&CountFail);
    }
    // The action is global state and would otherwise outlive the test.
    void TearDown() override { vx::SetIndexFailAction(nullptr); }
    std::string path_;
};

TEST_F(CheckedVectorTest, BadIndexLogsLineClosesFrameAndYieldsElementZero) {
    CheckedVector<int> v;
    v.PushBack(10);
    v.PushBack(20);
    v.PushBack(30);
    struct Case {
        int index;
        bool bad;
        int expect;
    } cases[] = {{-1, true, 10}, {3, true, 10}, {2, false, 30}, {0, false, 10}, {1000000, true, 10}};
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(v.At(c.index), c.expect) << c.index;
        // The bracketed pair is the element count and the element size: 3 ints of 4 bytes here, 1
        // short of 2 bytes in the next test.
        if (c.bad) expected += "err V[" + std::to_string(c.index) + "] ( 3 , 4 )\n";
    }
    EXPECT_EQ(ReadAll(path_), expected);
    EXPECT_EQ(g_failCalls, 3);
    EXPECT_EQ(g_lastMode, vx::IndexFailMode::DestroyFrame);
}

TEST_F(CheckedVectorTest, LibraryFormPostsCloseInstead) {
    CheckedVector<short> v;
    v.PushBack(7);
    EXPECT_EQ(v.LibAt(1), 7);
    EXPECT_EQ(g_lastMode, vx::IndexFailMode::PostClose);
    EXPECT_EQ(ReadAll(path_), "err V[1] ( 1 , 2 )\n");
}

TEST_F(CheckedVectorTest, EmptyListNeverTouchesOutsideMemory) {
    CheckedVector<std::string> v;
    // With no element 0 to fall back on, At must return a substitute that can be written to.
    std::string& e = v.At(0);
    EXPECT_TRUE(e.empty());
    e = "scribbled";
    // The next bad access hands out a fresh default element again.
    EXPECT_TRUE(v.At(5).empty());
    EXPECT_EQ(g_failCalls, 2);
    EXPECT_EQ(v.Size(), 0u);
}

TEST_F(CheckedVectorTest, ResizeFillAndCopyKeepValues) {
    CheckedVector<int> v;
    v.Resize(2, 5);
    v.Resize(4, 9);
    EXPECT_EQ(v.Std(), (std::vector<int>{5, 5, 9, 9}));
    // Shrinking drops the last 9; the fill value is not used.
    v.Resize(3, 0);
    CheckedVector<int> copy = v;
    v.Fill(1);
    EXPECT_EQ(copy.Std(), (std::vector<int>{5, 5, 9}));
    EXPECT_EQ(v.Std(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(g_failCalls, 0);
}

}  // namespace
