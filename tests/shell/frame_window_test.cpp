// The frame window in-process under Wine: the exit question both ways, activation and
// minimising, the game program's WM_COPYDATA (dwData 0 and 1) sent by the real stand-in game
// program, the end of test play with another program in front (the game's message, the game's
// process ending without it, the windows rebuilt after a load), the step that takes the keys back
// once the game's window has gone, the WM_USER rebuild of the editing window, and the idle step
// over the registered windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/core/delete_and_null.h"
#include "common/core/report_log.h"
#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/message_box.h"
#include "common/win/thread.h"
#include "common/win/window_hold.h"
#include "controls/input_dialogs.h"
#include "project_editors/database/database_page.h"
#include "project_editors/database/database_sheet.h"
#include "resources/resource.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "stage_editor/palette_window.h"
#include "tests/common/xdotool.h"
#include "stage_editor/stage_edit_window.h"
#include "stage_editor/test_play_watch.h"
#include "tests/common/win_test_support.h"
#include "tests/shell/editor_process.h"

using vxtest::BoxRecorder;
using vxtest::Pump;
using vxtest::PumpUntil;

namespace {

// dwData of every WM_COPYDATA that reached the frame, and the window the frame left active when it
// had handled it (the game's own window goes away after its notice, and what the activation does
// then is the window system's).
std::vector<ULONG_PTR> g_CopyData;
std::vector<HWND> g_ActiveAfterCopyData;

LRESULT CALLBACK RecordingFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA || !lParam) return FrameWndProc(hwnd, message, wParam, lParam);
    g_CopyData.push_back(reinterpret_cast<COPYDATASTRUCT*>(lParam)->dwData);
    const LRESULT result = FrameWndProc(hwnd, message, wParam, lParam);
    g_ActiveAfterCopyData.push_back(GetActiveWindow());
    return result;
}

// A worker that goes on writing for a while after it was asked to end.
unsigned __stdcall SlowWorker(void* finished) {
    while (!cThread::QuitRequested()) Sleep(1);
    Sleep(300);
    InterlockedExchange(static_cast<LONG*>(finished), 1);
    return 0;
}

// Another program (tests/shell/other_program), started in a process of its own; in front once the
// author went there. Ends with the object.
class OtherProgram {
public:
    OtherProgram() {
        std::string command = "\"" + vxtest::BuildPath("bin/other_program.exe") + "\" 700 500";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_process)) return;
        CloseHandle(m_process.hThread);
        PumpUntil(WindowManager, [&] { return (m_window = Window(m_process.dwProcessId)) != nullptr; }, 15000);
    }
    ~OtherProgram() {
        if (m_window) PostMessageA(m_window, WM_CLOSE, 0, 0);
        if (!m_process.hProcess) return;
        if (WaitForSingleObject(m_process.hProcess, vxtest::Scaled(10000)) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
    }
    HWND window() const { return m_window; }
    HANDLE process() const { return m_process.hProcess; }
    // The author goes there: it is in front, the display's keyboard is on its window (as the
    // author sees its caret), and this thread has taken in that it is no longer in front. Until
    // the display has moved its keyboard there, a change of focus still on its way could take the
    // program out of the front afterwards, whatever the editor does.
    bool BringToFront() const {
        if (!m_window) return false;
        SetForegroundWindow(m_window);
        return PumpUntil(WindowManager, [&] {
            return GetForegroundWindow() == m_window && !GetActiveWindow() && vxtest::XFocusName() == "other program";
        }, 10000);
    }

private:
    static HWND Window(DWORD pid) {
        for (HWND w = FindWindowExA(nullptr, nullptr, "VxOtherProgram", nullptr); w;
             w = FindWindowExA(nullptr, w, "VxOtherProgram", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pid && IsWindowVisible(w)) return w;
        }
        return nullptr;
    }
    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
};

// The tick count at which a window last took the keyboard focus (a thread hook sees WM_SETFOCUS).
HWND g_FocusWatched = nullptr;
DWORD g_FocusTakenAt = 0;
HHOOK g_FocusHook = nullptr;
LRESULT CALLBACK FocusWatch(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call && call->message == WM_SETFOCUS &&
        (call->hwnd == g_FocusWatched || IsChild(g_FocusWatched, call->hwnd)))
        g_FocusTakenAt = GetTickCount();
    return CallNextHookEx(g_FocusHook, code, wParam, lParam);
}

