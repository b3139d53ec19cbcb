// The entry point of every test program. Under Windows the process ends as soon as the cases have
// run and their report is written: a stall in the runtime's or Wine's process teardown (seen under
// heavy load) must not hold a finished test program until its time-out.
#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef _WIN32
    fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
#endif
    return result;
}
