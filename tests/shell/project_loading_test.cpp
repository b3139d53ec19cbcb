// Project loading through real starts of the editor in fresh program folders: data\ filled from
// default\, a damaged data\ file kept aside and named, a missing palette bitmap ending the start
// with its two messages, a missing chara bitmap named once without ending it, and the last stage
// reopened (or forgotten) at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "common/core/checked_vector.h"
#include "data/database.h"
#include "data/edit_config.h"
#include "data/stage.h"
#include "resources/resource.h"
#include "tests/common/time_factor.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

const DWORD kWait = 30000;
// The editing window (a dialog) is titled "Verdanix4", then the stage path when there is one;
// the frame window, also titled "Verdanix4", is of its own class.
const char kEditorCaption[] = "Verdanix4*";

// A program folder with the editor, the project's pictures, a complete default\ and an empty
// data\ (so no copy of default\ is offered).
std::string MakeProjectFolder(const std::string& name) {
    const std::string dir = MakeTestFolder(name);
    CopyFileTo(BuildPath("bin/Editor.exe"), dir + "\\Editor.exe");
    CopyFileTo(BuildPath("bin/Vox.dll"), dir + "\\Vox.dll");
    WriteProjectPictures(dir);
    WriteDefaultFolder(dir);
    CreateDirectoryA((dir + "\\data").c_str(), nullptr);
    return dir;
}

// data\ as a first start leaves it: every fixed file copied from default\.
void CopyDefaultToData(const std::string& dir) {
    CreateDirectoryA((dir + "\\data\\database").c_str(), nullptr);
    CreateDirectoryA((dir + "\\data\\stg4").c_str(), nullptr);
    CreateDirectoryA((dir + "\\data\\work").c_str(), nullptr);
    for (const std::string& f : FixedProjectFiles()) CopyFileTo(dir + "\\default\\" + f, dir + "\\data\\" + f);
}

