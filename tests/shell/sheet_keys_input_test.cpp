// The keyboard in the editor's property sheets, as an author types: the real Editor.exe, real keys
// from xdotool, and no click between a page change and the keys, so a focus left on a page that is
// no longer shown is not put right by the mouse. Every page change (the tab remembered from the
// last use, Ctrl+Tab, Ctrl+PageDown) must leave the focus on the page shown; a key that went into
// a hidden page once made the dialog manager loop for good, or changed a field nobody could see.
// The test asks the editor for everything with a bounded wait, so a hang fails the case instead of
// the test; the editor is then ended and started again for the next case.
// Runs alone (SERIAL): it needs the pointer, the keyboard and the foreground.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/edit_config.h"
#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tools/sample_project/project_files.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// A message the editor has not answered after this long (grown by the time factor): its thread is
// stuck.
const UINT kAnswerMs = 5000;
const char kEditorCaption[] = "Verdanix4*";
// The tab of the chara data window the author left it on the last time: "4", the flow page.
const int kCharaTab = 3;
const int kItemTab = 1;
// "ステージ名" on the first page of the stage settings.
const int kStageNameEdit = 1002;

// A message to a window of the editor's, given up after kAnswerMs; false when it did not answer.
bool Ask(HWND w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr) {
    DWORD_PTR r = 0;
    const bool answered = SendMessageTimeoutA(w, message, wParam, lParam, SMTO_BLOCK, Scaled(kAnswerMs), &r) != 0;
    if (result) *result = static_cast<LRESULT>(r);
    return answered;
}
bool Answers(HWND w) { return Ask(w, WM_NULL, 0, 0); }

