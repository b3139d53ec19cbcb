// The real Editor.exe driven as a user drives it: xdotool's keys and clicks on the shared display,
// handled by the program's own message loop and idle step. The test never sends the editor a
// message while it waits for an answer (window lists, captions, classes, visibility and
// rectangles come from the window server), so nothing but the user's input wakes its loop.
// Runs alone (SERIAL): it needs the pointer, the keyboard and the foreground.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/stage.h"
#include "resources/resource.h"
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
const char kEditorCaption[] = "Verdanix4*";

// --- the editor's windows, seen from outside ---------------------------------------------------

struct WindowQuery {
    DWORD pid;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisible(HWND hwnd, LPARAM lp) {
    WindowQuery* q = reinterpret_cast<WindowQuery*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != q->pid || !IsWindowVisible(hwnd)) return TRUE;
    char cls[64] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (!q->className || lstrcmpA(cls, q->className) == 0) q->found.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> VisibleWindows(DWORD pid, const char* className) {
    WindowQuery q{pid, className, {}};
    EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

// A popup menu of the editor on the screen.
HWND ShownMenu(DWORD pid) {
    std::vector<HWND> menus = VisibleWindows(pid, "#32768");
    return menus.empty() ? nullptr : menus.front();
}

// --- xdotool ------------------------------------------------------------------------------------

std::string Marker() {
    static int runs = 0;
    return "/tmp/vx_user_input_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs) + ".done";
}

// Starts xdotool with the arguments; the marker file appears when it is done.
std::string StartXdotool(const std::string& arguments) {
    const std::string marker = Marker();
    DeleteFileA(DosPathOf(marker).c_str());
    StartUnixProgram("Z:\\bin\\sh -c \"xdotool " + arguments + " ; echo > " + marker + "\"");
    return marker;
}

bool Done(const std::string& marker) { return GetFileAttributesA(DosPathOf(marker).c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs xdotool to its end, then gives the editor a moment to take the input in.
bool Xdotool(const std::string& arguments) {
    const std::string marker = StartXdotool(arguments);
    const bool done = WaitUntil([&] { return Done(marker); }, 15000);
    DeleteFileA(DosPathOf(marker).c_str());
    Sleep(300);
    return done;
}

// A user's right click: the button held a tenth of a second, as a hand does.
std::string RightClickAt(const std::string& point) {
    return "mousemove " + point + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3";
}

// A right click with no hold, as a touchpad's tap gives: the press and the release come together.
std::string RightTapAt(const std::string& point) { return "mousemove " + point + " sleep 0.2 click 3"; }

// Whether a popup menu of the editor comes (nothing else is sent to the editor meanwhile).
bool MenuComes(DWORD pid) { return WaitUntil([pid] { return ShownMenu(pid) != nullptr; }, kWait); }

// Closes an open menu with Escape, the way a user leaves it: one Escape for each menu on the
// screen (a submenu goes first), each once the one before has taken its menu down.
void CloseMenus(DWORD pid) {
    while (const size_t shown = VisibleWindows(pid, "#32768").size()) {
        Xdotool("key Escape");
        if (!WaitUntil([&] { return VisibleWindows(pid, "#32768").size() < shown; }, kWait)) {
            ADD_FAILURE() << "Escape did not take the menu down";
            return;
        }
    }
}

// The one menu a click opened is closed with Escape, and no second one comes for the same click
// (it would follow at once: the editor has nothing else to do meanwhile).
void OneMenuClosed(DWORD pid, const std::string& what) {
    EXPECT_EQ(VisibleWindows(pid, "#32768").size(), 1u) << what << ": one menu";
    if (!ShownMenu(pid)) return;  // Escape would close the window instead
    Xdotool("key Escape");
    EXPECT_TRUE(WaitUntil([pid] { return ShownMenu(pid) == nullptr; }, kWait)) << what << ": Escape closed the menu";
    EXPECT_FALSE(WaitUntil([pid] { return ShownMenu(pid) != nullptr; }, 1500)) << what << ": a second menu for one click";
    CloseMenus(pid);
}

// The texts of a window's visible children of a class, each in quotes (asked of each child, as a
// combo box holds its text itself).
std::string ChildTexts(HWND parent, const char* className) {
    struct Ctx {
        const char* cls;
        std::string texts;
    } ctx{className, ""};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lp) -> BOOL {
            Ctx* c = reinterpret_cast<Ctx*>(lp);
            char cls[64] = "";
            GetClassNameA(child, cls, sizeof cls);
            if (lstrcmpiA(cls, c->cls) == 0 && IsWindowVisible(child)) c->texts += " \"" + ItemText(child) + "\"";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.texts;
}

HWND ChildOfClass(HWND parent, const char* className) {
    return FindWindowExA(parent, nullptr, className, nullptr);
}

// The visible, enabled check boxes of a page, in their order.
std::vector<HWND> CheckBoxes(HWND page) {
    std::vector<HWND> found;
    EnumChildWindows(
        page,
        [](HWND child, LPARAM lp) -> BOOL {
            char cls[64] = "";
            GetClassNameA(child, cls, sizeof cls);
            const LONG type = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
            if (lstrcmpiA(cls, "Button") == 0 && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) &&
                IsWindowVisible(child) && IsWindowEnabled(child))
                reinterpret_cast<std::vector<HWND>*>(lp)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The rows of a list box of the editor's.
std::vector<std::string> ListRows(HWND list) {
    std::vector<std::string> rows;
    const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char text[1024] = "";
        if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof text))
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

// --- the program folder and the running editor --------------------------------------------------

// The sample project, whose slime (13, 12) keeps its own facing, so R has something to flip.
std::string ProgramFolder() {
    std::string dir = SampleEditorFolder("user_input");
    const std::string stagePath = dir + "\\default\\stg4\\" + sample::kSampleStageName;
    cEdStage stage;
    EXPECT_TRUE(stage.Load(stagePath.c_str()));
    cEdChara& slime = stage.m_CharaLayer.At(stage.Grid().Index(13, 12));
    EXPECT_FALSE(slime.IsEmpty());
    slime.m_bbInherit.At(5) = 0;  // "右向き" is the cell's own
    EXPECT_TRUE(stage.Save(stagePath.c_str()));
    return dir;
}

class UserInput : public SampleEditorSuite {
protected:
    static void SetUpTestSuite() { StartSuiteEditor(ProgramFolder(), kWait); }
    // 終了 without saving: the right clicks on the palettes marked the stage and the common
    // palette modified.
    static void TearDownTestSuite() {
        if (s_editor && s_editor->Running()) CloseMenus(s_editor->Pid());
        CloseSuiteEditor(kWait);
    }
    // Every case starts from the same state, whatever the case before left: the palettes in edit
    // mode, the main window in front with the keys, nothing else open.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartFromKnownState()); }
    void TearDown() override {
        ASSERT_TRUE(s_editor->Running());
        for (const BoxInfo& box : s_editor->Boxes()) {
            ADD_FAILURE() << "a box was left open: " << box.caption << " / " << box.text;
            Press(box.hwnd, IDCANCEL);
        }
    }
    // The keys typed once the window is in front with the display's keyboard (one click on its
    // caption first when it is not). gtest assertions.
    static void KeysTo(HWND w, const std::string& keys) {
        ASSERT_NO_FATAL_FAILURE(BringToFront(w));
        ASSERT_TRUE(Xdotool("key --delay 150 " + keys));
    }
    // A click on an item of a window on the screen. gtest assertions.
    static void ClickOn(HWND item, const char* button = "1") {
        ASSERT_NE(item, nullptr) << InFront();
        ASSERT_TRUE(IsWindowVisible(item)) << Describe(item, Pid()) << " is not shown; " << InFront();
        ASSERT_TRUE(Xdotool("mousemove " + Centre(item) + " click " + button));
    }
    // A click into a field of a window, and the wait until the field shows the focus.
    static void ClickInto(HWND window, HWND field) {
        ASSERT_NO_FATAL_FAILURE(ClickOn(field));
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == field; }, kWait))
            << "the click put the focus in " << Describe(field, Pid()) << "; the focus is on "
            << Describe(FocusOf(window), Pid()) << "; " << InFront();
    }
    // Text typed into the field that has the focus, and the wait until the field shows `want`.
    static void TypeAndSee(HWND field, const std::string& xdotool, const std::string& want) {
        ASSERT_TRUE(Xdotool(xdotool));
        ASSERT_EQ(WaitText(field, want), want) << "after " << xdotool << "; " << InFront();
    }
    // 終了 by the menu letters; a question about saving is answered いいえ.
    static void CloseWorldMap(HWND map) {
        ASSERT_NO_FATAL_FAILURE(KeysTo(map, "alt+f e"));
        BoxInfo box;
        if (s_editor->WaitBox("保存確認", 1000, &box)) Press(box.hwnd, IDNO);
        EXPECT_TRUE(WaitGone("ワールドマップ"));
    }
    // The item's text once it is `want` (the editor takes the typed keys in its own time), or its
    // last text when that does not come.
    static std::string WaitText(HWND item, const std::string& want) {
        std::string text;
        WaitUntil([&] { return (text = ItemText(item)) == want; }, kWait);
        return text;
    }
    // Waits until the window has gone (or is hidden).
    static bool WaitGone(const std::string& caption) {
        if (WaitUntil([&] { return !Find(caption); }, kWait)) return true;
        ADD_FAILURE() << "\"" << caption << "\" still open after " << kWait << " ms; " << InFront();
        return false;
    }
    // A point in the top row of a list: where a click selects that row.
    static std::string TopRow(HWND list) {
        RECT r = Rect(list);
        return Point(r.left + 30, r.top + 6);
    }
    // A click on the top row of a list box, and the wait until it shows the row chosen.
    static void ChooseTopRow(HWND list) {
        ASSERT_TRUE(Xdotool("mousemove " + TopRow(list) + " click 1"));
        ASSERT_TRUE(WaitUntil([list] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 0; }, kWait))
            << "the top row is chosen; " << InFront();
    }
    // Entry 1 of the common chara palette (the chara layer in front), opened by a right click
    // in edit mode: its data window "キャラデータ" on the flow page, reached by Ctrl+Tab.
    static void OpenCharaFlowPage(HWND* sheet, HWND* page) {
        ASSERT_NO_FATAL_FAILURE(OpenCharaEntry(sheet));
        ASSERT_NO_FATAL_FAILURE(ShowPage(*sheet, page, [](HWND p) {
            return GetDlgItem(p, IDC_FLOW_LIST) && GetDlgItem(p, IDC_FLOW_CMD_LIST) && GetDlgItem(p, IDC_FLOW_KEY_LIST);
        }));
    }
    // The first page of the sheet from the current one on that is `wanted`: Ctrl+Tab, each once
    // the page before it shows, at most once round the tabs.
    template <class Wanted>
    static void ShowPage(HWND sheet, HWND* page, Wanted wanted) {
        *page = nullptr;
        ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
        const int pages = TabCtrl_GetItemCount(reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)));
        for (int i = 0; i <= pages && !*page; ++i) {
            HWND current = CurrentPage(sheet);
            ASSERT_NE(current, nullptr) << InFront();
            if (wanted(current)) {
                *page = current;
                break;
            }
            ASSERT_TRUE(Xdotool("key ctrl+Tab"));
            ASSERT_TRUE(WaitUntil([&] { return CurrentPage(sheet) != current; }, kWait))
                << "Ctrl+Tab showed the next page; " << InFront();
        }
        ASSERT_NE(*page, nullptr) << "no such page in " << pages << " pages";
    }
    // コマンド 挿入 of a flow page (on the top row of its command list, or where the selection is),
    // then the kind `kind` in the chooser: the kind's dialog (its caption is the kind's name).
    static void InsertCommand(HWND page, const char* kind, HWND* dialog, bool onTopRow = true) {
        if (onTopRow) {
            ASSERT_NO_FATAL_FAILURE(ChooseTopRow(GetDlgItem(page, IDC_FLOW_CMD_LIST)));
        }
        ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(page, IDC_FLOW_CMD_INSERT)));
        HWND chooser = Wait("コマンド");
        ASSERT_NE(chooser, nullptr);
        HWND button = ChildByText(chooser, "Button", kind);
        ASSERT_NE(button, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickOn(button));
        *dialog = Wait(kind);
        ASSERT_NE(*dialog, nullptr);
    }
    // A new flow by 挿入 of the flow page, seen in its list.
    static void NewFlow(HWND page) {
        HWND flows = GetDlgItem(page, IDC_FLOW_LIST);
        const size_t before = ListRows(flows).size();
        ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(page, IDC_FLOW_INSERT)));
        ASSERT_TRUE(WaitUntil([&] { return ListRows(flows).size() != before; }, kWait)) << "a new flow; " << InFront();
        ASSERT_EQ(ListRows(flows).size(), before + 1) << "one new flow for one click";
    }
    static void OpenCharaEntry(HWND* sheet) { OpenEntry("c", "[コモン]キャラパレット", "キャラデータ", sheet); }
    // Entry 1 of a common palette (its layer put in front by Alt+L and the letter), opened by a
    // right click in edit mode: its data window, once it is in front with the keys.
    static void OpenEntry(const char* layer, const char* paletteCaption, const char* sheetCaption, HWND* sheet) {
        *sheet = nullptr;
        ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), std::string("alt+l ") + layer));
        HWND palette = Wait(paletteCaption);
        ASSERT_NE(palette, nullptr) << "the layer is in front";
        HWND toolbar = ChildOfClass(palette, TOOLBARCLASSNAMEA);
        ASSERT_NE(toolbar, nullptr);
        // Entry 1: the second cell of the first row of the view, below the toolbar.
        const std::string entry1 =
            Point(Rect(palette).left + GetSystemMetrics(SM_CXFRAME) + 48, Rect(toolbar).bottom + 16);
        ASSERT_TRUE(InEditMode(palette)) << "the case starts in edit mode";
        ASSERT_TRUE(Xdotool(RightClickAt(entry1)));
        *sheet = Wait(sheetCaption);
        ASSERT_NE(*sheet, nullptr) << "a right click in edit mode opens the entry";
        ASSERT_EQ(ShownMenu(Pid()), nullptr) << "a menu came besides the entry; " << InFront();
        ASSERT_TRUE(WaitKeysReach(*sheet, kWait)) << "the data window takes the keys; " << InFront();
    }
    // Waits until the combo's list has closed, then until the editor has handled the key that
    // closed it: a Tab pressed after it moves the focus off the combo only once the keys before
    // it, and whatever they posted (which comes before later input), are done. False when either
    // does not come.
    static bool ListClosedAndKeyHandled(HWND dialog, HWND combo) {
        if (!WaitUntil([combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }, kWait)) return false;
        if (!Xdotool("key Tab")) return false;
        return WaitUntil([&] { return FocusOf(dialog) != combo; }, kWait);
    }
    static std::string FileBytes(const std::string& name) {
        std::string bytes;
        ReadFile(*s_dir + "\\" + name, &bytes);
        return bytes;
    }
};


