// The keys are the main window's again after every end of test play: the real Editor.exe and the
// stand-in game program driven with xdotool on the display of an input lane, through the editor's
// own message loop. F5 is pressed while a palette window is active (or the main window); the game
// ends by itself, by a click on its close button, or by Esc typed into it, and the pointer is left
// over the empty desktop or over the main window. Then, with no click between: the main window is in front and
// the display's keyboard is on a window of the editor (were it on no window, the keys typed with
// the pointer over the desktop would be lost), Alt+F opens the main window's ファイル menu, Space
// reaches the main window (the next layer's palettes), and Alt+F4 asks the main window's save
// question, which キャンセル answers. The game's process killed ends test play without the game's
// message: the step at the process's end takes the keys back alone.
// And when the author went to another program while the game ran (clicked into it and typed),
// the game ending, closed by a message or killed, leaves that program in front with the keys: the
// letters typed next reach it. Back in the editor, F5 starts the game again.
// Runs alone (SERIAL): it needs the pointer, the keyboard and the foreground.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/common/kill_process.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/sample_editor.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// How long a key's effect may take to show on two busy cores.
const DWORD kKeyEffect = 20000;
const char kGameClass[] = "VxGameStandIn";
// The other program the author goes to (tests/shell/other_program).
const char kOtherClass[] = "VxOtherProgram";

// How the game ends.
enum class Ending {
    // By itself, as a game ends once the stage is cleared: the stand-in's key 2 ends it a second
    // later, while it is in front.
    kByItself,
    // One click on the close button of its caption; the pointer then moves on at once.
    kCloseButton,
    // Esc typed into its window.
    kEscape,
    // Its window closed by a message (as a game closes once the stage is cleared), whoever is in
    // front.
    kClosedByMessage,
    // Its process killed: no message tells the editor, only the process's end.
    kKilled,
};
// Where the pointer is when the game's window goes.
enum class Pointer {
    kDesktop,  // over no window
    kEditor,   // over the main window's map
};

// Where F5 is pressed.
enum class Start {
    kPalette,     // the common block palette, active
    kMainWindow,  // the main window
};

struct Case {
    Start from;
    Ending how;
    Pointer where;
    // The author went to another program while the game ran.
    bool elsewhere = false;
};

std::string CaseName(const Case& c) {
    const char* how = c.how == Ending::kByItself       ? "ByItself"
                      : c.how == Ending::kCloseButton  ? "CloseButton"
                      : c.how == Ending::kEscape       ? "Escape"
                      : c.how == Ending::kClosedByMessage ? "ClosedByMessage"
                                                        : "Killed";
    if (c.elsewhere) return std::string("AnotherProgramInFront_") + how;
    return std::string(c.from == Start::kPalette ? "FromAPalette_" : "FromTheMainWindow_") + how +
           (c.where == Pointer::kDesktop ? "_PointerOverTheDesktop" : "_PointerOverTheEditor");
}

// gtest names a failed row by this.
void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

HWND Game() { return FindWindowA(kGameClass, nullptr); }
bool GameGone() { return Game() == nullptr; }

class TestPlayKeys : public SampleEditorSuite, public ::testing::WithParamInterface<Case> {
protected:
    // A folder of this display's own: runs on two lanes at once (idle and busy) keep apart.
    static void SetUpTestSuite() {
        std::string name = "test_play_keys_input";
        if (const char* display = getenv("DISPLAY"))
            for (const char* p = display; *p; ++p)
                if (isdigit(static_cast<unsigned char>(*p))) name += *p;
        StartSuiteEditor(SampleEditorFolder(name, true), kWait);
    }
    static void TearDownTestSuite() { CloseSuiteEditor(kWait); }

