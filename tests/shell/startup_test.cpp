// Start-up and shutdown of the real program, run as a user would in a fresh program folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/common/time_factor.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// The editing window (a dialog) is titled "Verdanix4", then the stage path when there is one;
// the frame window, also titled "Verdanix4", is of its own class.
const char kEditorCaption[] = "Verdanix4*";

// A program folder holding the editor and, when asked, a complete default\ folder and an empty
// data\ folder; a folder that can start holds the project's pictures too.
std::string MakeProgramFolder(const std::string& name, bool withDefault, bool withData) {
    std::string dir = MakeTestFolder(name);
    InstallEditor(dir);
    if (withDefault) WriteDefaultFolder(dir);
    if (withData) CreateDirectoryA((dir + "\\data").c_str(), nullptr);
    if (withDefault || withData) WriteProjectPictures(dir);
    return dir;
}

std::vector<std::string> ReportLines(const std::string& dir) {
    std::string text;
    std::vector<std::string> lines;
    if (!ReadFile(dir + "\\Report_Editor.txt", &text)) return lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(StartUp, ProgramCarriesIcon103AndAnAsInvokerManifest) {
    HMODULE exe = LoadLibraryExA(BuildPath("bin/Editor.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    EXPECT_NE(FindResourceA(exe, MAKEINTRESOURCEA(103), reinterpret_cast<LPCSTR>(RT_GROUP_ICON)), nullptr);
    HRSRC manifest = FindResourceA(exe, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_MANIFEST));
    ASSERT_NE(manifest, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(exe, manifest)));
    ASSERT_NE(text, nullptr);
    const std::string xml(text, SizeofResource(exe, manifest));
    // Windows never redirects the project's writes of a program that asks to run as its invoker.
    EXPECT_NE(xml.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << xml;
    FreeLibrary(exe);
}

TEST(StartUp, NeitherDataNorDefaultEndsWithoutCreatingAnyFolder) {
    std::string dir = MakeProgramFolder("no_data", false, false);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    DWORD code = 1;
    ASSERT_TRUE(editor.WaitExit(kWait, &code)) << "the editor kept running";
    EXPECT_EQ(code, 0u);
    // Only the program and its report log: not one folder was made, no box was shown.
    EXPECT_EQ(ListTree(dir), (std::vector<std::string>{"Editor.exe", "Report_Editor.txt", "Vox.dll"}));
}

TEST(StartUp, ReportLogIsCreatedAnewWithVersionAndSystemLines) {
    std::string dir = MakeProgramFolder("report", false, false);
    WriteFile(dir + "\\Report_Editor.txt", "an older run's line\r\n");
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitExit(kWait));
    std::vector<std::string> lines = ReportLines(dir);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "App : ver 511");
    const char* prefixes[] = {"OS : ", "CPU : ", "Mem Total : ", "Mem Free : ", "Vir Total : ", "Vir Free : ",
                              "HD Free : "};
    double mb[7] = {};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[i + 1].rfind(prefixes[i], 0), 0u) << lines[i + 1];
        if (i >= 2) {
            EXPECT_EQ(lines[i + 1].substr(lines[i + 1].size() - 2), "MB") << lines[i + 1];
            mb[i] = std::atof(lines[i + 1].c_str() + std::strlen(prefixes[i]));
        }
    }
    // "OS : <name> <service pack> PID <platform> Build <build>"; "CPU : <vendor> <brand> <MHz>".
    EXPECT_NE(lines[1].find(" PID 2 Build "), std::string::npos) << lines[1];
    EXPECT_GT(std::atoi(lines[2].c_str() + lines[2].find_last_of(' ')), 0) << lines[2];
    // Memory sizes are 32-bit figures: at most 4096 MB, and never wrapped round below what is free.
    EXPECT_GT(mb[2], 0.0);
    EXPECT_LE(mb[2], 4096.0);
    EXPECT_GE(mb[2] + 0.5, mb[3]);
    EXPECT_LE(mb[4], 4096.0);
    EXPECT_GE(mb[4] + 0.5, mb[5]);
    // Free disk space is counted up to 2147483647 bytes.
    EXPECT_LE(mb[6], 2048.0);
}

TEST(StartUp, ReportLogThatCannotBeCreatedEndsTheProgramSilently) {
    // A folder holds the report log's name: the log cannot be created, and the program ends
    // before it asks or creates anything, even with a project present.
    std::string dir = MakeProgramFolder("report_blocked", true, true);
    CreateDirectoryA((dir + "\\Report_Editor.txt").c_str(), nullptr);
    const std::vector<std::string> before = ListTree(dir);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    DWORD code = 1;
    ASSERT_TRUE(editor.WaitExit(kWait, &code)) << "the editor kept running";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ListTree(dir), before);
}