// --- menus by keyboard --------------------------------------------------------------------------

TEST_F(UserInput, AltAndTheMenuLettersRunTheChosenItemOnly) {
    struct Case {
        const char* keys;
        const char* opens;    // the window the item opens
        const char* closeBy;  // the keys that close it again
        const char* files;    // a file dialog: the kind of file it saves
    };
    const Case cases[] = {
        {"alt+p s", "システムの設定", "Escape", nullptr},
        {"alt+p w", "ワールドマップ", "alt+f e", nullptr},
        {"alt+p b", "ビットマップ変換ツール", "Escape", nullptr},
        // The two saves under a new name: the stage's and the stage palette's.
        {"alt+f a", "保存先のファイルの選択", "Escape", "StageFile ( *.stg4_511 )"},
        {"alt+f p", "保存先のファイルの選択", "Escape", "StagePaletteFile ( *.plt4 )"},
    };
    // The ファイル menu as the letters choose from it.
    ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), "alt+f"));
    ASSERT_TRUE(MenuComes(Pid())) << InFront();
    HWND menu = ShownMenu(Pid());
    const RECT shown = Rect(menu), main = Rect(Editor());
    SaveScreenRect(main.left, main.top, shown.right - main.left, shown.bottom - main.top,
                   ScreenshotDir() + "/user_input_file_menu.bmp");
    CloseMenus(Pid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The window the case before closed shows the main window again in its own time.
        HWND editor = s_editor->WaitWindow(kEditorCaption, kWait, "#32770");
        ASSERT_NE(editor, nullptr) << InFront();
        ASSERT_NO_FATAL_FAILURE(KeysTo(editor, c.keys));
        HWND opened = Wait(c.opens);
        ASSERT_NE(opened, nullptr) << "the chosen item ran";
        EXPECT_EQ(Find("データベース"), nullptr) << "the first item of the menu did not run";
        EXPECT_EQ(ShownMenu(Pid()), nullptr) << "the menu closed with the choice";
        if (c.files) {
            const std::string boxes = ChildTexts(opened, "ComboBox");
            EXPECT_NE(boxes.find("\"" + std::string(c.files) + "\""), std::string::npos)
                << "the file dialog of the item; its boxes:" << boxes;
        }
        ASSERT_NO_FATAL_FAILURE(KeysTo(opened, c.closeBy));
        EXPECT_TRUE(WaitGone(c.opens));
    }

    // 表示 → ステージパレット hides the stage palette and leaves the common one.
    HWND stagePalette = s_editor->WaitWindow("[ステージ]ブロックパレット", kWait);
    ASSERT_NE(stagePalette, nullptr) << InFront();
    ASSERT_NE(Find("[コモン]ブロックパレット"), nullptr);
    ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), "alt+v s"));
    ASSERT_TRUE(WaitGone("[ステージ]ブロックパレット"));
    EXPECT_NE(Find("[コモン]ブロックパレット"), nullptr) << "the first item (コモンパレット) did not run";
    ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), "alt+v s"));
    EXPECT_NE(Wait("[ステージ]ブロックパレット"), nullptr);
}