    // Every case starts from the main window in front with the keys, nothing else open, on the
    // block layer.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartFromKnownState());
        if (!Find("[コモン]ブロックパレット")) {
            ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+l b"));
            ASSERT_NE(Wait("[コモン]ブロックパレット"), nullptr) << "the block layer";
            ASSERT_TRUE(WaitKeysReach(Editor(), kKeyEffect)) << InFront();
        }
    }
    // A failed case may leave the game running or a question open: the game goes, and a question
    // is answered as leaving everything as it is (キャンセル, else いいえ), so the editor stays.
    void TearDown() override {
        if (HWND other = FindWindowA(kOtherClass, nullptr)) {
            PostMessageA(other, WM_CLOSE, 0, 0);
            EXPECT_TRUE(WaitUntil([] { return !FindWindowA(kOtherClass, nullptr); }, kWait)) << "the other program ended";
        }
        if (HWND game = Game()) {
            PostMessageA(game, WM_CLOSE, 0, 0);
            EXPECT_TRUE(WaitUntil(GameGone, kWait)) << "the game left running ended";
        }
        ASSERT_TRUE(s_editor->Running());
        for (const BoxInfo& box : s_editor->Boxes()) {
            Press(box.hwnd, GetDlgItem(box.hwnd, IDCANCEL) ? IDCANCEL : IDNO);
            WaitUntil([&] { return !IsWindow(box.hwnd); }, kWait);
        }
    }

    // The window that owns the menu the editor's thread is in; null when it is in none.
    static HWND MenuOwner() {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        HWND editor = Editor();
        return editor && GetGUIThreadInfo(GetWindowThreadProcessId(editor, nullptr), &info) ? info.hwndMenuOwner : nullptr;
    }

    // A point of the screen where no window is, looked for from the bottom right corner.
    static bool DesktopPoint(POINT* p) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        for (int y = h - 20; y > 20; y -= 40)
            for (int x = w - 20; x > 20; x -= 40) {
                const POINT q = {x, y};
                HWND under = WindowFromPoint(q);
                if (!under || under == GetDesktopWindow()) {
                    *p = q;
                    return true;
                }
            }
        return false;
    }
    // A point of the main window's map that no other window covers.
    static bool EditorPoint(POINT* p) {
        HWND editor = Editor();
        const RECT r = Rect(MapView(editor));
        for (int y = r.bottom - 24; y > r.top + 8; y -= 32)
            for (int x = r.left + 24; x < r.right - 8; x += 32) {
                const POINT q = {x, y};
                if (GetAncestor(WindowFromPoint(q), GA_ROOT) == editor) {
                    *p = q;
                    return true;
                }
            }
        return false;
    }
    // The point of the game's close button (asked of the game's window), when the button shows.
    static bool CloseButtonPoint(HWND game, POINT* p) {
        const RECT r = Rect(game);
        const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = r.right - 2; x > r.right - 80; --x) {
            DWORD_PTR hit = HTNOWHERE;
            if (!SendMessageTimeoutA(game, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_BLOCK, Scaled(kWait), &hit)) return false;
            if (hit != HTCLOSE) continue;
            const POINT middle = {x - 6, y};  // the button's right end was found first
            if (WindowFromPoint(middle) != game) return false;
            *p = middle;
            return true;
        }
        return false;
    }
    static std::string MoveTo(const POINT& p) { return "mousemove " + Point(p.x, p.y); }
    // The text of the other program's edit box.
    static std::string OtherText(HWND edit) {
        char text[256] = "";
        DWORD_PTR r = 0;
        SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, Scaled(kWait), &r);
        return text;
    }
    // The game runs with the keys. The author starts another program, clicks into it and types;
    // the game ends as the case says; the letters typed next reach that program, which stays in
    // front. Back in the editor with a click on its caption, F5 starts the game again (test play
    // had ended), and Esc there gives the keys back to the main window.
    static void AnotherProgramKeepsTheKeys(const Case& c, HWND editor, HWND game) {
        DWORD gamePid = 0;
        GetWindowThreadProcessId(game, &gamePid);
        HANDLE gameProcess = OpenProcess(SYNCHRONIZE, FALSE, gamePid);
        ASSERT_NE(gameProcess, nullptr);
        std::string command = "\"" + BuildPath("bin/other_program.exe") + "\" 900 600";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        HWND other = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (other = FindWindowA(kOtherClass, nullptr)) && IsWindowVisible(other); }, kWait))
            << "the other program shows; " << InFront();
        HWND edit = FindWindowExA(other, nullptr, "EDIT", nullptr);
        ASSERT_NE(edit, nullptr);
        const RECT r = Rect(edit);
        const POINT into = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ASSERT_EQ(WindowFromPoint(into), edit) << "its text box is in sight: " << Describe(WindowFromPoint(into), Pid());
        ASSERT_TRUE(RunXdotool(MoveTo(into) + " click 1"));
        ASSERT_TRUE(WaitKeysReach(other, kKeyEffect)) << "the click brought the other program in front; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("type --delay 60 abc"));
        ASSERT_TRUE(WaitUntil([&] { return OtherText(edit) == "abc"; }, kKeyEffect))
            << "\"" << OtherText(edit) << "\"; " << InFront();

        if (c.how == Ending::kKilled)
            ASSERT_TRUE(KillProcessOf(game));
        else
            PostMessageA(game, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil(GameGone, kWait)) << "the game ended; " << InFront();
        const bool ended = WaitForSingleObject(gameProcess, Scaled(kWait)) == WAIT_OBJECT_0;
        CloseHandle(gameProcess);
        ASSERT_TRUE(ended) << "the game's process ended";

        ASSERT_TRUE(RunXdotool("type --delay 60 def"));
        const bool typed = WaitUntil([&] { return OtherText(edit) == "abcdef"; }, kKeyEffect);
        Screen("test_play_keys_" + CaseName(c));
        EXPECT_TRUE(typed) << "the letters typed after the game ended reached the other program: \"" << OtherText(edit)
                           << "\"; " << InFront();
        EXPECT_EQ(GetForegroundWindow(), other) << InFront();

        // Back in the editor: F5 plays again.
        ASSERT_TRUE(RunXdotool(ClickCaption(editor)));
        ASSERT_TRUE(WaitKeysReach(editor, kKeyEffect)) << "a click on its caption; " << InFront();
        ASSERT_TRUE(RunXdotool("key F5"));
        HWND again = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (again = Game()) != nullptr; }, kWait)) << "the game started again; " << InFront();
        ASSERT_TRUE(WaitKeysReach(again, kKeyEffect)) << "the game is in front with the keys; " << InFront();
        ASSERT_TRUE(WaitShownWithTheKeys(again, kKeyEffect))
            << "the display shows the game with its keyboard on it; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
        ASSERT_TRUE(WaitUntil(GameGone, kWait)) << "Esc ended the game; " << InFront();
        EXPECT_TRUE(WaitKeysReach(editor, kKeyEffect)) << "the main window takes the keys; " << InFront();
        PostMessageA(other, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([] { return !FindWindowA(kOtherClass, nullptr); }, kWait)) << "the other program ended";
    }
    static void Screen(const std::string& name) {
        SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                       ScreenshotDir() + "/" + name + ".bmp");
    }
};

