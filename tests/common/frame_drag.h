// A drag of a window's frame (its size grip, its border or its caption) made with real input as a
// person makes it: the button goes down, and the pointer moves only once the window follows it,
// that is once the window's thread is in its size or move loop. A busy program takes the press
// later than the display saw it; a person waits for the frame to follow before moving on, and so
// does the drag here. For a window of another program (the editor a test started): a window of
// the test's own thread would hold the test in that loop.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "tests/common/time_factor.h"
#include "tests/common/xdotool.h"

namespace vxtest {

// Whether the thread of `window` is in its size or move loop for it (asked of the window server,
// so a busy thread answers too).
inline bool InSizeMoveLoop(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    return thread && GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE) && info.hwndMoveSize == window;
}

// A point on the size grip at the right end of the window's status bar; {-1, -1} without a bar.
inline POINT SizeGripPoint(HWND window) {
    HWND bar = window ? FindWindowExA(window, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
    RECT r = {0, 0, 0, 0};
    if (!bar || !GetWindowRect(bar, &r)) return POINT{-1, -1};
    return POINT{r.right - 5, r.bottom - 5};
}

// Drags `window`'s frame with the left button from `from` to `to`: the press; the wait until the
// window is in its size or move loop; the pointer moved half way and on to `to`, and the button
// let go; the wait until the loop has ended. Each wait lasts at most `waitMs`, grown by the time
// factor. False when a step did not show, with what was missing in `failure`; the button goes up
// in every case, and no input is given twice.
inline bool DragFrame(HWND window, POINT from, POINT to, DWORD waitMs, std::string* failure) {
    auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    auto waitFor = [&](bool inLoop) {
        const DWORD limit = Scaled(waitMs);
        for (DWORD start = GetTickCount(); InSizeMoveLoop(window) != inLoop; Sleep(10))
            if (GetTickCount() - start >= limit) return InSizeMoveLoop(window) == inLoop;
        return true;
    };
    const std::string press = at(from.x, from.y);
    if (!RunXdotoolOnOtherProgram("mousemove " + press + " sleep 0.2 mousedown 1")) {
        if (failure) *failure = "xdotool did not press the button at " + press;
        RunXdotoolOnOtherProgram("mouseup 1");
        return false;
    }
    if (!waitFor(true)) {
        if (failure) *failure = "the window did not follow the press at " + press + " (no size or move loop)";
        RunXdotoolOnOtherProgram("mouseup 1");
        return false;
    }
    const std::string moves = "mousemove " + at((from.x + to.x) / 2, (from.y + to.y) / 2) + " sleep 0.2 mousemove " +
                              at(to.x, to.y) + " sleep 0.2 mouseup 1";
    if (!RunXdotoolOnOtherProgram(moves)) {
        if (failure) *failure = "xdotool did not give " + moves;
        return false;
    }
    if (!waitFor(false)) {
        if (failure) *failure = "the window's size or move loop did not end when the button went up at " + at(to.x, to.y);
        return false;
    }
    return true;
}

}  // namespace vxtest
