// The window the author works in stays active: the real Editor.exe driven with xdotool's keys on
// the display of an input lane, through its own message loop. After a save and its progress
// window, after a sheet closes, after test play and after the exit question, the next key reaches
// the window the author was in, with no click between (a click would bring that window back and
// hide a lost activation). The test never sends the editor a message while it waits for an answer:
// windows, captions and the foreground come from the window server.
// Keys go in with RunXdotoolOnOtherProgram, and the next step waits on what they show: Wine hands a
// key to the program in front, whichever of its windows the display's keyboard is on. A click, an
// F5 that starts the game, and a key whose case checks that it changed nothing keep RunXdotool's
// pause. A window that a click brings in front asks the display for its keyboard with a time its
// program reckons from its own clock, and the display turns the request down when that time lies
// before the keyboard's last move, as it may a moment after one: a click on the main window's
// caption given as soon as the game had the keyboard was seen to leave the game in front.
// Runs alone (SERIAL): it needs the pointer, the keyboard and the foreground.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/stage.h"
#include "tests/common/kill_process.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/sample_editor.h"
#include "tools/sample_project/project_files.h"
#include "tools/sample_project/sample_stage.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// How long a key's effect may take to show (a save, a window that hides) on two busy cores: the
// main window took more than 8 s to come back after test play there.
const DWORD kKeyEffect = 20000;
const char kEditorCaption[] = "Verdanix4*";

class Activation : public SampleEditorSuite {
protected:
    static void SetUpTestSuite() { StartSuiteEditor(SampleEditorFolder("activation_input", true), kWait); }
    static void TearDownTestSuite() {
        if (s_editor && s_editor->Running())
            for (const BoxInfo& box : s_editor->Boxes()) Press(box.hwnd, IDNO);
        CloseSuiteEditor(kWait);
    }
    // Every case starts from the same state (the palettes in edit mode, the main window in front
    // with the keys, nothing else open), on the block layer.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnTheBlockLayer()); }
    // The same for each row of a table.
    static void StartOnTheBlockLayer() {
        ASSERT_NO_FATAL_FAILURE(StartFromKnownState());
        if (!Find("[コモン]ブロックパレット")) {
            ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+l b"));
            ASSERT_NE(s_editor->WaitWindow("[コモン]ブロックパレット", kKeyEffect), nullptr) << "the block layer; " << InFront();
            ASSERT_NE(WaitEditorFront(), nullptr) << InFront();
        }
    }
    // A box left open is answered いいえ (a case that failed may leave the exit question).
    void TearDown() override {
        ASSERT_TRUE(s_editor->Running());
        for (const BoxInfo& box : s_editor->Boxes()) {
            ADD_FAILURE() << "a box was left open: " << box.caption << " / " << box.text;
            Press(box.hwnd, IDNO);
            Press(box.hwnd, IDOK);
        }
    }

    static bool WaitGone(const std::string& caption, DWORD timeout = kWait) {
        return WaitUntil([&] { return Find(caption) == nullptr; }, timeout);
    }
    // `want` once it is in front and the display has given it the keyboard too (the next keys
    // are typed without a click); else nothing, and the failure names where the keys go.
    static HWND WaitFront(HWND want) { return WaitKeysReach(want, kKeyEffect) ? want : nullptr; }
    // The main window once it shows again (it hides while some windows are open) and has the
    // keyboard; else nothing.
    static HWND WaitEditorFront() {
        HWND editor = s_editor->WaitWindow(kEditorCaption, kKeyEffect, "#32770");
        return editor ? WaitFront(editor) : nullptr;
    }

    // --- the stage and its file ---

    static std::string StagePath(const std::string& name = sample::kSampleStageName) {
        return *s_dir + "\\data\\stg4\\" + name;
    }
    // The block of the cell as the file holds it; -1 when the file cannot be read. The reads
    // begin while the editor may still be saving: the file is read as a program does that lets
    // the editor put a new one in place, and loaded from a copy of the test's own.
    static int FileBlock(const std::string& path, int col, int row) {
        const std::string copy = *s_dir + "\\stage_as_the_test_read_it.tmp";
        const std::string bytes = ReadLettingOthersReplace(path);
        if (bytes.empty()) return -1;
        WriteFile(copy, bytes);
        cEdStage stage;
        if (!stage.Load(copy.c_str())) return -1;
        return stage.m_BlockLayer.At(stage.Grid().Index(col, row)).m_Graphic;
    }
    // Waits until the file's cell holds a block (`placed`) or none.
    static bool WaitFileBlock(const std::string& path, int col, int row, bool placed) {
        return WaitUntil([&] {
            const int block = FileBlock(path, col, row);
            return block >= 0 && (block != 0) == placed;
        }, kKeyEffect);
    }
    // The screen point of a cell of the map view, the stage scrolled to its top left.
    static std::string CellPoint(int col, int row) {
        const RECT r = Rect(MapView(Editor()));
        return Point(r.left + col * 32 + 16, r.top + row * 32 + 16);
    }
    // What the map view shows inside a cell.
    static std::vector<unsigned> CellLook(int col, int row) { return vxtest::CellLook(MapView(Editor()), col, row); }
    // Waits until the cell shows `look` again (`same`), or something else than `look`.
    static bool WaitCellLook(int col, int row, const std::vector<unsigned>& look, bool same) {
        return WaitUntil([&] { return (CellLook(col, row) == look) == same; }, kKeyEffect);
    }
    // A left click on entry 1 of a palette: it becomes the brush.
    static std::string PaletteEntry1(HWND palette) {
        HWND toolbar = FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr);
        const RECT r = Rect(palette), bar = Rect(toolbar);
        return Point(r.left + GetSystemMetrics(SM_CXFRAME) + 48, bar.bottom + 16);
    }
    // The look of the empty cell (col, row) before a block is placed there.
    struct Placed {
        int col, row;
        std::vector<unsigned> before;
    };
    // Picks entry 1 of the common block palette and places it on the empty cell (col, row) of the
    // map, as an author does: a click on the entry, and once the palette shows it picked, a click
    // on the cell, which leaves the main window active; the block shows there. `placed` gets the
    // cell's look before, for the undo.
    static void PlaceBlock(int col, int row, Placed* placed = nullptr) {
        HWND palette = Wait("[コモン]ブロックパレット");
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(RunXdotoolOnOtherProgram("mousemove " + PaletteEntry1(palette)));
        const std::vector<unsigned> before = CellLook(col, row);
        ASSERT_TRUE(RunXdotool("click 1"));
        ASSERT_TRUE(WaitUntil([palette] { return PaletteShowsPicked(palette, 1); }, kKeyEffect))
            << "the palette shows entry 1 picked; " << InFront();
        ASSERT_TRUE(RunXdotool("mousemove " + CellPoint(col, row) + " click 1"));
        ASSERT_TRUE(WaitCellLook(col, row, before, false)) << "the block shows in the map; " << InFront();
        EXPECT_EQ(WaitFront(Editor()), Editor()) << "the click on the map leaves the main window active; " << InFront();
        if (placed) *placed = Placed{col, row, before};
    }
    // Ctrl+Z, and once the block has gone from the view, Ctrl+S: the file as it was before it.
    static void UndoAndSave(const Placed& placed, const std::string& path) {
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+z"));
        ASSERT_TRUE(WaitCellLook(placed.col, placed.row, placed.before, true)) << "Ctrl+Z took the block away; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+s"));
        EXPECT_TRUE(WaitFileBlock(path, placed.col, placed.row, false)) << "Ctrl+S saved; " << InFront();
        ASSERT_TRUE(WaitGone("ステージの保存")) << InFront();
    }
};