void WriteLastStage(const std::string& dir, const std::string& path) {
    CreateDirectoryA((dir + "\\e_data").c_str(), nullptr);
    cEditConfig config;
    config.m_LastStage = path;
    ASSERT_EQ(config.Save((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
}

std::string LastStage(const std::string& dir) {
    cEditConfig config;
    config.m_LastStage = "(not read)";
    config.Load((dir + "\\e_data\\EditConfig.dat").c_str());
    return config.m_LastStage;
}

// The text of a window of the editor's process (WM_GETTEXT crosses the process boundary).
std::string TextOf(HWND window) {
    char text[512] = "";
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Read(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

TEST(ProjectLoading, EmptyDataIsFilledFromDefault) {
    const std::string dir = MakeProjectFolder("load_from_default");
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    EXPECT_TRUE(editor.Boxes().empty());
    CloseEditor(editor, kWait);
    for (const std::string& f : FixedProjectFiles()) {
        ASSERT_TRUE(FileExists(dir + "\\data\\" + f)) << f;
        if (f == "GValInfo.dat") continue;  // written again at shutdown
        EXPECT_EQ(Read(dir + "\\data\\" + f), Read(dir + "\\default\\" + f)) << f;
    }
    // No stage was open: none is remembered.
    EXPECT_EQ(LastStage(dir), "");
}

TEST(ProjectLoading, DamagedSystemFileIsKeptAsideAndNamedOnce) {
    const std::string dir = MakeProjectFolder("load_damaged_system");
    CopyDefaultToData(dir);
    std::string damaged = Read(dir + "\\data\\System.dat");
    damaged.resize(damaged.size() / 3);
    WriteFile(dir + "\\data\\System.dat", damaged);

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("警告", kWait, &box));
    EXPECT_NE(box.text.find("data\\System.dat → data\\System.dat.bad"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.find("CommonPalette"), std::string::npos) << box.text;
    Press(box.hwnd, IDOK);
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    for (const BoxInfo& b : editor.Boxes()) EXPECT_NE(b.caption, "警告");
    CloseEditor(editor, kWait);
    EXPECT_EQ(Read(dir + "\\data\\System.dat.bad"), damaged);
    EXPECT_EQ(Read(dir + "\\data\\System.dat"), Read(dir + "\\default\\System.dat"));
}

TEST(ProjectLoading, MissingPaletteBitmapEndsTheStartWithTwoMessages) {
    const std::string dir = MakeProjectFolder("load_no_palette");
    DeleteFileA((dir + "\\bmp\\plt\\Palette.bmp").c_str());
    WriteLastStage(dir, "data\\stg4\\somewhere.stg4_511");
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("エラー", kWait, &box));
    EXPECT_EQ(box.text, "パレットの生成に失敗！\nbmp\\plt\\Palette.bmp が見つかりません！");
    Press(box.hwnd, IDOK);
    // The next box is the start-up's own.
    bool second = false;
    for (DWORD start = GetTickCount(); GetTickCount() - start < Scaled(kWait) && !second;) {
        for (const BoxInfo& b : editor.Boxes())
            if (b.hwnd != box.hwnd && b.caption == "エラー") {
                EXPECT_EQ(b.text, "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
                Press(b.hwnd, IDOK);
                second = true;
            }
        Sleep(50);
    }
    ASSERT_TRUE(second);
    DWORD code = 1;
    ASSERT_TRUE(editor.WaitExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(LastStage(dir), "");  // the next start does not try that stage again
}

void SaveStage(const std::string& path, int width) {
    cEdStage s;
    s.SetSize(width, 20, 0, 0);
    ASSERT_EQ(s.Save(path.c_str()), 1);
}

// A typo in a chara bitmap's path must not lock the author out: the start names the file once,
// opens the project on the last stage with that bitmap drawn empty, and the database still shows
// the path as written, so that it can be mended there.
TEST(ProjectLoading, ACharaBitmapThatCannotBeLoadedIsNamedOnceAndTheProjectOpens) {
    const char* stage = "data\\stg4\\mine.stg4_511";
    const char* missing = "bmp\\chara_sp\\none.bmp";
    const std::string dir = MakeProjectFolder("load_missing_chara_bitmap");
    CopyDefaultToData(dir);
    SaveStage(dir + "\\" + stage, 40);
    WriteLastStage(dir, stage);
    const std::string table = dir + "\\data\\database\\Bmp_CharaExc.dat";
    CheckedVector<cEdBmpCharaExc> records;
    ASSERT_EQ(LoadTable(records, table.c_str()), 1);
    if (records.Size() < 3) records.Resize(3);
    records.At(1).m_Path = missing;
    records.At(2).m_Path = missing;  // two records, one file: one box
    ASSERT_EQ(SaveTable(records, table.c_str()), 1);
    const std::string tableBytes = Read(table);

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("エラー", kWait, &box));
    EXPECT_EQ(box.text, std::string(missing) + " が読み込めません！");
    Press(box.hwnd, IDOK);
    HWND window = editor.WaitWindow(kEditorCaption, kWait, "#32770");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(editor.Boxes().empty());
    EXPECT_NE(TextOf(window).find(stage), std::string::npos) << "the last stage is open";

    // The database shows the path as written on the special bitmap page.
    PostMessageA(window, WM_COMMAND, ID_DATABASE, 0);
    HWND sheet = editor.WaitWindow("データベース", kWait, "#32770");
    ASSERT_NE(sheet, nullptr);
    SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(page, IDC_DB_PATH)), missing);
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDCANCEL)));
    for (DWORD start = GetTickCount(); IsWindow(sheet) && GetTickCount() - start < Scaled(kWait);) Sleep(20);
    EXPECT_FALSE(IsWindow(sheet));
    CloseEditor(editor, kWait);
    EXPECT_EQ(LastStage(dir), stage);
    EXPECT_EQ(Read(table), tableBytes);
}

