// The real program with and without its music library: a missing Vox.dll is reported once and
// the editor starts all the same.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// The editing window (a dialog) is titled "Verdanix4", then the stage path when there is one;
// the frame window, also titled "Verdanix4", is of its own class.
const char kEditorCaption[] = "Verdanix4*";
const char kNoVox[] = "oggの初期化に失敗！";

std::string MakeFolder(const std::string& name, bool withVox) {
    std::string dir = MakeTestFolder(name);
    CopyFileTo(BuildPath("bin/Editor.exe"), dir + "\\Editor.exe");
    if (withVox) CopyFileTo(BuildPath("bin/Vox.dll"), dir + "\\Vox.dll");
    CreateDirectoryA((dir + "\\data").c_str(), nullptr);
    CreateDirectoryA((dir + "\\default").c_str(), nullptr);
    WriteProjectPictures(dir);
    return dir;
}

}  // namespace

TEST(MusicLibrary, MissingVoxDllIsReportedOnceAndStartUpGoesOn) {
    std::string dir = MakeFolder("no_vox", false);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("エラー", kWait, &box));
    EXPECT_EQ(box.text, kNoVox);
    Press(box.hwnd, IDOK);
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    Sleep(300);
    for (const BoxInfo& b : editor.Boxes()) EXPECT_NE(b.text, kNoVox);
    CloseEditor(editor, kWait);
}

TEST(MusicLibrary, WithVoxDllNothingIsShown) {
    std::string dir = MakeFolder("with_vox", true);
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    for (const BoxInfo& b : editor.Boxes()) EXPECT_NE(b.text, kNoVox);
    CloseEditor(editor, kWait);
}
