// Helpers of the Windows tests of the window framework: a message pump that runs the program's
// loop step (the window manager first), recorded message boxes, a test dialog that records
// what reaches it, and the pixels a window shows.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/win/dialog.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "tests/common/dc_pixels.h"
#include "tests/common/time_factor.h"

namespace vxtest {

// Runs the main loop's message step until the queue has stayed empty for `quietMs`
// milliseconds (or `maxMs`, grown by the time factor, have passed).
inline void Pump(cWindowManager& manager, int quietMs = 30, int maxMs = 3000) {
    const DWORD limit = Scaled(static_cast<DWORD>(maxMs));
    DWORD start = GetTickCount(), lastMessage = start;
    MSG msg;
    for (;;) {
        bool any = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            if (getenv("VX_PUMP_TRACE")) fprintf(stderr, "msg %04x hwnd %p wp %llx\n", msg.message, (void*)msg.hwnd, (unsigned long long)msg.wParam);
            if (msg.message == WM_QUIT) continue;
            if (manager.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DWORD now = GetTickCount();
        if (any) lastMessage = now;
        if (now - lastMessage >= static_cast<DWORD>(quietMs) || now - start >= limit) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Pumps until the condition holds; false when `maxMs`, grown by the time factor, pass first.
inline bool PumpUntil(cWindowManager& manager, const std::function<bool()>& done, int maxMs = 5000) {
    const DWORD limit = Scaled(static_cast<DWORD>(maxMs));
    DWORD start = GetTickCount();
    MSG msg;
    while (!done()) {
        if (GetTickCount() - start >= limit) return false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;
            if (manager.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

// A plain window of the test's put in front with the keyboard focus, as a window of another
// program takes them; null when it could not be made or did not become active.
inline HWND WindowInFront(cWindowManager& manager, int x, int y) {
    HWND other = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, x, y, 200, 60, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (!other) return nullptr;
    SetForegroundWindow(other);
    SetActiveWindow(other);
    SetFocus(other);
    Pump(manager, 100);
    if (GetActiveWindow() == other) return other;
    DestroyWindow(other);
    return nullptr;
}

// Records every message box and answers it with `answer`.
struct BoxRecorder {
    std::vector<MessageBoxCall> calls;
    int answer = IDOK;
    BoxRecorder() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            calls.push_back(c);
            return answer;
        });
    }
    ~BoxRecorder() { SetMessageBoxHandler(nullptr); }
};

// Read-only for as long as it lives (a file a save then cannot replace).
struct ReadOnlyFile {
    std::string path;
    explicit ReadOnlyFile(std::string p) : path(std::move(p)) { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY); }
    ~ReadOnlyFile() { Release(); }
    // Writable again before the end of the scope.
    void Release() { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
};

// One received message as the dialog saw it.
struct Seen {
    UINT message;
    WPARAM wParam;
};

// A control that records what the dialog routes to it.
class ProbeCtrl : public cCtrl {
public:
    explicit ProbeCtrl(int type) : cCtrl(type) {}
    std::vector<std::string> calls;
    int notifyResult = 0;
    int scrollResult = 0;
    void DataToCtrl() override { calls.push_back("DataToCtrl"); }
    void CtrlToData() override { calls.push_back("CtrlToData"); }
    void OnChange() override { calls.push_back("OnChange"); }
    int OnNotify(WPARAM, NMHDR*) override {
        calls.push_back("OnNotify");
        return notifyResult;
    }
    int OnScroll(WPARAM, LPARAM) override {
        calls.push_back("OnScroll");
        return scrollResult;
    }
    void RestoreSelection() override { calls.push_back("RestoreSelection"); }
    void OnKillFocus() override { calls.push_back("OnKillFocus"); }
    void BeforeUpdate() override { calls.push_back("BeforeUpdate"); }
    void OnKeyDown(WPARAM key, LPARAM, int ctrlHeld) override {
        calls.push_back("OnKeyDown:" + std::to_string(key) + (ctrlHeld ? "+ctrl" : ""));
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& c : calls) n += c == what ? 1 : 0;
        return n;
    }
};

// A dialog with view scroll bars that records its commands, key messages and redraws. A modal
// run follows `script`: one step at a time, once the dialog shows and each after the messages
// of the previous step.
class RecordingDialog : public cDialog {
public:
    RecordingDialog(int resourceId, cWindowManager* manager, int scrollFlags = 3, cWindow* parent = nullptr)
        : cDialog(resourceId, parent, 1, manager) {
        SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, scrollFlags);
    }
    ~RecordingDialog() override { Destroy(); }

    std::vector<int> commands;
    std::vector<Seen> keys;  // WM_KEYDOWN, WM_KEYUP and 2024 as they arrived
    int draws = 0;
    int nestedFrom = 0, nestedTo = 0;  // OnCommand of nestedFrom sends nestedTo
    std::vector<std::function<void()>> script;
    std::vector<cCtrl*> probes;  // attached in OnInitDialog

    static constexpr UINT_PTR kStepTimer = 0x5C71;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnInitDialog(wParam, lParam);
        if (m_ScrollFlags & 2) {
            VBar().SetRange(0, 99);
            VBar().SetPage(10);
        }
        if (m_ScrollFlags & 1) {
            HBar().SetRange(0, 49);
            HBar().SetPage(5);
        }
        for (cCtrl* p : probes) {
            p->Attach(this, p->m_Id);
            AddCtrl(p);
        }
        m_bReady = 1;
        step_ = 0;
        hops_ = 0;
        if (!script.empty()) SetTimer(m_hWnd, kStepTimer, 10, nullptr);
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        AcceptCommand(wParam);
        cDialog::OnCommand(wParam, lParam);
        int id = LOWORD(wParam);
        // Buttons, menus and accelerators; the controls' own notifications are not commands here.
        bool fromControl = lParam != 0 && HIWORD(wParam) != BN_CLICKED;
        if (!fromControl) commands.push_back(id);
        if (nestedFrom && id == nestedFrom) SendMessageA(m_hWnd, WM_COMMAND, static_cast<WPARAM>(nestedTo), 0);
        if (id == 1000) Close(1);
        if (id == 1001) Close(0);
    }
    void Draw() override { ++draws; }
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_HOOKKEY) keys.push_back({message, wParam});
        int result = OnMessage(hwnd, message, wParam, lParam);
        if (message == WM_TIMER && wParam == kStepTimer) {
            // A timer comes only when the queue is empty, so the messages a step caused have
            // arrived before the next step, and a modal dialog has been shown before the first.
            if (!IsWindowVisible(hwnd)) return 1;
            if (hops_ > 0) {
                --hops_;
            } else if (step_ < script.size()) {
                script[step_++]();
                hops_ = 2;
            } else {
                KillTimer(hwnd, kStepTimer);
            }
            return 1;
        }
        return result;
    }
    int KeyDowns(WPARAM key) const {
        int n = 0;
        for (const Seen& s : keys) n += (s.message == WM_KEYDOWN && s.wParam == key) ? 1 : 0;
        return n;
    }
    int HookKeys(WPARAM key) const {
        int n = 0;
        for (const Seen& s : keys) n += (s.message == WM_HOOKKEY && s.wParam == key) ? 1 : 0;
        return n;
    }

private:
    size_t step_ = 0;
    int hops_ = 0;
};

// The w x h pixels at (x, y) of the window's client area as it shows them, row-major, as
// 0x00RRGGBB.
inline std::vector<unsigned> WindowPixels(HWND window, int x, int y, int w, int h) {
    HDC dc = GetDC(window);
    std::vector<unsigned> out = DcPixels(dc, x, y, w, h);
    if (dc) ReleaseDC(window, dc);
    return out;
}

}  // namespace vxtest
