// Which kind of control or box a window is, by its window class.
#pragma once

#include <windows.h>

// True when `window` is a window of the class `name` ("Edit", "ComboBox", "#32770", ...); the
// case of the names does not count, as it does not for the system.
bool IsWindowOfClass(HWND window, const char* name);
