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

// The factor a value of VX_TIME_FACTOR gives, in hundredths: a decimal number (digits, and a point
// with at least one digit after it) rounded up to the hundredth and held to 1..50 (0.5 gives 1,
// 51 gives 50); anything else (none, empty, a sign, a space, an exponent, a comma) gives 1.
// tools/time_factor.sh and cmake/VxTimeFactor.cmake read it by the same rule
// (tests/tools/time_factor_cases.txt holds the cases all three are tested on).
inline unsigned TimeFactorHundredths(const char* text) {
    if (!text) return 100;
    const char* p = text;
    unsigned long long whole = 0;
    bool digits = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        if (whole < 1000) whole = whole * 10 + static_cast<unsigned>(*p - '0');  // any more is above 50
    }
    if (!digits) return 100;
    unsigned cents = 0;
    bool beyond = false;  // a digit other than 0 past the hundredths
    if (*p == '.') {
        ++p;
        int n = 0;
        for (; *p >= '0' && *p <= '9'; ++p, ++n) {
            if (n < 2)
                cents = cents * 10 + static_cast<unsigned>(*p - '0');
            else if (*p != '0')
                beyond = true;
        }
        if (n == 0) return 100;
        if (n == 1) cents *= 10;
    }
    if (*p) return 100;
    const unsigned long long h = whole * 100 + cents + (beyond ? 1 : 0);
    return h < 100 ? 100u : h > 5000 ? 5000u : static_cast<unsigned>(h);
}

// The factor in force: VX_TIME_FACTOR read by the rule above.
inline unsigned TimeFactorHundredthsInForce() {
    static const unsigned hundredths = TimeFactorHundredths(std::getenv("VX_TIME_FACTOR"));
    return hundredths;
}
inline double TimeFactor() { return TimeFactorHundredthsInForce() / 100.0; }

// `ms` grown by a factor given in hundredths, rounded up to the millisecond.
inline unsigned long ScaledBy(unsigned long ms, unsigned hundredths) {
    return static_cast<unsigned long>((static_cast<unsigned long long>(ms) * hundredths + 99) / 100);
}

// An upper bound sized on a fast idle machine, grown by the time factor.
inline unsigned long Scaled(unsigned long ms) { return ScaledBy(ms, TimeFactorHundredthsInForce()); }

}  // namespace vxtest
