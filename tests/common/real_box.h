// Message boxes in the tests: the one box an action shows, a screenshot taken once the box has its
// final size, and a box of the program shown for real in a test that runs the program's windows
// in-process (a watcher thread finds it on the screen, keeps its picture and its text, and presses
// its OK).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>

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

// The program's next box with the caption (in the program's code page), shown for real while the
// object lives.
class RealBox {
public:
    explicit RealBox(std::string shot, const char* caption = "警告")
        : m_shot(std::move(shot)), m_thread(GetCurrentThreadId()) {
        MultiByteToWideChar(CP_ACP, 0, caption, -1, m_caption, 32);
        SetMessageBoxHandler(nullptr);
        m_watcher = std::thread([this] { Watch(); });
    }
    ~RealBox() { Join(); }
    // The box's text, once it has been answered (empty when none came).
    const std::string& Text() {
        Join();
        return m_text;
    }

private:
    struct Search {
        const WCHAR* caption;
        HWND found;
    };
    static BOOL CALLBACK Visit(HWND w, LPARAM lParam) {
        Search* s = reinterpret_cast<Search*>(lParam);
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        // The caption as the window keeps it, without a message to the busy box.
        WCHAR caption[32] = L"";
        InternalGetWindowText(w, caption, 32);
        if (IsWindowVisible(w) && std::string(cls) == "#32770" && std::wstring(caption) == s->caption) s->found = w;
        return !s->found;
    }
    void Watch() {
        for (DWORD t = GetTickCount(); GetTickCount() - t < 20000; Sleep(20)) {
            Search s = {m_caption, nullptr};
            EnumThreadWindows(m_thread, &Visit, reinterpret_cast<LPARAM>(&s));
            if (!s.found) continue;
            SaveSettledBoxShot(s.found, m_shot);
            char text[1024] = "";
            GetWindowTextA(GetDlgItem(s.found, 0xFFFF), text, sizeof text);
            m_text = text;
            PostMessageA(s.found, WM_COMMAND, IDOK, 0);
            return;
        }
    }
    void Join() {
        if (m_watcher.joinable()) m_watcher.join();
    }
    std::string m_shot, m_text;
    WCHAR m_caption[32] = L"";
    DWORD m_thread;
    std::thread m_watcher;
};

}  // namespace vxtest
