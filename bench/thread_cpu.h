// The processor time the calling thread has taken so far (kernel and user), for the Windows
// benchmarks that set a wait's cost against its wall time.
#pragma once

#include <windows.h>

namespace bench {

inline double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto value = [](const FILETIME& f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 1e4;
    };
    return value(kernel) + value(user);
}

}  // namespace bench