// An empty cell of the sample stage's sky, in the view.
const int kCol = 5, kRow = 3;

// --- saves -------------------------------------------------------------------------------------

// A save of a changed stage, then Ctrl+Z and Ctrl+S with no click between: the second save
// writes the stage as it was before the block. The keys go on in the window the author saved
// from.
TEST_F(Activation, KeysGoOnAfterASaveOfAChangedStage) {
    struct Case {
        const char* name;
        // Makes the save; returns the window the author is in afterwards.
        std::function<HWND()> save;
    };
    const Case cases[] = {
        {"Ctrl+S in the main window",
         [] {
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key ctrl+s"));
             return Editor();
         }},
        {"the toolbar's 上書き保存",
         [] {
             HWND editor = Editor();
             const RECT button = ToolbarButton(Pid(), FindWindowExA(editor, nullptr, TOOLBARCLASSNAMEA, nullptr), 40077);
             EXPECT_LT(button.left, button.right);
             EXPECT_TRUE(RunXdotool("mousemove " + Centre(button) + " click 1"));
             return editor;
         }},
        {"Ctrl+S in a palette",
         [] {
             // A click on its caption, and once it is in front, the keys.
             HWND palette = Find("[コモン]ブロックパレット");
             EXPECT_TRUE(RunXdotool(ClickCaption(palette)));
             EXPECT_EQ(WaitFront(palette), palette) << "the palette came in front; " << InFront();
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key ctrl+s"));
             return palette;
         }},
    };
    const std::string path = StagePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(FileBlock(path, kCol, kRow), 0) << "the cell starts empty";
        Placed placed;
        ASSERT_NO_FATAL_FAILURE(PlaceBlock(kCol, kRow, &placed));
        HWND workedIn = c.save();
        ASSERT_TRUE(WaitFileBlock(path, kCol, kRow, true)) << "the first save wrote the block; " << InFront();
        ASSERT_TRUE(WaitGone("ステージの保存")) << InFront();
        ASSERT_EQ(WaitFront(workedIn), workedIn) << "after the save; " << InFront();
        // Ctrl+Z and Ctrl+S typed where the author saved: the file as it was.
        ASSERT_NO_FATAL_FAILURE(UndoAndSave(placed, path)) << "the keys reached the editor after the save";
    }
}

// --- a window that holds the others ---------------------------------------------------------------

// While プロジェクトオプション is open the other windows are hidden and disabled: a click where
// the main window was, then its keys (Space: the next layer, Ctrl+S: save, F5: test play) and its
// menus' keys for the other sheets change nothing, and the sheet keeps its unapplied change (自動で
// 取得 unticked). Closed, it gives back the main window on the same layer with its stage unsaved.
TEST_F(Activation, TheProjectOptionsHoldTheOtherWindowsWhileOpen) {
    const std::string path = StagePath();
    ASSERT_EQ(FileBlock(path, kCol, kRow), 0);
    Placed placed;
    ASSERT_NO_FATAL_FAILURE(PlaceBlock(kCol, kRow, &placed));  // an unsaved change
    HWND editor = Editor();
    const std::string clickEditor = ClickCaption(editor);  // where its caption is, hidden or not
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+p o"));
    HWND options = Wait("プロジェクトオプション");
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(WaitFront(options), options) << InFront();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor) && !Find("[コモン]ブロックパレット"); }, kKeyEffect))
        << "the main window and its palettes are hidden";
    EXPECT_FALSE(IsWindowEnabled(editor));
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/activation_project_options_alone.bmp");

    // The author's change, not applied: 自動で取得 unticked; then the keyboard on the tab row.
    HWND page = reinterpret_cast<HWND>(SendMessageA(options, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND autoDetect = page ? GetDlgItem(page, 1373) : nullptr;
    ASSERT_NE(autoDetect, nullptr);
    const LRESULT before = SendMessageA(autoDetect, BM_GETCHECK, 0, 0);
    ASSERT_TRUE(RunXdotool("mousemove " + Centre(autoDetect) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(autoDetect, BM_GETCHECK, 0, 0) != before; }, kKeyEffect));
    HWND tabRow = reinterpret_cast<HWND>(SendMessageA(options, PSM_GETTABCONTROL, 0, 0));
    const RECT tabs = Rect(tabRow);
    ASSERT_TRUE(RunXdotool("mousemove " + Point(tabs.left + 20, tabs.top + 10) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(options) == tabRow; }, kKeyEffect)) << "the tab row has the keys; " << InFront();

    const char* const otherSheets[] = {"データベース", "システムの設定", "ステージの設定"};
    // Anything the keys could have done; empty when nothing.
    auto changed = [&]() -> std::string {
        if (FindWindowA("VxGameStandIn", nullptr)) return "test play started";
        for (const char* sheet : otherSheets)
            if (Find(sheet)) return std::string(sheet) + " opened";
        if (FileBlock(path, kCol, kRow) != 0) return "the stage was saved";
        if (Find("[コモン]キャラパレット") || Find("[コモン]アイテムパレット")) return "the layer changed";
        if (IsWindowVisible(editor)) return "the main window shows";
        if (!IsWindowVisible(options)) return "the options sheet is hidden";
        if (SendMessageA(autoDetect, BM_GETCHECK, 0, 0) == before) return "the unapplied change is lost";
        return "";
    };
    for (const char* keys : {"space", "ctrl+s", "F5", "alt+p d", "alt+p s", "alt+s e"}) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(RunXdotool(clickEditor + " sleep 0.3 key --delay 150 " + keys));
        std::string what;
        WaitUntil([&] { return !(what = changed()).empty(); }, 1500);
        EXPECT_EQ(what, "") << InFront();
        if (what.empty()) continue;
        // Put the editor back for the next key, as the known state closes what a case left: the
        // game ended, a sheet closed (by their close messages, no key given again).
        if (HWND game = FindWindowA("VxGameStandIn", nullptr)) {
            PostMessageA(game, WM_CLOSE, 0, 0);
            ASSERT_TRUE(WaitUntil([] { return FindWindowA("VxGameStandIn", nullptr) == nullptr; }, kWait));
        }
        for (const char* sheet : otherSheets)
            if (HWND w = Find(sheet)) {
                PostMessageA(w, WM_CLOSE, 0, 0);
                ASSERT_TRUE(WaitGone(sheet)) << InFront();
            }
        if (!IsWindowVisible(options)) break;
    }

    // Closed by Esc once it has the keys, the main window comes back on its layer, its change not
    // saved.
    if (IsWindowVisible(options)) {
        ASSERT_TRUE(RunXdotool(ClickCaption(options)));
        ASSERT_EQ(WaitFront(options), options) << "a click on its caption; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
    } else {
        PostMessageA(options, WM_COMMAND, IDCANCEL, 0);
    }
    ASSERT_TRUE(WaitGone("プロジェクトオプション")) << InFront();
    EXPECT_NE(WaitEditorFront(), nullptr) << InFront();
    EXPECT_NE(s_editor->WaitWindow("[コモン]ブロックパレット", kKeyEffect), nullptr) << "the block layer still";
    EXPECT_EQ(Find("[コモン]キャラパレット"), nullptr);
    EXPECT_TRUE(IsWindowEnabled(editor));
    // The block goes again, by the editor's own keys.
    ASSERT_NE(WaitEditorFront(), nullptr) << InFront();
    ASSERT_NO_FATAL_FAILURE(UndoAndSave(placed, path));
}