std::string Named(HWND w) {
    char caption[128] = "", cls[64] = "";
    if (w) GetWindowTextA(w, caption, sizeof caption);
    if (w) GetClassNameA(w, cls, sizeof cls);
    return std::string("\"") + caption + "\" (" + cls + ")";
}

bool FocusInside(HWND window) {
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

class FrameWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_Instance = GetModuleHandleA(nullptr);
        SetScrollBarIds(1008, 1009);
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
        wc.lpfnWndProc = RecordingFrameProc;
        wc.hInstance = g_Instance;
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = "Verdanix4";
        RegisterClassExA(&wc);
    }
    // The frame and the editor as start-up makes them.
    void SetUp() override {
        g_CopyData.clear();
        g_ActiveAfterCopyData.clear();
        SetCursorPos(1279, 799);  // the real pointer away from the editor's view
        Frame.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
        HWND frame = CreateWindowExA(0, "Verdanix4", "Verdanix4", 0, 9999, 9999, Frame.m_WindowRect.right,
                                     Frame.m_WindowRect.bottom, nullptr, nullptr, g_Instance, nullptr);
        ASSERT_NE(frame, nullptr);
        g_MainWnd = frame;
        ShowWindow(frame, SW_SHOW);
        Frame.Init(0, nullptr, &WindowManager);
        ASSERT_TRUE(Frame.CreateEditor());
        g_CurrentEditor = Frame.m_lpEditor;
        SetFocus(g_CurrentEditor->m_hWnd);
        Pump(WindowManager);
    }
    void TearDown() override {
        if (IsWindow(g_MainWnd)) {
            BoxRecorder yes;
            yes.answer = IDYES;
            SendMessageA(g_MainWnd, WM_CLOSE, 0, 0);
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        StageDoc.Reset();
        CursorCells.Reset();
        g_bTestPlayRunning = 0;
    }
    HWND frame() const { return g_MainWnd; }
};

