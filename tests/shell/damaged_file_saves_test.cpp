// Damaged and unreadable project files through sessions of the real Editor.exe, closed with Alt+F4
// typed on its editing window as an author closes it: files that could not be moved aside at start
// come out of the session byte for byte as they went in, a file damaged a second time keeps both
// damaged copies, a damaged last stage is named at start and still remembered after the exit, and
// files another program holds at start are named, never set aside and never written over.
// SERIAL: the keys and clicks go to the window in front.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "data/common_palette.h"
#include "data/edit_config.h"
#include "data/stage.h"
#include "data/system.h"
#include "resources/resource.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

const DWORD kWait = 30000;
const char kEditorCaption[] = "Verdanix4*";

std::string Read(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

std::string Cut(const std::string& path, size_t size) {
    std::string bytes = Read(path);
    bytes.resize(size);
    WriteFile(path, bytes);
    return bytes;
}

void ReadOnlyCopy(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

// Runs xdotool to its end (a Unix program started from Wine leaves a marker file when done).
bool Xdotool(const std::string& arguments) {
    const std::string marker = "/tmp/vx_damaged_" + ProcessTag() + ".done";
    std::string dos = "Z:" + marker;
    for (char& c : dos)
        if (c == '/') c = '\\';
    DeleteFileA(dos.c_str());
    if (!StartUnixProgram("Z:\\bin\\sh -c \"xdotool " + arguments + " ; echo > " + marker + "\"")) return false;
    const bool done = WaitUntil([&] { return GetFileAttributesA(dos.c_str()) != INVALID_FILE_ATTRIBUTES; }, 15000);
    DeleteFileA(dos.c_str());
    return done;
}

// A program folder with the editor, the project's pictures, default\ and data\ as a first start
// leaves it.
std::string MakeEditorFolder(const std::string& name) {
    const std::string dir = MakeTestFolder(name);
    InstallEditor(dir);
    WriteProjectPictures(dir);
    WriteDefaultFolder(dir);
    CopyDefaultIntoData(dir);
    return dir;
}

// The middle of a window on the screen, as xdotool's "x y".
std::string Centre(const RECT& r) { return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2); }

// The window in front and the display's keyboard, for a failure message.
std::string InFrontOf(const EditorProcess& editor) {
    return "in front: " + Describe(GetForegroundWindow(), editor.Pid()) + ", keys typed go to the display's \"" +
           XFocusName() + "\"";
}

// The editing window in front with the display's keyboard: one click on its caption when it is
// not, and the wait until it is.
void TakesTheKeys(EditorProcess& editor, HWND window) {
    if (GetForegroundWindow() == window && XFocusOnAWineWindow()) return;
    ASSERT_TRUE(Xdotool(ClickCaption(window)));
    ASSERT_TRUE(WaitKeysReach(window, kWait)) << "a click on its caption; " << InFrontOf(editor);
}

// Alt+F4 on the editing window once it has the keys; the editor must end with 0.
void CloseWithAltF4(EditorProcess& editor, HWND window) {
    ASSERT_NO_FATAL_FAILURE(TakesTheKeys(editor, window));
    ASSERT_TRUE(Xdotool("key alt+F4"));
    DWORD code = 1;
    ASSERT_TRUE(editor.WaitExit(kWait, &code)) << "Alt+F4 did not end the editor; " << InFrontOf(editor);
    EXPECT_EQ(code, 0u);
}

TEST(DamagedFiles, ASessionClosedWithAltF4LeavesEveryDamagedFileAsItWas) {
    const std::string dir = MakeEditorFolder("damaged_session");
    const std::string data = dir + "\\data\\";

    // The last stage, cut short.
    const char* stage = "data\\stg4\\Sample.stg4_511";
    {
        cEdStage s;
        s.SetSize(64, 40, 0, 0);
        ASSERT_EQ(s.Save((dir + "\\" + stage).c_str()), 1);
        cEditConfig config;
        config.m_LastStage = stage;
        ASSERT_EQ(config.Save((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    }
    const std::string stageBytes = Cut(dir + "\\" + stage, Read(dir + "\\" + stage).size() / 2);

    // Two damaged files beside read-only copies of an earlier damage, held open by another
    // program while the editor starts, so that they cannot be moved aside.
    const std::string options = Cut(data + "PrjOption.dat", 300);
    const std::string names = Cut(data + "GValInfo.dat", 1000);
    ReadOnlyCopy(data + "PrjOption.dat.bad", "older options");
    ReadOnlyCopy(data + "GValInfo.dat.bad", "older names");
    // A table damaged the second time: its first damaged copy is there already.
    const std::string anime = data + "database\\AnimeSet.dat";
    const std::string firstAnime = Cut(anime, 9);
    ASSERT_TRUE(MoveFileA(anime.c_str(), (anime + ".bad").c_str()));
    CopyFileTo(dir + "\\default\\database\\AnimeSet.dat", anime);
    const std::string secondAnime = Cut(anime, 5);

    std::vector<HANDLE> held;
    for (const char* f : {"PrjOption.dat", "GValInfo.dat"}) {
        held.push_back(CreateFileA((data + f).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE) << f;
    }

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("警告", kWait, &box));
    for (HANDLE h : held) CloseHandle(h);
    EXPECT_NE(box.text.find("data\\PrjOption.dat（別名にできなかったため、そのまま残しています）"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("data\\GValInfo.dat（別名にできなかったため、そのまま残しています）"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("data\\database\\AnimeSet.dat → data\\database\\AnimeSet.dat.bad2"), std::string::npos)
        << box.text;
    SaveSettledBoxShot(box.hwnd, "damaged_files_at_start");
    Press(box.hwnd, IDOK);
    ASSERT_TRUE(editor.WaitBox("エラー", kWait, &box));
    EXPECT_EQ(box.text, std::string("ステージファイル ") + stage + " の読み込みに失敗しました！\nファイルは読み取れましたが、内容が壊れています。");
    SaveSettledBoxShot(box.hwnd, "damaged_last_stage_at_start");
    Press(box.hwnd, IDOK);
    HWND window = editor.WaitWindow(kEditorCaption, kWait, "#32770");
    ASSERT_NE(window, nullptr);
    WaitUntil([&] { return editor.Boxes().empty(); }, 2000);
    for (const BoxInfo& b : editor.Boxes()) ADD_FAILURE() << "a further box: " << b.caption << " / " << b.text;

    ASSERT_NO_FATAL_FAILURE(CloseWithAltF4(editor, window));

    // Compared whole; a difference is named by the file rather than shown byte by byte.
    const struct {
        std::string file, bytes;
    } kept[] = {
        {data + "PrjOption.dat", options},          {data + "GValInfo.dat", names},
        {data + "PrjOption.dat.bad", "older options"}, {data + "GValInfo.dat.bad", "older names"},
        {anime + ".bad", firstAnime},               {anime + ".bad2", secondAnime},
        {anime, Read(dir + "\\default\\database\\AnimeSet.dat")}, {dir + "\\" + stage, stageBytes},
    };
    for (const auto& k : kept) EXPECT_TRUE(Read(k.file) == k.bytes) << k.file << " is not as it was";
    cEditConfig config;
    config.m_LastStage = "(not read)";
    ASSERT_EQ(config.Load((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    EXPECT_EQ(config.m_LastStage, stage);
}

// Files another program holds open while the editor starts are not damaged. The common palette
// is held without sharing and let go once the start has named it; the author then places a block
// and saves with Ctrl+S: the save reads the palette now and leaves it as it is. System.dat is held
// sharing deletion only for the whole session, through the exit. Neither is set aside or written.
TEST(DamagedFiles, FilesInUseAtStartAreNeverSetAsideOrWrittenOver) {
    const std::string dir = MakeEditorFolder("in_use_session");
    const std::string data = dir + "\\data\\";
    // The stand-in palette (default\'s) has a block to place; the author's own is unlike it.
    {
        cEdCommonPalette standIn;
        ASSERT_EQ(standIn.Load((dir + "\\default\\CommonPalette.cplt4").c_str()), 1);
        standIn.m_Blocks.Resize(2);
        standIn.m_Blocks.At(1).m_Graphic = 1;
        ASSERT_EQ(standIn.Save((dir + "\\default\\CommonPalette.cplt4").c_str()), 1);
        cEdCommonPalette mine;
        mine.m_Blocks.Resize(6);
        mine.m_Blocks.At(1).m_Graphic = 9;
        mine.m_Blocks.At(5).m_Graphic = 7;
        mine.m_Blocks.At(5).m_Name = "作者のブロック";
        ASSERT_EQ(mine.Save((data + "CommonPalette.cplt4").c_str()), 1);
        cEdSystem system;
        system.m_Title = "作者のタイトル";
        ASSERT_EQ(system.Save((data + "System.dat").c_str()), 1);
    }
    // The last stage: 20 x 15 with the hero, open at start.
    const char* stage = "data\\stg4\\Mine.stg4_511";
    {
        cEdStage s;
        s.SetSize(20, 15, 0, 0);
        cEdChara& hero = s.m_CharaLayer.At(s.Grid().Index(2, 12));
        hero.m_Graphic = 1;
        hero.m_Control = 0;  // the player
        ASSERT_EQ(s.Save((dir + "\\" + stage).c_str()), 1);
        cEditConfig config;
        config.m_LastStage = stage;
        ASSERT_EQ(config.Save((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    }
    const std::string palette = Read(data + "CommonPalette.cplt4"), system = Read(data + "System.dat");
    HeldFile heldPalette(data + "CommonPalette.cplt4", 0);
    HeldFile heldSystem(data + "System.dat", FILE_SHARE_DELETE);
    ASSERT_TRUE(heldPalette.Held());
    ASSERT_TRUE(heldSystem.Held());

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    const bool named = editor.WaitBox("警告", kWait, &box);
    heldPalette.Release();
    ASSERT_TRUE(named);
    EXPECT_EQ(box.text,
              "次のファイルは開けなかったため、読み込めませんでした（壊れているとは限りません）。\n"
              "代わりにデフォルトのデータを使います。これらのファイルには、読み込めるようになるまで何も保存しません。\n"
              "\ndata\\System.dat（他のプログラムが使用中です）"
              "\ndata\\CommonPalette.cplt4（他のプログラムが使用中です）");
    SaveSettledBoxShot(box.hwnd, "files_in_use_at_start");
    Press(box.hwnd, IDOK);
    HWND window = editor.WaitWindow(kEditorCaption, kWait, "#32770");
    ASSERT_NE(window, nullptr);
    HWND blocks = editor.WaitWindow("[コモン]ブロックパレット", kWait);
    ASSERT_NE(blocks, nullptr);
    for (const BoxInfo& b : editor.Boxes()) ADD_FAILURE() << "a further box: " << b.caption << " / " << b.text;

    // Block 1 of the stand-in palette picked, placed at (5, 5) of the map, then Ctrl+S.
    HWND view = LargestChild(window), paletteView = LargestChild(blocks);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(paletteView, nullptr);
    RECT pr, vr;
    GetWindowRect(paletteView, &pr);
    GetWindowRect(view, &vr);
    const RECT entry1 = {pr.left + 32, pr.top, pr.left + 64, pr.top + 32};
    const RECT cell = {vr.left + 5 * 32, vr.top + 5 * 32, vr.left + 6 * 32, vr.top + 6 * 32};
    // The entry picked, and once the palette shows it so, the cell painted; Ctrl+S once the paint
    // shows (元に戻す lit on the toolbar, greyed in a session that has changed nothing yet) and
    // the editing window has the keys.
    ASSERT_TRUE(Xdotool("mousemove " + Centre(entry1) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] { return PaletteShowsPicked(blocks, 1); }, kWait)) << "entry 1 picked; " << InFrontOf(editor);
    HWND bar = FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr);
    ASSERT_NE(bar, nullptr);
    auto undoLit = [bar] { return SendMessageA(bar, TB_ISBUTTONENABLED, ID_STAGE_UNDO, 0) != 0; };
    ASSERT_FALSE(undoLit()) << "nothing to undo at the start";
    ASSERT_TRUE(Xdotool("mousemove " + Centre(cell) + " click 1"));
    ASSERT_TRUE(WaitUntil(undoLit, kWait)) << "the paint shows; " << InFrontOf(editor);
    ASSERT_NO_FATAL_FAILURE(TakesTheKeys(editor, window));
    ASSERT_TRUE(Xdotool("key ctrl+s"));
    ASSERT_TRUE(editor.WaitBox("警告", kWait, &box));
    EXPECT_EQ(box.text,
              "起動時に読み込めなかった data\\CommonPalette.cplt4 が読み込めるようになったため、読み込み直しました。\n"
              "それまでの代わりのデータに行った変更は保存していません。");
    SaveSettledBoxShot(box.hwnd, "file_in_use_read_again");
    Press(box.hwnd, IDOK);
    // The stage is saved with the block; the progress window goes.
    // (The file is looked at as a program does that lets the editor put a new one in place.)
    cEdStage saved;
    const std::string copy = dir + "\\stage_as_the_test_read_it.tmp";
    WaitUntil(
        [&] {
            if (editor.FindWindowNow("ステージの保存")) return false;
            WriteFile(copy, ReadLettingOthersReplace(dir + "\\" + stage));
            return saved.Load(copy.c_str()) && saved.m_BlockLayer.At(saved.Grid().Index(5, 5)).m_Graphic == 9;
        },
        kWait);
    // The placed block follows block 1 of the palette read now.
    EXPECT_EQ(saved.m_BlockLayer.At(saved.Grid().Index(5, 5)).m_Graphic, 9) << "the block was placed and saved";
    for (const BoxInfo& b : editor.Boxes()) ADD_FAILURE() << "a further box: " << b.caption << " / " << b.text;

    ASSERT_NO_FATAL_FAILURE(CloseWithAltF4(editor, window));
    heldSystem.Release();
    EXPECT_TRUE(Read(data + "CommonPalette.cplt4") == palette) << "the author's palette was written over";
    EXPECT_TRUE(Read(data + "System.dat") == system) << "the author's settings were written over";
    const std::vector<std::string> files = ListTree(dir + "\\data");
    for (const std::string& f : files) EXPECT_EQ(f.find(".bad"), std::string::npos) << f;
}

}  // namespace
