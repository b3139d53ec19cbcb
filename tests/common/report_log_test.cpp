/*
 * Checks the report and trace logs by their return values and by the text read back from files in
 * the temporary folder. The print calls take no path: they rely on the one last given to
 * ReportOpen or TraceSetup, so each test sets its own before printing.
 */
#include "common/core/report_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
std::string ReadLogText(const std::string& path) {
    std::ifstream f(path);  // text mode: the logs are text files (CR LF on Windows)
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
// Opens for reading only, so the check itself cannot create the file.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }
}  // namespace

TEST(ReportLog, EachRunStartsAnewWithOneLinePerEntry) {
    std::string path = ::testing::TempDir() + "report_runs.txt";
    ASSERT_EQ(ReportOpen(path.c_str()), 1);
    ReportPrintf("App : ver %s", "511");
    ReportPrintf("first run");
    ASSERT_EQ(ReportOpen(path.c_str()), 1);  // the second run
    EXPECT_EQ(ReportPrintf("App : ver %s", "511"), 1);
    // Precision zero drops the decimals and 3 is only a minimum width, so 2048.0 gives "2048".
    EXPECT_EQ(ReportPrintf("Mem Free : %3.fMB", 2048.0), 1);
    // A formatted entry that carries its own new line still makes exactly one line.
    EXPECT_EQ(ReportPrintf("OS : %s\n", "X"), 1);
    EXPECT_EQ(ReadLogText(path), "App : ver 511\nMem Free : 2048MB\nOS : X\n");
}

TEST(ReportLog, FailsQuietlyWhenTheLogCannotBeOpened) {
    std::string dir = ::testing::TempDir() + "no_such_dir_xyz/report.txt";
    EXPECT_EQ(ReportOpen(dir.c_str()), 0);
    std::string path = ::testing::TempDir() + "report_gone.txt";
    ASSERT_EQ(ReportOpen(path.c_str()), 1);
    // Deleted after a successful open: later entries must return 0 and not create it again.
    std::remove(path.c_str());
    EXPECT_EQ(ReportPrintf("lost"), 0);
    EXPECT_EQ(ReportTracePrintf("lost"), 0);
    EXPECT_FALSE(Exists(path));
}

TEST(TraceLog, OffWritesNothingOnReplacesThenAppends) {
    std::string path = ::testing::TempDir() + "trace_test.txt";
    {
        // The inner scope closes the stream, so the old text is on file before tracing starts.
        std::ofstream old(path);
        old << "older run\n";
    }
    TraceSetup(0, path.c_str());
    EXPECT_EQ(TracePrintf("x %d", 1), 0);
    EXPECT_EQ(ReadLogText(path), "older run\n");
    TraceSetup(1, path.c_str());
    EXPECT_EQ(TracePrintf("line %d", 1), 1);
    TraceWrite("line 2");
    EXPECT_EQ(ReadLogText(path), "line 1\nline 2\n");
    // The setting outlives this test, so tracing is left off.
    TraceSetup(0, "EC_Editor.txt");
}