TEST_F(FrameWindow, ExitQuestionAnsweredBothWays) {
    BoxRecorder boxes;
    boxes.answer = IDNO;
    SendMessageA(frame(), WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "終了しますか？\n");
    EXPECT_EQ(boxes.calls[0].caption, "終了確認");
    EXPECT_EQ(boxes.calls[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(boxes.calls[0].owner, frame());
    EXPECT_TRUE(IsWindow(frame()));

    // The frame takes no keys: Escape there asks nothing (it reaches the frame only where the
    // activation was lost, and Esc, Enter would end the program). Nor does a system close from
    // the task bar.
    PostMessageA(frame(), WM_KEYDOWN, VK_ESCAPE, 0);
    Pump(WindowManager);
    EXPECT_EQ(boxes.calls.size(), 1u);
    SendMessageA(frame(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(boxes.calls.size(), 1u);
    EXPECT_TRUE(IsWindow(frame()));
    EXPECT_TRUE(IsWindow(g_CurrentEditor->m_hWnd));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

    // Yes: the stage-loading worker has ended, the windows are gone and the loop is told to end.
    volatile LONG finished = 0;
    ASSERT_EQ(StageLoadThread.Start(&SlowWorker, const_cast<LONG*>(&finished)), 1);
    HWND editor = g_CurrentEditor->m_hWnd;
    boxes.answer = IDYES;
    SendMessageA(frame(), WM_CLOSE, 0, 0);
    EXPECT_EQ(boxes.calls.size(), 2u);
    EXPECT_FALSE(IsWindow(frame()));
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(StageLoadThread.IsRunning());
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(FrameWindow, BadIndexLogsAndClosesTheProgramThroughTheFrame) {
    const std::string log = vxtest::BuildPath("test-work\\bad_index_report.txt");
    CreateDirectoryA(vxtest::BuildPath("test-work").c_str(), nullptr);
    ASSERT_EQ(ReportOpen(log.c_str()), 1);
    InstallIndexFailAction();
    CheckedVector<int> list;
    list.PushBack(10);
    list.PushBack(20);
    list.PushBack(30);

    // The common library's form asks first: WM_CLOSE reaches the frame, and No keeps the program.
    BoxRecorder boxes;
    boxes.answer = IDNO;
    EXPECT_EQ(list.LibAt(-1), 10);
    EXPECT_TRUE(boxes.calls.empty());  // posted, not sent: the current operation finishes first
    Pump(WindowManager);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "終了確認");
    EXPECT_TRUE(IsWindow(frame()));

    // The editors' form destroys the frame at once, without a question, and the loop is told to end.
    HWND editor = g_CurrentEditor->m_hWnd;
    EXPECT_EQ(list.At(3), 10);
    EXPECT_EQ(boxes.calls.size(), 1u);
    EXPECT_FALSE(IsWindow(frame()));
    EXPECT_FALSE(IsWindow(editor));
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    std::string text;
    ASSERT_TRUE(vxtest::ReadFile(log, &text));
    EXPECT_EQ(text, "err V[-1] ( 3 , 4 )\r\nerr V[3] ( 3 , 4 )\r\n");
    vx::SetIndexFailAction(nullptr);
}

TEST_F(FrameWindow, GameProgramEndsTestPlayWithDwDataZeroOnly) {
    // Something else is active while the game runs.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 g_Instance, nullptr);
    SetActiveWindow(other);
    g_bTestPlayRunning = 1;
    StageDoc.m_Path = "data\\stg4\\Stage1.stg4_511";
    StageDoc.m_bOpen = 1;

    std::string command = "\"" + vxtest::BuildPath("bin/Game.exe") + "\" data\\stg4\\Stage1.stg4_511";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION game;
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &game));
    CloseHandle(game.hThread);
    HWND gameWindow = nullptr;
    ASSERT_TRUE(PumpUntil(WindowManager, [&] { return (gameWindow = FindWindowA("VxGameStandIn", nullptr)) != nullptr; },
                          15000));

    // dwData 1: a notice that changes nothing.
    PostMessageA(gameWindow, WM_KEYDOWN, '1', 0);
    ASSERT_TRUE(PumpUntil(WindowManager, [] { return g_CopyData.size() >= 1; }, 10000));
    EXPECT_EQ(g_CopyData[0], 1u);
    Pump(WindowManager);
    EXPECT_EQ(g_bTestPlayRunning, 1);
    EXPECT_NE(GetActiveWindow(), g_CurrentEditor->m_hWnd);

    // Closing the game: dwData 0 ends test play and brings the editing window back.
    PostMessageA(gameWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil(WindowManager, [] { return g_CopyData.size() >= 2; }, 10000));
    EXPECT_EQ(g_CopyData[1], 0u);
    EXPECT_EQ(g_bTestPlayRunning, 0);
    ASSERT_EQ(g_ActiveAfterCopyData.size(), 2u);
    EXPECT_NE(g_ActiveAfterCopyData[0], g_CurrentEditor->m_hWnd);
    EXPECT_EQ(g_ActiveAfterCopyData[1], g_CurrentEditor->m_hWnd);
    EXPECT_EQ(StageDoc.m_Path, "data\\stg4\\Stage1.stg4_511");
    PumpUntil(WindowManager, [&] { return WaitForSingleObject(game.hProcess, 0) == WAIT_OBJECT_0; }, 10000);
    CloseHandle(game.hProcess);
    DestroyWindow(other);
}

// The author went to another program while the game ran: however test play ends (the game's
// message, or its process ending without it), that program keeps the foreground and the keys.
// The game's own window in front is no other program: the editor comes in front from it.
TEST_F(FrameWindow, TheEndOfTestPlayLeavesTheKeysWithAnotherProgramInFront) {
    HWND editor = g_CurrentEditor->m_hWnd;
    OtherProgram other;
    ASSERT_NE(other.window(), nullptr) << "the other program started";
    struct Way {
        const char* name;
        // Ends test play; false when it could not.
        std::function<bool()> end;
    };
    const Way ways[] = {
        {"the game's message", [] {
             int value = 0;
             COPYDATASTRUCT data = {0, sizeof value, &value};
             SendMessageA(g_MainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
             return true;
         }},
        {"the game's process ended without a message", [] {
             // A process of its own stands for the game, watched as test play watches the game's.
             OtherProgram game;
             HANDLE watched = nullptr;
             if (!game.process() || !DuplicateHandle(GetCurrentProcess(), game.process(), GetCurrentProcess(), &watched,
                                                     SYNCHRONIZE, FALSE, 0))
                 return false;
             if (!WatchGameProcess(watched, g_MainWnd, ++g_TestPlaySerial)) return false;
             TerminateProcess(game.process(), 1);
             return PumpUntil(WindowManager, [] { return g_bTestPlayRunning == 0; }, 10000);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        g_bTestPlayRunning = 1;
        ASSERT_TRUE(other.BringToFront());
        ASSERT_TRUE(way.end());
        Pump(WindowManager);
        EXPECT_EQ(g_bTestPlayRunning, 0) << "test play has ended";
        EXPECT_EQ(GetForegroundWindow(), other.window()) << "the other program stays in front";
        EXPECT_NE(GetActiveWindow(), editor);
    }

    // The game (the window that sends the message) in front: the editor takes its place.
    g_bTestPlayRunning = 1;
    ASSERT_TRUE(other.BringToFront());
    int value = 0;
    COPYDATASTRUCT data = {0, sizeof value, &value};
    SendMessageA(g_MainWnd, WM_COPYDATA, reinterpret_cast<WPARAM>(other.window()), reinterpret_cast<LPARAM>(&data));
    Pump(WindowManager);
    EXPECT_EQ(g_bTestPlayRunning, 0);
    EXPECT_EQ(GetForegroundWindow(), editor) << "the editor came in front of the game";
    EXPECT_EQ(GetActiveWindow(), editor);

    // A game whose message names no window: a window of the process test play started is the
    // game's all the same.
    g_bTestPlayRunning = 1;
    ASSERT_TRUE(other.BringToFront());
    g_TestPlayProcessId = GetProcessId(other.process());
    // The game's message comes from its process, after the author went there: the frame's last
    // message is that late too (a focus request is dated by it).
    PostMessageA(g_MainWnd, WM_NULL, 0, 0);
    Pump(WindowManager);
    SendMessageA(g_MainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    g_TestPlayProcessId = 0;
    Pump(WindowManager);
    EXPECT_EQ(g_bTestPlayRunning, 0);
    EXPECT_EQ(GetForegroundWindow(), editor) << "the editor came in front of the game that named no window";
    EXPECT_EQ(GetActiveWindow(), editor);
}

// The windows made anew after a stage load show behind the program the author went to meanwhile,
// and take nothing from it.
TEST_F(FrameWindow, WindowsRebuiltWhileAnotherProgramIsInFrontStayBehindIt) {
    StageDoc.m_Path = "data\\stg4\\Stage1.stg4_511";
    StageDoc.m_bOpen = 1;
    OtherProgram other;
    ASSERT_TRUE(other.BringToFront());
    HWND old = g_CurrentEditor->m_hWnd;
    PostMessageA(frame(), WM_USER, 1, 0);
    ASSERT_TRUE(PumpUntil(WindowManager, [&] { return g_CurrentEditor && g_CurrentEditor->m_hWnd && g_CurrentEditor->m_hWnd != old; }));
    Pump(WindowManager);
    EXPECT_TRUE(IsWindowVisible(g_CurrentEditor->m_hWnd));
    EXPECT_EQ(GetForegroundWindow(), other.window()) << "the other program stays in front";
}

// A box the editor opens on its own (the end of a load, a damaged file) while the author is in
// another program shows behind it without taking the keys; with the editor in front it takes them.
TEST_F(FrameWindow, ABoxOpenedWhileAnotherProgramIsInFrontLeavesItTheKeys) {
    static const char kCaption[] = "vx box behind";
    struct Seen {
        HWND front = nullptr;
        std::string keyboard;  // the window that has the display's keyboard
        bool shown = false;
    };
    // Once the box shows and has handled a message after its showing, the window in front; then OK.
    auto answer = [](void* p) -> DWORD {
        Seen* seen = static_cast<Seen*>(p);
        HWND box = nullptr;
        const DWORD limit = vxtest::Scaled(10000);
        for (DWORD start = GetTickCount(); GetTickCount() - start < limit; Sleep(10)) {
            box = FindWindowA("#32770", kCaption);
            if (box && IsWindowVisible(box)) break;
        }
        if (!box || !IsWindowVisible(box)) return 0;
        DWORD_PTR r = 0;
        SendMessageTimeoutA(box, WM_NULL, 0, 0, SMTO_BLOCK, limit, &r);
        seen->shown = true;
        seen->front = GetForegroundWindow();
        seen->keyboard = vxtest::XFocusName();
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return 0;
    };
    HWND editor = g_CurrentEditor->m_hWnd;
    OtherProgram other;
    struct Case {
        const char* name;
        bool elsewhere;
    } cases[] = {{"another program in front", true}, {"the editor in front", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.elsewhere) {
            ASSERT_TRUE(other.BringToFront());
        } else {
            SetForegroundWindow(editor);
            ASSERT_TRUE(PumpUntil(WindowManager, [&] { return GetForegroundWindow() == editor; }));
        }
        Seen seen;
        HANDLE helper = CreateThread(nullptr, 0, answer, &seen, 0, nullptr);
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(MessageBoxRouted(editor, "text", kCaption, MB_OK), IDOK);
        WaitForSingleObject(helper, INFINITE);
        CloseHandle(helper);
        ASSERT_TRUE(seen.shown) << "the box showed";
        if (c.elsewhere)
            EXPECT_EQ(seen.front, other.window())
                << "the other program stays in front; in front: " << Named(seen.front) << ", the keyboard on \"" << seen.keyboard << "\"";
        else
            EXPECT_NE(seen.front, other.window()) << "the box came in front";
        Pump(WindowManager);
    }
}

// A save, a new stage or a change of size runs without taking the editor's messages, under its
// progress window. The author who clicks into another program meanwhile keeps the keys there when
// the progress window closes: nothing of the editor comes in front.
TEST_F(FrameWindow, AProgressWindowClosedAfterTheAuthorWentToAnotherProgramLeavesItTheKeys) {
    HWND editor = g_CurrentEditor->m_hWnd;
    OtherProgram other;
    ASSERT_NE(other.window(), nullptr);
    SetForegroundWindow(editor);
    ASSERT_TRUE(PumpUntil(WindowManager, [&] { return GetForegroundWindow() == editor; }));
    ShowMessageWindow(g_CurrentEditor, &WindowManager, "ステージを保存しています...", "ステージの保存",
                      static_cast<cWindow*>(g_CurrentEditor), 1, 1);
    ASSERT_NE(CurrentMessageWindow(), nullptr);
    const HWND progress = CurrentMessageWindow()->m_hWnd;
    ASSERT_TRUE(progress && GetForegroundWindow() == progress) << "in front: " << Named(GetForegroundWindow());
    // From here until the progress window closes, this thread takes no message, as during the work.
    RECT r = {};
    GetWindowRect(other.window(), &r);
    const std::string click = "xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                              std::to_string((r.top + r.bottom) / 2) + " click 1";
    ASSERT_TRUE(vxtest::RunUnixCommand(click));
    const DWORD limit = vxtest::Scaled(10000);
    std::string keyboard;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < limit; Sleep(20))
        if (GetForegroundWindow() == other.window() && (keyboard = vxtest::XFocusName()) == "other program") break;
    ASSERT_EQ(keyboard, "other program") << "the click took the other program in front; in front: "
                                         << Named(GetForegroundWindow());
    CloseMessageWindow();
    Pump(WindowManager);
    keyboard = vxtest::XFocusName();
    EXPECT_EQ(GetForegroundWindow(), other.window())
        << "the other program stays in front; in front: " << Named(GetForegroundWindow()) << ", the keyboard on \""
        << keyboard << "\"";
    EXPECT_EQ(keyboard, "other program");
    // Whether the display then gives the keys to a window of ours that took the activation depends
    // on the times the display compares; no window of ours takes it.
    EXPECT_EQ(GetActiveWindow(), nullptr) << "active: " << Named(GetActiveWindow());
}

// The step at the end of test play once the game's window has gone (TakeKeysBackAfterOtherWindowWent).
TEST_F(FrameWindow, TheKeysComeBackOnceTheGamesWindowHasGone) {
    HWND editor = g_CurrentEditor->m_hWnd;
    // The focus request waits until the message that told us is a tenth of a second old.
    const DWORD t = 0x12345678u;
    struct Age {
        DWORD message, now, wait;
    } ages[] = {{t, t, 100},         {t - 30, t, 70},      {t - 100, t, 0},  {t - 5000, t, 0},
                {t + 20, t, 120},    {t + 5000, t, 1000},  {0xFFFFFFF0u, 0x10u, 68}};
    for (const Age& a : ages) EXPECT_EQ(FocusRequestWait(a.message, a.now), a.wait) << a.message << " at " << a.now;
    GiveKeysTo(editor);
    ASSERT_TRUE(FocusInside(editor));
    g_FocusWatched = editor;
    g_FocusTakenAt = 0;
    g_FocusHook = SetWindowsHookExA(WH_CALLWNDPROC, &FocusWatch, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_FocusHook, nullptr);
    const DWORD posted = GetTickCount();
    TakeKeysBackAfterOtherWindowWent(editor, posted, posted);
    EXPECT_NE(g_FocusTakenAt, 0u) << "the main window took its focus again";
    EXPECT_GE(g_FocusTakenAt - posted, 95u) << "not before the message was a tenth of a second old";
    UnhookWindowsHookEx(g_FocusHook);
    g_FocusHook = nullptr;

    // Where the keys were when the game's window went: the main window takes them, with the focus
    // on itself when its focus was on no window.
    struct Case {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"nothing active", [] { SetActiveWindow(nullptr); }},
        {"the hidden frame window active", [] { SetActiveWindow(g_MainWnd); }},
        {"the main window active, its focus on no window", [&] {
             GiveKeysTo(editor);
             SetFocus(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        Pump(WindowManager);
        const DWORD now = GetTickCount();
        TakeKeysBackAfterOtherWindowWent(editor, now - 1000, now);
        Pump(WindowManager);
        EXPECT_EQ(GetForegroundWindow(), editor);
        EXPECT_EQ(GetActiveWindow(), editor);
        EXPECT_TRUE(FocusInside(editor));
    }

    // Another program in front: the author went there, and it keeps the keys.
    OtherProgram other;
    ASSERT_TRUE(other.BringToFront());
    const DWORD now = GetTickCount();
    TakeKeysBackAfterOtherWindowWent(editor, now - 1000, now);
    Pump(WindowManager);
    EXPECT_EQ(GetForegroundWindow(), other.window());
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(FrameWindow, EndOfTestPlayWithoutAStageOnlyReactivates) {
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 g_Instance, nullptr);
    SetActiveWindow(other);
    ASSERT_NE(GetActiveWindow(), g_CurrentEditor->m_hWnd);
    g_bTestPlayRunning = 1;
    ASSERT_TRUE(StageDoc.m_Path.empty());
    struct Case {
        ULONG_PTR dwData;
        int running;  // the test-play flag afterwards
        bool editorActive;
    } cases[] = {{7, 1, false}, {0, 0, true}};
    for (const Case& c : cases) {
        int value = 0;
        COPYDATASTRUCT data = {c.dwData, sizeof value, &value};
        SendMessageA(frame(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        EXPECT_EQ(g_bTestPlayRunning, c.running) << c.dwData;
        EXPECT_EQ(GetActiveWindow() == g_CurrentEditor->m_hWnd, c.editorActive) << c.dwData;
    }
    EXPECT_TRUE(StageDoc.m_Path.empty());
    EXPECT_EQ(StageDoc.m_bOpen, 0);
    DestroyWindow(other);
}

TEST_F(FrameWindow, WmUserRebuildsTheEditorForTheSameStage) {
    const std::string path = "data\\stg4\\\x83\x5C.stg4_511";  // ソ
    StageDoc.m_Path = path;
    StageDoc.m_bOpen = 1;
    CursorCells.Top()->col = 5;
    CursorCells.Push(1);
    HWND old = g_CurrentEditor->m_hWnd;
    ASSERT_EQ(WindowManager.Windows().size(), 1u);

    PostMessageA(frame(), WM_USER, 1, 0);
    Pump(WindowManager);
    ASSERT_NE(Frame.m_lpEditor, nullptr);
    EXPECT_EQ(g_CurrentEditor, Frame.m_lpEditor) << "the current editor is the new one";
    EXPECT_FALSE(IsWindow(old));
    ASSERT_TRUE(IsWindow(g_CurrentEditor->m_hWnd));
    EXPECT_NE(g_CurrentEditor->m_hWnd, old);
    EXPECT_TRUE(IsWindowVisible(g_CurrentEditor->m_hWnd));
    EXPECT_EQ(StageDoc.m_Path, path);
    EXPECT_EQ(StageDoc.m_bOpen, 1);
    EXPECT_EQ(CursorCells.Count(), 1u);
    EXPECT_EQ(*CursorCells.Top(), cCursorCell());
    // The editor, then its six palette windows and the group bar.
    ASSERT_EQ(WindowManager.Windows().size(), 1u + kPaletteCount + 1u);
    EXPECT_EQ(WindowManager.Windows()[0], Frame.m_lpEditor);
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == g_CurrentEditor->m_hWnd || IsChild(g_CurrentEditor->m_hWnd, focus));

    // Any other wParam leaves no editor, and nothing points at the deleted one.
    old = g_CurrentEditor->m_hWnd;
    PostMessageA(frame(), WM_USER, 0, 0);
    Pump(WindowManager);
    EXPECT_EQ(Frame.m_lpEditor, nullptr);
    EXPECT_EQ(g_CurrentEditor, nullptr);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(WindowManager.Windows().empty());
    EXPECT_EQ(IdleStep(), 1) << "an idle pass without an editor returns at once";
}

TEST_F(FrameWindow, DeactivationHidesAMinimisedEditorAndActivationRestoresIt) {
    cStageEditWindow* editor = g_CurrentEditor;
    ASSERT_TRUE(IsWindowVisible(editor->m_hWnd));
    // Not minimised: deactivation leaves it alone.
    SendMessageA(frame(), WM_ACTIVATEAPP, 0, 1);
    EXPECT_EQ(g_bActive, 0);
    EXPECT_TRUE(IsWindowVisible(editor->m_hWnd));
    EXPECT_FALSE(IsIconic(frame()));

    editor->m_bMinimized = 1;
    SendMessageA(frame(), WM_ACTIVATEAPP, 0, 1);
    EXPECT_FALSE(IsWindowVisible(editor->m_hWnd));
    EXPECT_TRUE(IsIconic(frame()));
    EXPECT_EQ(editor->m_bMinimized, 1);

    g_bFocusRestore = 0;
    SendMessageA(frame(), WM_ACTIVATEAPP, 1, 1);
    EXPECT_EQ(g_bActive, 1);
    EXPECT_TRUE(IsWindowVisible(editor->m_hWnd));
    EXPECT_FALSE(IsIconic(frame()));
    EXPECT_EQ(editor->m_bMinimized, 0);
    EXPECT_EQ(g_bFocusRestore, 1);

    // The user minimises the editor: it hides with its palette windows and the frame is minimised.
    SendMessageA(editor->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(editor->m_bMinimized, 1);
    EXPECT_FALSE(IsWindowVisible(editor->m_hWnd));
    EXPECT_TRUE(IsIconic(frame()));
    SendMessageA(frame(), WM_ACTIVATEAPP, 1, 1);
    EXPECT_TRUE(IsWindowVisible(editor->m_hWnd));
    EXPECT_EQ(editor->m_bMinimized, 0);

    // Any move of the frame makes the application active.
    g_bActive = 0;
    SetWindowPos(frame(), nullptr, 9998, 9998, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(g_bActive, 1);
}

TEST_F(FrameWindow, IdlePassesReachTheRegisteredWindows) {
    struct Counting : cWindow {
        int idles = 0;
        void OnIdle() override { ++idles; }
    } counter;
    WindowManager.Register(&counter);
    g_bActive = 1;
    int before = g_IdleCount;
    PostMessageA(frame(), WM_NULL, 0, 0);  // the pass ends waiting for a message unless previews run
    EXPECT_EQ(IdleStep(), 1);
    EXPECT_EQ(counter.idles, 1);
    EXPECT_EQ(g_IdleCount, before + 1);

    // With an animation page of the database in front, passes come paced, without messages,
    // and each advances the preview by one tick.
    AnimSequence steps;
    for (int v = 1; v <= 20; ++v) {
        AnimStep step;
        step.value = v;
        step.duration = 1;
        steps.PushBack(step);
    }
    AnimTable table;
    table.PushBack(steps);
    AnimPreview.Load(table);
    AnimPreview.SetSequence(0, 1);
    cDatabaseSheet* database = OpenDatabaseSheet(g_CurrentEditor);
    ASSERT_NE(database, nullptr);
    SendMessageA(database->m_hWnd, PSM_SETCURSEL, 1, 0);
    ASSERT_EQ(database->GetCurPage(), 1);
    Pump(WindowManager);  // the sheet paints; the paced passes need no message
    const int shown = AnimPreview.Current();
    DWORD start = GetTickCount();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(IdleStep(), 1);
    EXPECT_GE(GetTickCount() - start, 3u * 15u) << "one pass per frame";
    EXPECT_EQ(AnimPreview.Current(), shown + 4);
    EXPECT_EQ(counter.idles, 5);
    WindowManager.Unregister(&counter);
    DeleteAndNull(g_CurrentEditor->m_lpDatabase);
    AnimPreview.Load(AnimTable());
}

// What a palette window's Draw looks at before it draws.
void (*g_BeforePaletteDraw)() = nullptr;

TEST_F(FrameWindow, IdlePassesRedrawThePaletteWindowsInTheirOrderAfterTheDatabase) {
    // The order every pass draws in: the database preview first, then the palette windows by
    // layer, the stage palette before the common one.
    static std::vector<std::string> drawn;
    drawn.clear();
    struct Palette : cPaletteWindow {
        const char* name;
        Palette(const char* n) : cPaletteWindow(IDD_PALETTE, nullptr, 1, &WindowManager, &CommonPalette.m_Blocks, 0, 0), name(n) {}
        void Draw() override {
            if (g_BeforePaletteDraw) g_BeforePaletteDraw();
            drawn.push_back(name);
        }
    };
    const char* names[kPaletteCount] = {"common block", "common chara", "common item",
                                        "stage block",  "stage chara",  "stage item"};
    for (int i = 0; i < kPaletteCount; ++i) g_CurrentEditor->m_lpPalettes[i] = new Palette(names[i]);
    delete g_CurrentEditor->m_lpPalettes[kCommonCharaPalette];  // a palette window may be missing
    g_CurrentEditor->m_lpPalettes[kCommonCharaPalette] = nullptr;
    // The database sheet on the chara effect tab with a colour change in front: its pass
    // paints the colour swatch, which the first palette window then finds painted.
    Database.m_CharaEffect.Resize(2);
    Database.m_CharaEffect.At(1).m_Kind = 13;
    Database.m_CharaEffect.At(1).m_Param[3] = 16;
    const RGBQUAD keep = m_Pal[16];
    m_Pal[16] = RGBQUAD{3, 2, 1, 0};
    cDatabaseSheet* database = OpenDatabaseSheet(g_CurrentEditor);
    ASSERT_NE(database, nullptr);
    SendMessageA(database->m_hWnd, PSM_SETCURSEL, 5, 0);
    static HWND swatch = nullptr;
    swatch = GetDlgItem(database->Page(5)->m_hWnd, IDC_DB_SWATCH);
    ASSERT_TRUE(IsWindowVisible(swatch));
    HDC dc = GetDC(swatch);
    RECT all = {0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(swatch, dc);
    g_BeforePaletteDraw = [] {
        if (!drawn.empty()) return;
        HDC dc = GetDC(swatch);
        if (GetPixel(dc, 10, 10) == RGB(1, 2, 3)) drawn.push_back("database");
        ReleaseDC(swatch, dc);
    };
    g_bActive = 1;
    PostMessageA(frame(), WM_NULL, 0, 0);
    EXPECT_EQ(IdleStep(), 1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"database", "stage block", "common block", "stage chara", "stage item",
                                               "common item"}));
    g_BeforePaletteDraw = nullptr;
    m_Pal[16] = keep;
    DeleteAndNull(g_CurrentEditor->m_lpDatabase);
    Database.SetDefaults();

    // Hiding the editor hides its palette windows with it; the editor deletes them when it goes.
    g_CurrentEditor->HideAll();
    drawn.clear();
    Frame.RebuildEditor(0);
    EXPECT_EQ(g_CurrentEditor, nullptr);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