TEST_F(UserInput, AltFInTheWorldMapOnlyOpensItsMenu) {
    ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), "alt+p w"));
    HWND map = Wait("ワールドマップ");
    ASSERT_NE(map, nullptr);
    const std::string before = FileBytes("data\\WorldMap.dat");

    ASSERT_NO_FATAL_FAILURE(KeysTo(map, "alt+f"));
    EXPECT_TRUE(MenuComes(Pid())) << "the ファイル menu is open; " << InFront();
    EXPECT_EQ(FileBytes("data\\WorldMap.dat"), before) << "nothing was saved";
    CloseMenus(Pid());

    // 終了 from the menu by its letters closes the window, still without saving.
    ASSERT_NO_FATAL_FAILURE(KeysTo(map, "alt+f e"));
    EXPECT_TRUE(WaitGone("ワールドマップ"));
    EXPECT_EQ(FileBytes("data\\WorldMap.dat"), before);
}

// --- right-click menus --------------------------------------------------------------------------

TEST_F(UserInput, RightClickMenusOpenOnTheReleaseWithoutFurtherInput) {
    // The world map's own popup, in the event palette's mode (パレット → イベント).
    ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), "alt+p w"));
    HWND map = Wait("ワールドマップ");
    ASSERT_NE(map, nullptr);
    ASSERT_NO_FATAL_FAILURE(KeysTo(map, "alt+p e"));
    ASSERT_NE(Wait("イベントパレット"), nullptr);
    ASSERT_NO_FATAL_FAILURE(BringToFront(map));
    ASSERT_TRUE(Xdotool(RightClickAt(Centre(map))));
    EXPECT_TRUE(MenuComes(Pid())) << "the world map's menu came";
    CloseMenus(Pid());
    CloseWorldMap(map);
}