// --- windows that close --------------------------------------------------------------------------

// After データベース closes, the keys reach the main window at once: Ctrl+S saves, Space shows the
// next layer, and 表示 → コモンパレット hides and shows the common palette as often as it is asked.
TEST_F(Activation, AfterTheDatabaseClosesTheKeysReachTheMainWindow) {
    const std::string path = StagePath();
    ASSERT_EQ(FileBlock(path, kCol, kRow), 0);
    Placed placed;
    ASSERT_NO_FATAL_FAILURE(PlaceBlock(kCol, kRow, &placed));
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+p d"));
    HWND database = Wait("データベース");
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(WaitFront(database), database) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
    ASSERT_TRUE(WaitGone("データベース")) << InFront();
    EXPECT_NE(WaitEditorFront(), nullptr) << InFront();

    ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+s"));
    EXPECT_TRUE(WaitFileBlock(path, kCol, kRow, true)) << "Ctrl+S saved; " << InFront();
    ASSERT_TRUE(WaitGone("ステージの保存")) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key space"));
    ASSERT_NE(s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect), nullptr) << "Space showed the chara layer";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+v c"));
        ASSERT_TRUE(WaitGone("[コモン]キャラパレット", kKeyEffect)) << "hidden; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+v c"));
        ASSERT_NE(s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect), nullptr) << "shown; " << InFront();
        ASSERT_NE(WaitEditorFront(), nullptr) << InFront();
    }
    // The block goes again, by the editor's own keys.
    ASSERT_NO_FATAL_FAILURE(UndoAndSave(placed, path));
}

