// The stand-in game program under Wine: recognised by its string resource 1 "GAME", shows the
// stage path it was started with, and tells the window of class "Verdanix4" about the end of
// test play (WM_COPYDATA, dwData 0) and, on its "1" key, sends dwData 1.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/time_factor.h"

namespace {

std::string ToWindowsPath(std::string p) {
    std::replace(p.begin(), p.end(), '/', '\\');
    if (!p.empty() && p[0] == '\\') p = "Z:" + p;
    return p;
}

std::string BinPath(const char* exe) { return ToWindowsPath(std::string(VX_TEST_BINARY_DIR) + "/bin/") + exe; }

// Runs this thread's messages (so messages sent from the game are handled) until done() holds or
// `timeoutMs`, grown by the time factor, have passed.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start > vxtest::Scaled(timeoutMs)) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// A window of the editor's frame class that records what it receives.
struct Received {
    ULONG_PTR code;
    DWORD bytes;
    DWORD value;
    HWND sender;
};
std::vector<Received> g_received;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        Received r{data->dwData, data->cbData, 0, reinterpret_cast<HWND>(wParam)};
        if (data->cbData == sizeof(DWORD) && data->lpData) r.value = *static_cast<const DWORD*>(data->lpData);
        g_received.push_back(r);
        return TRUE;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class FakeEditorFrame {
public:
    FakeEditorFrame() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "Verdanix4";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, "Verdanix4", "", WS_POPUP, -100, -100, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
        g_received.clear();
    }
    ~FakeEditorFrame() {
        if (hwnd_) DestroyWindow(hwnd_);
        UnregisterClassA("Verdanix4", GetModuleHandleA(nullptr));
    }
    HWND Hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// Game.exe started with a command line; ended (killed if need be) when the test is over.
class GameProcess {
public:
    explicit GameProcess(const std::string& parameters) {
        std::string command = "\"" + BinPath("Game.exe") + "\"";
        if (!parameters.empty()) command += " " + parameters;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        std::vector<char> line(command.begin(), command.end());
        line.push_back(0);
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
    }
    ~GameProcess() {
        if (!started_) return;
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    bool Started() const { return started_; }
    bool Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return code;
    }