TEST(StartUp, OnlyDefaultAskedOnceNoEndsTheProgram) {
    std::string dir = MakeProgramFolder("default_no", true, false);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("デフォルトデータ作成の確認", kWait, &box));
    EXPECT_EQ(box.text, "データが存在しません！デフォルトデータを作成しますか？\n");
    EXPECT_NE(GetDlgItem(box.hwnd, IDYES), nullptr);
    EXPECT_NE(GetDlgItem(box.hwnd, IDNO), nullptr);
    Press(box.hwnd, IDNO);
    DWORD code = 1;
    ASSERT_TRUE(editor.WaitExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(DirExists(dir + "\\data"));
    EXPECT_FALSE(DirExists(dir + "\\e_data"));
}

TEST(StartUp, OnlyDefaultYesCopiesItAndBuildsTheTreeThenCloseAsksToExit) {
    std::string dir = MakeProgramFolder("default_yes", true, false);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("デフォルトデータ作成の確認", kWait, &box));
    Press(box.hwnd, IDYES);
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    // Asked exactly once.
    for (const BoxInfo& b : editor.Boxes()) EXPECT_NE(b.caption, "デフォルトデータ作成の確認");

    // data\ is a copy of default\, file for file.
    for (const std::string& f : FixedProjectFiles()) {
        std::string copy, original;
        ASSERT_TRUE(ReadFile(dir + "\\data\\" + f, &copy)) << f;
        ASSERT_TRUE(ReadFile(dir + "\\default\\" + f, &original)) << f;
        EXPECT_EQ(copy, original) << f;
    }
    for (const std::string& folder : ProjectFolderTree()) EXPECT_TRUE(DirExists(dir + "\\" + folder)) << folder;

    // Closing asks; No keeps everything running.
    HWND frame = editor.Frame(kWait);
    ASSERT_NE(frame, nullptr);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(editor.WaitBox("終了確認", kWait, &box));
    EXPECT_EQ(box.text, "終了しますか？\n");
    Press(box.hwnd, IDNO);
    // The answer has been taken once the box has gone and the main window answers again: its
    // close handler has returned, on a busy machine too. An editor that closed anyway has no main
    // window by then, or ends a moment later.
    for (DWORD t = GetTickCount(); IsWindow(box.hwnd) && GetTickCount() - t < Scaled(kWait);) Sleep(20);
    DWORD_PTR answered = 0;
    EXPECT_TRUE(SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_BLOCK, Scaled(kWait), &answered)) << "the main window went";
    Sleep(300);
    EXPECT_TRUE(editor.Running());
    EXPECT_NE(editor.FindWindowNow(kEditorCaption, "#32770"), nullptr);
    CloseEditor(editor, kWait);
}

TEST(StartUp, SecondInstanceIsRefusedAndTheFirstGoesOn) {
    std::string dir = MakeProgramFolder("second", false, true);
    EditorProcess first(dir);
    ASSERT_TRUE(first.Start());
    ASSERT_NE(first.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);

    EditorProcess second(dir);
    ASSERT_TRUE(second.Start());
    BoxInfo box;
    ASSERT_TRUE(second.WaitBox("二重起動", kWait, &box));
    EXPECT_EQ(box.text, "既に起動しています");
    Press(box.hwnd, IDOK);
    DWORD code = 1;
    ASSERT_TRUE(second.WaitExit(kWait, &code));
    EXPECT_EQ(code, 0u);

    EXPECT_TRUE(first.Running());
    EXPECT_NE(first.FindWindowNow(kEditorCaption, "#32770"), nullptr);
    CloseEditor(first, kWait);
}

// The frame lies off the screen and takes no keys: Escape there asks nothing (with the activation
// lost to it, Esc then Enter ended the program). Only the close itself asks.
TEST(StartUp, EscapeOnTheFrameAsksNothing) {
    std::string dir = MakeProgramFolder("escape", false, true);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    HWND frame = editor.Frame(kWait);
    ASSERT_NE(frame, nullptr);
    // Escape first, then the close: one question comes, answered いいえ; Escape would have
    // asked a second time.
    PostMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("終了確認", kWait, &box));
    Press(box.hwnd, IDNO);
    for (DWORD t = GetTickCount(); IsWindow(box.hwnd) && GetTickCount() - t < Scaled(kWait);) Sleep(20);
    EXPECT_FALSE(editor.WaitBox("終了確認", 1500, &box)) << "Escape asked to quit";
    if (IsWindow(box.hwnd)) Press(box.hwnd, IDNO);
    EXPECT_TRUE(editor.Running());
    CloseEditor(editor, kWait);
}