TEST_P(TestPlayKeys, TheMainWindowTakesTheKeysWhenTheGameEnds) {
    const Case c = GetParam();
    HWND editor = Editor();
    ASSERT_NE(editor, nullptr);
    HWND palette = Find("[コモン]ブロックパレット");
    ASSERT_NE(palette, nullptr);

    // F5 in the palette, once it is active with the keys (or in the main window, which has them).
    if (c.from == Start::kPalette) {
        ASSERT_TRUE(RunXdotool(ClickCaption(palette)));
        ASSERT_TRUE(WaitKeysReach(palette, kKeyEffect)) << "the palette is active; " << InFront();
    }
    ASSERT_TRUE(RunXdotool("key F5"));
    HWND game = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (game = Game()) != nullptr; }, kWait)) << "the game started; " << InFront();
    ASSERT_TRUE(WaitKeysReach(game, kKeyEffect)) << "the game is in front with the keys; " << InFront();
    ASSERT_TRUE(WaitShownWithTheKeys(game, kKeyEffect))
        << "the display shows the game with its keyboard on it; " << InFront();
    static bool shown = false;
    if (!shown) {
        shown = true;
        Screen("test_play_keys_game");
    }
    if (c.elsewhere) {
        AnotherProgramKeepsTheKeys(c, editor, game);
        return;
    }

    // The game ends; the pointer is left where the case says.
    POINT rest = {};
    ASSERT_TRUE(c.where == Pointer::kDesktop ? DesktopPoint(&rest) : EditorPoint(&rest))
        << "a point " << (c.where == Pointer::kDesktop ? "over no window" : "of the map in sight");
    switch (c.how) {
    case Ending::kByItself:
        ASSERT_TRUE(RunXdotoolOnOtherProgram(MoveTo(rest) + " key 2"));
        break;
    case Ending::kEscape:
        ASSERT_TRUE(RunXdotoolOnOtherProgram(MoveTo(rest) + " key Escape"));
        break;
    case Ending::kClosedByMessage:
        ASSERT_TRUE(RunXdotool(MoveTo(rest)));
        PostMessageA(game, WM_CLOSE, 0, 0);
        break;
    case Ending::kKilled:
        ASSERT_TRUE(RunXdotool(MoveTo(rest)));
        ASSERT_TRUE(KillProcessOf(game));
        break;
    case Ending::kCloseButton: {
        POINT close = {};
        ASSERT_TRUE(CloseButtonPoint(game, &close)) << "the game's close button is in sight";
        ASSERT_TRUE(RunXdotool(MoveTo(close) + " click 1 " + MoveTo(rest)));
        break;
    }
    }
    ASSERT_TRUE(WaitUntil(GameGone, kWait)) << "the game ended; " << InFront();

    // The main window is in front and the display's keyboard on a window of the editor.
    const bool keys = WaitKeysReach(editor, kKeyEffect);
    Screen("test_play_keys_" + CaseName(c));
    ASSERT_TRUE(keys) << "the main window takes the keys; " << InFront();

    // Alt+F: the main window's ファイル menu. Esc closes it, Esc again leaves its menu bar.
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key alt+f"));
    EXPECT_TRUE(WaitUntil([] { return OpenMenu() != nullptr; }, kKeyEffect)) << "Alt+F opened a menu; " << InFront();
    EXPECT_EQ(MenuOwner(), editor) << "the menu is the main window's: " << Describe(MenuOwner(), Pid());
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
    ASSERT_TRUE(WaitUntil([] { return OpenMenu() == nullptr; }, kKeyEffect)) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
    ASSERT_TRUE(WaitUntil([] { return MenuOwner() == nullptr; }, kKeyEffect)) << "the menu bar was left; " << InFront();

    // Space: the next layer's palettes.
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key space"));
    EXPECT_NE(s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect), nullptr) << "Space reached the main window; "
                                                                                  << InFront();

    // The stage changes (its items cleared, answered はい), so that Alt+F4 asks whether to save.
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+e i"));
    BoxInfo clear;
    ASSERT_TRUE(s_editor->WaitBox("データクリアの確認", kKeyEffect, &clear)) << InFront();
    EXPECT_EQ(clear.text, "全てのアイテムをクリアしますか？");
    ASSERT_TRUE(WaitKeysReach(clear.hwnd, kKeyEffect)) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Return"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(clear.hwnd); }, kKeyEffect)) << InFront();
    ASSERT_TRUE(WaitKeysReach(editor, kKeyEffect)) << "the main window has the keys again; " << InFront();

    // Alt+F4: the main window's save question; Esc is its キャンセル, and the editor stays.
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key alt+F4"));
    BoxInfo save;
    ASSERT_TRUE(s_editor->WaitBox("保存確認", kKeyEffect, &save)) << "Alt+F4 reached the main window; " << InFront();
    ASSERT_TRUE(WaitKeysReach(save.hwnd, kKeyEffect)) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(save.hwnd); }, kKeyEffect)) << InFront();
    ASSERT_TRUE(s_editor->Running());
    EXPECT_TRUE(WaitKeysReach(editor, kKeyEffect)) << InFront();
}

const Case kCases[] = {
    {Start::kPalette, Ending::kByItself, Pointer::kDesktop},
    {Start::kPalette, Ending::kByItself, Pointer::kEditor},
    {Start::kPalette, Ending::kCloseButton, Pointer::kDesktop},
    {Start::kPalette, Ending::kCloseButton, Pointer::kEditor},
    {Start::kPalette, Ending::kEscape, Pointer::kDesktop},
    {Start::kPalette, Ending::kEscape, Pointer::kEditor},
    {Start::kMainWindow, Ending::kCloseButton, Pointer::kDesktop},
    {Start::kMainWindow, Ending::kEscape, Pointer::kDesktop},
    {Start::kPalette, Ending::kKilled, Pointer::kDesktop},
    {Start::kMainWindow, Ending::kKilled, Pointer::kEditor},
    {Start::kMainWindow, Ending::kClosedByMessage, Pointer::kDesktop, true},
    {Start::kMainWindow, Ending::kKilled, Pointer::kDesktop, true},
};

INSTANTIATE_TEST_SUITE_P(Endings, TestPlayKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param); });

}  // namespace
