// Ends another program at once, as a crash or the task manager does: it gets no chance to tell
// anyone (a game that dies without its end-of-test-play message).
#pragma once

#include <windows.h>

namespace vxtest {

// Ends the process that owns `window`; true when it was ended.
inline bool KillProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = pid ? OpenProcess(PROCESS_TERMINATE, FALSE, pid) : nullptr;
    if (!process) return false;
    const bool ended = TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return ended;
}

}  // namespace vxtest