TEST_F(UserInput, FlowPageEnterMakesANewLineAndThePopupsAndBoxesComeWhereTheUserLooks) {
    HWND sheet = nullptr, page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCharaFlowPage(&sheet, &page));
    HWND flows = GetDlgItem(page, IDC_FLOW_LIST), commands = GetDlgItem(page, IDC_FLOW_CMD_LIST);
    const std::vector<std::string> flowsBefore = ListRows(flows);
    ASSERT_NO_FATAL_FAILURE(NewFlow(page));

    // A right click on the flow list: its menu comes on the release.
    ASSERT_TRUE(Xdotool(RightClickAt(TopRow(flows))));
    EXPECT_TRUE(MenuComes(Pid())) << "the flow list's menu came";
    CloseMenus(Pid());

    // コマンド 挿入 → メッセージ: Enter and Ctrl+Enter start new lines, OK stores them all. Each
    // key once the text before it shows.
    HWND message = nullptr;
    ASSERT_NO_FATAL_FAILURE(InsertCommand(page, "メッセージ", &message));
    HWND text = GetDlgItem(message, IDC_MSG_TEXT);
    ASSERT_NO_FATAL_FAILURE(ClickInto(message, text));
    ASSERT_NO_FATAL_FAILURE(TypeAndSee(text, "type --delay 60 Hello", "Hello"));
    ASSERT_NO_FATAL_FAILURE(TypeAndSee(text, "key Return", "Hello\r\n")) << "Enter started a new line";
    ASSERT_EQ(Find("メッセージ"), message) << "Enter did not press OK";
    ASSERT_NO_FATAL_FAILURE(TypeAndSee(text, "type --delay 60 World", "Hello\r\nWorld"));
    ASSERT_NO_FATAL_FAILURE(TypeAndSee(text, "key ctrl+Return", "Hello\r\nWorld\r\n")) << "Ctrl+Enter started a new line";
    ASSERT_NO_FATAL_FAILURE(TypeAndSee(text, "type --delay 60 Again", "Hello\r\nWorld\r\nAgain"));
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/user_input_message_lines.bmp");
    EXPECT_EQ(Find("キャラデータ"), sheet);
    ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(message, IDC_CMD_OK)));
    ASSERT_TRUE(WaitGone("メッセージ"));
    // The stored command (the first row), opened again by a double click.
    ASSERT_TRUE(WaitUntil([&] { return !ListRows(commands).empty() && ListRows(commands).front() != ""; }, kWait));
    ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
    ASSERT_TRUE(Xdotool("mousemove " + TopRow(commands) + " click --repeat 2 --delay 80 1"));
    message = Wait("メッセージ");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(ItemText(GetDlgItem(message, IDC_MSG_TEXT)), "Hello\r\nWorld\r\nAgain");
    ASSERT_NO_FATAL_FAILURE(KeysTo(message, "Escape"));
    ASSERT_TRUE(WaitGone("メッセージ"));

    // コードの実行 with a wrong line: the checker's box opens over the code dialog.
    HWND code = nullptr;
    ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
    ASSERT_NO_FATAL_FAILURE(InsertCommand(page, "コードの実行", &code, false));
    HWND codeText = GetDlgItem(code, IDC_CODE_TEXT);
    ASSERT_NO_FATAL_FAILURE(ClickInto(code, codeText));
    ASSERT_NO_FATAL_FAILURE(TypeAndSee(codeText, "type --delay 60 'my.hp = (1'", "my.hp = (1"));
    ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(code, IDC_CMD_OK)));
    BoxInfo box;
    ASSERT_TRUE(s_editor->WaitBox("エラー", kWait, &box)) << InFront();
    Sleep(200);  // drawn
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/user_input_code_check_box.bmp");
    const RECT owner = Rect(code), shown = Rect(box.hwnd);
    EXPECT_NEAR((shown.left + shown.right) / 2, (owner.left + owner.right) / 2, 2) << "centred over the code dialog";
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (owner.top + owner.bottom) / 2, 2);
    Press(box.hwnd, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.hwnd); }, kWait)) << InFront();
    ASSERT_NO_FATAL_FAILURE(KeysTo(code, "Escape"));
    ASSERT_TRUE(WaitGone("コードの実行"));

    // Cancel leaves the palette as it was: the entry opened again has the flows it had.
    ASSERT_NO_FATAL_FAILURE(KeysTo(sheet, "Escape"));
    ASSERT_TRUE(WaitGone("キャラデータ"));
    ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    ASSERT_NO_FATAL_FAILURE(OpenCharaFlowPage(&sheet, &page));
    EXPECT_EQ(ListRows(GetDlgItem(page, IDC_FLOW_LIST)), flowsBefore) << "the new flow and its commands are gone";
    ASSERT_NO_FATAL_FAILURE(KeysTo(sheet, "Escape"));
    ASSERT_TRUE(WaitGone("キャラデータ"));
}

// The name dialog that リネーム opens over コードの実行 is the active window: its caption is drawn
// lit and the code dialog's grey, and the keys reach its field.
TEST_F(UserInput, TheVariableNameDialogOpensActive) {
    HWND sheet = nullptr, page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCharaFlowPage(&sheet, &page));
    ASSERT_NO_FATAL_FAILURE(NewFlow(page));
    HWND code = nullptr;
    ASSERT_NO_FATAL_FAILURE(InsertCommand(page, "コードの実行", &code));
    ASSERT_TRUE(WaitKeysReach(code, kWait)) << InFront();
    ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(code, IDC_CODE_COMMON_RENAME)));
    HWND input = Wait("変数名の入力");
    ASSERT_NE(input, nullptr);

    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    EXPECT_TRUE(WaitUntil([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(input, nullptr), &info) && info.hwndActive == input &&
               GetForegroundWindow() == input;
    }, 8000)) << "active: " << Describe(info.hwndActive, Pid()) << "; " << InFront();
    EXPECT_TRUE(WaitUntil([&] { return CaptionDrawnActive(input) && !CaptionDrawnActive(code); }, 3000))
        << std::hex << "caption colours: 変数名の入力 " << CaptionColour(input) << ", コードの実行 " << CaptionColour(code)
        << ", lit " << GetSysColor(COLOR_ACTIVECAPTION);
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/user_input_variable_name.bmp");
    // The name typed replaces the one shown; Esc leaves it as it was.
    HWND edit = GetDlgItem(input, IDC_INPUT_EDIT);
    ASSERT_TRUE(WaitKeysReach(input, kWait)) << InFront();
    ASSERT_TRUE(Xdotool("type --delay 60 abc"));
    EXPECT_EQ(WaitText(edit, "abc"), "abc") << InFront();

    ASSERT_NO_FATAL_FAILURE(KeysTo(input, "Escape"));
    ASSERT_TRUE(WaitGone("変数名の入力"));
    ASSERT_NO_FATAL_FAILURE(KeysTo(code, "Escape"));
    ASSERT_TRUE(WaitGone("コードの実行"));
    ASSERT_NO_FATAL_FAILURE(KeysTo(sheet, "Escape"));
    ASSERT_TRUE(WaitGone("キャラデータ"));
}

TEST_F(UserInput, ADataWindowOpenedFromAMapCellStartsWithApplyGrey) {
    // The sample stage's ground: blocks along the two bottom rows of the view. A right double
    // click on one opens its data window on the cell.
    HWND editor = Editor();
    ASSERT_NE(editor, nullptr);
    const RECT r = Rect(editor);
    ASSERT_TRUE(Xdotool("mousemove " + Point(r.left + 150, r.bottom - 85) + " click --repeat 2 --delay 80 3"));
    HWND sheet = Wait("ブロックデータ");
    ASSERT_NE(sheet, nullptr);
    HWND apply = GetDlgItem(sheet, 0x3021);
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(IsWindowEnabled(apply)) << "nothing has changed yet";
    ASSERT_NO_FATAL_FAILURE(KeysTo(sheet, "Escape"));
    EXPECT_TRUE(WaitGone("ブロックデータ"));
}

