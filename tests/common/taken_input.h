// What a test's real input did on the way in, for the waits that follow it: the key and button
// messages the thread's message loops have taken (a hook on the thread sees them in every loop,
// the modal ones included), and what was in front when an awaited effect did not show.
// The end of an xdotool run says only that the display was handed the input: a busy display and
// a busy program take it later. A test waits for what a person would see (a text, a window) and,
// where the effect cannot be told from the state before it, for its input to have been taken;
// it never gives the input again.
#pragma once

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/xdotool.h"

namespace vxtest {

// One key or button message as the thread's loop took it.
struct TakenMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
};

// Records the key and button messages of the thread from Start() on.
class TakenInput {
public:
    // Starts a fresh record (and the hook, the first time).
    static void Start() {
        if (!hook_) hook_ = SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId());
        Record().clear();
    }
    static void Stop() {
        if (hook_) UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }
    // How many `message`s (of the key `wParam` when not 0, to `hwnd` when not null) were taken.
    static int Count(UINT message, WPARAM wParam = 0, HWND hwnd = nullptr) {
        int n = 0;
        for (const TakenMessage& m : Record())
            n += m.message == message && (!wParam || m.wParam == wParam) && (!hwnd || m.hwnd == hwnd) ? 1 : 0;
        return n;
    }
    // How many releases of the key that types `ch` were taken.
    static int KeyUps(char ch) { return Count(WM_KEYUP, VkOf(ch)); }
    // Milliseconds since the last press of a mouse button the thread took (its own or an earlier
    // record's): a press within the double-click time of the last one on the same spot is taken
    // as a double click, which an edit answers by selecting a word instead of taking the focus.
    static DWORD SinceLastPress() { return lastPress_ ? GetTickCount() - lastPress_ : 0xFFFFFFFFu; }
    // True once a press now is a single click wherever the last one was.
    static bool PastDoubleClick() { return SinceLastPress() > GetDoubleClickTime() + 50; }
    // The virtual key the keyboard gives for a character.
    static WPARAM VkOf(char ch) { return static_cast<WPARAM>(VkKeyScanA(ch) & 0xFF); }
    static const std::vector<TakenMessage>& All() { return Record(); }
    // The record for a failure message: "WM_ number/key to window id" each.
    static std::string Describe() {
        std::string text;
        for (const TakenMessage& m : Record()) {
            char one[64];
            snprintf(one, sizeof one, "%s%04x/%llx@%d", text.empty() ? "" : " ", m.message,
                     static_cast<unsigned long long>(m.wParam), m.hwnd ? GetDlgCtrlID(m.hwnd) : 0);
            text += one;
        }
        return text.empty() ? "nothing" : text;
    }

private:
    static std::vector<TakenMessage>& Record() {
        static std::vector<TakenMessage> record;
        return record;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM removed, LPARAM lParam) {
        if (code == HC_ACTION && removed == PM_REMOVE) {
            const MSG* m = reinterpret_cast<const MSG*>(lParam);
            if (m->message == WM_LBUTTONDOWN || m->message == WM_LBUTTONDBLCLK || m->message == WM_RBUTTONDOWN ||
                m->message == WM_RBUTTONDBLCLK || m->message == WM_NCLBUTTONDOWN || m->message == WM_NCLBUTTONDBLCLK)
                lastPress_ = m->time ? m->time : GetTickCount();
            if ((m->message >= WM_KEYFIRST && m->message <= WM_KEYLAST) ||
                (m->message >= WM_MOUSEFIRST && m->message <= WM_MOUSELAST && m->message != WM_MOUSEMOVE))
                Record().push_back({m->hwnd, m->message, m->wParam});
        }
        return CallNextHookEx(hook_, code, removed, lParam);
    }
    static inline HHOOK hook_ = nullptr;
    static inline DWORD lastPress_ = 0;
};

// The virtual key released last by xdotool's "key" arguments ("--delay 60 ctrl+Tab Return"): the
// last chord's first key (a chord is released from its last key back to its first).
inline WPARAM LastKeyOf(const std::string& keys) {
    std::vector<std::string> words;
    for (size_t at = 0; at <= keys.size();) {
        size_t end = keys.find(' ', at);
        if (end == std::string::npos) end = keys.size();
        if (end > at) words.push_back(keys.substr(at, end - at));
        at = end + 1;
    }
    std::string chord;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].compare(0, 2, "--") == 0) {
            if (words[i] != "--clearmodifiers") ++i;  // an option and its value
            continue;
        }
        chord = words[i];
    }
    const std::string first = chord.substr(0, chord.find('+'));
    struct Name {
        const char* name;
        WPARAM vk;
    };
    static const Name names[] = {
        {"ctrl", VK_CONTROL}, {"Control_L", VK_CONTROL}, {"shift", VK_SHIFT}, {"Shift_L", VK_SHIFT}, {"alt", VK_MENU},
        {"Alt_L", VK_MENU}, {"Tab", VK_TAB}, {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"BackSpace", VK_BACK},
        {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Home", VK_HOME}, {"End", VK_END}, {"Left", VK_LEFT},
        {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN}, {"Prior", VK_PRIOR}, {"Next", VK_NEXT},
        {"Page_Up", VK_PRIOR}, {"Page_Down", VK_NEXT}, {"space", VK_SPACE}, {"minus", VK_OEM_MINUS},
    };
    for (const Name& n : names)
        if (first == n.name) return n.vk;
    if (first.size() > 1 && (first[0] == 'F' || first[0] == 'f') && isdigit(static_cast<unsigned char>(first[1])))
        return VK_F1 + atoi(first.c_str() + 1) - 1;
    if (first.size() == 1) return TakenInput::VkOf(first[0]);
    return 0;
}

