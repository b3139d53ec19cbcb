#include "common/win/window_class.h"

bool IsWindowOfClass(HWND window, const char* name) {
    char cls[256] = "";  // the longest class name the system registers
    return window && name && GetClassNameA(window, cls, sizeof cls) > 0 && lstrcmpiA(cls, name) == 0;
}
