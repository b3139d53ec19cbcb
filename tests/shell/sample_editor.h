// The sample project laid out for an editor test driven by real input, and its first start: the
// factory data of the sample project (its stage with placed charas, named as the last one open),
// the test pictures and the toolbar bitmaps; data\ is made from default\ when the editor asks.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/shell/editor_process.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/program_folder.h"
#include "tools/sample_project/project_files.h"

namespace vxtest {

// A fresh program folder named `name` with the editor installed (and the stand-in game program
// when `withGame`).
inline std::string SampleEditorFolder(const std::string& name, bool withGame = false) {
    std::string dir = MakeTestFolder(name);
    InstallEditor(dir);
    if (withGame) CopyFileTo(BuildPath("bin/Game.exe"), dir + "\\Game.exe");
    sample::GenerateReport report;
    sample::ProjectWriter writer(dir, report);
    for (const std::string& folder : sample::GeneratedFolders()) writer.MakeFolder(folder);
    sample::WriteDefaultRecords(writer);
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    for (const sample::FileResult& f : report.files)
        EXPECT_NE(f.outcome, sample::Outcome::Failed) << f.name << ": " << f.detail;
    CreateDirectoryA((dir + "\\e_bmp").c_str(), nullptr);
    WriteProjectPictures(dir);
    for (const char* file : {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp", "e_bmp\\ToolBar_Pen.bmp",
                             "e_bmp\\ToolBar_PltEdit.bmp"}) {
        const sample::Bytes bytes = sample::GenerateFile(file);
        WriteFile(dir + "\\" + file, std::string(bytes.begin(), bytes.end()));
    }
    return dir;
}

// Starts the editor on such a folder for the first time: Yes to making data\ from default\, then
// the main window ("Verdanix4*") with the sample stage open. gtest assertions.
inline void StartSampleEditor(EditorProcess& editor, DWORD wait) {
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("デフォルトデータ作成の確認", wait, &box));
    Press(box.hwnd, IDYES);
    ASSERT_NE(editor.WaitWindow("Verdanix4*", wait, "#32770"), nullptr);
    ASSERT_NE(editor.WaitWindow("[コモン]ブロックパレット", wait), nullptr) << "the sample stage is open";
}

// The base of a test suite whose cases share one editor started on a sample project folder: the
// first case's set-up starts it, the suite's end closes it as an author does (終了 and いいえ to
// every question about saving).
class SampleEditorSuite : public ::testing::Test {
protected:
    static void StartSuiteEditor(const std::string& dir, DWORD wait) {
        s_wait = wait;
        s_dir = new std::string(dir);
        s_editor = new EditorProcess(*s_dir);
        StartSampleEditor(*s_editor, wait);
    }
    static void CloseSuiteEditor(DWORD wait) {
        if (s_editor && s_editor->Running()) CloseEditor(*s_editor, wait, IDNO);
        delete s_editor;
        s_editor = nullptr;
        delete s_dir;
        s_dir = nullptr;
    }
    static DWORD Pid() { return s_editor->Pid(); }
    // The main window, the window with a caption, and the window in front named for a failure.
    static HWND Editor() { return s_editor->FindWindowNow("Verdanix4*", "#32770"); }
    static HWND Find(const std::string& caption) { return s_editor->FindWindowNow(caption); }
    // Names the keyboard's way too: the focus of the thread in front and the display's input
    // focus (UTF-8, as the display names windows).
    static std::string InFront() {
        HWND front = GetForegroundWindow();
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        const DWORD thread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
        const bool known = thread && GetGUIThreadInfo(thread, &info);
        return "in front: " + Describe(front, Pid()) + ", focus on " + (known ? Describe(info.hwndFocus, Pid()) : "?") +
               ", keys typed go to the display's \"" + XFocusName() + "\"";
    }
    // The window once it shows; when it does not, the failure says what was in front instead.
    static HWND Wait(const std::string& caption) {
        HWND w = s_editor->WaitWindow(caption, s_wait);
        if (!w) ADD_FAILURE() << "no window \"" << caption << "\" within " << s_wait << " ms; " << InFront();
        return w;
    }

    // --- the state every case starts from ---

