// The machine's time factor: how much slower than the machine the tests' time limits were sized
// on this one runs. tools/run_tests.sh measures it when it starts (tools/time_factor.sh) and hands
// it to every test in VX_TIME_FACTOR; CTest's limit of each test program grows by the same factor.
// Every upper bound of a wait goes through Scaled(): a machine twice as slow gets twice the time,
// while a wait whose condition comes returns as soon as it does. Only the lowest wait functions
// call it (a function that passes its limit on to one of them does not scale it again).
// Win32-free: the native tests use it too.
#pragma once

#include <cstdlib>

namespace vxtest {

// The factor in force: VX_TIME_FACTOR when it holds a number from 1 to 50, else 1.
inline double TimeFactor() {
    static const double factor = [] {
        const char* text = std::getenv("VX_TIME_FACTOR");
        if (!text || !*text) return 1.0;
        char* end = nullptr;
        const double v = std::strtod(text, &end);
        return (end && *end == '\0' && v >= 1.0 && v <= 50.0) ? v : 1.0;
    }();
    return factor;
}

// An upper bound sized on a fast idle machine, grown by the time factor.
inline unsigned long Scaled(unsigned long ms) { return static_cast<unsigned long>(ms * TimeFactor() + 0.5); }

}  // namespace vxtest
