// ShownOnDisplay, the step of a real input's script that waits for the display to show the
// window the input is meant for: it ends once the display shows the window, however late the
// window gets a window of the display (one of another thread is found before it has one), and
// ends the script, so that nothing after it runs, when the display never shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"

namespace {

LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// A window made on a thread of its own that stops while the window is being made (before Wine
// has made its window of the display) until released, then shows it once released again.
class LateWindow {
public:
    LateWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &Making;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ShownOnDisplayLate";
        RegisterClassA(&wc);
        thread_ = CreateThread(nullptr, 0, &Run, this, 0, &threadId_);
    }
    ~LateWindow() {
        made_ = shown_ = true;
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        if (thread_) WaitForSingleObject(thread_, vxtest::Scaled(10000));
        if (thread_) CloseHandle(thread_);
    }
    // The window, once the thread is making it (null when it did not come).
    HWND Started() {
        for (DWORD t = GetTickCount(); !window_ && GetTickCount() - t < vxtest::Scaled(10000);) Sleep(5);
        return window_;
    }
    void FinishMaking() { made_ = true; }
    void Show() { shown_ = true; }

private:
    static inline LateWindow* self_ = nullptr;
    static LRESULT CALLBACK Making(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
    // The first a thread hears of a window it makes, before anything else is done with it.
    static LRESULT CALLBACK Creating(int code, WPARAM w, LPARAM l) {
        if (code == HCBT_CREATEWND) {
            self_->window_ = reinterpret_cast<HWND>(w);
            while (!self_->made_) Sleep(5);
        }
        return CallNextHookEx(nullptr, code, w, l);
    }
    static DWORD WINAPI Run(void* p) {
        self_ = static_cast<LateWindow*>(p);
        HHOOK hook = SetWindowsHookExA(WH_CBT, &Creating, nullptr, GetCurrentThreadId());
        HWND w = CreateWindowA("ShownOnDisplayLate", "late", WS_POPUP, 40, 40, 120, 80, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        UnhookWindowsHookEx(hook);
        while (!self_->shown_) Sleep(5);
        ShowWindow(w, SW_SHOWNOACTIVATE);
        UpdateWindow(w);
        for (MSG msg; GetMessageA(&msg, nullptr, 0, 0) > 0;) DispatchMessageA(&msg);
        DestroyWindow(w);
        return 0;
    }
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> made_{false}, shown_{false};
};

// The status the script of the step and then `then` ended with, the thread's messages handled
// meanwhile (-1: it did not end).
int RunStep(const std::string& step, const std::string& then = "true") {
    int status = -1;
    vxtest::RunUnixCommand(step + " ; " + then, 30000, [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }, &status);
    return status;
}

std::string Viewable(uintptr_t id) { return "xwininfo -id " + std::to_string(id) + " | grep -q IsViewable || exit 4"; }

TEST(ShownOnDisplay, WaitsForTheDisplayToShowTheWindow) {
    {
        SCOPED_TRACE("a window of another thread found before it has a window of the display, shown later");
        LateWindow late;
        HWND w = late.Started();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(vxtest::DisplayWindowOf(w), 0u) << "the window had its window of the display at once";
        // Made a moment after the step is asked for, shown a moment after that.
        HANDLE helper = CreateThread(
            nullptr, 0,
            [](void* p) -> DWORD {
                Sleep(300);
                static_cast<LateWindow*>(p)->FinishMaking();
                Sleep(500);
                static_cast<LateWindow*>(p)->Show();
                return 0;
            },
            &late, 0, nullptr);
        const std::string step = vxtest::ShownOnDisplay(w);
        const uintptr_t id = vxtest::DisplayWindowOf(w);
        ASSERT_NE(id, 0u) << "the step was given before the window had a window of the display: " << step;
        EXPECT_EQ(RunStep(step, Viewable(id)), 0) << "the script went on before the display showed the window";
        WaitForSingleObject(helper, vxtest::Scaled(10000));
        CloseHandle(helper);
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Plain;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ShownOnDisplayPlain";
    RegisterClassA(&wc);
    {
        SCOPED_TRACE("a window of this thread, shown while the step runs");
        HWND w = CreateWindowA(wc.lpszClassName, "plain", WS_POPUP, 60, 60, 120, 80, nullptr, nullptr, wc.hInstance,
                               nullptr);
        ASSERT_NE(w, nullptr);
        const std::string step = vxtest::ShownOnDisplay(w);
        const uintptr_t id = vxtest::DisplayWindowOf(w);
        SetTimer(w, 1, 500, [](HWND h, UINT, UINT_PTR, DWORD) {
            KillTimer(h, 1);
            ShowWindow(h, SW_SHOWNOACTIVATE);
        });
        ASSERT_NE(id, 0u) << step;
        EXPECT_EQ(RunStep(step, Viewable(id)), 0) << "the script went on before the display showed the window";
        EXPECT_TRUE(IsWindowVisible(w));
        DestroyWindow(w);
    }
    {
        SCOPED_TRACE("a window the display never shows: the script ends there");
        HWND w = CreateWindowA(wc.lpszClassName, "hidden", WS_POPUP, 80, 80, 120, 80, nullptr, nullptr, wc.hInstance,
                               nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(RunStep(vxtest::ShownOnDisplay(w, 500), "exit 5"), 3);
        DestroyWindow(w);
    }
    {
        SCOPED_TRACE("a window that never has a window of the display: the script ends there");
        HWND w = CreateWindowA(wc.lpszClassName, "message-only", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance,
                               nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(vxtest::DisplayWindowOf(w), 0u);
        EXPECT_EQ(RunStep(vxtest::ShownOnDisplay(w, 500), "exit 5"), 3);
        DestroyWindow(w);
    }
}

}  // namespace