std::string Text(HWND item) {
    char text[1024] = "";
    Ask(item, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

LRESULT ComboRow(HWND combo) {
    LRESULT row = -2;
    Ask(combo, CB_GETCURSEL, 0, 0, &row);
    return row;
}

std::string Name(HWND w) {
    if (!w) return "nothing";
    char cls[64] = "", text[256] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, text, sizeof text);
    return std::string(cls) + " \"" + text + "\" id " + std::to_string(GetDlgCtrlID(w)) +
           (IsWindowVisible(w) ? "" : " (hidden)");
}

// The pages of a sheet that have a window, in creation order.
std::vector<HWND> Pages(HWND sheet) {
    std::vector<HWND> pages;
    for (HWND w = GetWindow(sheet, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0) pages.push_back(w);
    }
    return pages;
}

// The items of the page that Tab can reach.
int TabStops(HWND page) {
    int n = 0;
    for (HWND w = GetWindow(page, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if ((GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(w) && IsWindowEnabled(w)) ++n;
    return n;
}

// The focus lies on an item of the page shown that the author can see and use.
::testing::AssertionResult OnPageShown(HWND sheet) {
    HWND page = CurrentPage(sheet), focus = FocusOf(sheet);
    if (page && focus && IsChild(page, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focus is on " << Name(focus) << ", the page shown is " << Name(page);
}

// The first start: the sample project, data\ made from default\ when the editor asks, and the
// editor settings an author leaves after using the chara and item windows on their last tabs.
std::string ProgramFolder() {
    const std::string dir = MakeTestFolder("sheet_keys");
    sample::GenerateOptions options;
    options.project = dir;
    options.encodeOgg = false;
    const sample::GenerateReport report = sample::GenerateSampleProject(options);
    EXPECT_TRUE(report.Ok());
    InstallEditor(dir);
    cEditConfig config;
    const std::string path = dir + "\\e_data\\EditConfig.dat";
    EXPECT_EQ(config.Load(path.c_str()), 1);
    config.m_CharaDataTab = kCharaTab;
    config.m_ItemDataTab = kItemTab;
    EXPECT_EQ(config.Save(path.c_str()), 1);
    return dir;
}

class SheetKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_dir = new std::string(ProgramFolder()); }
    static void TearDownTestSuite() {
        // 終了 without saving: the stage settings' OK marked the stage modified.
        if (s_editor && s_editor->Running()) CloseEditor(*s_editor, kWait, IDNO);
        delete s_editor;
        s_editor = nullptr;
        delete s_dir;
        s_dir = nullptr;
    }
    // Every case starts with the main window active; an editor that a case found stuck was
    // ended there and starts again. The first start asks whether to make the project's data
    // folder from its default one (a start after one that was ended does not): Yes, when the
    // question comes before the palettes of the sample stage.
    void SetUp() override {
        if (!s_editor || !s_editor->Running()) {
            delete s_editor;
            s_editor = new EditorProcess(*s_dir);
            ASSERT_TRUE(s_editor->Start());
            HWND question = nullptr, palette = nullptr;
            ASSERT_TRUE(WaitUntil(
                [&] {
                    question = s_editor->FindWindowNow("デフォルトデータ作成の確認", "#32770");
                    palette = s_editor->FindWindowNow("[コモン]ブロックパレット");
                    return question || palette || !s_editor->Running();
                },
                kWait))
                << "the editor started: its first question or the sample stage; " << InFront();
            if (question) Press(question, IDYES);
            ASSERT_NE(s_editor->WaitWindow("[コモン]ブロックパレット", kWait), nullptr) << "the sample stage is open; " << InFront();
        }
        HWND editor = s_editor->WaitWindow(kEditorCaption, kWait, "#32770");
        ASSERT_NE(editor, nullptr);
        ASSERT_NO_FATAL_FAILURE(MainWindowInFront(editor));
    }
    // The main window in front with the keys: one click on its caption when it is not.
    static void MainWindowInFront(HWND editor) {
        if (GetForegroundWindow() == editor && XFocusOnAWineWindow()) return;
        ASSERT_TRUE(RunXdotool(OnCaption(editor)));
        ASSERT_TRUE(WaitKeysReach(editor, kWait)) << "the main window is active at the start; " << InFront();
    }
    // The window in front and the display's keyboard, for a failure message.
    static std::string InFront() {
        return "in front: " + Describe(GetForegroundWindow(), s_editor->Pid()) + ", keys typed go to the display's \"" +
               XFocusName() + "\"";
    }
    void TearDown() override {
        if (!s_editor->Running()) return;
        for (const BoxInfo& box : s_editor->Boxes()) {
            ADD_FAILURE() << "a box was left open: " << box.caption << " / " << box.text;
            Press(box.hwnd, IDCANCEL);
        }
    }

    static HWND Editor() { return s_editor->FindWindowNow(kEditorCaption, "#32770"); }
    static HWND Wait(const std::string& caption) {
        HWND w = s_editor->WaitWindow(caption, kWait);
        if (!w) ADD_FAILURE() << "no window \"" << caption << "\"; " << InFront();
        return w;
    }
    // The window once it shows and is in front, with the keyboard: a sheet shows before it has
    // built its pages and taken the activation, and the display moves its input focus a moment
    // after that; the author's keys come then.
    static HWND WaitInFront(const std::string& caption) {
        HWND w = Wait(caption);
        if (w && !WaitKeysReach(w, kWait)) ADD_FAILURE() << "\"" << caption << "\" is not in front; " << InFront();
        return w;
    }
    static bool WaitGone(const std::string& caption) {
        if (WaitUntil([&] { return !s_editor->FindWindowNow(caption); }, kWait)) return true;
        ADD_FAILURE() << "\"" << caption << "\" still open; " << InFront();
        return false;
    }
    // A click on the caption: how an author brings a window to the front.
    static std::string OnCaption(HWND w) {
        const RECT r = Rect(w);
        return "mousemove " + Point((r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYCAPTION) / 2) + " click 1";
    }
    // Keys for the main window, typed once it is in front with the keys, after which the caller
    // waits for the window named to show. False when the main window is not in front.
    static bool MainWindowKeys(const std::string& keys, const std::string& shows) {
        HWND editor = s_editor->WaitWindow(kEditorCaption, kWait, "#32770");
        if (!editor) return false;
        const bool front = (GetForegroundWindow() == editor && XFocusOnAWineWindow()) ||
                           (RunXdotool(OnCaption(editor)) && WaitKeysReach(editor, kWait));
        if (!front) ADD_FAILURE() << "a click on its caption brought the main window in front; " << InFront();
        return front && RunXdotoolBeforeWindow("key --delay 150 " + keys, s_editor->FindWindowNow(shows) != nullptr);
    }
    // A menu command of the main window by its letters.
    static HWND OpenByMenu(const char* letters, const std::string& caption) {
        if (!MainWindowKeys(letters, caption)) return nullptr;
        return WaitInFront(caption);
    }
    // Entry 1 of a stage palette, opened by a right click (the palettes' edit mode): the layer's
    // letter (b, c, i) brings that palette out.
    static HWND OpenStageEntry(const char* layer, const std::string& palette, const std::string& caption) {
        if (!MainWindowKeys(std::string("alt+l ") + layer, palette)) return nullptr;
        HWND window = Wait(palette);
        if (!window) return nullptr;
        HWND toolbar = FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr);
        if (!toolbar) return nullptr;
        const std::string entry1 = Point(Rect(window).left + GetSystemMetrics(SM_CXFRAME) + 48, Rect(toolbar).bottom + 16);
        if (!RunXdotool("mousemove " + entry1 + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3")) return nullptr;
        return WaitInFront(caption);
    }
    // The slime placed at (13, 12), opened with the parameter tool ("P" on the palette's toolbar)
    // and, once the toolbar shows it chosen, a click on its cell.
    static HWND OpenCellWithTheParameterTool() {
        const char kPalette[] = "[ステージ]キャラパレット";
        if (!MainWindowKeys("alt+l c", kPalette)) return nullptr;
        HWND palette = Wait(kPalette);
        HWND toolbar = palette ? FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr) : nullptr;
        LRESULT size = 0;
        if (!toolbar || !Ask(toolbar, TB_GETBUTTONSIZE, 0, 0, &size)) return nullptr;
        // The fifth button of the row.
        const RECT bar = Rect(toolbar);
        const int x = bar.left + 4 * LOWORD(size) + LOWORD(size) / 2, y = bar.top + HIWORD(size) / 2;
        if (!RunXdotool("mousemove " + Point(x, y) + " click 1")) return nullptr;
        if (!WaitUntil([&] {
                LRESULT checked = 0;
                return Ask(toolbar, TB_ISBUTTONCHECKED, ID_TOOL_EDIT, 0, &checked) && checked;
            }, kWait)) {
            ADD_FAILURE() << "the parameter tool; " << InFront();
            return nullptr;
        }
        HWND view = GetDlgItem(Editor(), IDC_STAGE_VIEW);
        if (!view) return nullptr;
        const RECT map = Rect(view);
        if (!RunXdotool("mousemove " + Point(map.left + 13 * 32 + 16, map.top + 12 * 32 + 16) + " click 1")) return nullptr;
        return WaitInFront("キャラデータ");
    }
    // Keys typed into the window in front, then the editor must answer (its frame window, which
    // lives as long as the editor does).
    static ::testing::AssertionResult Keys(const std::string& keys) {
        if (!RunXdotool("key --delay 100 " + keys)) return ::testing::AssertionFailure() << "xdotool did not end";
        if (Answers(s_editor->Frame(kWait))) return ::testing::AssertionSuccess();
        s_editor->Kill();  // stuck for good: only ending it helps
        return ::testing::AssertionFailure() << "the editor stopped answering after " << keys;
    }
    static void Screenshot(HWND w, const std::string& name) {
        const RECT r = Rect(w);
        SaveScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ScreenshotDir() + "/" + name + ".bmp");
    }

    static std::string* s_dir;
    static EditorProcess* s_editor;
};

std::string* SheetKeys::s_dir = nullptr;
EditorProcess* SheetKeys::s_editor = nullptr;

// The chara data window opens on the tab it was left on, the flow page: the keys stay there. Down
// alone once chose コモンパレット in the hidden first page; Tab then Space or a letter hung.
TEST_F(SheetKeys, ACharaWindowReopenedOnItsLastTabTakesTheKeysThere) {
    const std::vector<std::vector<const char*>> sequences = {{"Down"}, {"Tab", "space", "x", "Down"}};
    for (const std::vector<const char*>& keys : sequences) {
        SCOPED_TRACE(keys.size() == 1 ? "Down alone" : "Tab, Space, a letter, Down");
        ASSERT_NO_FATAL_FAILURE(SetUp());
        HWND sheet = OpenStageEntry("c", "[ステージ]キャラパレット", "キャラデータ");
        ASSERT_NE(sheet, nullptr);
        HWND page4 = CurrentPage(sheet);
        ASSERT_NE(page4, nullptr);
        ASSERT_NE(GetDlgItem(page4, IDC_FLOW_LIST), nullptr) << "reopened on the flow page";
        // The first page, hidden behind it, and what it shows.
        HWND page1 = nullptr;
        for (HWND p : Pages(sheet))
            if (GetDlgItem(p, IDC_INHERIT_KIND)) page1 = p;
        ASSERT_NE(page1, nullptr);
        ASSERT_FALSE(IsWindowVisible(page1));
        HWND kind = GetDlgItem(page1, IDC_INHERIT_KIND), name = GetDlgItem(page1, IDC_CHARA_NAME);
        HWND number = GetDlgItem(page1, IDC_ENTRY_NO);
        const LRESULT kindRow = ComboRow(kind);
        const std::string nameText = Text(name), numberText = Text(number);
        EXPECT_TRUE(OnPageShown(sheet)) << "at the start";

        for (const char* key : keys) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(Keys(key));
            EXPECT_TRUE(OnPageShown(sheet));
        }
        if (keys.size() > 1) Screenshot(sheet, "sheet_keys_chara_flow_page");
        EXPECT_EQ(CurrentPage(sheet), page4);
        EXPECT_EQ(ComboRow(kind), kindRow) << "継承パレット on the hidden first page";
        EXPECT_EQ(Text(name), nameText);
        EXPECT_EQ(Text(number), numberText) << "no step to another entry";

        ASSERT_TRUE(Keys("Escape"));
        EXPECT_TRUE(WaitGone("キャラデータ")) << "Esc closes the window";
    }
}

TEST_F(SheetKeys, TheDatabaseTakesALetterAfterCtrlTab) {
    HWND sheet = OpenByMenu("alt+p d", "データベース");
    ASSERT_NE(sheet, nullptr);
    for (const char* key : {"Tab", "ctrl+Tab", "x"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Keys(key));
        EXPECT_TRUE(OnPageShown(sheet));
    }
    ASSERT_TRUE(Keys("Escape"));
    EXPECT_TRUE(WaitGone("データベース"));
}

TEST_F(SheetKeys, TypingAfterCtrlPageDownLeavesTheStageNameAsItWas) {
    HWND sheet = OpenByMenu("alt+s e", "ステージの設定");
    ASSERT_NE(sheet, nullptr);
    HWND basic = CurrentPage(sheet);
    ASSERT_NE(basic, nullptr);
    const std::string before = Text(GetDlgItem(basic, kStageNameEdit));
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(Keys("ctrl+Next"));
    EXPECT_NE(CurrentPage(sheet), basic) << "高度な設定 shows";
    LRESULT tabs = 0;
    Ask(sheet, PSM_GETTABCONTROL, 0, 0, &tabs);
    EXPECT_TRUE(OnPageShown(sheet) || FocusOf(sheet) == reinterpret_cast<HWND>(tabs)) << "the page or its tab";
    Screenshot(sheet, "sheet_keys_stage_settings_advanced");
    ASSERT_TRUE(RunXdotool("type --delay 100 zz"));
    ASSERT_TRUE(Keys("Return"));
    ASSERT_TRUE(WaitGone("ステージの設定")) << "Enter pressed OK";

    sheet = OpenByMenu("alt+s e", "ステージの設定");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Text(GetDlgItem(CurrentPage(sheet), kStageNameEdit)), before);
    ASSERT_TRUE(Keys("Escape"));
    EXPECT_TRUE(WaitGone("ステージの設定"));
}

// In every sheet: Ctrl+Tab shows the next page with the focus on it, and Tab goes on through
// that page.
TEST_F(SheetKeys, CtrlTabThenTabMoveThroughThePageShownInEverySheet) {
    struct Case {
        const char* caption;
        HWND (*open)();
    };
    const Case cases[] = {
        {"ブロックデータ", [] { return OpenStageEntry("b", "[ステージ]ブロックパレット", "ブロックデータ"); }},
        {"キャラデータ", [] { return OpenStageEntry("c", "[ステージ]キャラパレット", "キャラデータ"); }},
        {"アイテムデータ", [] { return OpenStageEntry("i", "[ステージ]アイテムパレット", "アイテムデータ"); }},
        {"キャラデータ", &OpenCellWithTheParameterTool},
        {"データベース", [] { return OpenByMenu("alt+p d", "データベース"); }},
        {"システムの設定", [] { return OpenByMenu("alt+p s", "システムの設定"); }},
        {"プロジェクトオプション", [] { return OpenByMenu("alt+p o", "プロジェクトオプション"); }},
        {"ステージの設定", [] { return OpenByMenu("alt+s e", "ステージの設定"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        HWND sheet = c.open();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(Keys("ctrl+Tab"));
        HWND page = CurrentPage(sheet);
        EXPECT_TRUE(OnPageShown(sheet)) << "after Ctrl+Tab";
        HWND first = FocusOf(sheet);
        ASSERT_TRUE(Keys("Tab"));
        if (TabStops(page) > 1) {
            EXPECT_TRUE(OnPageShown(sheet)) << "after Tab";
            EXPECT_NE(FocusOf(sheet), first) << "Tab moved on";
        }
        EXPECT_EQ(CurrentPage(sheet), page);
        ASSERT_TRUE(Keys("Escape"));
        EXPECT_TRUE(WaitGone(c.caption));
    }
}

}  // namespace