TEST_F(UserInput, APaletteInMenuModeShowsItsMenuOnTheRelease) {
    // The palettes a closed window hid come back in their own time.
    HWND palette = nullptr;
    WaitUntil([&] { return (palette = Find("[コモン]ブロックパレット")) || (palette = Find("[コモン]キャラパレット")); },
              kWait);
    ASSERT_NE(palette, nullptr) << InFront();
    HWND toolbar = ChildOfClass(palette, TOOLBARCLASSNAMEA);
    ASSERT_NE(toolbar, nullptr);
    const RECT button = ToolbarButton(Pid(), toolbar, ID_RCLICK_MENU);
    ASSERT_LT(button.left, button.right);
    // The click on the button, seen on the toolbar before the right click (the edit mode's right
    // click would be measured else).
    ASSERT_TRUE(Xdotool("mousemove " + Centre(button) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_RCLICK_MENU, 0) != 0; }, kWait))
        << "menu mode; " << InFront();
    const std::string entry1 = Point(Rect(palette).left + GetSystemMetrics(SM_CXFRAME) + 48, Rect(toolbar).bottom + 16);
    ASSERT_TRUE(Xdotool(RightClickAt(entry1)));
    EXPECT_TRUE(MenuComes(Pid())) << "the palette's menu came";
    OneMenuClosed(Pid(), "the palette");
    // The mode is the editor's, not the palette's: the other layer's palette shows it too once
    // that layer is in front. The layer is chosen once the main window takes the keys (typed
    // before, on a busy machine they would go to the palette still in front).
    const bool onBlocks = Find("[コモン]ブロックパレット") == palette;
    ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    ASSERT_TRUE(Xdotool(std::string("key --delay 150 alt+l ") + (onBlocks ? "c" : "b")));
    palette = Wait(onBlocks ? "[コモン]キャラパレット" : "[コモン]ブロックパレット");
    ASSERT_NE(palette, nullptr) << "the other layer";
    toolbar = ChildOfClass(palette, TOOLBARCLASSNAMEA);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(InEditMode(palette)) << "the other layer's palette shows menu mode";
    // Back to edit mode, where the cases after this one open entries by a right click.
    const RECT edit = ToolbarButton(Pid(), toolbar, ID_RCLICK_EDIT);
    ASSERT_TRUE(Xdotool("mousemove " + Centre(edit) + " click 1"));
    EXPECT_TRUE(WaitUntil([&] { return InEditMode(palette); }, kWait)) << "the palette is in edit mode again; " << InFront();
}

// A list whose menu opens on the release of a right click: the window that holds it, where a
// click hits a row, and how the window is left again.
const int kBackListId = 1222;  // ステージの設定's 背景 list, an id of the page's own

struct ClickedList {
    HWND window = nullptr;
    std::string point;
    std::function<void()> close;
};

// Every click that reaches a list opens its menu once: a right click with no hold (the press and
// the release come together, before the editor looks), and a click held as a hand does that
// comes while the editor is busy (its window thread held still, as a long task of its own holds
// it, from before the pointer moves until after the release).
TEST_F(UserInput, EveryRightClickOnAListOpensItsMenuOnce) {
    // The common palette of the layer in front, put in menu mode: its entry 1.
    auto paletteInMenuMode = [](ClickedList* list) {
        HWND palette = nullptr;
        WaitUntil([&] { return (palette = Find("[コモン]ブロックパレット")) || (palette = Find("[コモン]キャラパレット")); },
                  kWait);
        ASSERT_NE(palette, nullptr) << InFront();
        HWND toolbar = ChildOfClass(palette, TOOLBARCLASSNAMEA);
        ASSERT_NE(toolbar, nullptr);
        const RECT menu = ToolbarButton(Pid(), toolbar, ID_RCLICK_MENU), edit = ToolbarButton(Pid(), toolbar, ID_RCLICK_EDIT);
        ASSERT_TRUE(Xdotool("mousemove " + Centre(menu) + " click 1"));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_RCLICK_MENU, 0) != 0; }, kWait))
            << "menu mode; " << InFront();
        list->window = palette;
        list->point = Point(Rect(palette).left + GetSystemMetrics(SM_CXFRAME) + 48, Rect(toolbar).bottom + 16);
        list->close = [palette, edit] {
            EXPECT_TRUE(Xdotool("mousemove " + Centre(edit) + " click 1"));
            EXPECT_TRUE(WaitUntil([&] { return InEditMode(palette); }, kWait)) << "edit mode again; " << InFront();
        };
    };
    // The world map opened from the main window's menu, and its event palette from the map's.
    auto openEventPalette = [](HWND* map, HWND* events) {
        ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
        ASSERT_TRUE(Xdotool("key --delay 150 alt+p w"));
        *map = Wait("ワールドマップ");
        ASSERT_NE(*map, nullptr);
        ASSERT_NO_FATAL_FAILURE(KeysTo(*map, "alt+p e"));
        *events = Wait("イベントパレット");
        ASSERT_NE(*events, nullptr);
    };
    // A sheet opened from the main window's menu by its letters: the list `listId` of its page.
    auto sheetList = [](const char* keys, const char* caption, int listId) {
        return [keys, caption, listId](ClickedList* list) {
            ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
            ASSERT_TRUE(Xdotool(std::string("key --delay 150 ") + keys));
            HWND sheet = Wait(caption);
            ASSERT_NE(sheet, nullptr);
            HWND page = CurrentPage(sheet);
            ASSERT_NE(page, nullptr);
            HWND rows = listId ? GetDlgItem(page, listId) : ChildOfClass(page, "ListBox");
            ASSERT_NE(rows, nullptr) << caption << ": the list";
            list->window = sheet;
            list->point = TopRow(rows);
            const std::string name = caption;
            list->close = [sheet, name] {
                KeysTo(sheet, "Escape");
                EXPECT_TRUE(WaitGone(name));
            };
        };
    };
    struct Case {
        const char* name;
        std::function<void(ClickedList*)> open;
    };
    const Case cases[] = {
        {"a palette entry in menu mode", paletteInMenuMode},
        {"ステージの設定's 背景 list", sheetList("alt+s e", "ステージの設定", kBackListId)},
        {"データベース's record list", sheetList("alt+p d", "データベース", 0)},
        {"an entry window's flow list",
         [](ClickedList* list) {
             HWND sheet = nullptr, page = nullptr;
             ASSERT_NO_FATAL_FAILURE(OpenCharaFlowPage(&sheet, &page));
             list->window = sheet;
             list->point = TopRow(GetDlgItem(page, IDC_FLOW_LIST));
             list->close = [sheet] {
                 KeysTo(sheet, "Escape");
                 EXPECT_TRUE(WaitGone("キャラデータ"));
             };
         }},
        {"the world map's event palette",
         [openEventPalette](ClickedList* list) {
             HWND map = nullptr, events = nullptr;
             ASSERT_NO_FATAL_FAILURE(openEventPalette(&map, &events));
             list->window = events;
             list->point = TopRow(GetDlgItem(events, IDC_WM_EVENT_LIST));
             list->close = [map] { CloseWorldMap(map); };
         }},
        {"the world map's view in the event palette's mode",
         [openEventPalette](ClickedList* list) {
             HWND map = nullptr, events = nullptr;
             ASSERT_NO_FATAL_FAILURE(openEventPalette(&map, &events));
             list->window = map;
             list->point = Centre(map);
             list->close = [map] { CloseWorldMap(map); };
         }},
        {"a world event's page list",
         [openEventPalette](ClickedList* list) {
             HWND map = nullptr, events = nullptr;
             ASSERT_NO_FATAL_FAILURE(openEventPalette(&map, &events));
             // The first definition, opened by a double click on its row.
             ASSERT_NO_FATAL_FAILURE(BringToFront(events));
             ASSERT_TRUE(Xdotool("mousemove " + TopRow(GetDlgItem(events, IDC_WM_EVENT_LIST)) +
                                 " click --repeat 2 --delay 80 1"));
             HWND event = Wait("イベント");
             ASSERT_NE(event, nullptr);
             list->window = event;
             list->point = TopRow(GetDlgItem(event, IDC_WE_PAGES));
             list->close = [event, map] {
                 KeysTo(event, "Escape");
                 EXPECT_TRUE(WaitGone("イベント"));
                 CloseWorldMap(map);
             };
         }},
    };
    const DWORD editorThread = GetWindowThreadProcessId(Editor(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartFromKnownState());
        ClickedList list;
        ASSERT_NO_FATAL_FAILURE(c.open(&list));
        ASSERT_NE(list.window, nullptr);

        ASSERT_NO_FATAL_FAILURE(BringToFront(list.window));
        ASSERT_TRUE(Xdotool(RightTapAt(list.point)));
        EXPECT_TRUE(MenuComes(Pid())) << "a right click with no hold opened the menu; " << InFront();
        OneMenuClosed(Pid(), "no hold");

        // The window in front first, then the click while the editor cannot look.
        ASSERT_NO_FATAL_FAILURE(BringToFront(list.window));
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, editorThread);
        ASSERT_NE(thread, nullptr);
        ASSERT_NE(SuspendThread(thread), static_cast<DWORD>(-1));
        const bool clicked = Xdotool(RightClickAt(list.point));
        ResumeThread(thread);
        CloseHandle(thread);
        ASSERT_TRUE(clicked);
        EXPECT_TRUE(MenuComes(Pid())) << "a click while the editor was busy opened the menu; " << InFront();
        OneMenuClosed(Pid(), "busy");
        list.close();
    }
}

