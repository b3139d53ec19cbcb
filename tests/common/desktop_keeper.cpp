// Keeps the Wine desktop in use for a whole test run. Wine closes its desktop process a moment
// after the last program using the desktop has ended, and the next window-making test program
// starts a new one that inherits that program's output pipe: CTest then waits for the pipe until
// the desktop closes again, which with other programs running is the end of the run (a time-out).
// Started by the test environment with its output away from any pipe; it owns one hidden window
// and ends with the environment's wineserver. Its command line names a file it makes once the
// window (and so the desktop) is there.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    HWND window = CreateWindowExA(0, "STATIC", "vx desktop keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window) return 1;
    if (commandLine && *commandLine) {
        HANDLE ready = CreateFileA(commandLine, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
