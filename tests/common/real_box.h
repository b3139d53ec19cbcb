// Message boxes in the tests: the one box an action shows, a screenshot taken once a box has its
// final size, and the real message boxes of the program shown by a test: what they say, where they
// lie, and their pictures, taken from inside each box's own modal loop (a thread timer), then
// answered.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/win/message_box.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/common/time_factor.h"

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
    for (DWORD t = GetTickCount(); GetTickCount() - t < Scaled(5000) && GetTickCount() - steady < 300; Sleep(20)) {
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

// A message box: a dialog that holds the box's text item and nothing but texts and buttons.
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

// While it lives, the program's message boxes on this thread show for real (no box handler): each
// dialog created is watched from the thread's own loop (the box's modal loop) until it shows; a
// message box is then recorded where it lies with its caption and text, given to `look` (take a
// screenshot there), photographed when a name is given for its turn, and answered from the queue
// of buttons (`answer` once the queue is used up). Nothing ticks between boxes, so the pumps of
// the test still find a quiet queue, and nothing waits for a box to become the active window. A
// dialog that shows as no message box, or stays hidden for a second, is let be.
class RealBoxes {
public:
    explicit RealBoxes(std::deque<int> answers = {}, std::vector<std::string> screenshots = {},
                       std::function<void(HWND)> look = nullptr, int answer = IDOK)
        : m_Answers(std::move(answers)), m_Screenshots(std::move(screenshots)), m_Look(std::move(look)),
          m_Answer(answer) {
        Current() = this;
        SetMessageBoxHandler(nullptr);
        m_Hook = SetWindowsHookExA(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
    }
    ~RealBoxes() {
        if (m_Hook) UnhookWindowsHookEx(m_Hook);
        if (m_Timer) KillTimer(nullptr, m_Timer);
        Current() = nullptr;
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    std::vector<RealBoxSeen> seen;
    std::string Texts() const {
        std::string all;
        for (const RealBoxSeen& b : seen) all += "[" + b.caption + "] " + b.text + "\n";
        return all;
    }

private:
    static RealBoxes*& Current() {
        static RealBoxes* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        RealBoxes* self = Current();
        if (self && code == HCBT_CREATEWND) {
            // The dialog class comes by its atom.
            if (reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass == MAKEINTATOM(32770)) {
                self->m_Candidates.push_back({reinterpret_cast<HWND>(wParam), GetTickCount()});
                if (!self->m_Timer) self->m_Timer = SetTimer(nullptr, 0, 30, &Tick);
            }
        }
        return CallNextHookEx(self ? self->m_Hook : nullptr, code, wParam, lParam);
    }
    void Answer(HWND w) {
        RealBoxSeen box;
        box.box = w;
        GetWindowRect(w, &box.rect);
        char text[4096] = "";
        GetWindowTextA(w, text, sizeof text);
        box.caption = text;
        text[0] = 0;
        GetDlgItemTextA(w, 0xFFFF, text, sizeof text);
        box.text = text;
        const size_t turn = seen.size();
        seen.push_back(box);
        if (m_Look) m_Look(w);
        if (turn < m_Screenshots.size() && !m_Screenshots[turn].empty()) SaveScreenshot(w, m_Screenshots[turn]);
        int answer = m_Answer;
        if (!m_Answers.empty()) {
            answer = m_Answers.front();
            m_Answers.pop_front();
        }
        PostMessageA(w, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        RealBoxes* self = Current();
        if (!self || self->m_Busy) return;  // (a screenshot pumps messages)
        self->m_Busy = true;
        // Each dialog created is a box once it shows (answered), none once it shows as another
        // dialog or has stayed hidden (dropped), or not shown yet (kept for the next tick).
        std::vector<Candidate> waiting;
        for (const Candidate& c : self->m_Candidates) {
            const HWND w = c.window;
            if (!IsWindow(w)) continue;
            if (!IsWindowVisible(w)) {
                if (GetTickCount() - c.created < Scaled(1000)) waiting.push_back(c);
                continue;
            }
            if (IsMessageBox(w)) self->Answer(w);
        }
        self->m_Candidates = waiting;
        if (waiting.empty() && self->m_Timer) {
            KillTimer(nullptr, self->m_Timer);
            self->m_Timer = 0;
        }
        self->m_Busy = false;
    }
    struct Candidate {
        HWND window;
        DWORD created;
    };
    std::deque<int> m_Answers;
    std::vector<std::string> m_Screenshots;
    std::function<void(HWND)> m_Look;
    int m_Answer;
    std::vector<Candidate> m_Candidates;
    HHOOK m_Hook = nullptr;
    UINT_PTR m_Timer = 0;
    bool m_Busy = false;
};

// Runs `show` with the real boxes (RealBoxes): the boxes in the order they showed.
inline std::vector<RealBoxSeen> ShowRealBoxes(const std::function<void()>& show,
                                              const std::function<void(HWND)>& look = nullptr,
                                              int answer = IDOK) {
    RealBoxes boxes({}, {}, look, answer);
    show();
    return boxes.seen;
}

}  // namespace vxtest
