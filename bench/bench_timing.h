// Timing helpers of the benchmark programs.
#pragma once

#include <chrono>
#include <type_traits>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The best of several rounds of f, in milliseconds; a round whose f returns a double (a time in
// ms) reports that part of the round instead of the whole.
template <class F>
double Best(int rounds, F f) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        double ms;
        if constexpr (std::is_same<decltype(f()), double>::value) {
            ms = f();
        } else {
            f();
            ms = Ms(t0, Clock::now());
        }
        if (ms < best) best = ms;
    }
    return best;
}

}  // namespace bench
