// A stage saved in a session of the real Editor.exe that started while another program held a file
// the stage refers into (CreateFile without sharing): the references are saved exactly as they
// were read, whatever stands in for the file meanwhile; only the cell the author painted differs.
// Once the file reads again, the references resolve against it.
// The windows that show such a reference (ステージの設定, システムの設定, キャラデータ of a stage
// palette entry), opened in such a session, every page shown and OK pressed with nothing touched,
// write the references as they were read.
// SERIAL: the clicks and keys go to the window in front.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/edit_config.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "resources/resource.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/program_folder.h"
#include "tests/shell/sample_editor.h"

using namespace vxtest;

namespace {

const DWORD kWait = 30000;
const char kEditorCaption[] = "Verdanix4*";
const char kStage[] = "data\\stg4\\Refs.stg4_511";
constexpr int kRef = 5;
constexpr int kPaintX = 5, kPaintY = 5;

std::string Read(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

// A case's name as a file or test name: blanks become underscores.
std::string Underscored(std::string name) {
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

// The window in front and the display's keyboard, for a failure message.
std::string InFrontOf(DWORD pid) {
    return "in front: " + Describe(GetForegroundWindow(), pid) + ", keys typed go to the display's \"" + XFocusName() + "\"";
}

// When the file was last written.
ULONGLONG WrittenAt(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The author's records of the project folder, loaded in this process as the editor loads them
// with every file read, for the stages the test writes and the bytes it expects.
struct AuthorsProject {
    cEdDatabase database;
    cEdCommonPalette common;
    cEdPrjOption options;
    // `inherit` false: the records keep the values they hold (nothing is copied from a source).
    explicit AuthorsProject(const std::string& dir, bool inherit = true) {
        cDataContext ctx;
        ctx.inherit = inherit;
        ctx.common = {&common.m_Blocks, &common.m_Charas, &common.m_Items};
        ctx.database = &database;
        ctx.options = &options;
        SetProjectDataContext(ctx);
        database.LoadAll((dir + "\\data\\database\\").c_str(), (dir + "\\default\\database\\").c_str());
        EXPECT_EQ(common.Load((dir + "\\data\\CommonPalette.cplt4").c_str()), 1);
    }
    ~AuthorsProject() { SetProjectDataContext(cDataContext()); }
};

// The folder: default\ at its least counts (the stand-ins; block 1 of its common palette is a block
// to paint with), the author's data\ with 7 entries in every table and in the common palette's
// blocks, and the last stage (20 x 15, a hero) with the references of `place`, open at start.
std::string MakeFolder(const std::string& name, const std::function<void(cEdStage&)>& place) {
    const std::string dir = MakeTestFolder(name);
    InstallEditor(dir);
    CopyFileTo(BuildPath("bin/Game.exe"), dir + "\\Game.exe");
    WriteProjectPictures(dir);
    WriteDefaultFolder(dir);
    CopyDefaultIntoData(dir);
    {
        cEdCommonPalette standIn;
        EXPECT_EQ(standIn.Load((dir + "\\default\\CommonPalette.cplt4").c_str()), 1);
        standIn.m_Blocks.Resize(2);
        standIn.m_Blocks.At(1).m_Graphic = 1;
        EXPECT_EQ(standIn.Save((dir + "\\default\\CommonPalette.cplt4").c_str()), 1);
        cEdDatabase defaults;
        EXPECT_EQ(defaults.SaveAll((dir + "\\default\\database\\").c_str()), 1);
        cEdDatabase author;
        author.ForEachTable([](int, auto& table) { table.Resize(7); });
        EXPECT_EQ(author.SaveAll((dir + "\\data\\database\\").c_str()), 1);
        cEdCommonPalette mine;
        mine.m_Blocks.Resize(7);
        mine.m_Blocks.At(1).m_Graphic = 9;
        mine.m_Blocks.At(kRef).m_Graphic = 7;
        mine.m_Blocks.At(kRef).m_Name = "作者のブロック";
        EXPECT_EQ(mine.Save((dir + "\\data\\CommonPalette.cplt4").c_str()), 1);
    }
    AuthorsProject author(dir);
    cEdStage s;
    s.SetSize(20, 15, 0, 0);
    cEdChara& hero = s.m_CharaLayer.At(s.Grid().Index(2, 12));
    hero.m_Graphic = 1;
    hero.m_Control = 0;
    place(s);
    EXPECT_EQ(s.Save((dir + "\\" + kStage).c_str()), 1);
    cEditConfig config;
    config.m_LastStage = kStage;
    EXPECT_EQ(config.Save((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    return dir;
}

// The bytes the stage file must have after the session: the stage as it went in, with the cells
// the author painted in row 5 up to column `lastX` as the session saved them (both read with every
// file of the project read, and nothing copied again from a source).
std::string Expected(const std::string& dir, const std::string& before, int lastX = kPaintX) {
    AuthorsProject author(dir, false);
    const std::string scratch = dir + "\\expected.stg4_511";
    WriteFile(scratch, before);
    cEdStage saved, original;
    EXPECT_EQ(saved.Load((dir + "\\" + kStage).c_str()), 1);
    EXPECT_EQ(original.Load(scratch.c_str()), 1);
    for (int x = kPaintX; x <= lastX; ++x) {
        const int cell = original.Grid().Index(x, kPaintY);
        original.m_BlockLayer.At(cell) = saved.m_BlockLayer.At(cell);
    }
    EXPECT_EQ(original.Save(scratch.c_str()), 1);
    return Read(scratch);
}

// Four blocks tied to common block 5.
void CommonBlocks(cEdStage& s) {
    for (int x = 10; x < 14; ++x) {
        cEdBlock& b = s.m_BlockLayer.At(s.Grid().Index(x, 3));
        b.m_Graphic = 7;
        b.m_InheritKind = 1;
        b.m_InheritIndex = kRef;
        b.m_bbInherit.Resize(cEdBlock::kInheritFlags, 0);
        b.m_bbInherit.Fill(1);
    }
}

// One reference into every table: the stage's BGM, a chara's graphic, animation set and effects,
// an item's sound, and commands naming an animation, a sword type, a screen effect and a picture.
void DatabaseRefs(cEdStage& s) {
    s.m_Bgm = kRef;
    cEdChara& c = s.m_CharaLayer.At(s.Grid().Index(8, 8));
    c.m_Graphic = kRef;
    c.m_GraphicKind = 4;
    c.m_Control = 1;
    c.m_AnimeSet = kRef;
    c.m_StartEffect = kRef;
    c.m_BodyEffect = kRef;
    c.m_Flows.Resize(1);
    for (int kind : {int(kCmdWait), int(kCmdSword), int(kCmdScrEffect), int(kCmdPicture)}) {
        cEdCommand cmd;
        cmd.InitNew(0, kind);
        if (kind == kCmdWait) cmd.m_Anime = kRef;
        if (kind == kCmdSword) cmd.m_lpShot->m_MoveType = kRef;
        if (kind == kCmdScrEffect || kind == kCmdPicture) cmd.m_Params.At(0) = kRef;
        c.m_Flows.At(0).m_Commands.PushBack(cmd);
    }
    cEdItem& item = s.m_ItemLayer.At(s.Grid().Index(9, 8));
    item.m_Graphic = 3;
    item.m_Sound = kRef;
}

struct SessionCase {
    const char* name;
    std::function<void(cEdStage&)> place;
    std::vector<std::string> held;  // under data\, held without sharing from before the start
    const char* key;                // the save: "ctrl+s" or "F5"
    bool letGoFirst;                // the holder lets go before the save (else after it)
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> DatabaseFiles() {
    std::vector<std::string> files;
    for (int t = 0; t < kDatabaseTables; ++t) files.push_back(std::string("database\\") + DatabaseFileNames[t]);
    return files;
}

class StandInSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(StandInSession, TheStageIsSavedWithItsReferencesAsTheyWereRead) {
    const SessionCase& c = GetParam();
    const std::string name = Underscored(std::string("stand_in_") + c.name);
    const std::string dir = MakeFolder(name, c.place);
    const std::string stagePath = dir + "\\" + kStage;
    const std::string before = Read(stagePath);
    std::vector<std::unique_ptr<HeldFile>> holds;
    for (const std::string& f : c.held) {
        holds.emplace_back(new HeldFile(dir + "\\data\\" + f, 0));
        ASSERT_TRUE(holds.back()->Held()) << f;
    }

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("警告", kWait, &box)) << "the start names the files it could not read";
    EXPECT_NE(box.text.find(c.held[0]), std::string::npos) << box.text;
    Press(box.hwnd, IDOK);
    HWND window = editor.WaitWindow(kEditorCaption, kWait, "#32770");
    ASSERT_NE(window, nullptr);
    HWND blocks = editor.WaitWindow("[コモン]ブロックパレット", kWait);
    ASSERT_NE(blocks, nullptr);
    for (const BoxInfo& b : editor.Boxes()) ADD_FAILURE() << "a further box: " << b.caption << " / " << b.text;

    // Block 1 of the common palette (the stand-in's while it is held) painted in cell (5, 5).
    HWND view = LargestChild(window), paletteView = LargestChild(blocks);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(paletteView, nullptr);
    const RECT pr = Rect(paletteView), vr = Rect(view);
    const RECT entry1 = {pr.left + 32, pr.top, pr.left + 64, pr.top + 32};
    const RECT cell = {vr.left + kPaintX * 32, vr.top + kPaintY * 32, vr.left + (kPaintX + 1) * 32,
                       vr.top + (kPaintY + 1) * 32};
    // The entry picked, and once the palette shows it so, the cell painted; the keys once the
    // block shows there and the main window has them.
    const DWORD pid = editor.Pid();
    ASSERT_TRUE(RunXdotool("mousemove " + Centre(entry1) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] { return PaletteShowsPicked(blocks, 1); }, kWait)) << "entry 1 picked; " << InFrontOf(pid);
    // (The author's block 1 draws no picture: the paint shows as 元に戻す lighting up on the main
    // window's toolbar, greyed in a session that has changed nothing yet.)
    HWND bar = FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr);
    ASSERT_NE(bar, nullptr);
    auto undoLit = [bar] { return SendMessageA(bar, TB_ISBUTTONENABLED, ID_STAGE_UNDO, 0) != 0; };
    ASSERT_FALSE(undoLit()) << "nothing to undo at the start";
    ASSERT_TRUE(RunXdotool("mousemove " + Centre(cell) + " click 1"));
    ASSERT_TRUE(WaitUntil(undoLit, kWait)) << "the paint shows: 元に戻す lights up; " << InFrontOf(pid);
    ASSERT_TRUE(WaitKeysReach(window, kWait)) << "the main window has the keys after the click; " << InFrontOf(pid);

    if (c.letGoFirst)
        for (auto& h : holds) h->Release();
    ASSERT_TRUE(RunXdotool(std::string("key ") + c.key));
    // The common palette's own save says what became of it (refused while held, read again once
    // let go); the database is not saved by these keys.
    const bool paletteHeld = c.held[0] == "CommonPalette.cplt4";
    if (paletteHeld) {
        ASSERT_TRUE(editor.WaitBox("警告", kWait, &box)) << "no box from the palette's save";
        EXPECT_NE(box.text.find(c.letGoFirst ? "読み込み直しました" : "保存しませんでした"), std::string::npos) << box.text;
        Press(box.hwnd, IDOK);
        // The answer is posted: the boxes looked at below come after this one has gone (the
        // stage may have been saved before it showed).
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.hwnd); }, kWait)) << "the answered box closed";
    }
    // Saved: the painted cell is in the file.
    // (The file is looked at as a program does that lets the editor put a new one in place.)
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (editor.FindWindowNow("ステージの保存")) return false;
            const std::string bytes = ReadLettingOthersReplace(stagePath), copy = dir + "\\as_read.tmp";
            WriteFile(copy, bytes);
            cEdStage saved;
            return bytes != before && saved.Load(copy.c_str()) &&
                   saved.m_BlockLayer.At(saved.Grid().Index(kPaintX, kPaintY)).m_Graphic != 0;
        },
        kWait))
        << "the painted cell was saved";
    if (HWND game = FindWindowA("VxGameStandIn", nullptr)) PostMessageA(game, WM_CLOSE, 0, 0);
    for (const BoxInfo& b : editor.Boxes()) ADD_FAILURE() << "a further box: " << b.caption << " / " << b.text;
    const std::string saved = Read(stagePath);
    const ULONGLONG savedAt = WrittenAt(stagePath);
    // (The expected bytes are made from the author's files, once they can be read here.)
    for (auto& h : holds) h->Release();
    EXPECT_TRUE(saved == Expected(dir, before)) << "the stage was rewritten against the stand-in";

    // The file reads again: a save the author asks for reads the palette now and the stage keeps
    // its references, tied to the author's block 5 again.
    if (paletteHeld && !c.letGoFirst) {
        ASSERT_TRUE(WaitUntil([] { return FindWindowA("VxGameStandIn", nullptr) == nullptr; }, kWait));
        // One more block painted, in cell (6, 5), so that there is something to save: Ctrl+S once
        // it shows, with the main window in front (the game that went may have left it behind).
        const RECT next = {cell.left + 32, cell.top, cell.right + 32, cell.bottom};
        if (!WaitKeysReach(window, kWait)) {
            ASSERT_TRUE(RunXdotool(ClickCaption(window)));
            ASSERT_TRUE(WaitKeysReach(window, kWait)) << "a click on its caption; " << InFrontOf(pid);
        }
        const std::vector<unsigned> nextEmpty = CellLook(view, kPaintX + 1, kPaintY);
        ASSERT_TRUE(RunXdotool("mousemove " + Centre(next) + " click 1"));
        ASSERT_TRUE(WaitUntil([&] { return CellLook(view, kPaintX + 1, kPaintY) != nextEmpty; }, kWait))
            << "the block shows in the cell; " << InFrontOf(pid);
        ASSERT_TRUE(RunXdotool("key ctrl+s"));
        ASSERT_TRUE(editor.WaitBox("警告", kWait, &box));
        EXPECT_NE(box.text.find("読み込み直しました"), std::string::npos) << box.text;
        SaveSettledBoxShot(box.hwnd, name + "_read_again");
        Press(box.hwnd, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !editor.FindWindowNow("ステージの保存") && WrittenAt(stagePath) != savedAt; },
                              kWait))
            << "saved again";
        EXPECT_TRUE(Read(stagePath) == Expected(dir, before, kPaintX + 1))
            << "the references changed once the palette was read";
        // The four blocks are still tied to the author's block 5, whose values they have.
        cEdStage again;
        {
            AuthorsProject author(dir);
            ASSERT_EQ(again.Load(stagePath.c_str()), 1);
        }
        for (int x = 10; x < 14; ++x) {
            const cEdBlock& b = again.m_BlockLayer.At(again.Grid().Index(x, 3));
            EXPECT_EQ(b.m_InheritKind, 1) << x;
            EXPECT_EQ(b.m_InheritIndex, kRef) << x;
            EXPECT_EQ(b.m_Graphic, 7) << x;
        }
    }
    // Nothing in the common palette changed (reading it again is no change): closing does not
    // ask to save it.
    std::vector<std::string> asked;
    CloseEditor(editor, kWait, IDNO, &asked);
    for (const std::string& text : asked)
        EXPECT_EQ(text.find("コモンパレット"), std::string::npos) << "asked: " << text;
    for (const std::string& f : c.held) EXPECT_FALSE(FileExists(dir + "\\data\\" + f + ".bad")) << f;
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, StandInSession,
    ::testing::Values(SessionCase{"common palette ctrl s", CommonBlocks, {"CommonPalette.cplt4"}, "ctrl+s", false},
                      SessionCase{"common palette let go ctrl s", CommonBlocks, {"CommonPalette.cplt4"}, "ctrl+s", true},
                      SessionCase{"common palette F5", CommonBlocks, {"CommonPalette.cplt4"}, "F5", false},
                      SessionCase{"Bgm", [](cEdStage& s) { s.m_Bgm = 4; }, {"database\\Bgm.dat"}, "ctrl+s", false},
                      SessionCase{"every table", DatabaseRefs, DatabaseFiles(), "ctrl+s", false}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return Underscored(info.param.name); });

