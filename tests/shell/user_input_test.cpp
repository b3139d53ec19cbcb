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
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"
#include "tools/sample_project/project_files.h"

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

RECT Rect(HWND w) {
    RECT r = {0, 0, 0, 0};
    GetWindowRect(w, &r);
    return r;
}

std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
std::string Centre(HWND w) {
    RECT r = Rect(w);
    return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// --- xdotool ------------------------------------------------------------------------------------

std::string Marker() {
    static int runs = 0;
    return "/tmp/vx_user_input_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs) + ".done";
}

std::string DosPath(std::string unix) {
    for (char& c : unix)
        if (c == '/') c = '\\';
    return "Z:" + unix;
}

// Starts xdotool with the arguments; the marker file appears when it is done.
std::string StartXdotool(const std::string& arguments) {
    const std::string marker = Marker();
    DeleteFileA(DosPath(marker).c_str());
    StartUnixProgram("Z:\\bin\\sh -c \"xdotool " + arguments + " ; echo > " + marker + "\"");
    return marker;
}

bool Done(const std::string& marker) { return GetFileAttributesA(DosPath(marker).c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs xdotool to its end, then gives the editor a moment to take the input in.
bool Xdotool(const std::string& arguments) {
    const std::string marker = StartXdotool(arguments);
    const DWORD start = GetTickCount();
    while (!Done(marker) && GetTickCount() - start < 15000) Sleep(10);
    const bool done = Done(marker);
    DeleteFileA(DosPath(marker).c_str());
    Sleep(300);
    return done;
}

// Activates the window with a click on its caption, as a user does (the X input focus alone does
// not move when it is already on the window), then goes on with `then`.
std::string On(HWND w, const std::string& then) {
    const RECT r = Rect(w);
    const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    return "mousemove " + Point((r.left + r.right) / 2, y) + " click 1 sleep 0.3 " + then;
}

// A user's right click: the button held a tenth of a second, as a hand does.
std::string RightClickAt(const std::string& point) {
    return "mousemove " + point + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3";
}

// Clicks with the right button and measures from the release (xdotool's end) to the popup menu;
// nothing else is sent to the editor meanwhile. -1 when no menu came within two seconds.
long PopupDelay(DWORD pid, HWND w, const std::string& point) {
    const std::string marker = StartXdotool(On(w, RightClickAt(point)));
    DWORD released = 0;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD now = GetTickCount();
        if (!released && Done(marker)) released = now;
        if (ShownMenu(pid)) {
            DeleteFileA(DosPath(marker).c_str());
            return released ? static_cast<long>(now - released) : 0;
        }
        if ((released && now - released > 2000) || now - start > 15000) break;
        Sleep(5);
    }
    DeleteFileA(DosPath(marker).c_str());
    return -1;
}

// Closes an open menu with Escape, the way a user leaves it.
void CloseMenus(DWORD pid) {
    for (int i = 0; i < 3 && ShownMenu(pid); ++i) Xdotool("key Escape");
    EXPECT_EQ(ShownMenu(pid), nullptr);
}

// The text of an item of the editor's (a standard message, which the system carries across).
std::string ItemText(HWND item) {
    char text[2048] = "";
    SendMessageA(item, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// A child window of the editor's by class and text (the kind buttons of the command chooser).
HWND ChildByText(HWND parent, const char* className, const std::string& text) {
    struct Ctx {
        const char* cls;
        const std::string* text;
        HWND found;
    } ctx{className, &text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lp) -> BOOL {
            Ctx* c = reinterpret_cast<Ctx*>(lp);
            char cls[64] = "", caption[256] = "";
            GetClassNameA(child, cls, sizeof cls);
            GetWindowTextA(child, caption, sizeof caption);
            if (lstrcmpiA(cls, c->cls) == 0 && *c->text == caption && IsWindowVisible(child)) {
                c->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

// The screen rectangle of a toolbar button of the editor's: the toolbar writes it into its own
// process, so it is read from there.
RECT ToolbarButton(DWORD pid, HWND toolbar, int command) {
    RECT r = {0, 0, 0, 0};
    const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process || index < 0) return r;
    void* remote = VirtualAllocEx(process, nullptr, sizeof r, MEM_COMMIT, PAGE_READWRITE);
    if (remote && SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)))
        ReadProcessMemory(process, remote, &r, sizeof r, nullptr);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HWND ChildOfClass(HWND parent, const char* className) {
    return FindWindowExA(parent, nullptr, className, nullptr);
}

// --- the program folder and the running editor --------------------------------------------------

// The sample project's factory data (its stage with placed charas, named as the last one open)
// and the test pictures; data\ is made from default\ at the first start.
std::string ProgramFolder() {
    std::string dir = MakeTestFolder("user_input");
    InstallEditor(dir);
    sample::GenerateReport report;
    sample::ProjectWriter writer(dir, report);
    for (const std::string& folder : sample::GeneratedFolders()) writer.MakeFolder(folder);
    sample::WriteDefaultRecords(writer);
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    for (const sample::FileResult& f : report.files)
        EXPECT_NE(f.outcome, sample::Outcome::Failed) << f.name << ": " << f.detail;
    CreateDirectoryA((dir + "\\e_bmp").c_str(), nullptr);
    WriteProjectPictures(dir);
    for (const char* name : {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp", "e_bmp\\ToolBar_Pen.bmp",
                             "e_bmp\\ToolBar_PltEdit.bmp"}) {
        const sample::Bytes bytes = sample::GenerateFile(name);
        WriteFile(dir + "\\" + name, std::string(bytes.begin(), bytes.end()));
    }
    return dir;
}

class UserInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new std::string(ProgramFolder());
        s_editor = new EditorProcess(*s_dir);
        ASSERT_TRUE(s_editor->Start());
        BoxInfo box;
        ASSERT_TRUE(s_editor->WaitBox("デフォルトデータ作成の確認", kWait, &box));
        Press(box.hwnd, IDYES);
        ASSERT_NE(s_editor->WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
        ASSERT_NE(s_editor->WaitWindow("[コモン]ブロックパレット", kWait), nullptr) << "the sample stage is open";
    }
    static void TearDownTestSuite() {
        if (s_editor && s_editor->Running()) {
            // 終了 without saving: the right clicks on the palettes marked the stage and the
            // common palette modified.
            CloseMenus(s_editor->Pid());
            HWND frame = s_editor->Frame(kWait);
            ASSERT_NE(frame, nullptr);
            PostMessageA(frame, WM_CLOSE, 0, 0);
            BoxInfo box;
            ASSERT_TRUE(s_editor->WaitBox("終了確認", kWait, &box));
            Press(box.hwnd, IDYES);
            while (s_editor->WaitBox("保存確認", 2000, &box)) {
                Press(box.hwnd, IDNO);
                Sleep(200);
            }
            DWORD code = 1;
            EXPECT_TRUE(s_editor->WaitExit(kWait, &code));
            EXPECT_EQ(code, 0u);
        }
        delete s_editor;
        s_editor = nullptr;
        delete s_dir;
        s_dir = nullptr;
    }
    void TearDown() override {
        ASSERT_TRUE(s_editor->Running());
        for (const BoxInfo& box : s_editor->Boxes()) {
            ADD_FAILURE() << "a box was left open: " << box.caption << " / " << box.text;
            Press(box.hwnd, IDCANCEL);
        }
    }
    // 終了 by the menu letters; a question about saving is answered いいえ.
    static void CloseWorldMap(HWND map) {
        ASSERT_TRUE(Xdotool(On(map, "key --delay 150 alt+f e")));
        BoxInfo box;
        if (s_editor->WaitBox("保存確認", 1000, &box)) Press(box.hwnd, IDNO);
        EXPECT_TRUE(WaitGone("ワールドマップ"));
    }
    static DWORD Pid() { return s_editor->Pid(); }
    static HWND Editor() { return s_editor->FindWindowNow(kEditorCaption, "#32770"); }
    static HWND Find(const std::string& caption) { return s_editor->FindWindowNow(caption); }
    static HWND Wait(const std::string& caption) { return s_editor->WaitWindow(caption, kWait); }
    // The item's text once it is `want` (the editor takes the typed keys in its own time), or its
    // last text when that does not come.
    static std::string WaitText(HWND item, const std::string& want) {
        std::string text = ItemText(item);
        for (DWORD t = GetTickCount(); text != want && GetTickCount() - t < kWait; Sleep(20)) text = ItemText(item);
        return text;
    }
    // Waits until the window has gone (or is hidden).
    static bool WaitGone(const std::string& caption) {
        for (DWORD t = GetTickCount(); GetTickCount() - t < kWait; Sleep(20))
            if (!Find(caption)) return true;
        return false;
    }
    static std::string FileBytes(const std::string& name) {
        std::string bytes;
        ReadFile(*s_dir + "\\" + name, &bytes);
        return bytes;
    }

    static std::string* s_dir;
    static EditorProcess* s_editor;
};

std::string* UserInput::s_dir = nullptr;
EditorProcess* UserInput::s_editor = nullptr;

// --- menus by keyboard --------------------------------------------------------------------------

TEST_F(UserInput, AltAndTheMenuLettersRunTheChosenItemOnly) {
    struct Case {
        const char* keys;
        const char* opens;   // the window the item opens
        const char* closeBy;  // the keys that close it again
    };
    const Case cases[] = {
        {"alt+p s", "システムの設定", "Escape"},
        {"alt+p w", "ワールドマップ", "alt+f e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HWND editor = Editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(Xdotool(On(editor, std::string("key --delay 150 ") + c.keys)));
        HWND opened = Wait(c.opens);
        ASSERT_NE(opened, nullptr) << "the chosen item ran";
        EXPECT_EQ(Find("データベース"), nullptr) << "the first item of the menu did not run";
        EXPECT_EQ(ShownMenu(Pid()), nullptr) << "the menu closed with the choice";
        ASSERT_TRUE(Xdotool(On(opened, std::string("key --delay 150 ") + c.closeBy)));
        EXPECT_TRUE(WaitGone(c.opens));
    }

    // 表示 → ステージパレット hides the stage palette and leaves the common one.
    HWND stagePalette = Find("[ステージ]ブロックパレット");
    ASSERT_NE(stagePalette, nullptr);
    ASSERT_NE(Find("[コモン]ブロックパレット"), nullptr);
    ASSERT_TRUE(Xdotool(On(Editor(), "key --delay 150 alt+v s")));
    EXPECT_TRUE(WaitGone("[ステージ]ブロックパレット"));
    EXPECT_NE(Find("[コモン]ブロックパレット"), nullptr) << "the first item (コモンパレット) did not run";
    ASSERT_TRUE(Xdotool(On(Editor(), "key --delay 150 alt+v s")));
    EXPECT_NE(Wait("[ステージ]ブロックパレット"), nullptr);
}

TEST_F(UserInput, AltFInTheWorldMapOnlyOpensItsMenu) {
    ASSERT_TRUE(Xdotool(On(Editor(), "key --delay 150 alt+p w")));
    HWND map = Wait("ワールドマップ");
    ASSERT_NE(map, nullptr);
    const std::string before = FileBytes("data\\WorldMap.dat");

    ASSERT_TRUE(Xdotool(On(map, "key alt+f")));
    EXPECT_NE(ShownMenu(Pid()), nullptr) << "the ファイル menu is open";
    EXPECT_EQ(FileBytes("data\\WorldMap.dat"), before) << "nothing was saved";
    CloseMenus(Pid());

    // 終了 from the menu by its letters closes the window, still without saving.
    ASSERT_TRUE(Xdotool(On(map, "key --delay 150 alt+f e")));
    EXPECT_TRUE(WaitGone("ワールドマップ"));
    EXPECT_EQ(FileBytes("data\\WorldMap.dat"), before);
}

// --- right-click menus --------------------------------------------------------------------------

TEST_F(UserInput, RightClickMenusOpenOnTheReleaseWithoutFurtherInput) {
    // The world map's own popup, in the event palette's mode (パレット → イベント).
    ASSERT_TRUE(Xdotool(On(Editor(), "key --delay 150 alt+p w")));
    HWND map = Wait("ワールドマップ");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Xdotool(On(map, "key --delay 150 alt+p e")));
    ASSERT_NE(Wait("イベントパレット"), nullptr);
    long delay = PopupDelay(Pid(), map, Centre(map));
    EXPECT_GE(delay, 0) << "the world map's menu came";
    EXPECT_LE(delay, 500);
    CloseMenus(Pid());
    CloseWorldMap(map);
}

TEST_F(UserInput, FlowPageEnterMakesANewLineAndThePopupsAndBoxesComeWhereTheUserLooks) {
    ASSERT_TRUE(Xdotool(On(Editor(), "key --delay 150 alt+l c")));
    HWND palette = Wait("[コモン]キャラパレット");
    ASSERT_NE(palette, nullptr) << "the chara layer is in front";
    HWND toolbar = ChildOfClass(palette, TOOLBARCLASSNAMEA);
    ASSERT_NE(toolbar, nullptr);
    const RECT bar = Rect(toolbar);
    // Entry 1: the second cell of the first row of the view, below the toolbar.
    const std::string entry1 = Point(Rect(palette).left + GetSystemMetrics(SM_CXFRAME) + 48, bar.bottom + 16);
    ASSERT_TRUE(Xdotool(On(palette, RightClickAt(entry1))));
    HWND sheet = Wait("キャラデータ");
    ASSERT_NE(sheet, nullptr) << "a right click in edit mode opens the entry";

    // The flow page, by Ctrl+Tab.
    HWND page = nullptr;
    for (int i = 0; i < 8 && !page; ++i) {
        HWND current = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (current && GetDlgItem(current, IDC_FLOW_LIST) && GetDlgItem(current, IDC_FLOW_CMD_LIST) &&
            GetDlgItem(current, IDC_FLOW_KEY_LIST)) {
            page = current;
        } else {
            ASSERT_TRUE(Xdotool(On(sheet, "key ctrl+Tab")));
        }
    }
    ASSERT_NE(page, nullptr);
    HWND flows = GetDlgItem(page, IDC_FLOW_LIST), commands = GetDlgItem(page, IDC_FLOW_CMD_LIST);
    auto topRow = [](HWND list) {
        RECT r = Rect(list);
        return Point(r.left + 30, r.top + 6);
    };
    ASSERT_TRUE(Xdotool(On(sheet, "mousemove " + Centre(GetDlgItem(page, IDC_FLOW_INSERT)) + " click 1")));

    // A right click on the flow list: its menu comes on the release.
    long delay = PopupDelay(Pid(), sheet, topRow(flows));
    EXPECT_GE(delay, 0) << "the flow list's menu came";
    EXPECT_LE(delay, 500);
    CloseMenus(Pid());

    // コマンド 挿入 → メッセージ: Enter and Ctrl+Enter start new lines, OK stores them all.
    ASSERT_TRUE(Xdotool(On(sheet, "mousemove " + topRow(commands) + " click 1 sleep 0.2 mousemove " +
                                      Centre(GetDlgItem(page, IDC_FLOW_CMD_INSERT)) + " click 1")));
    HWND chooser = Wait("コマンド");
    ASSERT_NE(chooser, nullptr);
    HWND kind = ChildByText(chooser, "Button", "メッセージ");
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(Xdotool(On(chooser, "mousemove " + Centre(kind) + " click 1")));
    HWND message = Wait("メッセージ");
    ASSERT_NE(message, nullptr);
    HWND text = GetDlgItem(message, IDC_MSG_TEXT);
    ASSERT_TRUE(Xdotool(On(message, "mousemove " + Centre(text) + " click 1 sleep 0.2 type --delay 60 Hello") +
                        " ; xdotool key Return ; xdotool type --delay 60 World ; xdotool key ctrl+Return ; "
                        "xdotool type --delay 60 Again"));
    ASSERT_EQ(Find("メッセージ"), message) << "Enter did not press OK";
    EXPECT_EQ(WaitText(text, "Hello\r\nWorld\r\nAgain"), "Hello\r\nWorld\r\nAgain");
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/user_input_message_lines.bmp");
    EXPECT_EQ(Find("キャラデータ"), sheet);
    ASSERT_TRUE(Xdotool(On(message, "mousemove " + Centre(GetDlgItem(message, IDC_CMD_OK)) + " click 1")));
    ASSERT_TRUE(WaitGone("メッセージ"));
    // The stored command (the first row), opened again by a double click.
    ASSERT_TRUE(Xdotool(On(sheet, "mousemove " + topRow(commands) + " click --repeat 2 --delay 80 1")));
    message = Wait("メッセージ");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(ItemText(GetDlgItem(message, IDC_MSG_TEXT)), "Hello\r\nWorld\r\nAgain");
    ASSERT_TRUE(Xdotool(On(message, "key Escape")));
    ASSERT_TRUE(WaitGone("メッセージ"));

    // コードの実行 with a wrong line: the checker's box opens over the code dialog.
    ASSERT_TRUE(Xdotool(On(sheet, "mousemove " + Centre(GetDlgItem(page, IDC_FLOW_CMD_INSERT)) + " click 1")));
    chooser = Wait("コマンド");
    ASSERT_NE(chooser, nullptr);
    kind = ChildByText(chooser, "Button", "コードの実行");
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(Xdotool(On(chooser, "mousemove " + Centre(kind) + " click 1")));
    HWND code = Wait("コードの実行");
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(Xdotool(On(code, "mousemove " + Centre(GetDlgItem(code, IDC_CODE_TEXT)) +
                                     " click 1 sleep 0.2 type --delay 60 'my.hp = (1'") +
                        " ; xdotool mousemove " + Centre(GetDlgItem(code, IDC_CMD_OK)) + " click 1"));
    BoxInfo box;
    ASSERT_TRUE(s_editor->WaitBox("エラー", kWait, &box));
    Sleep(200);  // drawn
    SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   ScreenshotDir() + "/user_input_code_check_box.bmp");
    const RECT owner = Rect(code), shown = Rect(box.hwnd);
    EXPECT_NEAR((shown.left + shown.right) / 2, (owner.left + owner.right) / 2, 2) << "centred over the code dialog";
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (owner.top + owner.bottom) / 2, 2);
    Press(box.hwnd, IDOK);
    ASSERT_TRUE(Xdotool(On(code, "key Escape")));
    ASSERT_TRUE(WaitGone("コードの実行"));

    // Cancel leaves the palette as it was.
    ASSERT_TRUE(Xdotool(On(sheet, "key Escape")));
    ASSERT_TRUE(WaitGone("キャラデータ"));
}

TEST_F(UserInput, ADataWindowOpenedFromAMapCellStartsWithApplyGrey) {
    // The sample stage's ground: blocks along the two bottom rows of the view. A right double
    // click on one opens its data window on the cell.
    HWND editor = Editor();
    ASSERT_NE(editor, nullptr);
    const RECT r = Rect(editor);
    ASSERT_TRUE(Xdotool(On(editor, "mousemove " + Point(r.left + 150, r.bottom - 85) + " click --repeat 2 --delay 80 3")));
    HWND sheet = Wait("ブロックデータ");
    ASSERT_NE(sheet, nullptr);
    HWND apply = GetDlgItem(sheet, 0x3021);
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(IsWindowEnabled(apply)) << "nothing has changed yet";
    ASSERT_TRUE(Xdotool(On(sheet, "key Escape")));
    EXPECT_TRUE(WaitGone("ブロックデータ"));
}

TEST_F(UserInput, APaletteInMenuModeShowsItsMenuOnTheRelease) {
    HWND palette = Find("[コモン]ブロックパレット");
    if (!palette) palette = Find("[コモン]キャラパレット");
    ASSERT_NE(palette, nullptr);
    HWND toolbar = ChildOfClass(palette, TOOLBARCLASSNAMEA);
    ASSERT_NE(toolbar, nullptr);
    const RECT button = ToolbarButton(Pid(), toolbar, ID_RCLICK_MENU);
    ASSERT_LT(button.left, button.right);
    ASSERT_TRUE(Xdotool(On(palette, "mousemove " + Point((button.left + button.right) / 2, (button.top + button.bottom) / 2) +
                                        " click 1")));
    const std::string entry1 = Point(Rect(palette).left + GetSystemMetrics(SM_CXFRAME) + 48, Rect(toolbar).bottom + 16);
    long delay = PopupDelay(Pid(), palette, entry1);
    EXPECT_GE(delay, 0) << "the palette's menu came";
    EXPECT_LE(delay, 500);
    CloseMenus(Pid());
    const RECT edit = ToolbarButton(Pid(), toolbar, ID_RCLICK_EDIT);
    ASSERT_TRUE(Xdotool(On(palette, "mousemove " + Point((edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2) +
                                        " click 1")));
}

}  // namespace