// --- keys in the dialogs of a flow ---------------------------------------------------------------

TEST_F(UserInput, TheChoosersAndTheOpenDropDownsTakeEnterAndEscAsTheUserMeans) {
    HWND sheet = nullptr, page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCharaFlowPage(&sheet, &page));
    ASSERT_NO_FATAL_FAILURE(NewFlow(page));

    // Enter right after a chooser opens presses its first kind, which has the focus; Esc in the
    // kind's dialog then cancels it and the chooser with it.
    struct Chooser {
        int insert;
        const char* caption;
        const char* firstKind;
    };
    for (const Chooser& c : {Chooser{IDC_FLOW_CMD_INSERT, "コマンド", "ウエイト"},
                             Chooser{IDC_FLOW_COND_INSERT, "条件", "コモン変数条件"}}) {
        SCOPED_TRACE(c.caption);
        ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
        ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(page, c.insert)));
        HWND chooser = Wait(c.caption);
        ASSERT_NE(chooser, nullptr);
        ASSERT_NO_FATAL_FAILURE(KeysTo(chooser, "Return"));
        HWND kind = Wait(c.firstKind);
        ASSERT_NE(kind, nullptr) << "Enter pressed the focused button";
        ASSERT_NO_FATAL_FAILURE(KeysTo(kind, "Escape"));
        EXPECT_TRUE(WaitGone(c.firstKind));
        EXPECT_TRUE(WaitGone(c.caption));
    }

    // With a drop-down list open, Enter and Esc only close the list (Enter takes the item); the
    // dialog stays with its edits. The next Esc cancels the dialog alone.
    struct DropDown {
        int insert;
        const char* chooser;
        const char* kind;    // the chooser's button and the caption of the kind's dialog
        int combo;
    };
    const DropDown cases[] = {
        {IDC_FLOW_CMD_INSERT, "コマンド", "向き変更", IDC_TURN_TYPE},
        {IDC_FLOW_COND_INSERT, "条件", "ステータス条件3", IDC_CSTAT3_STATE},
        {IDC_FLOW_CMD_INSERT, "コマンド", "ショット", IDC_SHOT_MOVE_TYPE},
    };
    for (const DropDown& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
        ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(page, c.insert)));
        HWND chooser = Wait(c.chooser);
        ASSERT_NE(chooser, nullptr);
        HWND button = ChildByText(chooser, "Button", c.kind);
        ASSERT_NE(button, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickOn(button));
        HWND dialog = Wait(c.kind);
        ASSERT_NE(dialog, nullptr);
        HWND combo = GetDlgItem(dialog, c.combo);
        ASSERT_NE(combo, nullptr);
        // The edit: the item next to the current one.
        const LRESULT first = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        const bool down = first + 1 < SendMessageA(combo, CB_GETCOUNT, 0, 0);
        ASSERT_TRUE(down || first > 0);

        // One click opens the list; the keys come once it shows.
        auto listOpen = [combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
        ASSERT_TRUE(WaitKeysReach(dialog, kWait)) << InFront();
        ASSERT_NO_FATAL_FAILURE(ClickOn(combo));
        ASSERT_TRUE(WaitUntil(listOpen, kWait)) << "the list is open; " << InFront();
        // The open list shows whole on the screen, where the dialog opens.
        std::vector<HWND> lists;
        ASSERT_TRUE(WaitUntil([&] { return (lists = VisibleWindows(Pid(), "ComboLBox")).size() == 1; }, kWait));
        const RECT list = Rect(lists.front());
        RECT work;
        ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_TRUE(list.left >= work.left && list.right <= work.right && list.top >= work.top &&
                    list.bottom <= work.bottom)
            << "the list lies at (" << list.left << ", " << list.top << ") - (" << list.right << ", " << list.bottom
            << ")";
        if (c.combo == IDC_SHOT_MOVE_TYPE) {
            // Drawn down to its last row before the picture is taken.
            HDC screen = GetDC(nullptr);
            WaitUntil([&] { return GetPixel(screen, list.left + 3, list.bottom - 4) != RGB(0, 0, 0); }, 3000);
            ReleaseDC(nullptr, screen);
            SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                           ScreenshotDir() + "/user_input_shot_move_type_open.bmp");
        }
        // The arrow key moves the list's mark, Enter once the mark shows on the next item.
        HWND rows = lists.front();
        const LRESULT next = down ? first + 1 : first - 1;
        ASSERT_TRUE(Xdotool(std::string("key ") + (down ? "Down" : "Up")));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(rows, LB_GETCURSEL, 0, 0) == next; }, kWait))
            << "the list marks the next item; " << InFront();
        ASSERT_TRUE(Xdotool("key Return"));
        EXPECT_TRUE(ListClosedAndKeyHandled(dialog, combo)) << InFront();
        EXPECT_EQ(Find(c.kind), dialog) << "Enter only closed the list";
        const LRESULT chosen = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        EXPECT_EQ(chosen, next) << "the edit";

        ASSERT_NO_FATAL_FAILURE(ClickOn(combo));
        ASSERT_TRUE(WaitUntil(listOpen, kWait)) << "the list is open; " << InFront();
        ASSERT_TRUE(Xdotool("key Escape"));
        EXPECT_TRUE(ListClosedAndKeyHandled(dialog, combo)) << InFront();
        ASSERT_EQ(Find(c.kind), dialog) << "Esc only closed the list";
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), chosen) << "the edit is kept";

        ASSERT_TRUE(Xdotool("key Escape"));
        EXPECT_TRUE(WaitGone(c.kind));
        EXPECT_TRUE(WaitGone(c.chooser));
        EXPECT_EQ(Find("キャラデータ"), sheet) << "the second Esc cancelled the dialog only";
    }
    ASSERT_NO_FATAL_FAILURE(KeysTo(sheet, "Escape"));
    ASSERT_TRUE(WaitGone("キャラデータ"));
}