// Each sheet that closes gives the activation back to the window that opened it.
TEST_F(Activation, AClosedSheetGivesTheActivationBackToItsOpener) {
    struct Case {
        const char* name;
        const char* caption;
        // Opens the sheet; returns the window that opened it.
        std::function<HWND()> open;
        // A sheet that opened the opener, closed afterwards with the main window active again.
        const char* outer = nullptr;
    };
    auto byMenu = [](const char* keys) {
        return [keys] {
            HWND editor = Editor();  // hidden while the sheet is open
            EXPECT_TRUE(RunXdotoolOnOtherProgram(std::string("key --delay 150 ") + keys));
            return editor;
        };
    };
    const Case cases[] = {
        {"ステージの設定", "ステージの設定", byMenu("alt+s e")},
        {"データベース", "データベース", byMenu("alt+p d")},
        {"システムの設定", "システムの設定", byMenu("alt+p s")},
        {"プロジェクトオプション", "プロジェクトオプション", byMenu("alt+p o")},
        {"キャラデータ of a palette entry", "キャラデータ",
         []() -> HWND {
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+l c"));
             HWND palette = s_editor->WaitWindow("[コモン]キャラパレット", kWait);
             if (!palette) {
                 ADD_FAILURE() << "the chara layer; " << InFront();
                 return nullptr;
             }
             EXPECT_TRUE(RunXdotool("mousemove " + PaletteEntry1(palette) + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3"));
             return palette;
         }},
        {"キャラデータ of a map cell", "キャラデータ",
         []() -> HWND {
             // The hero at (2, 12), once the chara layer shows: a right double click opens its cell.
             HWND editor = Editor();
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+l c"));
             if (!s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect)) {
                 ADD_FAILURE() << "the chara layer; " << InFront();
                 return nullptr;
             }
             EXPECT_TRUE(RunXdotool("mousemove " + CellPoint(2, 12) + " click --repeat 2 --delay 80 3"));
             return editor;
         }},
        {"キャラデータ of the project's default chara", "キャラデータ",
         []() -> HWND {
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+p o"));
             HWND options = s_editor->WaitWindow("プロジェクトオプション", kWait);
             if (!options || WaitFront(options) != options) {
                 ADD_FAILURE() << "プロジェクトオプション in front; " << InFront();
                 return nullptr;
             }
             HWND page = options ? reinterpret_cast<HWND>(SendMessageA(options, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
             HWND chara = page ? GetDlgItem(page, 1431) : nullptr;  // 全般: キャラ
             EXPECT_NE(chara, nullptr);
             if (chara) {
                 EXPECT_TRUE(RunXdotool("mousemove " + Centre(chara) + " click 1"));
             }
             return options;
         },
         "プロジェクトオプション"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND editor = Editor();
        HWND opener = c.open();
        ASSERT_NE(opener, nullptr);
        HWND sheet = Wait(c.caption);
        ASSERT_NE(sheet, nullptr);
        // A sheet shows before it has built its pages and taken the activation; the author's
        // Escape comes once it is in front.
        ASSERT_EQ(WaitFront(sheet), sheet) << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
        ASSERT_TRUE(WaitGone(c.caption)) << InFront();
        ASSERT_EQ(WaitFront(opener), opener) << InFront();
        if (c.outer) {
            ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
            ASSERT_TRUE(WaitGone(c.outer)) << InFront();
            EXPECT_EQ(WaitFront(editor), editor) << InFront();
        }
        // The next row starts on the block layer, typed once the main window has the keys.
        ASSERT_NO_FATAL_FAILURE(StartOnTheBlockLayer());
    }
}

// F5 and F7 start the game; Esc there ends test play, and the main window is active again.
TEST_F(Activation, TestPlayEndsWithTheMainWindowActive) {
    for (const char* key : {"F5", "F7"}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
        ASSERT_TRUE(RunXdotool(std::string("key ") + key));
        HWND game = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (game = FindWindowA("VxGameStandIn", nullptr)) != nullptr; }, kWait))
            << "the game started; " << InFront();
        // The game comes in front with the keys by itself (one that opened behind the editor would
        // leave the author clicking for it); the author's Esc goes to it then.
        ASSERT_TRUE(WaitKeysReach(game, kKeyEffect)) << "the game is in front with the keys; " << InFront();
        ASSERT_TRUE(WaitShownWithTheKeys(game, kKeyEffect))
            << "the display shows the game with its keyboard on it; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
        ASSERT_TRUE(WaitUntil([] { return FindWindowA("VxGameStandIn", nullptr) == nullptr; }, kWait));
        EXPECT_NE(WaitEditorFront(), nullptr) << InFront();
    }
}

// The display's keyboard can be left on no window while the main window stays active: here the
// display gives it to a palette, which the main window's keys then hide (the end of test play on
// a busy machine once left the keys so). A click on the main window's caption gives the keys
// back: Alt+V C shows the palette again.
TEST_F(Activation, ACaptionClickGivesBackTheKeysTheDisplayLeftOnNoWindow) {
    HWND editor = Editor();
    HWND palette = Find("[コモン]ブロックパレット");
    ASSERT_NE(palette, nullptr);
    char caption[256] = "";
    GetWindowTextA(palette, caption, sizeof caption);
    // The display gives the palette its keyboard; the editor's own keys hide the palette.
    const std::string focus = FocusCommand(palette);
    const bool focused = RunXdotool(focus + "sleep 0.2");
    SetWindowTextA(palette, caption);
    ASSERT_TRUE(focused);
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+v c"));
    ASSERT_TRUE(WaitGone("[コモン]ブロックパレット", kKeyEffect)) << InFront();
    ASSERT_TRUE(WaitUntil([] { return !XFocusOnAWineWindow(); }, kKeyEffect)) << InFront();
    ASSERT_EQ(GetForegroundWindow(), editor) << "the main window stays active; " << InFront();

    ASSERT_TRUE(RunXdotool(ClickCaption(editor)));
    EXPECT_EQ(WaitFront(editor), editor) << "after the click on the caption; " << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+v c"));
    EXPECT_NE(s_editor->WaitWindow("[コモン]ブロックパレット", kKeyEffect), nullptr) << "the keys reached the main window";
}

// The exit question keeps every window of the editor disabled until it is answered: Alt+P D
// after a click on the main window opens nothing. いいえ gives the keys back to the main window.
TEST_F(Activation, TheExitQuestionHoldsTheEditorUntilAnswered) {
    HWND editor = Editor();
    HWND palette = Find("[コモン]ブロックパレット");
    ASSERT_NE(palette, nullptr);
    PostMessageA(s_editor->Frame(kWait), WM_CLOSE, 0, 0);
    BoxInfo quit;
    ASSERT_TRUE(s_editor->WaitBox("終了確認", kWait, &quit));
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/activation_exit_question.bmp");
    EXPECT_FALSE(IsWindowEnabled(editor)) << "the main window waits for the answer";
    EXPECT_FALSE(IsWindowEnabled(palette)) << "the palette waits for the answer";
    ASSERT_TRUE(RunXdotool(ClickCaption(editor) + " sleep 0.3 key --delay 150 alt+p d"));
    EXPECT_EQ(s_editor->WaitWindow("データベース", 1500), nullptr) << "nothing opened over the question";
    if (HWND database = Find("データベース")) PostMessageA(database, WM_CLOSE, 0, 0);
    Press(quit.hwnd, IDNO);
    ASSERT_TRUE(WaitGone("終了確認")) << InFront();
    // Enabled again once the answer has been taken (a moment after the box has gone).
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(editor) && IsWindowEnabled(palette); }, kKeyEffect));
    EXPECT_EQ(WaitFront(editor), editor) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key space"));
    EXPECT_NE(s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect), nullptr) << "Space reached the main window";
}

// --- a new stage ----------------------------------------------------------------------------------