// Whether the release of the last key of xdotool's "key" arguments was taken since the record
// started (a key up or a system key up).
inline bool KeysTaken(const std::string& keys) {
    const WPARAM vk = LastKeyOf(keys);
    return TakenInput::Count(WM_KEYUP, vk) + TakenInput::Count(WM_SYSKEYUP, vk) > 0;
}

// The window of the display that shows the top-level window of `window`; 0 while it has none.
// Wine keeps its id in a property of the window.
inline uintptr_t DisplayWindowOf(HWND window) {
    HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return top ? reinterpret_cast<uintptr_t>(GetPropA(top, "__wine_x11_whole_window")) : 0;
}

// A shell step for RunUnixCommand's scripts that ends once the display shows the top-level
// window of `window` (its window of the display viewable): Wine shows a window on the display
// some time after the program made it visible, and a click given before lands on what was under
// it. Wine makes the display's window when the window is first placed, in the thread that made
// it: a window of another thread (the editor's) may be found before, and is waited for here; a
// window of this thread has it by now or never. When the display has no window for it, or does
// not show it within `ms` (grown by the time factor) of the call, the step ends the script with
// status 3, so no input after it lands on whatever is there instead.
inline std::string ShownOnDisplay(HWND window, DWORD ms = 20000) {
    const DWORD limit = Scaled(ms), start = GetTickCount();
    HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    const bool ours = top && GetWindowThreadProcessId(top, nullptr) == GetCurrentThreadId();
    uintptr_t id = 0;
    while (!(id = DisplayWindowOf(window)) && !ours && IsWindow(top) && GetTickCount() - start < limit) Sleep(5);
    char name[32];
    snprintf(name, sizeof name, "%p", static_cast<void*>(window));
    if (!id) return std::string("{ echo 'the display has no window for window ") + name + "' >&2; exit 3; }";
    const DWORD spent = GetTickCount() - start, left = spent < limit ? limit - spent : 0;
    char seconds[32];
    snprintf(seconds, sizeof seconds, "%lu.%03lu", static_cast<unsigned long>(left / 1000),
             static_cast<unsigned long>(left % 1000));
    return std::string("{ timeout ") + seconds + " sh -c 'until xwininfo -id " + std::to_string(id) +
           " 2>/dev/null | grep -q IsViewable; do sleep 0.02; done' || { echo 'the display did not show window " +
           name + "' >&2; exit 3; }; }";
}

// Handles the thread's messages, each offered to `offer` first (true: consumed; none: every
// message is handled), until `done` holds or `ms` (grown by the time factor) have passed; whether
// it held. For loops that are not the window manager's (a modal dialog's, a test's own).
inline bool HandleUntil(const std::function<bool()>& done, const std::function<bool(MSG*)>& offer = nullptr,
                        DWORD ms = 5000) {
    const DWORD limit = Scaled(ms);
    for (DWORD start = GetTickCount();;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (offer && offer(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start >= limit) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// A window for a failure message: its caption, class and control id.
inline std::string DescribeWindow(HWND w) {
    if (!w) return "none";
    char caption[128] = "", cls[64] = "";
    GetWindowTextA(w, caption, sizeof caption);
    GetClassNameA(w, cls, sizeof cls);
    char out[320];
    snprintf(out, sizeof out, "\"%s\" (%s, id %d%s)", caption, cls, GetDlgCtrlID(w),
             IsWindowVisible(w) ? "" : ", hidden");
    return out;
}

// What was in front: the foreground window, the window with the keyboard focus and, with
// `display`, where the display sends typed keys (that asks xdotool: only for a failure).
inline std::string InFront(bool display = true) {
    HWND front = GetForegroundWindow();
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const DWORD thread = front ? GetWindowThreadProcessId(front, nullptr) : GetCurrentThreadId();
    const bool known = GetGUIThreadInfo(thread, &info) != 0;
    std::string text = "in front: " + DescribeWindow(front) + ", focus on " +
                       (known ? DescribeWindow(info.hwndFocus) : std::string("?"));
    if (known && info.hwndCapture) text += ", capture " + DescribeWindow(info.hwndCapture);
    if (display) text += ", keys typed go to the display's \"" + XFocusName() + "\"";
    return text;
}

}  // namespace vxtest
