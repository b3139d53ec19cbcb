// The desktop work area of a smaller screen, set for the program's placement while the object
// lives (the display of the tests stays 1280 x 800).
#pragma once

#include <windows.h>

#include "common/win/window.h"

namespace vxtest {

class ScopedWorkArea {
public:
    explicit ScopedWorkArea(RECT work) { SetWorkAreaProvider([work] { return work; }); }
    ~ScopedWorkArea() { SetWorkAreaProvider(nullptr); }
    ScopedWorkArea(const ScopedWorkArea&) = delete;
    ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;
};

}  // namespace vxtest
