// The entry point of every test program. Under Windows the process ends as soon as the cases have
// run and their report is written: a stall in the runtime's or Wine's process teardown (seen under
// heavy load) must not hold a finished test program until its time-out.
//
// A program that holds the pages of several CTest tests (vx_test_group in cmake/VxTesting.cmake)
// is started with --vx_pages=<page>,<page>...: it then runs only the cases defined in those pages
// that --gtest_filter lets through, so each CTest test runs the cases it ran as a program of its
// own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "tests/common/test_pages.h"

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    static const char kPages[] = "--vx_pages=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kPages, sizeof kPages - 1) == 0)
            GTEST_FLAG_SET(filter, vxtest::PagesFilter(*testing::UnitTest::GetInstance(), argv[i] + sizeof kPages - 1,
                                                       GTEST_FLAG_GET(filter)));
    const int result = RUN_ALL_TESTS();
#ifdef _WIN32
    fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
#endif
    return result;
}