    // Brings the editor to where every case starts: what an earlier case left open when it failed
    // half way is closed, each by one action that is then waited for (a menu by Escape, a message
    // box by its answer, a window by its close message); the palettes in edit mode (a right click
    // on an entry opens its data window); the main window in front with the display's keyboard on
    // it. No input is given twice: a step whose effect does not show fails and names what was in
    // front. gtest assertions.
    static void StartFromKnownState() {
        ASSERT_TRUE(s_editor && s_editor->Running());
        // A save still going ends by itself.
        EXPECT_TRUE(WaitUntil([] { return Find("ステージの保存") == nullptr; }, s_wait)) << InFront();
        ASSERT_NO_FATAL_FAILURE(CloseWhatWasLeftOpen());
        ASSERT_NO_FATAL_FAILURE(PalettesInEditMode());
        ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    }

    // A popup menu of the editor on the screen.
    static HWND OpenMenu() { return OwnWindow([](HWND, const char* cls) { return lstrcmpA(cls, "#32768") == 0; }); }
    // How many popup menus (a menu and its open submenus) are on the screen.
    static int OpenMenus() {
        int n = 0;
        OwnWindow([&n](HWND, const char* cls) {
            if (lstrcmpA(cls, "#32768") == 0) ++n;
            return false;
        });
        return n;
    }
    // The palette windows on the screen (the layer's common and stage palettes).
    static std::vector<HWND> ShownPalettes() {
        std::vector<HWND> palettes;
        for (const char* caption : kPaletteCaptions)
            if (HWND w = Find(caption)) palettes.push_back(w);
        return palettes;
    }
    // Whether a palette is in edit mode, as its toolbar shows it.
    static bool InEditMode(HWND palette) {
        HWND toolbar = FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr);
        return toolbar && SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_RCLICK_EDIT, 0) != 0;
    }
    // Whether the window is in front and the display's keyboard is on a window of the program:
    // keys typed now reach it.
    static bool TakesTheKeys(HWND w) { return w && GetForegroundWindow() == w && XFocusOnAWineWindow(); }

    // `w` in front with the display's keyboard, as an author makes it before typing into it: when
    // it is not, one click on its caption, then the wait until it is. gtest assertions.
    static void BringToFront(HWND w) {
        ASSERT_NE(w, nullptr) << InFront();
        if (TakesTheKeys(w)) return;
        ASSERT_TRUE(RunXdotoolOnOtherProgram(ClickCaption(w)));
        ASSERT_TRUE(WaitKeysReach(w, s_wait)) << "a click on its caption brought " << Describe(w, Pid())
                                              << " in front; " << InFront();
    }

    // The main window shown (it shows again in its own time once a window that hid it has
    // closed), in front, and the display's keyboard on it: one click on its caption when it is not.
    static void MainWindowTakesTheKeys() {
        HWND editor = s_editor->WaitWindow("Verdanix4*", s_wait, "#32770");
        ASSERT_NE(editor, nullptr) << "the main window shows; " << InFront();
        ASSERT_NO_FATAL_FAILURE(BringToFront(editor)) << "the main window takes the keys at the start";
    }

    // The first visible top-level window of the editor for which `match(window, class)` holds.
    template <class Match>
    static HWND OwnWindow(Match match) {
        struct Ctx {
            DWORD pid;
            Match* match;
            HWND found;
        } ctx{Pid(), &match, nullptr};
        EnumWindows(
            [](HWND w, LPARAM lp) -> BOOL {
                Ctx* c = reinterpret_cast<Ctx*>(lp);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                char cls[64] = "";
                GetClassNameA(w, cls, sizeof cls);
                if (pid != c->pid || !IsWindowVisible(w) || !(*c->match)(w, cls)) return TRUE;
                c->found = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&ctx));
        return ctx.found;
    }

    inline static DWORD s_wait = 20000;
    inline static std::string* s_dir = nullptr;
    inline static EditorProcess* s_editor = nullptr;

