// Real input for the Windows tests: xdotool, started as a Unix program from inside Wine, types
// and clicks on the shared display while the test thread keeps handling its messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include "tests/common/process_tag.h"
#include "tests/common/time_factor.h"

namespace vxtest {

// Starts a Unix command line from inside Wine and returns at once. Such a start gives no process
// handle, and its thread "handle" is a stray value that Wine reads as another open handle: closing
// it once closed the test program's own standard output, so the handles are closed only when the
// start gave a process handle.
inline bool StartUnixProgram(std::string commandLine) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) {  // a Windows program: both handles are real
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    return true;
}

// The path under which a Wine program reaches a Unix file (drive Z: is the Unix root).
inline std::string DosPathOf(const std::string& unixPath) {
    std::string dos = "Z:" + unixPath;
    for (char& c : dos)
        if (c == '/') c = '\\';
    return dos;
}

// The Unix path of a file as Wine maps it; empty when Wine does not say.
inline std::string UnixPathOf(const std::string& path) {
    using UnixName = char*(CDECL*)(const WCHAR*);
    static const UnixName unixName =
        reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
    if (!unixName) return "";
    char full[MAX_PATH * 4] = "";
    if (!GetFullPathNameA(path.c_str(), sizeof full, full, nullptr)) return "";
    WCHAR wide[MAX_PATH * 4] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, full, -1, wide, MAX_PATH * 4)) return "";
    char* name = unixName(wide);
    if (!name) return "";
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Runs a Unix shell command line from inside Wine and waits until it has ended (at most `waitMs`,
// grown by the time factor), calling `whileWaiting` meanwhile (else sleeping a little); false when
// it could not be started or did not end in time. `status`, when given, receives its exit status (-1 when unknown). A Unix
// program started from Wine gives no handle to wait on: the command leaves a marker file, which
// holds the status, when done; it runs in a subshell of its own, so a step that ends it early
// (exit) still leaves the marker.
inline bool RunUnixCommand(const std::string& script, DWORD waitMs = 10000,
                           const std::function<void()>& whileWaiting = nullptr, int* status = nullptr) {
    static int runs = 0;
    const std::string marker = "/tmp/vx_unix_" + ProcessTag() + "_" + std::to_string(++runs) + ".done";
    const std::string markerDos = DosPathOf(marker);
    DeleteFileA(markerDos.c_str());
    if (status) *status = -1;
    if (!StartUnixProgram("Z:\\bin\\sh -c \"( " + script + " ) ; echo $? > " + marker + "\"")) return false;
    waitMs = Scaled(waitMs);
    const DWORD start = GetTickCount();
    bool done = false;
    while (!(done = GetFileAttributesA(markerDos.c_str()) != INVALID_FILE_ATTRIBUTES) &&
           GetTickCount() - start < waitMs) {
        if (whileWaiting)
            whileWaiting();
        else
            Sleep(5);
    }
    if (done && status) {
        // The marker may show before the status is in it.
        for (DWORD t = GetTickCount(); *status < 0 && GetTickCount() - t < waitMs; Sleep(5)) {
            char text[16] = "";
            if (FILE* f = fopen(markerDos.c_str(), "r")) {
                if (fgets(text, sizeof text, f) && strchr(text, '\n')) *status = atoi(text);
                fclose(f);
            }
        }
    }
    DeleteFileA(markerDos.c_str());
    return done;
}

// Runs xdotool with the arguments while the thread keeps handling its messages, each offered to
// `offer` first (true: consumed; none: every message is handled), then a little longer so the
// keys have all arrived.
inline bool RunXdotool(const std::string& arguments, const std::function<bool(MSG*)>& offer = nullptr) {
    auto pump = [&] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (offer && offer(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    };
    // The window activated just now takes the X input focus while its messages are handled.
    for (DWORD t = GetTickCount(); GetTickCount() - t < 150;) {
        pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    const bool done = RunUnixCommand("xdotool " + arguments, 10000, [&] {
        pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    });
    DWORD settle = GetTickCount();
    while (GetTickCount() - settle < 300) {
        pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done;
}

// Runs xdotool for windows of another program (the editor a test started) and returns once it has
// ended. The test thread has no window of its own for the input, so there is nothing to pump and
// no pause before or after: the caller waits on what the input shows. Keys typed from outside the
// display's key map (Japanese characters) need RunXdotool's pause: xdotool maps each to a spare
// key for the moment of the press, and the next run may map that key again before the program has
// read the first.
inline bool RunXdotoolOnOtherProgram(const std::string& arguments) {
    return RunUnixCommand("xdotool " + arguments, 10000);
}

// Keys for another program after which the caller waits for a window to show. When that window
// shows already, the wait cannot tell whether the keys were read, and they keep RunXdotool's pause.
inline bool RunXdotoolBeforeWindow(const std::string& arguments, bool windowShowsAlready) {
    return windowShowsAlready ? RunXdotool(arguments) : RunXdotoolOnOtherProgram(arguments);
}

// True when the X input focus, where xdotool's keys go, is on a window of a Wine program (Wine
// marks each with its process): Wine hands a key to the window that has the focus inside the
// program in front, whichever of its windows the display gave it to. The focus is on no such
// window (the root) when the window that had it was hidden or went, until a Wine window takes
// it again; the keys typed meanwhile are lost.
inline bool XFocusOnAWineWindow() {
    int status = -1;
    return RunUnixCommand("xdotool getwindowfocus getwindowpid >/dev/null 2>&1", 10000, nullptr, &status) &&
           status == 0;
}

// The name of the window that holds the X input focus ("" when it cannot be read), for a
// failure message that says where typed keys went.
inline std::string XFocusName() {
    const std::string file = "/tmp/vx_xfocus_" + ProcessTag() + ".txt";
    const std::string dos = DosPathOf(file);
    DeleteFileA(dos.c_str());
    if (!RunUnixCommand("xdotool getwindowfocus getwindowname > " + file, 10000)) return "";
    std::string name;
    if (FILE* f = fopen(dos.c_str(), "rb")) {
        char buffer[512];
        const size_t n = fread(buffer, 1, sizeof buffer, f);
        fclose(f);
        name.assign(buffer, n);
    }
    DeleteFileA(dos.c_str());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
}

// Waits (at most `timeoutMs`, grown by the time factor) until `window` is the foreground window
// and the display's input focus is on a Wine window, so that keys typed now reach it without a
// click. True when both came.
inline bool WaitKeysReach(HWND window, DWORD timeoutMs) {
    timeoutMs = Scaled(timeoutMs);
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != window) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
    while (!XFocusOnAWineWindow()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

// Waits (at most `timeoutMs`, grown by the time factor) until the display shows `window` with its
// keyboard on the window's own window of the display. Wine counts a new window in front (as
// `WaitKeysReach` sees it) a moment before the display shows it: a click given meanwhile lands in
// the window under it, which the new window then takes the keys from as it shows. A person sees
// the window come first.
inline bool WaitShownWithTheKeys(HWND window, DWORD timeoutMs) {
    const DWORD bound = Scaled(timeoutMs);
    const DWORD start = GetTickCount();
    uintptr_t id = 0;
    while ((id = reinterpret_cast<uintptr_t>(GetPropA(window, "__wine_x11_whole_window"))) == 0) {
        if (GetTickCount() - start >= bound) return false;
        Sleep(20);
    }
    const DWORD spent = GetTickCount() - start;
    const DWORD left = spent < bound ? bound - spent : 1;
    const std::string seconds = std::to_string(left / 1000 + 1);
    int status = -1;
    return RunUnixCommand("timeout " + seconds + " sh -c 'until xdotool getwindowfocus 2>/dev/null | grep -qx " +
                              std::to_string(id) + "; do sleep 0.02; done'",
                          left + 5000, nullptr, &status) &&
           status == 0;
}

// Gives the window the X input focus first (by a unique caption), as a click on it would.
inline std::string FocusCommand(HWND window) {
    std::string caption = "vx-hook-" + std::to_string(GetCurrentProcessId()) + "-" +
                          std::to_string(reinterpret_cast<uintptr_t>(window));
    SetWindowTextA(window, caption.c_str());
    return "search --name " + caption + " windowfocus --sync ; xdotool ";
}

}  // namespace vxtest