TEST(ProjectLoading, LastStageIsReopened) {
    const char* stage = "data\\stg4\\mine.stg4_511";
    const std::string recovered = std::string("破損ファイル ") + stage +
                                  " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n"
                                  "壊れていたファイルは " + stage + ".bad として残しました。";
    const std::string unread =
        std::string("ステージファイル ") + stage + " の読み込みに失敗しました！\nファイルは読み取れましたが、内容が壊れています。";
    const struct {
        const char* name;
        bool damaged, copy;
        const char* box;       // the caption of the box the start shows, or null
        std::string text;      // its text
        const char* remembered;
    } cases[] = {
        {"reopen_whole", false, false, nullptr, "", stage},
        {"reopen_damaged", true, false, "エラー", unread, stage},  // named, and kept for after its repair
        {"reopen_recovered", true, true, "ファイルの復旧", recovered, stage},
        {"reopen_missing", false, false, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = MakeProjectFolder(std::string("load_") + c.name);
        CopyDefaultToData(dir);
        const std::string file = dir + "\\" + stage;
        if (std::string(c.name) != "reopen_missing") SaveStage(file, 40);
        std::string damaged;
        if (c.damaged) {
            damaged = Read(file);
            damaged.resize(damaged.size() - 2);
            WriteFile(file, damaged);
        }
        if (c.copy) SaveStage(dir + "\\data\\work\\mine.stg4_511", 30);
        WriteLastStage(dir, stage);

        EditorProcess editor(dir);
        ASSERT_TRUE(editor.Start());
        if (c.box) {
            BoxInfo box;
            ASSERT_TRUE(editor.WaitBox(c.box, kWait, &box));
            EXPECT_EQ(box.text, c.text);
            Press(box.hwnd, IDOK);
        }
        ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
        EXPECT_TRUE(editor.Boxes().empty());
        CloseEditor(editor, kWait);
        EXPECT_EQ(LastStage(dir), c.remembered);
        if (c.copy) {
            cEdStage s;
            ASSERT_EQ(s.Load(file.c_str()), 1);
            EXPECT_EQ(s.m_Width, 30);
            EXPECT_EQ(Read(file + ".bad"), damaged);  // the damaged bytes are kept
        }
    }
}

// Ctrl+O runs the load on the stage-loading worker; the program must still end at once after
// it (a worker that left a per-thread object behind once made the exit wait for ever).
TEST(ProjectLoading, ExitAfterAnOpenOnTheWorkerEndsPromptly) {
    const char* stage = "data\\stg4\\opened.stg4_511";
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        const std::string dir = MakeProjectFolder("load_then_exit");
        CopyDefaultToData(dir);
        SaveStage(dir + "\\" + stage, 60);

        EditorProcess editor(dir);
        ASSERT_TRUE(editor.Start());
        HWND edit = editor.WaitWindow(kEditorCaption, kWait, "#32770");
        ASSERT_NE(edit, nullptr);
        PostMessageA(edit, WM_COMMAND, ID_SHORTCUT_OPEN, 0);  // what the accelerator of Ctrl+O sends
        HWND dialog = editor.WaitWindow("読み込むファイルの選択", kWait, "#32770");
        ASSERT_NE(dialog, nullptr);
        // The file name box of the open dialog (a combo box, or an edit box in older dialogs).
        HWND name = GetDlgItem(dialog, 0x47c);
        if (!name) name = GetDlgItem(dialog, 0x480);
        ASSERT_NE(name, nullptr);
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("opened.stg4_511"));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        // The editing window names the stage once it is loaded (by its path from the project).
        auto named = [&] {
            HWND now = editor.FindWindowNow(kEditorCaption, "#32770");
            char shown[512] = "";
            if (now) GetWindowTextA(now, shown, sizeof shown);
            const std::string text = shown;
            const std::string tail = stage;
            return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
        };
        bool loaded = false;
        for (DWORD t = GetTickCount(); GetTickCount() - t < Scaled(kWait) && !(loaded = named());) Sleep(50);
        ASSERT_TRUE(loaded);

        // Nothing was changed, so only the exit question comes; the process must end within 10 s.
        CloseEditor(editor, 10000);
        EXPECT_NE(LastStage(dir).find(stage), std::string::npos) << LastStage(dir);
    }
}

}  // namespace
