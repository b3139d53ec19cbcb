#include "common/win/right_click_record.h"

namespace {
struct cRightClickRecord {
    HHOOK hook = nullptr;
    unsigned presses = 0;
    bool held = false;         // a press taken, its release not yet
    cRightClick pending;       // the press being held
    cRightClick last;          // the last complete click
    bool lastTaken = true;
};
thread_local cRightClickRecord t_Record;

bool Within(HWND outer, HWND w) { return w && (w == outer || IsChild(outer, w)); }

// Both the press and the release went to the window or its controls.
bool Holds(HWND window, const cRightClick& click) {
    return Within(window, click.pressedOn) && Within(window, click.releasedOn);
}

LRESULT CALLBACK TakenMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && lParam) NoteButtonMessage(*reinterpret_cast<const MSG*>(lParam));
    return CallNextHookEx(t_Record.hook, code, wParam, lParam);
}
}  // namespace

void RecordRightClicks() {
    if (!t_Record.hook) t_Record.hook = SetWindowsHookExA(WH_GETMESSAGE, &TakenMessageHook, nullptr, GetCurrentThreadId());
}

unsigned RightPressCount() { return t_Record.presses; }

void NoteButtonMessage(const MSG& msg) {
    cRightClickRecord& r = t_Record;
    switch (msg.message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:  // the second press of a quick pair, in a window that takes double clicks
        r.pending = cRightClick();
        r.pending.press = ++r.presses;
        r.pending.pressedOn = msg.hwnd;
        r.held = true;
        break;
    case WM_RBUTTONUP: {
        if (!r.held) return;  // the press went elsewhere, or came before the record started
        r.held = false;
        r.pending.releasedOn = msg.hwnd;
        r.pending.at = msg.pt;
        r.pending.leftHeld = (msg.wParam & MK_LBUTTON) != 0;
        r.last = r.pending;
        r.lastTaken = false;
        break;
    }
    default:
        break;
    }
}

bool TakeRightClick(HWND window, unsigned after, cRightClick* click) {
    cRightClickRecord& r = t_Record;
    if (!window || r.lastTaken || r.last.press <= after || !Holds(window, r.last)) return false;
    r.lastTaken = true;
    if (click) *click = r.last;
    return true;
}