// The first save of a new stage asks for its name after the warning that no player is placed;
// afterwards Esc asks nothing and Ctrl+Z, Ctrl+S reach the main window. The last case: it leaves
// the new stage open.
TEST_F(Activation, KeysGoOnAfterTheFirstSaveOfANewStage) {
    // The new stage comes in windows of its own: the main window and its palettes are made anew
    // a moment after the dialog has gone (the windows of the stage before show until then).
    HWND oldEditor = Editor(), oldPalette = Find("[コモン]ブロックパレット");
    ASSERT_NE(oldPalette, nullptr);
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+n"));
    HWND dialog = Wait("ステージの新規作成");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(WaitFront(dialog), dialog) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Return"));
    // The stage open goes (test play saved it, so nothing asks to save it first).
    BoxInfo discard;
    ASSERT_TRUE(s_editor->WaitBox("新規作成の確認", kWait, &discard));
    ASSERT_EQ(WaitFront(discard.hwnd), discard.hwnd) << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Return"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            HWND editor = Editor(), palette = Find("[コモン]ブロックパレット");
            return editor && editor != oldEditor && !IsWindow(oldEditor) && palette && palette != oldPalette &&
                   !Find("ステージの新規作成");
        },
        kWait))
        << "the new stage is open in windows of its own; " << InFront();
    ASSERT_NE(WaitEditorFront(), nullptr) << InFront();
    Placed placed;
    ASSERT_NO_FATAL_FAILURE(PlaceBlock(kCol, kRow, &placed));

    // Ctrl+S: the warning that no player is placed, answered with Enter, then the name.
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+s"));
    BoxInfo warning;
    auto answerWarning = [&] {
        ASSERT_TRUE(s_editor->WaitBox("警告", kWait, &warning)) << InFront();
        EXPECT_EQ(warning.text, "まだプレイヤーが配置されていないので遊ぶことはできません！");
        ASSERT_EQ(WaitFront(warning.hwnd), warning.hwnd) << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Return"));
    };
    ASSERT_NO_FATAL_FAILURE(answerWarning());
    HWND files = Wait("保存先のファイルの選択");
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(WaitFront(files), files) << InFront();
    // The name typed once the field shows the focus, Enter once it shows the name.
    HWND nameBox = GetDlgItem(files, 1148);  // the file name: a combo box, or an edit in older dialogs
    if (!nameBox) nameBox = GetDlgItem(files, 1152);
    ASSERT_NE(nameBox, nullptr);
    auto nameText = [&] {
        char text[MAX_PATH] = "";
        SendMessageA(nameBox, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    ASSERT_TRUE(WaitUntil([&] {
        HWND focus = FocusOf(files);
        return focus && (focus == nameBox || IsChild(nameBox, focus));
    }, kKeyEffect)) << "the name field has the focus; " << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+a BackSpace"));
    ASSERT_TRUE(WaitUntil([&] { return nameText().empty(); }, kKeyEffect)) << "\"" << nameText() << "\"; " << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("type --delay 60 newstage"));
    ASSERT_TRUE(WaitUntil([&] { return nameText() == "newstage"; }, kKeyEffect)) << "\"" << nameText() << "\"; " << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key Return"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(files) || !IsWindowVisible(files); }, kKeyEffect))
        << "the name was taken; " << InFront();
    const std::string path = StagePath("newstage.stg4_511");
    ASSERT_TRUE(WaitFileBlock(path, kCol, kRow, true)) << "saved under the new name; " << InFront();
    ASSERT_TRUE(WaitGone("ステージの保存")) << InFront();
    EXPECT_NE(WaitEditorFront(), nullptr) << "after the save; " << InFront();

    // Esc in the main window does not ask to quit.
    ASSERT_TRUE(RunXdotool("key Escape"));
    BoxInfo quit;
    if (s_editor->WaitBox("終了確認", 1500, &quit)) {
        ADD_FAILURE() << "Esc asked to quit";
        Press(quit.hwnd, IDNO);
        ASSERT_TRUE(WaitGone("終了確認")) << InFront();
    }

    ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+z"));
    ASSERT_TRUE(WaitCellLook(kCol, kRow, placed.before, true)) << "Ctrl+Z took the block away; " << InFront();
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key ctrl+s"));
    ASSERT_NO_FATAL_FAILURE(answerWarning());
    EXPECT_TRUE(WaitFileBlock(path, kCol, kRow, false)) << "Ctrl+Z and Ctrl+S reached the editor; " << InFront();
}

// --- test play that ends while a box, a sheet or a menu is open ------------------------------------

// The author goes back to the editor while the game runs, opens a box, a sheet or a menu there,
// and the game ends (Esc in its window, a click on its close button, or by itself): the window the
// author was using is in front again and takes the keys, and the main window that waits under it
// stays as it is. An editor of its own: the last case answers はい to the save question of Alt+F4,
// which saves the stage and ends the program.
class TestPlayEnd : public Activation {
protected:
    static void SetUpTestSuite() { StartSuiteEditor(SampleEditorFolder("test_play_end_input", true), kWait); }
    // A game a failed case left running goes (it would keep the test's output open).
    void TearDown() override {
        if (HWND game = FindWindowA("VxGameStandIn", nullptr)) {
            PostMessageA(game, WM_CLOSE, 0, 0);
            WaitUntil([] { return FindWindowA("VxGameStandIn", nullptr) == nullptr; }, kWait);
        }
        if (s_editor->Running()) Activation::TearDown();
    }