// --- The windows over a held table ---

// The charas of the stage palette's entry 1 and of the cell at (8, 8), which inherits every field
// from it: a graphic of the character bitmaps, an animation set and three effects.
void PaletteChara(cEdStage& s) {
    if (s.m_CharaPalette.Size() < 2) s.m_CharaPalette.Resize(2);
    auto refs = [](cEdChara& c) {
        c.m_Name = "作者のキャラ";
        c.m_Control = 1;
        c.m_GraphicKind = 4;
        c.m_Graphic = 5;
        c.m_AnimeSet = 5;
        c.m_StartEffect = 5;
        c.m_DeathEffect = 4;
        c.m_BodyEffect = 5;
        if (c.m_Flows.Size() == 0) c.m_Flows.PushBack(cEdFlow());
    };
    refs(s.m_CharaPalette.At(1));
    cEdChara& cell = s.m_CharaLayer.At(s.Grid().Index(8, 8));
    cell = s.m_CharaPalette.At(1);
    cell.m_InheritKind = 2;
    cell.m_InheritIndex = 1;
    cell.m_bbInherit.Resize(cEdChara::kInheritFlags, 0);
    cell.m_bbInherit.Fill(1);
}

// The stage's BGM 4, and scroll limits inside the ranges of their fields (which the page would
// bring them into).
void StageBgm(cEdStage& s) {
    s.m_Bgm = 4;
    const int32_t limits[4] = {0, 19, 0, 14};
    for (int i = 0; i < 4; ++i) s.m_ScrollLimit[i] = limits[i];
}

