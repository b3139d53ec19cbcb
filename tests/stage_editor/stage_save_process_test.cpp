// Saving a stage with the real editor: a start after an editor killed during its save (its
// leftovers laid out as the kill leaves them: the work copy in data\work\ a second name of the
// stage file, the stage's temporary half written), and a save refused on a read-only stage file,
// then made again once the file is writable. One editor serves both.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "data/edit_config.h"
#include "data/stage.h"
#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"
#include "tests/common/time_factor.h"

using namespace vxtest;

namespace {

const DWORD kWait = 30000;
const char kEditorCaption[] = "Verdanix4*";
const char kStage[] = "data\\stg4\\mine.stg4_511";

std::string MakeProjectFolder(const std::string& name) {
    const std::string dir = MakeTestFolder(name);
    InstallEditor(dir);
    WriteProjectPictures(dir);
    WriteDefaultFolder(dir);
    CopyDefaultIntoData(dir);
    return dir;
}

// A stage of 40 x 20 cells whose block palette has a drawn entry 1, and one block far from the
// top-left corner where the test paints.
void WriteStage(const std::string& path) {
    cEdStage s;
    s.SetSize(40, 20, 0, 0);
    s.m_BlockPalette.Resize(2);
    s.m_BlockPalette.At(1).m_Graphic = 5;
    s.m_BlockLayer.At(19 * s.m_Pitch + 39).m_Graphic = 7;
    // The player chara, so that the save asks nothing.
    s.m_CharaLayer.At(18 * s.m_Pitch + 39).m_Graphic = 1;
    s.m_CharaLayer.At(18 * s.m_Pitch + 39).m_Control = 0;
    ASSERT_EQ(s.Save(path.c_str()), 1);
}

int BlockCount(const std::string& path) {
    cEdStage s;
    if (s.Load(path.c_str()) != 1) return -1;
    int n = 0;
    for (size_t i = 0; i < s.m_BlockLayer.Size(); ++i) n += s.m_BlockLayer.At(i).IsEmpty() ? 0 : 1;
    return n;
}

std::string Read(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

HWND ChildOfClass(HWND parent, const char* cls) {
    struct Find {
        const char* cls;
        HWND found;
    } find{cls, nullptr};
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM p) {
            Find* f = reinterpret_cast<Find*>(p);
            char name[64] = "";
            GetClassNameA(w, name, sizeof name);
            if (std::string(name) != f->cls) return TRUE;
            f->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Sends and waits for the message to be handled (so the editor's state follows before the next
// step), as the mouse would bring it.
void Click(HWND window, int x, int y) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(StageSaveWithTheEditor, KilledSaveThenReadOnlyFileNeverBlockALaterCtrlS) {
    const std::string dir = MakeProjectFolder("stage_save_after_kill");
    const std::string file = dir + "\\" + kStage, copy = dir + "\\data\\work\\mine.stg4_511";
    const std::string temp = file + ".tmp";
    WriteStage(file);
    {
        cEditConfig config;
        config.m_LastStage = kStage;
        ASSERT_EQ(config.Save((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    }
    // What an editor killed while it wrote the stage leaves: the work copy is a second name of the
    // stage file (the stage file itself still whole), and the temporary holds the first bytes.
    ASSERT_TRUE(CreateHardLinkA(copy.c_str(), file.c_str(), nullptr));
    WriteFile(temp, Read(file).substr(0, 100));
    const int before = BlockCount(file);
    ASSERT_EQ(before, 1);

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    HWND window = editor.WaitWindow(kEditorCaption, kWait, "#32770");
    ASSERT_NE(window, nullptr);
    HWND palette = editor.WaitWindow("[ステージ]ブロックパレット", kWait, "#32770");
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(editor.Boxes().empty());
    // Entry 1 of the stage block palette as the brush (below the palette's toolbar), then a dab
    // of the pen in the view, away from the placed block.
    HWND toolbar = ChildOfClass(palette, "ToolbarWindow32");
    ASSERT_NE(toolbar, nullptr);
    RECT bar;
    GetWindowRect(toolbar, &bar);
    auto paint = [&](int x, int y) {
        Click(palette, 32 + 16, bar.bottom - bar.top + 16);
        Click(window, x, y);
    };
    // What Ctrl+S sends; a box the save shows keeps the message from returning: it is found below.
    auto save = [&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, WM_COMMAND, ID_SHORTCUT_SAVE, 0, SMTO_NORMAL, vxtest::Scaled(5000), &result);
    };
    auto noLeftovers = [&] {
        EXPECT_FALSE(FileExists(copy));
        EXPECT_FALSE(FileExists(temp));
        EXPECT_FALSE(FileExists(copy + ".tmp"));
    };

    // The start after the kill: the stage saves at once.
    paint(100, 120);
    save();
    EXPECT_TRUE(editor.Boxes().empty());
    EXPECT_EQ(BlockCount(file), before + 1);
    noLeftovers();

    // A read-only stage file: one error box, and no copy that the next save would trip over.
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string kept = Read(file);
    paint(180, 120);
    PostMessageA(window, WM_COMMAND, ID_SHORTCUT_SAVE, 0);
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("エラー", kWait, &box));
    EXPECT_EQ(box.text.find(std::string(kStage) + " の保存に失敗しました！"), 0u) << box.text;
    SaveScreenshot(box.hwnd, "stage_save_read_only_box");
    Press(box.hwnd, IDOK);
    for (DWORD t = GetTickCount(); IsWindow(box.hwnd) && GetTickCount() - t < vxtest::Scaled(kWait);) Sleep(20);
    EXPECT_EQ(Read(file), kept);
    noLeftovers();

    // Writable again: the next Ctrl+S saves, with no box, and the file holds both dabs.
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    save();
    EXPECT_TRUE(editor.Boxes().empty());
    EXPECT_EQ(BlockCount(file), before + 2);
    noLeftovers();
    CloseEditor(editor, kWait);
}

}  // namespace
