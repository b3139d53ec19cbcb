// A name part that tells this test process from every other one of the run, for the folders and
// marker files a test makes. Windows process ids alone do not: each input lane has a wineserver of
// its own (see tools/test_env.sh), whose ids start again from the same numbers, but every lane has
// its own display too.
#pragma once

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace vxtest {

inline std::string ProcessTag() {
    std::string tag = std::to_string(GetCurrentProcessId());
    if (const char* display = getenv("DISPLAY")) {
        tag += "_d";
        for (const char* p = display; *p; ++p)
            if (isdigit(static_cast<unsigned char>(*p))) tag += *p;
    }
    return tag;
}

}  // namespace vxtest
