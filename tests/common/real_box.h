// The real message box of the program, shown by a test: what it says, where it lies, and its
// picture, taken from inside the box's own modal loop (a thread timer), then answered.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/win/message_box.h"

namespace vxtest {

struct RealBoxSeen {
    bool shown = false;
    HWND box = nullptr;
    RECT rect = {};
    std::string caption;
    std::string text;  // as the box shows it, line feeds included
};

// Runs `show` with no box handler set, so the real box opens; once a visible message box of this
// thread shows, `look` is called with it (take a screenshot there), then the box is answered with
// `answer`. `shown` tells whether a box showed at all.
inline RealBoxSeen ShowRealBox(const std::function<void()>& show, const std::function<void(HWND)>& look = nullptr,
                               int answer = IDOK) {
    struct State {
        RealBoxSeen seen;
        std::function<void(HWND)> look;
        int answer;
        UINT_PTR timer;
    };
    static State* current = nullptr;
    State state{RealBoxSeen(), look, answer, 0};
    current = &state;
    struct Find {
        static BOOL CALLBACK Box(HWND w, LPARAM p) {
            char cls[16] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (lstrcmpA(cls, "#32770") != 0 || !IsWindowVisible(w) || !GetDlgItem(w, 0xFFFF)) return TRUE;
            *reinterpret_cast<HWND*>(p) = w;
            return FALSE;
        }
        static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
            State* s = current;
            if (!s || s->seen.shown) return;
            HWND box = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), &Box, reinterpret_cast<LPARAM>(&box));
            if (!box) return;
            KillTimer(nullptr, s->timer);
            s->seen.shown = true;
            s->seen.box = box;
            GetWindowRect(box, &s->seen.rect);
            char text[4096] = "";
            GetWindowTextA(box, text, sizeof text);
            s->seen.caption = text;
            text[0] = 0;
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            s->seen.text = text;
            if (s->look) s->look(box);
            PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(s->answer), 0);
        }
    };
    SetMessageBoxHandler(nullptr);
    state.timer = SetTimer(nullptr, 0, 30, &Find::Tick);
    show();
    KillTimer(nullptr, state.timer);
    current = nullptr;
    return state.seen;
}

}  // namespace vxtest
