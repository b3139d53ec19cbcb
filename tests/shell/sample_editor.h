// The sample project laid out for an editor test driven by real input, and its first start: the
// factory data of the sample project (its stage with placed charas, named as the last one open),
// the test pictures and the toolbar bitmaps; data\ is made from default\ when the editor asks.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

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

    inline static DWORD s_wait = 20000;
    inline static std::string* s_dir = nullptr;
    inline static EditorProcess* s_editor = nullptr;
};

}  // namespace vxtest