    // The game's main window, once it exists.
    HWND FindWindowOfGame(DWORD timeoutMs) {
        HWND found = nullptr;
        PumpUntil(
            [&] {
                for (HWND w = FindWindowA("VxGameStandIn", nullptr); w; w = FindWindowExA(nullptr, w, "VxGameStandIn", nullptr)) {
                    DWORD pid = 0;
                    GetWindowThreadProcessId(w, &pid);
                    if (pid == pi_.dwProcessId && IsWindowVisible(w)) found = w;
                }
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

private:
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
};

std::string Text(HWND w) {
    char buf[1024] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

std::string LoadStringOf(const char* exe, UINT id) {
    HMODULE m = LoadLibraryExA(BinPath(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(m, nullptr) << exe;
    if (!m) return "<not loaded>";
    char buf[256] = {};
    int n = LoadStringA(m, id, buf, sizeof buf);
    FreeLibrary(m);
    return n > 0 ? std::string(buf, n) : std::string();
}

TEST(GameStandIn, IsRecognisedByStringOneAndTheEditorIsNot) {
    EXPECT_EQ(LoadStringOf("Game.exe", 1), "GAME");
    EXPECT_NE(LoadStringOf("Editor.exe", 1), "GAME");

    // The editor's finder looks the string block up with the user-default language and loads
    // the executable as a module without running it.
    HMODULE m = LoadLibraryA(BinPath("Game.exe").c_str());
    ASSERT_NE(m, nullptr);
    HRSRC block = FindResourceExA(m, MAKEINTRESOURCEA(6) /* RT_STRING */, MAKEINTRESOURCEA(1 / 16 + 1),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
    ASSERT_NE(block, nullptr);
    HGLOBAL data = LoadResource(m, block);
    ASSERT_NE(data, nullptr);
    const WORD* p = static_cast<const WORD*>(LockResource(data));
    ASSERT_NE(p, nullptr);
    p += 1 + p[0];  // skip string 0 (empty)
    ASSERT_EQ(p[0], 4);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(p + 1), 4), L"GAME");
    FreeLibrary(m);
}

TEST(GameStandIn, ShowsTheStagePathAndReportsTheEndOfTestPlay) {
    struct Case {
        const char* what;
        std::string parameters;
        std::string shown;
    };
    const Case cases[] = {
        // The editor passes the path unquoted, blanks and Japanese names included.
        {"unquoted path with a blank", "data\\stg4\\ステージ 1.stg4_511", "data\\stg4\\ステージ 1.stg4_511"},
        {"quoted path", "\"data\\stg4\\Default.stg4_511\"", "data\\stg4\\Default.stg4_511"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeEditorFrame frame;
        ASSERT_NE(frame.Hwnd(), nullptr);
        GameProcess game(c.parameters);
        ASSERT_TRUE(game.Started());
        HWND w = game.FindWindowOfGame(15000);
        ASSERT_NE(w, nullptr) << "the game's window did not appear";
        EXPECT_EQ(Text(w), "テストプレイ");
        HWND path = GetDlgItem(w, 101);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(Text(path), c.shown);

        // "1": a notice with dwData 1; the game keeps running.
        PostMessageA(w, WM_KEYDOWN, '1', 0);
        ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }, 10000)) << "no WM_COPYDATA for the 1 key";
        EXPECT_EQ(g_received[0].code, 1u);
        EXPECT_EQ(g_received[0].bytes, 4u);
        EXPECT_EQ(g_received[0].sender, w);
        EXPECT_TRUE(game.Running());

        // Closing the window ends test play: dwData 0 with one 32-bit value, then the game ends.
        PostMessageA(w, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil([] { return g_received.size() >= 2; }, 10000)) << "no WM_COPYDATA at the end";
        EXPECT_EQ(g_received[1].code, 0u);
        EXPECT_EQ(g_received[1].bytes, 4u);
        EXPECT_EQ(g_received[1].value, 0u);
        EXPECT_TRUE(PumpUntil([&] { return !game.Running(); }, 10000)) << "the game did not end";
        EXPECT_EQ(game.ExitCode(), 0u);
        EXPECT_EQ(g_received.size(), 2u) << "test play ends exactly once";
    }
}

TEST(GameStandIn, EscapeOrKeyTwoEndsTestPlayAndNoEditorIsNoHindrance) {
    // Esc closes the game at once; key 2 makes it end by itself a second later, as a game whose
    // play is over does.
    for (const auto& [key, name] : {std::pair<WPARAM, const char*>{VK_ESCAPE, "whole game, Esc"},
                                    std::pair<WPARAM, const char*>{'2', "whole game, key 2"}}) {
        SCOPED_TRACE(name);
        FakeEditorFrame frame;
        GameProcess game("");
        HWND w = game.FindWindowOfGame(15000);
        ASSERT_NE(w, nullptr);
        EXPECT_NE(Text(GetDlgItem(w, 101)).find("ゲーム全体"), std::string::npos);
        PostMessageA(w, WM_KEYDOWN, key, 0);
        ASSERT_TRUE(PumpUntil([] { return !g_received.empty(); }, 10000));
        EXPECT_EQ(g_received[0].code, 0u);
        EXPECT_TRUE(PumpUntil([&] { return !game.Running(); }, 10000));
        EXPECT_EQ(game.ExitCode(), 0u);
        EXPECT_EQ(g_received.size(), 1u) << "test play ends exactly once";
    }
    {
        SCOPED_TRACE("no window of class Verdanix4");
        GameProcess game("data\\stg4\\a.stg4_511");
        HWND w = game.FindWindowOfGame(15000);
        ASSERT_NE(w, nullptr);
        PostMessageA(w, WM_CLOSE, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return !game.Running(); }, 10000));
        EXPECT_EQ(game.ExitCode(), 0u);
    }
}

}  // namespace