private:
    static constexpr const char* kPaletteCaptions[] = {
        "[コモン]ブロックパレット", "[ステージ]ブロックパレット", "[コモン]キャラパレット",
        "[ステージ]キャラパレット", "[コモン]アイテムパレット", "[ステージ]アイテムパレット"};

    static bool IsMainWindow(HWND w) { return w && w == Editor(); }
    static bool IsProgress(HWND w) {
        char caption[256] = "";
        GetWindowTextA(w, caption, sizeof caption);
        return lstrcmpA(caption, "ステージの保存") == 0;
    }
    // A palette, or the chara layer's group bar: the tool windows that stay with the main window.
    static bool IsToolWindow(HWND w) {
        char caption[256] = "";
        GetWindowTextA(w, caption, sizeof caption);
        for (const char* palette : kPaletteCaptions)
            if (lstrcmpA(caption, palette) == 0) return true;
        return lstrcmpA(caption, "キャラのグループ情報") == 0;
    }
    static std::string Caption(HWND w) {
        char caption[256] = "";
        GetWindowTextA(w, caption, sizeof caption);
        return caption;
    }

    // What an earlier case left open, closed from the top down, each by one action that is then
    // waited for: a menu by one Escape (a submenu goes first), a message box by the answer that
    // leaves things as they are (No: neither save nor quit; else Cancel; else OK; a box under a
    // window of its own waits until that window has gone), a window with a caption (not the main
    // window or its tool windows) by its close message, after which a question it asks is answered
    // in turn. An action whose effect does not show fails, naming what was in front; nothing is
    // acted on twice.
    static void CloseWhatWasLeftOpen() {
        std::vector<HWND> done;
        auto once = [&done](HWND w) {
            const bool first = std::find(done.begin(), done.end(), w) == done.end();
            done.push_back(w);
            return first;
        };
        for (;;) {
            if (const int menus = OpenMenus()) {
                std::cout << "[ known state ] closing a menu left open" << std::endl;
                ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
                ASSERT_TRUE(WaitUntil([menus] { return OpenMenus() < menus; }, s_wait))
                    << "Escape closed the menu left open; " << InFront();
                continue;
            }
            const BoxInfo* box = nullptr;
            const std::vector<BoxInfo> boxes = s_editor->Boxes();
            for (const BoxInfo& b : boxes)
                if (IsWindowEnabled(b.hwnd)) box = &b;
            if (box) {
                ASSERT_TRUE(once(box->hwnd)) << "a box stays open: " << box->caption << " / " << box->text;
                std::cout << "[ known state ] answering a box left open: " << box->caption << " / " << box->text
                          << std::endl;
                const HWND w = box->hwnd;
                Press(w, GetDlgItem(w, IDNO) ? IDNO : GetDlgItem(w, IDCANCEL) ? IDCANCEL : IDOK);
                ASSERT_TRUE(WaitUntil([w] { return !IsWindow(w) || !IsWindowVisible(w); }, s_wait))
                    << "the box left open took its answer; " << InFront();
                continue;
            }
            HWND left = OwnWindow([](HWND w, const char* cls) {
                return (GetWindowLongA(w, GWL_STYLE) & WS_CAPTION) == WS_CAPTION && IsWindowEnabled(w) &&
                       lstrcmpA(cls, "#32768") != 0 && !IsMainWindow(w) && !IsToolWindow(w) && !IsProgress(w) &&
                       lstrcmpA(cls, "Verdanix4") != 0;
            });
            if (!left) break;
            ASSERT_TRUE(once(left)) << "\"" << Caption(left) << "\" stays open after its close message; " << InFront();
            std::cout << "[ known state ] closing a window left open: " << Caption(left) << std::endl;
            PostMessageA(left, WM_CLOSE, 0, 0);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(left) || !IsWindowVisible(left) || !s_editor->Boxes().empty(); },
                                  s_wait))
                << "\"" << Caption(left) << "\" took its close message; " << InFront();
        }
        for (const BoxInfo& box : s_editor->Boxes()) ADD_FAILURE() << "a box stays open: " << box.caption << " / " << box.text;
    }
    // The shown palettes in edit mode: one click on the edit button of one that is not (the mode
    // is the editor's, so the click sets it for all), then the wait until each shows it.
    static void PalettesInEditMode() {
        const std::vector<HWND> palettes = ShownPalettes();
        for (HWND palette : palettes) {
            if (InEditMode(palette)) continue;
            HWND toolbar = FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr);
            const RECT edit = ToolbarButton(Pid(), toolbar, ID_RCLICK_EDIT);
            ASSERT_LT(edit.left, edit.right);
            std::cout << "[ known state ] a palette was in menu mode" << std::endl;
            ASSERT_TRUE(RunXdotoolOnOtherProgram("mousemove " + Centre(edit) + " click 1"));
            break;
        }
        for (HWND palette : palettes)
            ASSERT_TRUE(WaitUntil([palette] { return InEditMode(palette); }, s_wait))
                << Describe(palette, Pid()) << " is in edit mode; " << InFront();
    }
};

}  // namespace vxtest
