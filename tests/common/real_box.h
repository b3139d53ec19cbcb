// Message boxes in the tests: the one box an action shows, a screenshot taken once a box has its
// final size, and the real message boxes of the program shown by a test: what they say, where they
// lie, and their pictures, taken from inside each box's own modal loop (a thread timer), then
// answered.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/message_box.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"

namespace vxtest {

// The text of the one box `action` shows, answered with OK; empty when it shows none or more than
// one (each then named as a test failure), so that a comparison with the expected text fails too.
inline std::string OnlyBoxText(const std::function<void()>& action) {
    BoxRecorder boxes;
    action();
    if (boxes.calls.size() != 1) {
        ADD_FAILURE() << boxes.calls.size() << " boxes instead of one";
        for (const MessageBoxCall& c : boxes.calls) ADD_FAILURE() << "box: " << c.caption << " / " << c.text;
        return std::string();
    }
    return boxes.calls[0].text;
}

// A box is laid out after it shows: its screenshot is taken once its size has held for 300 ms, in
// front of the other windows, as the box itself painted it (a repaint asked of it from another
// thread could be caught half done). The box may belong to another thread or process.
inline bool SaveSettledBoxShot(HWND box, const std::string& name) {
    SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT last = {}, now = {};
    DWORD steady = GetTickCount();
    for (DWORD t = GetTickCount(); GetTickCount() - t < 5000 && GetTickCount() - steady < 300; Sleep(20)) {
        GetWindowRect(box, &now);
        if (!EqualRect(&now, &last)) steady = GetTickCount();
        last = now;
    }
    return SaveScreenRect(now.left, now.top, now.right - now.left, now.bottom - now.top,
                          ScreenshotDir() + "/" + name + ".bmp");
}


struct RealBoxSeen {
    HWND box = nullptr;
    RECT rect = {};
    std::string caption;
    std::string text;  // as the box shows it, line feeds included
};

// A message box: a dialog of this thread that holds the box's text item and nothing but texts
// and buttons.
inline bool IsMessageBox(HWND w) {
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0 || !IsWindowVisible(w) || !GetDlgItem(w, 0xFFFF)) return false;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0 && lstrcmpiA(cls, "Button") != 0) return false;
    }
    return true;
}

// Runs `show` with no box handler set, so the real boxes open; each message box that shows is
// given to `look` (take a screenshot there), then answered with `answer`. The boxes in the order
// they showed.
inline std::vector<RealBoxSeen> ShowRealBoxes(const std::function<void()>& show,
                                              const std::function<void(HWND)>& look = nullptr,
                                              int answer = IDOK) {
    struct State {
        std::vector<RealBoxSeen> seen;
        std::function<void(HWND)> look;
        int answer;
    };
    static State* current = nullptr;
    State state{{}, look, answer};
    current = &state;
    struct Find {
        static BOOL CALLBACK Box(HWND w, LPARAM p) {
            if (!IsMessageBox(w)) return TRUE;
            for (const RealBoxSeen& s : current->seen)
                if (s.box == w) return TRUE;  // answered already, closing
            *reinterpret_cast<HWND*>(p) = w;
            return FALSE;
        }
        static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
            State* s = current;
            if (!s) return;
            HWND box = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), &Box, reinterpret_cast<LPARAM>(&box));
            if (!box) return;
            RealBoxSeen seen;
            seen.box = box;
            GetWindowRect(box, &seen.rect);
            char text[4096] = "";
            GetWindowTextA(box, text, sizeof text);
            seen.caption = text;
            text[0] = 0;
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            s->seen.push_back(seen);
            if (s->look) s->look(box);
            PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(s->answer), 0);
        }
    };
    SetMessageBoxHandler(nullptr);
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &Find::Tick);
    show();
    KillTimer(nullptr, timer);
    current = nullptr;
    return state.seen;
}

}  // namespace vxtest