// The item effect chooser (アイテムデータ page 2, 効果 挿入) takes Enter as the flow choosers do:
// right after it opens, with no click between, Enter presses its first kind, which has the focus.
TEST_F(UserInput, TheItemEffectChooserTakesEnter) {
    HWND sheet = nullptr, page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenEntry("i", "[コモン]アイテムパレット", "アイテムデータ", &sheet));
    ASSERT_NO_FATAL_FAILURE(ShowPage(sheet, &page, [](HWND p) { return GetDlgItem(p, IDC_ITEM_EFFECT_LIST) != nullptr; }));
    HWND effects = GetDlgItem(page, IDC_ITEM_EFFECT_LIST);
    const std::vector<std::string> before = ListRows(effects);
    ASSERT_NO_FATAL_FAILURE(ChooseTopRow(effects));
    ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(page, IDC_ITEM_EFFECT_INSERT)));
    HWND chooser = Wait("コマンド");
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(WaitKeysReach(chooser, kWait)) << "the chooser came in front by itself; " << InFront();
    ASSERT_TRUE(Xdotool("key Return"));
    HWND kind = Wait("フローの変更");
    EXPECT_NE(kind, nullptr) << "Enter pressed the focused button";
    if (kind) {
        ASSERT_NO_FATAL_FAILURE(KeysTo(kind, "Escape"));
        EXPECT_TRUE(WaitGone("フローの変更"));
    } else {
        PostMessageA(chooser, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(WaitGone("コマンド"));
    EXPECT_EQ(ListRows(effects), before) << "the cancelled command is gone again";
    ASSERT_NO_FATAL_FAILURE(KeysTo(sheet, "Escape"));
    EXPECT_TRUE(WaitGone("アイテムデータ"));
    ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    ASSERT_TRUE(Xdotool("key --delay 150 alt+l b"));
    EXPECT_NE(Wait("[コモン]ブロックパレット"), nullptr);
}

// --- the keyboard in the sheets -----------------------------------------------------------------

TEST_F(UserInput, AfterApplyTabAndEscWorkAtOnce) {
    struct Case {
        const char* caption;
        const char* keys;  // what opens the sheet from the main window
        const char* apply;  // how 適用 is pressed
    };
    const Case cases[] = {
        {"キャラデータ", nullptr, "click"},
        {"データベース", "alt+p d", "alt+a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        HWND sheet = nullptr, page = nullptr;
        if (c.keys) {
            ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
            ASSERT_TRUE(Xdotool(std::string("key --delay 150 ") + c.keys));
            sheet = Wait(c.caption);
            ASSERT_NE(sheet, nullptr);
        } else {
            ASSERT_NO_FATAL_FAILURE(OpenCharaEntry(&sheet));
        }
        // A check box clicked twice, each click once the box shows the one before: nothing
        // changes, but 適用 lights up.
        ASSERT_NO_FATAL_FAILURE(ShowPage(sheet, &page, [](HWND p) { return !CheckBoxes(p).empty(); }));
        HWND apply = GetDlgItem(sheet, 0x3021);
        ASSERT_NE(apply, nullptr);
        HWND box = CheckBoxes(page).front();
        const LRESULT ticked = SendMessageA(box, BM_GETCHECK, 0, 0);
        ASSERT_NO_FATAL_FAILURE(ClickOn(box));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) != ticked; }, kWait)) << InFront();
        ASSERT_NO_FATAL_FAILURE(ClickOn(box));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == ticked; }, kWait)) << InFront();
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(apply) != FALSE; }, kWait));
        if (std::string(c.apply) == "click") {
            ASSERT_NO_FATAL_FAILURE(ClickOn(apply));
        } else {
            ASSERT_TRUE(Xdotool("key " + std::string(c.apply)));
        }
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(apply); }, kWait)) << "applied";
        // The sheet greys 適用 first and hands its focus on at the next message the editor takes:
        // what a person sees is the focus on an item a moment after the button greyed.
        HWND focus = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (focus = FocusOf(sheet)) != nullptr; }, kWait)) << "an item shows the focus";
        EXPECT_NE(focus, apply);
        ASSERT_TRUE(Xdotool("key Tab"));
        HWND moved = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (moved = FocusOf(sheet)) != focus && moved != nullptr; }, kWait))
            << "Tab moved the focus";
        ASSERT_TRUE(Xdotool("key Escape"));
        EXPECT_TRUE(WaitGone(c.caption)) << "Esc closed the sheet";
    }
}

TEST_F(UserInput, UpAndDownStepTheSpinFields) {
    ASSERT_NO_FATAL_FAILURE(KeysTo(Editor(), "alt+p s"));
    HWND sheet = Wait("システムの設定");
    ASSERT_NE(sheet, nullptr);
    HWND page = CurrentPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND score = GetDlgItem(page, 1327);  // スコア (page 1), open while 1UP on clearing is ticked
    ASSERT_NE(score, nullptr);
    if (!IsWindowEnabled(score)) {
        ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
        ASSERT_NO_FATAL_FAILURE(ClickOn(GetDlgItem(page, 1357)));
    }
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(score) != FALSE; }, kWait)) << InFront();
    // Up steps the field by one, Down back; each key once the field shows the one before.
    auto stepped = [](HWND sheet, HWND edit) {
        ASSERT_TRUE(IsWindowEnabled(edit));
        const std::string before = ItemText(edit);
        ASSERT_NO_FATAL_FAILURE(BringToFront(sheet));
        ASSERT_NO_FATAL_FAILURE(ClickInto(sheet, edit));
        ASSERT_TRUE(Xdotool("key Up"));
        const std::string up = WaitText(edit, std::to_string(atoi(before.c_str()) + 1));
        ASSERT_EQ(atoi(up.c_str()), atoi(before.c_str()) + 1) << "Up stepped " << before << "; " << InFront();
        ASSERT_TRUE(Xdotool("key Down"));
        EXPECT_EQ(WaitText(edit, before), before) << "Down stepped back";
    };
    stepped(sheet, score);
    ASSERT_TRUE(Xdotool("key Escape"));
    EXPECT_TRUE(WaitGone("システムの設定"));

    // The same in a data window: HP of the chara.
    ASSERT_NO_FATAL_FAILURE(MainWindowTakesTheKeys());
    ASSERT_NO_FATAL_FAILURE(OpenCharaEntry(&sheet));
    ASSERT_NO_FATAL_FAILURE(ShowPage(sheet, &page, [](HWND p) { return GetDlgItem(p, IDC_CHARA_HP_SPIN) != nullptr; }));
    stepped(sheet, GetDlgItem(page, IDC_CHARA_HP));
    ASSERT_TRUE(Xdotool("key Escape"));
    EXPECT_TRUE(WaitGone("キャラデータ"));
}