// The author's System.dat: music 4, 5, 3 and 1 (title, story, challenge, option).
const int kAuthorsMusic[4] = {4, 5, 3, 1};
void AuthorsMusic(const std::string& dir) {
    AuthorsProject author(dir);  // written against the author's Bgm.dat
    cEdSystem system;
    for (int i = 0; i < 4; ++i) system.m_Music.At(i) = kAuthorsMusic[i];
    EXPECT_EQ(system.Save((dir + "\\data\\System.dat").c_str()), 1);
}
void MusicKept(const std::string& dir) {
    AuthorsProject author(dir);  // read against the author's Bgm.dat
    cEdSystem system;
    ASSERT_EQ(system.Load((dir + "\\data\\System.dat").c_str()), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(system.m_Music.At(i), kAuthorsMusic[i]) << "music " << i;
}

struct WindowSessionCase {
    const char* name;
    std::function<void(cEdStage&)> place;
    std::function<void(const std::string&)> prepare;  // more of the author's files, or null
    std::vector<std::string> held;                    // under data\, held from before the start
    const char* caption;                              // the window
    const char* layerLetter;                          // a stage palette entry's data window: its layer; else
    const char* menuLetters;                          // the main window's menu command
    int pages;
    int shownPage, shownId;  // a field showing a kept reference, and what it shows
    const char* shown;
    const char* file;  // under data\: what OK (and Ctrl+S) must leave as it was
    std::function<void(const std::string&)> check;  // more to check in the files, or null
};
void PrintTo(const WindowSessionCase& c, std::ostream* os) { *os << c.name; }

class StandInWindowSession : public SampleEditorSuite, public ::testing::WithParamInterface<WindowSessionCase> {
protected:
    void TearDown() override {
        CloseSuiteEditor(kWait);
        m_Holds.clear();
    }
    // The editor started on `dir` while the files are held: the start's warning answered, then
    // the state every case starts from.
    void Start(const std::string& dir, const std::vector<std::string>& held) {
        for (const std::string& f : held) {
            m_Holds.emplace_back(new HeldFile(dir + "\\data\\" + f, 0));
            ASSERT_TRUE(m_Holds.back()->Held()) << f;
        }
        s_wait = kWait;
        s_dir = new std::string(dir);
        s_editor = new EditorProcess(dir);
        ASSERT_TRUE(s_editor->Start());
        BoxInfo box;
        ASSERT_TRUE(s_editor->WaitBox("警告", kWait, &box)) << "the start names the files it could not read";
        Press(box.hwnd, IDOK);
        ASSERT_NE(s_editor->WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
        ASSERT_NE(s_editor->WaitWindow("[コモン]ブロックパレット", kWait), nullptr);
        ASSERT_NO_FATAL_FAILURE(StartFromKnownState());
    }
    // The window of the case, as the author opens it.
    // The window of the case, as the author opens it from the main window, which has the keys.
    static HWND Open(const WindowSessionCase& c) {
        if (c.menuLetters) {
            EXPECT_TRUE(
                RunXdotoolBeforeWindow(std::string("key --delay 150 ") + c.menuLetters, Find(c.caption) != nullptr));
            return Wait(c.caption);
        }
        // Entry 1 of the layer's stage palette, by a right click (the palettes are in edit mode).
        const char kPalette[] = "[ステージ]キャラパレット";
        EXPECT_TRUE(
            RunXdotoolBeforeWindow(std::string("key --delay 150 alt+l ") + c.layerLetter, Find(kPalette) != nullptr));
        HWND palette = Wait(kPalette);
        if (!palette) return nullptr;
        EXPECT_TRUE(InEditMode(palette));
        HWND view = LargestChild(palette);
        if (!view) return nullptr;
        const RECT r = Rect(view);
        const std::string entry1 = Point(r.left + 48, r.top + 16);
        EXPECT_TRUE(RunXdotool("mousemove " + entry1 + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3"));
        return Wait(c.caption);
    }
    // One Ctrl+Tab, with no click before it (a click would hide keys lost on a page left behind),
    // and the wait until the next page shows. gtest assertions.
    static void NextPage(HWND sheet) {
        HWND before = CurrentPage(sheet);
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+Tab"));
        ASSERT_TRUE(WaitUntil([&] { return CurrentPage(sheet) != before && CurrentPage(sheet) != nullptr; }, kWait))
            << "Ctrl+Tab showed the next page; " << InFront();
    }
    // Every page shown in turn.
    static void VisitPages(HWND sheet, int pages) {
        for (int p = 1; p < pages; ++p) ASSERT_NO_FATAL_FAILURE(NextPage(sheet)) << "page " << p;
    }
    // The page with the tab index `page`, at most once round the tabs.
    static void ShowPage(HWND sheet, int page, int pages) {
        for (int i = 0; i < pages && Page(sheet, page) != CurrentPage(sheet); ++i) ASSERT_NO_FATAL_FAILURE(NextPage(sheet));
        ASSERT_EQ(CurrentPage(sheet), Page(sheet, page)) << InFront();
    }
    // The page of a sheet by its tab index.
    static HWND Page(HWND sheet, int index) {
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_INDEXTOHWND, static_cast<WPARAM>(index), 0));
    }

    std::vector<std::unique_ptr<HeldFile>> m_Holds;
};

TEST_P(StandInWindowSession, OkWithNothingTouchedKeepsTheReferences) {
    const WindowSessionCase& c = GetParam();
    const std::string name = Underscored(std::string("stand_in_window_") + c.name);
    const std::string dir = MakeFolder(name, c.place);
    if (c.prepare) c.prepare(dir);
    const std::string path = dir + "\\data\\" + c.file;
    const std::string before = Read(path);
    ASSERT_FALSE(before.empty());
    ASSERT_NO_FATAL_FAILURE(Start(dir, c.held));

    HWND sheet = Open(c);
    ASSERT_NE(sheet, nullptr) << InFront();
    ASSERT_TRUE(WaitKeysReach(sheet, kWait)) << "the window opened takes the keys; " << InFront();
    ASSERT_NO_FATAL_FAILURE(VisitPages(sheet, c.pages));
    ASSERT_NO_FATAL_FAILURE(ShowPage(sheet, c.shownPage, c.pages));
    HWND field = GetDlgItem(Page(sheet, c.shownPage), c.shownId);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ItemText(field), c.shown) << "the field shows the kept reference";
    SaveSettledBoxShot(sheet, name);
    const ULONGLONG writtenAt = WrittenAt(path);
    HWND ok = GetDlgItem(sheet, IDOK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(RunXdotool("mousemove " + Centre(ok) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }, kWait))
        << "OK closed the window; " << InFront();
    if (std::string(c.file).rfind("stg4", 0) == 0) {
        // The next key with no click, once the window in use after OK has the keys: the one that
        // opened the window (the main window, or the palette of the entry).
        HWND opener = c.layerLetter ? s_editor->WaitWindow("[ステージ]キャラパレット", kWait)
                                    : s_editor->WaitWindow(kEditorCaption, kWait, "#32770");
        ASSERT_NE(opener, nullptr);
        ASSERT_TRUE(WaitKeysReach(opener, kWait)) << "the opener takes the keys after OK; " << InFront();
        ASSERT_TRUE(RunXdotool("key ctrl+s"));
        EXPECT_TRUE(WaitUntil([&] { return !Find("ステージの保存") && WrittenAt(path) != writtenAt; }, kWait))
            << "Ctrl+S saved the stage; " << InFront();
    } else {
        EXPECT_TRUE(WaitUntil([&] { return WrittenAt(path) != writtenAt; }, kWait)) << "OK wrote " << c.file;
    }
    for (const BoxInfo& b : s_editor->Boxes()) ADD_FAILURE() << "a box: " << b.caption << " / " << b.text;
    const std::string after = Read(path);
    for (auto& h : m_Holds) h->Release();
    if (std::string(c.file).rfind("stg4", 0) == 0) {
        EXPECT_TRUE(after == Expected(dir, before, kPaintX - 1)) << "the stage was written with the stand-in's choices";
    } else {
        EXPECT_TRUE(after == before) << "the file was written with the stand-in's choices";
    }
    if (c.check) c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(
    EachWindow, StandInWindowSession,
    ::testing::Values(
        WindowSessionCase{"stage settings", StageBgm, nullptr, {"database\\Bgm.dat"},
                          "ステージの設定", nullptr, "alt+s e", 3, 0, 11222, "004 （読込不可）", "stg4\\Refs.stg4_511"},
        WindowSessionCase{"system settings", [](cEdStage&) {}, AuthorsMusic, {"database\\Bgm.dat"}, "システムの設定",
                          nullptr, "alt+p s", 6, 2, 1352, "005 （読込不可）", "System.dat", MusicKept},
        WindowSessionCase{"chara data",
                          PaletteChara,
                          nullptr,
                          {"database\\AnimeSet.dat", "database\\CharaEffect.dat", "database\\Effect.dat",
                           "database\\Bmp_CharaExc.dat"},
                          "キャラデータ",
                          "c",
                          nullptr,
                          4,
                          1,
                          IDC_CHARA_START_EFFECT,
                          "005 （読込不可）",
                          "stg4\\Refs.stg4_511"}),
    [](const ::testing::TestParamInfo<WindowSessionCase>& info) { return Underscored(info.param.name); });

}  // namespace