    // F5 in the main window: the game's window, once it has the keys.
    static HWND StartGame() {
        EXPECT_TRUE(RunXdotool("key F5"));
        HWND game = nullptr;
        if (!WaitUntil([&] { return (game = FindWindowA("VxGameStandIn", nullptr)) != nullptr; }, kWait)) {
            ADD_FAILURE() << "the game started; " << InFront();
            return nullptr;
        }
        // It comes in front with the keys by itself, as the author sees it come.
        if (!WaitKeysReach(game, kKeyEffect)) {
            ADD_FAILURE() << "the game is in front with the keys; " << InFront();
            return nullptr;
        }
        if (!WaitShownWithTheKeys(game, kKeyEffect)) {
            ADD_FAILURE() << "the display shows the game with its keyboard on it; " << InFront();
            return nullptr;
        }
        return game;
    }
    // The author clicks the main window's caption while the game runs.
    static void BackToTheEditor() {
        HWND editor = Editor();
        ASSERT_NE(editor, nullptr) << InFront();
        ASSERT_TRUE(RunXdotool(ClickCaption(editor)));
        ASSERT_EQ(WaitFront(editor), editor) << "a click on its caption; " << InFront();
    }
    // A click on the game's window where the editor's windows leave it in sight: its caption, else
    // the first point of its client area that shows.
    static std::string ClickGame(HWND game) {
        const RECT r = Rect(game);
        const int captionY = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        std::vector<POINT> points;
        for (int x : {(r.left + r.right) / 2, r.left + 60, r.right - 90}) points.push_back(POINT{x, captionY});
        for (int y = captionY + 30; y < r.bottom - 10; y += 30)
            for (int x = r.left + 20; x < r.right - 10; x += 40) points.push_back(POINT{x, y});
        for (const POINT& p : points)
            if (GetAncestor(WindowFromPoint(p), GA_ROOT) == game) return "mousemove " + Point(p.x, p.y) + " click 1";
        ADD_FAILURE() << "the game's window is out of sight";
        return ClickCaption(game);
    }
    // A click on the game's window gives it the keys, and Esc there ends it.
    static void EndGame(HWND game) {
        ASSERT_TRUE(RunXdotool(ClickGame(game)));
        ASSERT_TRUE(WaitKeysReach(game, kKeyEffect)) << "the game is in front; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
        ASSERT_TRUE(WaitUntil([] { return FindWindowA("VxGameStandIn", nullptr) == nullptr; }, kWait)) << InFront();
    }
    // How a game ends that the author does not end with Esc in its window.
    enum class Ending {
        // One click on its × (its title-bar close button) while a window of the editor is in
        // front: the game's window takes the display's keyboard for the click and goes at once.
        kCloseButton,
        // By itself, nobody touching it (as a game closes once the stage is cleared).
        kByItself,
        // Without a word (it crashed or was killed): only its process's end tells the editor.
        kKilled,
    };
    static const char* NameOf(Ending how) {
        return how == Ending::kCloseButton ? "by a click on its close button"
               : how == Ending::kByItself  ? "by itself"
                                           : "killed";
    }
    static void EndGameAs(HWND game, Ending how) {
        auto gone = [] { return FindWindowA("VxGameStandIn", nullptr) == nullptr; };
        if (how == Ending::kByItself) {
            PostMessageA(game, WM_CLOSE, 0, 0);
        } else if (how == Ending::kKilled) {
            ASSERT_TRUE(KillProcessOf(game));
        } else {
            const std::string click = ClickCloseButton(game);
            ASSERT_FALSE(click.empty()) << "the game's close button is in sight";
            ASSERT_TRUE(RunXdotool(click));
        }
        ASSERT_TRUE(WaitUntil(gone, kWait)) << InFront();
    }
    // One click on the close button of the game's caption, found by asking the game's window where
    // it is; "" when the editor's windows cover it.
    static std::string ClickCloseButton(HWND game) {
        const RECT r = Rect(game);
        const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = r.right - 1; x > r.right - 80; --x) {
            DWORD_PTR hit = HTNOWHERE;
            SendMessageTimeoutA(game, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_BLOCK, Scaled(kKeyEffect), &hit);
            if (hit != HTCLOSE) continue;
            const POINT middle = {x - 7, y};  // the right end of the button found first
            return WindowFromPoint(middle) == game ? "mousemove " + Point(middle.x, middle.y) + " click 1" : "";
        }
        return "";
    }
    // A row's start: the known state on the block layer, the game started with F5, the author
    // back in the main window (a click on its caption) and `open` run there. The game's window and
    // the window `open` returned.
    static void GameBehindTheEditor(const std::function<HWND()>& open, HWND* game, HWND* window) {
        ASSERT_NO_FATAL_FAILURE(StartOnTheBlockLayer());
        *game = StartGame();
        ASSERT_NE(*game, nullptr);
        ASSERT_NO_FATAL_FAILURE(BackToTheEditor());
        *window = open();
        ASSERT_NE(*window, nullptr);
    }
    // The window the editor's thread has active (not only the one the display shows in front).
    static HWND EditorActive() {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        HWND editor = Editor() ? Editor() : s_editor->Frame(kWait);
        return editor && GetGUIThreadInfo(GetWindowThreadProcessId(editor, nullptr), &info) ? info.hwndActive : nullptr;
    }
    // The author clicks into a field of the window in front and, once it shows the focus, puts
    // the caret at its end.
    static void ClickIntoField(HWND window, HWND field) {
        ASSERT_TRUE(RunXdotool("mousemove " + Centre(field) + " click 1"));
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == field; }, kKeyEffect))
            << "the field has the focus; " << InFront();
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key End"));
        ASSERT_TRUE(WaitUntil([&] { return CaretAtEnd(field); }, kKeyEffect)) << "End put the caret at the end; " << InFront();
    }
    // The field's caret at the end of its text (counted in characters), nothing selected.
    static bool CaretAtEnd(HWND field) {
        DWORD_PTR selection = 0;
        if (!SendMessageTimeoutW(field, EM_GETSEL, 0, 0, SMTO_BLOCK, Scaled(kKeyEffect), &selection)) return false;
        const int from = LOWORD(selection), to = HIWORD(selection);
        return from == to && to == GetWindowTextLengthW(field);
    }
    static std::string Text(HWND item) {
        char text[256] = "";
        DWORD_PTR r = 0;
        SendMessageTimeoutA(item, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, Scaled(kKeyEffect), &r);
        return text;
    }
    static void Screen(const char* name) {
        Sleep(300);  // drawn
        SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                       ScreenshotDir() + "/" + name + ".bmp");
    }
};