// --- the stage view -----------------------------------------------------------------------------

// The letter keys of a selection reach the stage view after a Ctrl shortcut whose Ctrl was let go
// in another window: the file dialog of Ctrl+O, the progress window of Ctrl+S. Ctrl is held down
// as a hand holds it, until that window is there, and let go then. The case works on a stage of
// its own, which its Ctrl+O opens.
TEST_F(UserInput, TheSelectionKeysWorkAfterCtrlShortcuts) {
    const std::string name = "Keys.stg4_511";
    const std::string path = *s_dir + "\\data\\stg4\\" + name;
    CopyFileTo(*s_dir + "\\default\\stg4\\" + sample::kSampleStageName, path);
    cEdStage before;
    ASSERT_TRUE(before.Load(path.c_str()));
    const int slime = before.Grid().Index(13, 12), hero = before.Grid().Index(2, 12);
    ASSERT_FALSE(before.m_CharaLayer.At(slime).IsEmpty());
    ASSERT_FALSE(before.m_CharaLayer.At(hero).IsEmpty());
    auto saved = [&](cEdStage* stage) { return stage->Load(path.c_str()) != 0; };
    // Ctrl goes up again whatever the case meets.
    struct CtrlReleased {
        ~CtrlReleased() { Xdotool("keyup ctrl"); }
    } release;

    // Ctrl+O held until the file dialog is in front (a question about the stage open before is
    // answered いいえ), let go there; the dialog opens the case's stage.
    ASSERT_NO_FATAL_FAILURE(BringToFront(Editor()));
    ASSERT_TRUE(Xdotool("keydown ctrl key o"));
    HWND files = nullptr;
    WaitUntil([&] {
        for (const BoxInfo& box : s_editor->Boxes())
            if (box.caption == "保存確認") Press(box.hwnd, IDNO);
        return (files = Find("読み込むファイルの選択")) != nullptr;
    }, kWait);
    ASSERT_TRUE(Xdotool("keyup ctrl"));
    ASSERT_NE(files, nullptr) << InFront();
    // The name typed once the dialog has the keys, Enter once the name shows.
    ASSERT_TRUE(WaitKeysReach(files, kWait)) << InFront();
    HWND nameBox = GetDlgItem(files, 1148);  // the file name: a combo box, or an edit in older dialogs
    if (!nameBox) nameBox = GetDlgItem(files, 1152);
    ASSERT_NE(nameBox, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        HWND focus = FocusOf(files);
        return focus && (focus == nameBox || IsChild(nameBox, focus));
    }, kWait)) << "the name field has the focus; " << InFront();
    ASSERT_TRUE(Xdotool("type --delay 40 " + name));
    ASSERT_EQ(WaitText(nameBox, name), name) << InFront();
    ASSERT_TRUE(Xdotool("key Return"));
    ASSERT_TRUE(WaitGone("読み込むファイルの選択"));
    HWND editor = Wait("Verdanix4  .\\data\\stg4\\" + name);
    ASSERT_NE(editor, nullptr) << "the case's stage is open";
    ASSERT_NO_FATAL_FAILURE(KeysTo(editor, "alt+l c"));
    // The drags below work on the chara layer: its palette shows once the menu has done.
    ASSERT_NE(Wait("[コモン]キャラパレット"), nullptr) << "the chara layer";

    HWND view = MapView(editor);
    ASSERT_NE(view, nullptr);
    auto cell = [&](int col, int row) {
        const RECT r = Rect(view);
        return Point(r.left + col * 32 + 16, r.top + row * 32 + 16);
    };
    // A right drag over the slime's cells (13, 12) with the key pressed before the release.
    auto dragWith = [&](const char* key) {
        return "mousemove " + cell(12, 11) + " sleep 0.2 mousedown 3 sleep 0.2 mousemove " + cell(14, 12) +
               " sleep 0.2 key " + key + " sleep 0.2 mouseup 3";
    };
    // What the view shows inside the slime's cell (clear of the frames drawn on cell borders).
    auto slimeLook = [&] { return CellLook(view, 13, 12); };
    // Ctrl+S held until the progress window is in front (or the file is written), let go then;
    // then the file as the save left it.
    auto written = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
        return (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
               data.ftLastWriteTime.dwLowDateTime;
    };
    auto save = [&](cEdStage* stage) {
        const unsigned long long old = written();
        ASSERT_NO_FATAL_FAILURE(BringToFront(editor));
        ASSERT_TRUE(Xdotool("keydown ctrl key s"));
        bool shown = false, done = false;
        WaitUntil([&] {
            shown = Find("ステージの保存") != nullptr;
            done = written() != old;
            return shown || done;
        }, kWait);
        ASSERT_TRUE(Xdotool("keyup ctrl"));
        EXPECT_TRUE(shown || done) << "the save ran; " << InFront();
        ASSERT_TRUE(WaitUntil([&] { return Find("ステージの保存") == nullptr && written() != old; }, kWait)) << InFront();
        ASSERT_TRUE(saved(stage));
    };

    // After Ctrl+O and its file dialog, R flips the slime; the save once the view shows it.
    std::vector<unsigned> look = slimeLook();
    ASSERT_TRUE(Xdotool(dragWith("r")));
    ASSERT_TRUE(WaitUntil([&] { return slimeLook() != look; }, kWait)) << "the view shows the slime flipped; " << InFront();
    cEdStage flipped;
    ASSERT_NO_FATAL_FAILURE(save(&flipped));
    EXPECT_NE(flipped.m_CharaLayer.At(slime).m_bFaceRight, before.m_CharaLayer.At(slime).m_bFaceRight)
        << "R flipped the slime";

    // After Ctrl+S and its progress window, Q clears the cells; the save once the view shows it.
    look = slimeLook();
    ASSERT_TRUE(Xdotool(dragWith("q")));
    ASSERT_TRUE(WaitUntil([&] { return slimeLook() != look; }, kWait)) << "the view shows the slime gone; " << InFront();
    cEdStage cleared;
    ASSERT_NO_FATAL_FAILURE(save(&cleared));
    EXPECT_TRUE(cleared.m_CharaLayer.At(slime).IsEmpty()) << "Q cleared the slime";
    EXPECT_FALSE(cleared.m_CharaLayer.At(hero).IsEmpty()) << "outside the selection";
    ASSERT_NO_FATAL_FAILURE(KeysTo(editor, "alt+l b"));
}

}  // namespace