// データベース hides and disables the main window. Test play that ends while it is open leaves
// it in front: a letter typed with no click reaches its 名称 field.
TEST_F(TestPlayEnd, TheDatabaseTakesTheKeysWhenTestPlayEnds) {
    HWND editor = Editor();
    HWND game = StartGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NO_FATAL_FAILURE(BackToTheEditor());
    ASSERT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+p d"));
    HWND database = Wait("データベース");
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(WaitFront(database), database) << InFront();
    HWND page = reinterpret_cast<HWND>(SendMessageA(database, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND name = page ? GetDlgItem(page, 1002) : nullptr;  // 名称
    ASSERT_NE(name, nullptr);
    // The author was typing in the field: the caret at its end.
    ASSERT_NO_FATAL_FAILURE(ClickIntoField(database, name));
    const std::string before = Text(name);

    ASSERT_NO_FATAL_FAILURE(EndGame(game));
    EXPECT_FALSE(IsWindowVisible(editor)) << "the main window stays hidden";
    const bool front = WaitFront(database) == database;
    Screen("test_play_end_database");
    EXPECT_TRUE(front) << "データベース is in front; " << InFront();
    EXPECT_EQ(EditorActive(), database) << Describe(EditorActive(), Pid());
    EXPECT_TRUE(CaptionDrawnActive(database)) << "its caption is drawn lit";
    ASSERT_TRUE(RunXdotoolOnOtherProgram("type --delay 60 x"));
    EXPECT_TRUE(WaitUntil([&] { return Text(name) == before + "x"; }, kKeyEffect))
        << "the letter reached 名称: \"" << Text(name) << "\"; " << InFront();

    // Esc leaves the sheet unapplied (its close message when the keys went astray).
    if (front) {
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
    } else {
        PostMessageA(database, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(WaitGone("データベース")) << InFront();
    EXPECT_NE(WaitEditorFront(), nullptr) << InFront();
}

// The author clicks back into the editor while the game runs, opens a window there or stays in the
// main window, and the game ends by a click on its close button or by itself: the window in use is
// the active window again, its caption drawn lit, and a key typed with no click reaches its focused
// item. (With Esc in the game's window, the cases above and TestPlayEndsWithTheMainWindowActive.)
TEST_F(TestPlayEnd, TheWindowInUseTakesTheKeysWhenTheGameEnds) {
    struct Window {
        const char* name;
        const char* shot;  // the screenshot's name
        // Opens the window with the game running behind the main window; returns it.
        std::function<HWND()> open;
        // Types a key into it and tells whether the key reached its focused item; leaves the main
        // window in front (the window closed).
        std::function<bool(HWND)> typeInto;
    };
    const Window windows[] = {
        {"the main window", "main_window", [] { return Editor(); },
         [](HWND) {
             // Space: the next layer's palettes.
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key space"));
             return s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect) != nullptr;
         }},
        {"保存確認 of Alt+F4", "save_question",
         []() -> HWND {
             // A changed stage, on a cell of its own for each time (F5 saved the stage before the
             // game started).
             static int times = 0;
             PlaceBlock(kCol + 3 + times++, kRow);
             if (::testing::Test::HasFatalFailure()) return nullptr;
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key alt+F4"));
             BoxInfo box;
             EXPECT_TRUE(s_editor->WaitBox("保存確認", kWait, &box)) << InFront();
             return box.hwnd;
         },
         [](HWND box) {
             // Esc: キャンセル, the editor stays.
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
             const bool answered = WaitUntil([&] { return !IsWindow(box); }, kKeyEffect);
             if (!answered) Press(box, IDCANCEL);
             return answered;
         }},
        {"データベース", "database",
         [] {
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+p d"));
             HWND database = Wait("データベース");
             HWND page = database ? reinterpret_cast<HWND>(SendMessageA(database, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
             HWND name = page ? GetDlgItem(page, 1002) : nullptr;  // 名称
             EXPECT_NE(name, nullptr);
             // The author was typing in the field: the caret at its end.
             if (!name || WaitFront(database) != database) return static_cast<HWND>(nullptr);
             ClickIntoField(database, name);
             return ::testing::Test::HasFatalFailure() ? nullptr : database;
         },
         [](HWND database) {
             HWND page = reinterpret_cast<HWND>(SendMessageA(database, PSM_GETCURRENTPAGEHWND, 0, 0));
             HWND name = GetDlgItem(page, 1002);
             const std::string before = Text(name);
             EXPECT_TRUE(RunXdotoolOnOtherProgram("type --delay 60 x"));
             const bool reached = WaitUntil([&] { return Text(name) == before + "x"; }, kKeyEffect);
             // Esc leaves the sheet unapplied (its close message when the keys went astray).
             if (reached) {
                 EXPECT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
             } else {
                 PostMessageA(database, WM_CLOSE, 0, 0);
             }
             EXPECT_TRUE(WaitGone("データベース")) << InFront();
             return reached;
         }},
    };
    for (const Ending how : {Ending::kCloseButton, Ending::kByItself}) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(w.name) + ", the game ended " + NameOf(how));
            HWND game = nullptr, window = nullptr;
            ASSERT_NO_FATAL_FAILURE(GameBehindTheEditor(w.open, &game, &window));
            ASSERT_EQ(WaitFront(window), window) << InFront();

            ASSERT_NO_FATAL_FAILURE(EndGameAs(game, how));
            const bool front = WaitFront(window) == window;
            Screen((std::string("test_play_end_") + w.shot + (how == Ending::kCloseButton ? "_close_button" : "_by_itself")).c_str());
            EXPECT_TRUE(front) << w.name << " is in front; " << InFront();
            EXPECT_EQ(EditorActive(), window) << Describe(EditorActive(), Pid());
            EXPECT_TRUE(CaptionDrawnActive(window)) << "its caption is drawn lit";
            EXPECT_TRUE(w.typeInto(window)) << "a key typed with no click reached it; " << InFront();
            ASSERT_TRUE(s_editor->Running());
        }
    }
}

// A menu open in the editor when the game ends by itself goes with it: the window in use comes in
// front with no menu left on it, and the author's next keys reach that window. (A menu that
// vanished from the screen but kept the keys ran its item on Down, Return: 切り取り cut a
// background row, ステージを開く opened its file dialog.)
TEST_F(TestPlayEnd, AMenuOpenWhenTheGameEndsGoesWithIt) {
    // The background list of ステージの設定 (its rows, and where the keyboard's row is).
    auto backList = [](HWND sheet) {
        HWND page = sheet ? reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
        return page ? GetDlgItem(page, 1222) : nullptr;
    };
    auto rows = [](HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); };
    // The rows the stage has, as ステージの設定 opened anew shows them.
    auto rowsKept = [&]() -> int {
        if (!WaitEditorFront()) {
            ADD_FAILURE() << "the main window takes the keys; " << InFront();
            return -1;
        }
        EXPECT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+s e"));
        HWND sheet = Wait("ステージの設定");
        if (!sheet || WaitFront(sheet) != sheet) return -1;
        const int n = rows(backList(sheet));
        EXPECT_TRUE(RunXdotoolOnOtherProgram("key Escape"));
        EXPECT_TRUE(WaitGone("ステージの設定")) << InFront();
        return n;
    };
    const int backRows = rowsKept();
    ASSERT_GT(backRows, 1) << "a background row and the row to append";
    struct Case {
        const char* name;
        const char* shot;
        Ending how;
        // Opens the menu with the game running behind the main window; returns the window in use.
        std::function<HWND()> open;
        // After the author's Down and Return: "" when they reached the window in use, else what
        // they did. Leaves the main window in front.
        std::function<std::string(HWND)> keysReach;
    };
    auto openBackListMenu = [&]() -> HWND {
        EXPECT_TRUE(RunXdotoolOnOtherProgram("key --delay 150 alt+s e"));
        HWND sheet = Wait("ステージの設定");
        HWND list = backList(sheet);
        EXPECT_NE(list, nullptr);
        if (!list || WaitFront(sheet) != sheet) return nullptr;
        // A right click on the first row: its menu (切り取り, コピー, 貼り付け, 新規挿入, 削除).
        const RECT r = Rect(list);
        const int row = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        EXPECT_TRUE(RunXdotool("mousemove " + Point(r.left + 40, r.top + 2 + row / 2) +
                               " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3"));
        EXPECT_TRUE(WaitUntil([] { return OpenMenu() != nullptr; }, kKeyEffect)) << "the list's menu; " << InFront();
        return sheet;
    };
    auto backListKeysReach = [&](HWND sheet) -> std::string {
        HWND list = backList(sheet);
        const int caret = static_cast<int>(SendMessageA(list, LB_GETCARETINDEX, 0, 0));
        EXPECT_TRUE(RunXdotoolOnOtherProgram("key Down"));
        std::string what;
        if (!WaitUntil([&] { return SendMessageA(list, LB_GETCARETINDEX, 0, 0) == caret + 1; }, kKeyEffect))
            what = "Down did not move to the next row (" + InFront() + "); ";
        // Return: the sheet's OK.
        EXPECT_TRUE(RunXdotoolOnOtherProgram("key Return"));
        if (!WaitGone("ステージの設定", kKeyEffect)) {
            what += "Return did not close the sheet; ";
            if (rows(list) != backRows) what += "a row was cut; ";
            PostMessageA(sheet, WM_CLOSE, 0, 0);
            EXPECT_TRUE(WaitGone("ステージの設定")) << InFront();
        }
        if (rowsKept() != backRows) what += "the stage has lost a background row; ";
        return what;
    };
    const Case cases[] = {
        {"ステージの設定's background list", "background_list_menu", Ending::kByItself, openBackListMenu,
         backListKeysReach},
        {"ステージの設定's background list, the game killed", "background_list_menu_killed", Ending::kKilled,
         openBackListMenu, backListKeysReach},
        {"the main window's ファイル menu", "file_menu", Ending::kByItself,
         [] {
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key alt+f"));
             EXPECT_TRUE(WaitUntil([] { return OpenMenu() != nullptr; }, kKeyEffect)) << "the ファイル menu; " << InFront();
             return Editor();
         },
         [](HWND) -> std::string {
             std::string what;
             EXPECT_TRUE(RunXdotool("key Down sleep 0.2 key Return"));
             if (HWND files = s_editor->WaitWindow("読み込むファイルの選択", 1500)) {
                 what = "ステージを開く ran; ";
                 PostMessageA(files, WM_COMMAND, IDCANCEL, 0);
                 EXPECT_TRUE(WaitGone("読み込むファイルの選択")) << InFront();
                 WaitEditorFront();
             }
             // Space: the next layer's palettes.
             EXPECT_TRUE(RunXdotoolOnOtherProgram("key space"));
             if (!s_editor->WaitWindow("[コモン]キャラパレット", kKeyEffect)) what += "Space did not reach the main window; ";
             return what;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND game = nullptr, window = nullptr;
        ASSERT_NO_FATAL_FAILURE(GameBehindTheEditor(c.open, &game, &window));
        ASSERT_NE(OpenMenu(), nullptr) << InFront();

        ASSERT_NO_FATAL_FAILURE(EndGameAs(game, c.how));
        EXPECT_TRUE(WaitUntil([] { return OpenMenu() == nullptr; }, kKeyEffect)) << "the menu has gone";
        const bool front = WaitFront(window) == window;
        // Where the display's keyboard was once the window came in front, for a failure below.
        SCOPED_TRACE("when it came in front, keys typed went to the display's \"" + XFocusName() + "\"");
        Screen((std::string("test_play_end_") + c.shot).c_str());
        EXPECT_TRUE(front) << "the window in use is in front; " << InFront();
        EXPECT_TRUE(CaptionDrawnActive(window)) << "its caption is drawn lit";
        const std::string astray = c.keysReach(window);
        EXPECT_TRUE(astray.empty()) << astray << InFront();
    }
}

// Alt+F4 in the main window while the game runs asks whether to save the changed stage. Test play
// that ends meanwhile leaves the question in front and answering: Esc keeps the editor and the
// file as it was; はい saves the stage and ends the program. Each answer on a cell of its own (F5
// saves the stage before the game starts).
TEST_F(TestPlayEnd, TheSaveQuestionAnswersWhenTestPlayEnds) {
    struct Case {
        const char* answer;  // the keys
        int col;
        bool saves;  // and ends the program
    };
    const Case cases[] = {{"Escape", kCol, false}, {"Return", kCol + 1, true}};
    const std::string path = StagePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_EQ(FileBlock(path, c.col, kRow), 0) << "the cell starts empty";
        HWND game = StartGame();
        ASSERT_NE(game, nullptr);
        ASSERT_NO_FATAL_FAILURE(BackToTheEditor());
        ASSERT_NO_FATAL_FAILURE(PlaceBlock(c.col, kRow));
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key alt+F4"));
        BoxInfo box;
        ASSERT_TRUE(s_editor->WaitBox("保存確認", kWait, &box)) << InFront();
        ASSERT_EQ(WaitFront(box.hwnd), box.hwnd) << InFront();

        ASSERT_NO_FATAL_FAILURE(EndGame(game));
        const bool front = WaitFront(box.hwnd) == box.hwnd;
        Screen(c.saves ? "test_play_end_save_question_yes" : "test_play_end_save_question_esc");
        EXPECT_TRUE(front) << "保存確認 is in front; " << InFront();
        EXPECT_EQ(EditorActive(), box.hwnd) << Describe(EditorActive(), Pid());
        EXPECT_TRUE(CaptionDrawnActive(box.hwnd)) << "its caption is drawn lit";
        EXPECT_FALSE(IsWindowEnabled(Editor())) << "the main window waits for the answer";
        ASSERT_TRUE(RunXdotoolOnOtherProgram("key " + std::string(c.answer)));
        const bool answered = WaitUntil([&] { return !IsWindow(box.hwnd); }, kKeyEffect);
        EXPECT_TRUE(answered) << "the keys reached 保存確認; " << InFront();
        if (!answered) {
            // The box cannot be reached by the author any more: it is answered here so that the
            // next case starts.
            Press(box.hwnd, c.saves ? IDYES : IDCANCEL);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.hwnd); }, kWait));
        }
        if (c.saves) {
            DWORD code = 1;
            ASSERT_TRUE(s_editor->WaitExit(kWait, &code)) << "the program ends after the save";
            EXPECT_EQ(code, 0u);
            EXPECT_NE(FileBlock(path, c.col, kRow), 0) << "はい saved the block";
        } else {
            ASSERT_TRUE(s_editor->Running()) << "Esc keeps the editor";
            EXPECT_NE(WaitEditorFront(), nullptr) << InFront();
            EXPECT_EQ(FileBlock(path, c.col, kRow), 0) << "nothing was saved";
        }
    }
}

}  // namespace
