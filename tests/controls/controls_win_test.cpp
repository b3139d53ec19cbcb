// The data-bound controls under Wine, driven with real keystrokes and mouse clicks (xdotool) and,
// where a user's action gives them, with messages: numeric edits over every type, the combo, the
// check box, the text edits, the trackbar, the record list's commands by accelerator, key and
// popup menu, the data count through the value input, and the input and message windows.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/core/report_log.h"
#include "common/win/app_handles.h"
#include "controls/input_dialogs.h"
#include "controls/page_routines.h"
#include "harness.h"
#include "harness_ids.h"
#include "resources/resource.h"

namespace {

// The page's parent: counts WM_USER + 104 and remembers its wParam.
int g_Changed = 0;
WPARAM g_ChangedFrom = 0;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 104) {
        ++g_Changed;
        g_ChangedFrom = wParam;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeOwner() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc;
        ZeroMemory(&wc, sizeof wc);
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VxControlsOwner";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "VxControlsOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// A test never hangs in a modal loop: a dialog or menu still open after several seconds is closed
// (and the test that needed it then fails on its data).
int g_WatchTicks = 0;
int g_WatchFired = 0;
UINT_PTR g_Watch = 0;

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) {
    HWND open = nullptr;
    if (cValueInputDialog* d = CurrentValueInput()) open = d->m_hWnd;
    if (cStringInputDialog* d = CurrentStringInput()) open = d->m_hWnd;
    if (!open) {
        g_WatchTicks = 0;
        return;
    }
    if (++g_WatchTicks < 8) return;
    g_WatchTicks = 0;
    ++g_WatchFired;
    char text[64] = {0}, fg[64] = {0};
    GetDlgItemTextA(open, IDC_INPUT_EDIT, text, sizeof text);
    GetWindowTextA(GetForegroundWindow(), fg, sizeof fg);
    fprintf(stderr, "watchdog: closing a dialog left open (edit '%s', foreground '%s', focus %p, edit %p)\n", text, fg,
            (void*)GetFocus(), (void*)GetDlgItem(open, IDC_INPUT_EDIT));
    PostMessageA(open, WM_CLOSE, 0, 0);
}

void StartWatch() {
    g_WatchTicks = g_WatchFired = 0;
    if (!g_Watch) g_Watch = SetTimer(nullptr, 0, 1000, Watch);
}

cEdPicture Picture(const char* name) {
    cEdPicture p;
    p.m_Name = name;
    return p;
}


class ControlsHarness : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        ReportOpen("controls_report.txt");
        StartWatch();
        owner = MakeOwner();
        ownerWindow.m_hWnd = owner;
        data.pictures.PushBack(Picture("reserved"));
        for (const char* n : {"alpha", "beta", "gamma", "delta"}) data.pictures.PushBack(Picture(n));
        data.sounds.PushBack(Picture("reserved"));
        for (const char* n : {"s1", "s2", "s3", "s4"}) data.sounds.PushBack(Picture(n));
        page.reset(new cHarnessPage(&ownerWindow, &manager, &data));
        page->m_RememberX = 40;
        page->m_RememberY = 40;
        ASSERT_TRUE(page->Create(0, 1));
        SetForegroundWindow(page->m_hWnd);
        Pump(&manager, 200);
        g_Changed = 0;
    }
    void TearDown() override {
        page.reset();
        ownerWindow.m_hWnd = nullptr;
        DestroyWindow(owner);
        Pump(&manager, 50);
    }

    // Clicks into an edit and replaces its whole text by typing.
    void Retype(int id, const std::string& typed) {
        std::string script = ClickAt(page->Item(id)) + " key End shift+Home BackSpace";
        std::string rest = typed;
        if (!rest.empty() && rest[0] == '-') {  // xdotool would take "-3" for an option
            script += " key minus";
            rest.erase(0, 1);
        }
        if (!rest.empty()) script += " type --delay 40 '" + rest + "'";
        RunInput(&manager, script);
    }
    // The page stores and reports after each edit.
    void ExpectReported(int before) {
        EXPECT_GT(g_Changed, before);
        EXPECT_EQ(g_ChangedFrom, reinterpret_cast<WPARAM>(page->m_hWnd));
    }
    std::string Text(int id) { return page->Text(id); }
    void Command(int id, int code) {
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(page->Item(id)));
    }
    // The centre of a list row on the screen.
    POINT RowPoint(int row) {
        RECT r;
        SendMessageA(page->Item(IDC_H_LIST), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(page->Item(IDC_H_LIST), &p);
        return p;
    }
    // A right click as a hand gives it: the button is held for a moment.
    std::string RightClickAt(POINT p) {
        return "xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) +
               " mousedown 3 sleep 0.15 mouseup 3";
    }
    POINT RowPoint2(int row) {
        RECT r;
        SendMessageA(page->Item(IDC_H_LIST2), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(page->Item(IDC_H_LIST2), &p);
        return p;
    }
    static POINT Centre(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::vector<std::string> Names2() {
        std::vector<std::string> out;
        for (const cEdPicture& p : page->m_Work2.Std()) out.push_back(p.m_Name);
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const cEdPicture& p : page->m_Work.Std()) out.push_back(p.m_Name);
        return out;
    }

    HWND owner = nullptr;
    cWindow ownerWindow;
    cWindowManager manager;
    HarnessData data;
    std::unique_ptr<cHarnessPage> page;
};

TEST_F(ControlsHarness, IntegerEditTypedWithRealKeys) {
    EXPECT_EQ(Text(IDC_H_INT), "50");
    // ES_NUMBER went at attach time, and the spin no longer writes the text itself.
    EXPECT_FALSE(GetWindowLongA(page->Item(IDC_H_INT), GWL_STYLE) & ES_NUMBER);
    EXPECT_FALSE(GetWindowLongA(page->Item(IDC_H_INT_SPIN), GWL_STYLE) & UDS_SETBUDDYINT);

    int before = g_Changed;
    Retype(IDC_H_INT, "150");
    EXPECT_EQ(Text(IDC_H_INT), "100");
    EXPECT_EQ(data.iv, 100);
    ExpectReported(before);

    Retype(IDC_H_INT, "");  // emptied: stays empty while focused, stores the minimum
    EXPECT_EQ(Text(IDC_H_INT), "");
    EXPECT_EQ(data.iv, 1);
    RunInput(&manager, "xdotool key Tab");
    EXPECT_EQ(Text(IDC_H_INT), "1");

    Retype(IDC_H_INT, "4x2.");  // letters and the point never get in
    EXPECT_EQ(Text(IDC_H_INT), "42");
    EXPECT_EQ(data.iv, 42);
}

TEST_F(ControlsHarness, SignedAndByteEditsKeepMinusAndSaturate) {
    Retype(IDC_H_CHAR, "-");
    EXPECT_EQ(Text(IDC_H_CHAR), "-");  // the lone minus stays, even though ES_NUMBER was in the template
    EXPECT_EQ(data.cv, 0);
    RunInput(&manager, "xdotool type 0");
    EXPECT_EQ(Text(IDC_H_CHAR), "-0");
    int before = g_Changed;
    RunInput(&manager, "xdotool key BackSpace type 5");
    EXPECT_EQ(Text(IDC_H_CHAR), "-5");
    EXPECT_EQ(data.cv, -5);
    ExpectReported(before);
    Retype(IDC_H_CHAR, "200");  // the type's limit, then the range
    EXPECT_EQ(Text(IDC_H_CHAR), "10");
    EXPECT_EQ(data.cv, 10);

    before = g_Changed;
    Retype(IDC_H_UCHAR, "300");
    EXPECT_EQ(Text(IDC_H_UCHAR), "255");
    EXPECT_EQ(data.uv, 255);
    ExpectReported(before);
    Retype(IDC_H_UCHAR, "-3");
    EXPECT_EQ(Text(IDC_H_UCHAR), "0");
    EXPECT_EQ(data.uv, 0);

    // A minus not yet followed by its digits stays while the author types; the field left with
    // it shows the value it stores.
    struct Left {
        int id;
        const char* typed;
    };
    for (const Left& c : {Left{IDC_H_CHAR, "-"}, Left{IDC_H_CHAR, "-0"}, Left{IDC_H_UCHAR, "-"}}) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        data.cv = 5;
        data.uv = 5;
        page->UpdateCtrls();
        Retype(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.typed);
        RunInput(&manager, "xdotool key Tab");
        EXPECT_NE(GetFocus(), page->Item(c.id));
        EXPECT_EQ(Text(c.id), "0");
        EXPECT_EQ(c.id == IDC_H_CHAR ? data.cv : data.uv, 0);
    }
}

TEST_F(ControlsHarness, DoubleEditShowsTheStepsDecimals) {
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.50");
    int before = g_Changed;
    Retype(IDC_H_DOUBLE, "1.2345");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.2345");  // the typed text stands while it is in range
    EXPECT_DOUBLE_EQ(data.dv, 1.23);
    ExpectReported(before);
    RunInput(&manager, "xdotool key Tab");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.23");
    Retype(IDC_H_DOUBLE, "12");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "10.00");
    EXPECT_DOUBLE_EQ(data.dv, 10.0);
}

TEST_F(ControlsHarness, UpDownStepsAndStopsAtTheLimits) {
    HWND spin = page->Item(IDC_H_DOUBLE_SPIN);
    RECT r;
    GetWindowRect(spin, &r);
    int x = (r.left + r.right) / 2, up = r.top + 3, down = r.bottom - 3;
    int before = g_Changed;
    RunInput(&manager, ClickAtPoint(x, up));
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.75");  // a step of 0.25
    EXPECT_DOUBLE_EQ(data.dv, 1.75);
    ExpectReported(before);
    RunInput(&manager, ClickAtPoint(x, down) + " click 1");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.25");

    Retype(IDC_H_UCHAR, "255");
    GetWindowRect(page->Item(IDC_H_UCHAR_SPIN), &r);
    RunInput(&manager, ClickAtPoint((r.left + r.right) / 2, r.top + 3) + " click 1");
    EXPECT_EQ(Text(IDC_H_UCHAR), "255");  // 255 + 1 stays 255
    EXPECT_EQ(data.uv, 255);

    Retype(IDC_H_INT, "1");
    GetWindowRect(page->Item(IDC_H_INT_SPIN), &r);
    RunInput(&manager, ClickAtPoint((r.left + r.right) / 2, r.bottom - 3));
    EXPECT_EQ(Text(IDC_H_INT), "1");
    for (int i = 0; i < 3; ++i) RunInput(&manager, ClickAtPoint((r.left + r.right) / 2, r.top + 3));
    EXPECT_EQ(Text(IDC_H_INT), "4");
    EXPECT_EQ(data.iv, 4);
}

TEST_F(ControlsHarness, FullWidthDigitsFromTheInputMethod) {
    HWND edit = page->Item(IDC_H_INT);
    RunInput(&manager, ClickAt(edit) + " key End shift+Home BackSpace");
    HIMC context = ImmGetContext(edit);
    ASSERT_NE(context, nullptr);
    // "１Ａ２" committed through the input method: the digits arrive, the letter is dropped.
    const WCHAR composed[] = {0xFF11, 0xFF21, 0xFF12};
    ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<WCHAR*>(composed), sizeof composed, nullptr, 0);
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(edit, context);
    PumpUntil(&manager, [&] { return Text(IDC_H_INT) == "12"; }, 2000);
    EXPECT_EQ(Text(IDC_H_INT), "12");
    EXPECT_EQ(data.iv, 12);
}

TEST_F(ControlsHarness, ComboCheckBoxTextsAndTrackbar) {
    HWND combo = page->Item(IDC_H_COMBO);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);  // value 2 with offset 1
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    int before = g_Changed;
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    Command(IDC_H_COMBO, CBN_SELCHANGE);
    EXPECT_EQ(data.sv, 3);
    ExpectReported(before);
    // A combo without a choice keeps its value when another control is stored.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Retype(IDC_H_INT, "7");
    EXPECT_EQ(data.iv, 7);
    EXPECT_EQ(data.sv, 3);

    before = g_Changed;
    RunInput(&manager, ClickAt(page->Item(IDC_H_CHECK)));
    EXPECT_EQ(data.check, 1);
    ExpectReported(before);

    // Three lines of ten: the eleventh character starts the second line.
    before = g_Changed;
    Retype(IDC_H_MEMO, "abcdefghijk");
    EXPECT_EQ(Text(IDC_H_MEMO), "abcdefghij\r\nk");
    EXPECT_EQ(data.memo, "abcdefghij\r\nk");
    ExpectReported(before);
    RunInput(&manager, "xdotool type --delay 30 lmnopqrstuvwxyz0123456789");
    EXPECT_EQ(CountLines(Text(IDC_H_MEMO)), 3);
    EXPECT_LE(Text(IDC_H_MEMO).size(), 99u);

    // The trackbar shows its position at once; the value follows when the page stores.
    HWND track = page->Item(IDC_H_TRACK);
    EXPECT_EQ(Text(IDC_H_TRACK_EDIT), "10");
    RunInput(&manager, ClickAt(track) + " key Right Right");
    EXPECT_EQ(Text(IDC_H_TRACK_EDIT), std::to_string(SendMessageA(track, TBM_GETPOS, 0, 0)));
    int pos = static_cast<int>(SendMessageA(track, TBM_GETPOS, 0, 0));
    EXPECT_NE(pos, 10);
    Retype(IDC_H_INT, "8");
    EXPECT_EQ(data.track, pos);
}

TEST_F(ControlsHarness, OneLineTextKeepsItsCharacterLimit) {
    // The name edit shows the list's edit buffer: row 0, "alpha".
    EXPECT_EQ(Text(IDC_H_TEXT), "alpha");
    int before = g_Changed;
    Retype(IDC_H_TEXT, "abcdefghijklmnop");
    ExpectReported(before);
    EXPECT_EQ(Text(IDC_H_TEXT), "abcdefghijkl");  // twelve characters
    EXPECT_EQ(data.pictures.At(1).m_Name, "alpha");  // the source waits for the page's OK
    EXPECT_EQ(page->m_Work.At(1).m_Name, "abcdefghijkl");
    EXPECT_EQ(SendMessageA(page->Item(IDC_H_LIST), LB_GETTEXTLEN, 0, 0), 14);  // "1 abcdefghijkl"
    // Double-byte text counts characters, and is never cut inside one.
    SetWindowTextA(page->Item(IDC_H_TEXT), "");
    Pump(&manager, 50);
    std::string wide;
    for (int i = 0; i < 13; ++i) wide += "\x82\xA0";  // あ
    page->m_Texts.At(0).m_Ctrl.SetText(wide);
    EXPECT_EQ(Text(IDC_H_TEXT).size(), 24u);
}

TEST_F(ControlsHarness, ListCommandsByAcceleratorKeys) {
    HWND list = page->Item(IDC_H_LIST);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);  // four records and the end row
    char row[64] = {0};
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, "1 alpha");
    POINT p = RowPoint(1);
    RunInput(&manager, ClickAtPoint(p.x, p.y));
    EXPECT_EQ(page->List().GetCurIndex(), 2);
    EXPECT_EQ(Text(IDC_H_TEXT), "beta");

    RunInput(&manager, "xdotool key ctrl+c");
    ASSERT_EQ(page->m_ListCommands.size(), 1u);
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_COPY);
    RunInput(&manager, "xdotool key ctrl+v");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_PASTE);
    EXPECT_EQ(Names(), (std::vector<std::string>{"reserved", "alpha", "beta", "beta", "gamma", "delta"}));
    RunInput(&manager, "xdotool key ctrl+i");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_INSERT);
    EXPECT_EQ(page->m_Work.Size(), 7u);
    EXPECT_EQ(Text(IDC_H_TEXT), "");  // the new record
    int before = g_Changed;
    RunInput(&manager, "xdotool key Delete");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_DELETE);
    EXPECT_EQ(page->m_Work.Size(), 6u);
    ExpectReported(before);
    RunInput(&manager, "xdotool key ctrl+x");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_CUT);
    EXPECT_EQ(Names(), (std::vector<std::string>{"reserved", "alpha", "beta", "gamma", "delta"}));
    // The data stays in the working copy until the page stores its controls.
    EXPECT_EQ(data.pictures.Size(), 5u);
    page->StoreCtrls();
    EXPECT_EQ(data.pictures.At(2).m_Name, "beta");
}

TEST_F(ControlsHarness, ListCommandsByPopupMenu) {
    POINT p = RowPoint(2);
    // Right click on "gamma", then "コピー" (the second item).
    RunInput(&manager, RightClickAt(p) + "; " + WaitForFront() + "; xdotool key Down Down Return");
    Pump(&manager, 200);
    ASSERT_FALSE(page->m_ListCommands.empty());
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_POPUP_COPY);
    ASSERT_EQ(page->List().Clipboard().size(), 1u);
    EXPECT_EQ(page->List().Clipboard()[0].m_Name, "gamma");
    // Right click on "alpha", then "削除" (the last item).
    p = RowPoint(0);
    RunInput(&manager, RightClickAt(p) + "; " + WaitForFront() + "; xdotool key Up Return");
    Pump(&manager, 200);
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_POPUP_DELETE);
    EXPECT_EQ(Names(), (std::vector<std::string>{"reserved", "beta", "gamma", "delta"}));
}


TEST_F(ControlsHarness, MultiSelectListOfADatabasePage) {
    // Family 2, fixed count: Ctrl+C 40012, Ctrl+V 40017, Ctrl+I append 40013, Delete clear 40018.
    HWND list = page->Item(IDC_H_LIST2);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(page->m_Edit2.m_Name, "s1");  // row 0 is current after attaching
    // Rows 1 to 3 with the mouse, as a hand selects them: a click and a shift-click.
    POINT a = RowPoint2(0), b = RowPoint2(2);
    RunInput(&manager, ClickAtPoint(a.x, a.y) + " keydown shift " + ClickAtPoint(b.x, b.y) + " keyup shift");
    EXPECT_EQ(page->List2().Model().Flags(), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(page->List2().GetCurIndex(), 3);  // the caret row
    EXPECT_EQ(page->m_Edit2.m_Name, "s3");

    int before = g_Changed;
    RunInput(&manager, "xdotool key ctrl+c");
    ASSERT_EQ(page->m_ListCommands.size(), 1u);  // only the list with the focus copied
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_COPY);
    EXPECT_TRUE(page->List().Clipboard().empty());
    ASSERT_EQ(page->List2().Clipboard().size(), 3u);
    EXPECT_EQ(page->List2().Clipboard()[2].m_Name, "s3");

    // Pasted on the end row: after the last record, the first pasted one current.
    POINT end = RowPoint2(4);
    RunInput(&manager, ClickAtPoint(end.x, end.y) + " key ctrl+v");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_PASTE);
    EXPECT_EQ(Names2(), (std::vector<std::string>{"reserved", "s1", "s2", "s3", "s4", "s1", "s2", "s3"}));
    EXPECT_EQ(page->List2().GetCurIndex(), 5);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 8);
    ExpectReported(before);

    // Delete clears the selected records in a fixed-count list; Ctrl+I appends one.
    RunInput(&manager, "xdotool key Delete");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_CLEAR);
    EXPECT_EQ(page->m_Work2.At(5).m_Name, cEdPicture().m_Name);
    EXPECT_EQ(page->m_Work2.Size(), 8u);
    RunInput(&manager, "xdotool key ctrl+i");
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_APPEND);
    EXPECT_EQ(page->m_Work2.Size(), 9u);
    EXPECT_EQ(page->List2().GetCurIndex(), 8);
    // The other list's records were never touched, nor the page's source.
    EXPECT_EQ(Names(), (std::vector<std::string>{"reserved", "alpha", "beta", "gamma", "delta"}));
    EXPECT_EQ(data.sounds.Size(), 5u);
}

TEST_F(ControlsHarness, ScrollBarKeepsItsRangeAndShowsNoMenu) {
    cCtrlScroll& bar = page->m_Scrolls.At(0).m_Ctrl;
    SCROLLINFO si = {sizeof si, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(bar.m_hWnd, SB_CTL, &si));
    EXPECT_EQ(si.nMin, 0);  // attached with an empty range
    EXPECT_EQ(si.nMax, 0);
    EXPECT_EQ(si.nPage, 0u);
    bar.SetRange(0, 50);
    bar.SetPage(10);
    EXPECT_EQ(bar.m_Max, 50);
    EXPECT_EQ(bar.m_Page, 10);
    EXPECT_EQ(bar.ScrollBy(-1), 0);
    EXPECT_EQ(bar.ScrollBy(100), 41);  // max - page + 1
    EXPECT_EQ(bar.GetPos(), 41);

    // A right click on the bar reaches nobody; on the check box the page hears of it.
    RunInput(&manager, RightClickAt(Centre(bar.m_hWnd)) + "; sleep 0.3; " +
                           RightClickAt(Centre(page->Item(IDC_H_CHECK))));
    EXPECT_EQ(std::count(page->m_ContextMenus.begin(), page->m_ContextMenus.end(), bar.m_hWnd), 0);
    EXPECT_EQ(std::count(page->m_ContextMenus.begin(), page->m_ContextMenus.end(), page->Item(IDC_H_CHECK)), 1);
    EXPECT_EQ(bar.GetPos(), 41);

    // The bar built into another window.
    HWND view = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    cCtrlScrollDesc desc;
    desc.Init(0, &view, SB_VERT, 0, 99, 10, 1);
    cCtrlScroll builtIn;
    builtIn.Attach(page.get(), desc);
    si = {sizeof si, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(view, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 99);
    EXPECT_EQ(si.nPage, 10u);
    EXPECT_EQ(builtIn.ScrollBy(5), 5);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 5);
    DestroyWindow(view);
}

TEST_F(ControlsHarness, RebindingShowsAnotherRecord) {
    data.iv2 = 77;
    int attached = page->CtrlCount();
    page->m_Ints.At(0).m_Desc.value = &data.iv2;
    EXPECT_EQ(page->RebindCtrls(page->m_Ints), 1);
    EXPECT_EQ(Text(IDC_H_INT), "77");
    page->m_List.m_Desc.source = &data.sounds;
    page->RebindList(page->m_List);
    page->RefreshCtrlsExcept(&page->List());  // as a page does after rebinding
    EXPECT_EQ(SendMessageA(page->Item(IDC_H_LIST), LB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(Text(IDC_H_TEXT), "s1");
    EXPECT_EQ(page->CtrlCount(), attached);  // nothing attached twice
    Retype(IDC_H_INT, "33");
    EXPECT_EQ(data.iv2, 33);
    EXPECT_EQ(data.iv, 50);
}

TEST_F(ControlsHarness, CheckStatesComboRefillsAndPreviews) {
    // A three-state box in its third state stores 2.
    SendMessageA(page->Item(IDC_H_CHECK), BM_SETCHECK, BST_INDETERMINATE, 0);
    Command(IDC_H_CHECK, BN_CLICKED);
    EXPECT_EQ(data.check, 2);

    cCtrlCombo<short>& combo = page->m_Combos.At(0).m_Ctrl;
    HWND box = page->Item(IDC_H_COMBO);
    // Refilled from five items to three: a choice past the items gives way to the first, the
    // second stays the second.
    std::vector<std::string> five = {"a", "b", "c", "d", "e"}, three = {"x", "y", "z"};
    combo.SetItemVector(&five);
    SendMessageA(box, CB_SETCURSEL, 4, 0);
    combo.SetItemVector(&three);
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);
    SendMessageA(box, CB_SETCURSEL, 1, 0);
    combo.SetItemVector(&three);
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 1);
    // SetMin raises the bound value; the refill keeps the chosen position, now meaning offset + 1.
    data.sv = 2;
    combo.SetMin(5);
    EXPECT_EQ(data.sv, 5);
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(combo.GetCurData(), 6);
    combo.DataToCtrl();
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);

    // A preview of a given size resizes its item; one without takes the item's client size.
    RECT r;
    cCtrlBitmap& fixed = page->m_Bitmaps.At(0).m_Ctrl;
    GetWindowRect(fixed.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 32);
    EXPECT_EQ(fixed.Back().Width(), 32);
    EXPECT_EQ(fixed.Back().Height(), 32);
    cCtrlBitmap& fit = page->m_Bitmaps.At(1).m_Ctrl;
    GetClientRect(fit.m_hWnd, &r);
    EXPECT_EQ(fit.Back().Width(), r.right);
    EXPECT_EQ(fit.Back().Height(), r.bottom);
    EXPECT_GT(r.right, 32);
    fit.Back().Fill(RGB(255, 0, 0));
    fit.Present();
}

// A reference kept while its rows' file stands in: its own row after the rows, chosen through a
// refill (a page fills its rows again) and stored as it is; another row picked stores that row's
// value and stays chosen, and a value shown later (another record's) becomes the kept one, even one
// that a stand-in row numbers. Without a stand-in a value past the rows selects nothing and is
// stored as it is.
TEST_F(ControlsHarness, AKeptReferenceStaysChosenThroughRefills) {
    cCtrlCombo<short>& combo = page->m_Combos.At(0).m_Ctrl;  // offset 1
    HWND box = page->Item(IDC_H_COMBO);
    auto count = [&] { return SendMessageA(box, CB_GETCOUNT, 0, 0); };
    auto chosen = [&] { return SendMessageA(box, CB_GETCURSEL, 0, 0); };
    std::vector<std::string> standIn = {"001 a", "002 b"};
    cKeepRule rule;
    rule.standsIn = true;
    data.sv = 30000;
    combo.SetKeep(rule);
    combo.SetItemVector(&standIn);
    combo.DataToCtrl();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(chosen(), 2);
    EXPECT_EQ(GetWindowString(box), "30000 （読込不可）");
    combo.SetItemVector(&standIn);
    EXPECT_EQ(chosen(), 2) << "the refill keeps the kept row chosen";
    combo.CtrlToData();
    EXPECT_EQ(data.sv, 30000);
    // Each value selects its row; the kept row's position and those past it show the kept value
    // only.
    for (const auto& shown : std::vector<std::pair<int, LRESULT>>{{2, 1}, {1, 0}, {3, -1}, {4, -1}, {0, -1}, {30000, 2}}) {
        combo.SetCurData(shown.first);
        EXPECT_EQ(chosen(), shown.second) << shown.first;
    }

    SendMessageA(box, CB_SETCURSEL, 0, 0);
    combo.CtrlToData();
    EXPECT_EQ(data.sv, 1);
    combo.DataToCtrl();
    EXPECT_EQ(chosen(), 0);
    EXPECT_EQ(count(), 3) << "the kept row stays to be picked again";

    data.sv = 9;
    combo.DataToCtrl();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(chosen(), 2);
    EXPECT_EQ(GetWindowString(box), "009 （読込不可）");
    data.sv = 2;  // another record's reference, which a stand-in row numbers too
    combo.DataToCtrl();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(chosen(), 2);
    EXPECT_EQ(GetWindowString(box), "002 （読込不可）");

    data.sv = 9;
    combo.SetKeep(cKeepRule());
    combo.SetItemVector(&standIn);
    combo.DataToCtrl();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(chosen(), -1);
    combo.CtrlToData();
    EXPECT_EQ(data.sv, 9);
}

// A record editor for EditRow: dialog 102 with its edit on the current record's name.
class cNameEditDlg : public cDialog {
public:
    cNameEditDlg(int id, cWindow* parent, int kind, cWindowManager* manager, cCtrl* anchor, int centre)
        : cDialog(id, parent, kind, manager, anchor, centre) {
        cHarnessPage* page = static_cast<cHarnessPage*>(parent);
        m_Edits.Resize(1, cCtrlEditEntry());
        m_Edits.At(0).m_Desc.Init(IDC_INPUT_EDIT, &page->m_Work.At(page->List().GetCurIndex()).m_Name, 12, 1);
    }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnInitDialog(wParam, lParam);
        AttachCtrls(m_Edits);
        UpdateCtrls();
        m_bReady = 1;
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnCommand(wParam, lParam);
        if (LOWORD(wParam) == IDC_INPUT_OK) {
            StoreCtrls();
            Close(1);
        } else if (LOWORD(wParam) == IDC_INPUT_CANCEL || LOWORD(wParam) == IDCANCEL) {
            Close(0);
        }
    }
    CheckedVector<cCtrlEditEntry> m_Edits;
};

TEST_F(ControlsHarness, EditRowOpensTheRecordEditorOnTheCurrentRow) {
    page->List().Select(1, 1);
    cNameEditDlg* slot = nullptr;
    RECT r;
    GetWindowRect(page->Item(IDC_H_LIST), &r);
    // The editor opens centred on the list, where the pointer rests for the keys.
    StartInput("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) +
               "; " + WaitForFront() + "; xdotool key End shift+Home BackSpace; xdotool type renamed; xdotool key Return");
    int result = page->List().EditRow(&slot, IDD_INPUT_STRING, &manager, 2, 1);
    PumpUntil(&manager, InputDone, 5000);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(page->m_Work.At(2).m_Name, "renamed");
    char row[64] = {0};
    SendMessageA(page->Item(IDC_H_LIST), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, "2 renamed");
    // The end row has no record to edit.
    page->List().Select(4, 0);
    EXPECT_EQ(page->List().EditRow(&slot, IDD_INPUT_STRING, &manager, 2, 1), 0);
}

TEST_F(ControlsHarness, DataCountThroughTheValueInput) {
    HWND button = page->Item(IDC_H_COUNT);
    RunInput(&manager, ClickAt(button) + "; " + WaitForFront() + "; xdotool type 7; xdotool key Return");
    PumpUntil(&manager, [&] { return page->m_CountAnswers == 1; }, 3000);
    EXPECT_EQ(page->m_CountAnswers, 1);
    EXPECT_EQ(page->m_Work.Size(), 8u);
    EXPECT_EQ(SendMessageA(page->Item(IDC_H_LIST), LB_GETCOUNT, 0, 0), 8);
    // 1500 is past the largest count: the dialog gives 999.
    RunInput(&manager, ClickAt(button) + "; " + WaitForFront() + "; xdotool type 1500; xdotool key Return");
    PumpUntil(&manager, [&] { return page->m_CountAnswers == 2; }, 3000);
    EXPECT_EQ(page->m_Work.Size(), 1000u);
    char last[80] = {0};
    SendMessageA(page->Item(IDC_H_LIST), LB_GETTEXT, 998, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::string(last).substr(0, 4), "999 ");
    // Escape cancels: nothing changes.
    RunInput(&manager, ClickAt(button) + "; " + WaitForFront() + "; xdotool type 3; xdotool key Escape");
    Pump(&manager, 300);
    EXPECT_EQ(page->m_CountAnswers, 2);
    EXPECT_EQ(page->m_Work.Size(), 1000u);
}

TEST_F(ControlsHarness, AModalPageTakesListKeysThroughTheHook) {
    // The modeless page goes; the same page runs modally and gets its keys from the hook.
    page.reset();
    cHarnessPage modal(&ownerWindow, &manager, &data);
    modal.m_RememberX = 60;
    modal.m_RememberY = 60;
    // Once the dialog is up and active, the list takes the focus and the keys go: a loaded
    // machine may take longer than any fixed pause to show it.
    SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND dialog = GetActiveWindow();
        HWND list = dialog ? GetDlgItem(dialog, IDC_H_LIST) : nullptr;
        if (!list || !IsWindowVisible(dialog)) return;
        KillTimer(nullptr, id);
        SetFocus(list);
        StartInput("xdotool mousemove 200 200; xdotool key ctrl+i; sleep 0.3; xdotool key Delete; "
                   "sleep 0.3; xdotool key ctrl+i; sleep 0.3; xdotool key Escape");
    });
    modal.DoModal(0);
    EXPECT_EQ(modal.m_ListCommands,
              (std::vector<unsigned>{ID_LIST1_INSERT, ID_LIST1_DELETE, ID_LIST1_INSERT}));
    EXPECT_EQ(modal.m_Work.Size(), 6u);
    PumpUntil(&manager, InputDone, 5000);
}

TEST_F(ControlsHarness, BadIdsAndRowsNeverEndTheProgram) {
    HWND frame = MakeOwner();
    g_MainWnd = frame;
    EXPECT_EQ(FindCtrl(page->m_Ints, 9999), nullptr);
    EnableCtrl(page->m_Ints, 9999, 0);
    ShowCtrl(page->m_Buttons, 9999, 0);
    EXPECT_EQ(FindCtrl(page->m_Ints, IDC_H_INT), &page->m_Ints.At(0));
    EXPECT_EQ(page->List().Delete(50, 0), 0);
    EXPECT_EQ(page->m_Work.Size(), 5u);
    Pump(&manager, 50);
    EXPECT_TRUE(IsWindow(frame));
    g_MainWnd = nullptr;
    DestroyWindow(frame);
    // Both mistakes are in the report log.
    FILE* f = fopen("controls_report.txt", "rb");
    ASSERT_NE(f, nullptr);
    std::string log;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) log.append(buffer, n);
    fclose(f);
    EXPECT_NE(log.find("コントロールID 【9999】 が見つかりません！"), std::string::npos);
    EXPECT_NE(log.find("err V[51] ( 5 ,"), std::string::npos);
}

// A page's command-handler table: the first row that matches a WM_COMMAND runs, and only that.
struct HandlerPage {
    std::vector<int> ran;
    void A() { ran.push_back(1); }
    void B() { ran.push_back(2); }
};

TEST(CommandHandlers, RowsMatchTheirKindsNotification) {
    struct {
        int kind;
        unsigned code;
        int matches;
    } cases[] = {
        {kCtrlButton, BN_CLICKED, 1}, {kCtrlButton, BN_DOUBLECLICKED, 0}, {kCtrlEditVal, EN_CHANGE, 1},
        {kCtrlEditVal, EN_UPDATE, 0}, {kCtrlEdit, EN_CHANGE, 1},          {kCtrlEdit, EN_KILLFOCUS, 0},
        {kCtrlCheck, BN_CLICKED, 1},  {kCtrlCombo, CBN_SELCHANGE, 1},     {kCtrlCombo, CBN_DROPDOWN, 0},
        {kCtrlList, LBN_SELCHANGE, 1}, {kCtrlList, LBN_DBLCLK, 0},        {kCtrlBitmap, 0, 0},
        {kCtrlSpin, 0, 0},
    };
    for (auto c : cases) {
        cCtrlHandler<HandlerPage> row{c.kind, 1234, &HandlerPage::A};
        EXPECT_EQ(row.Matches(MAKEWPARAM(1234, c.code)), c.matches) << c.kind << "/" << c.code;
        EXPECT_EQ(row.Matches(MAKEWPARAM(1235, c.code)), 0);
    }
    CheckedVector<cCtrlHandler<HandlerPage>> table;
    table.PushBack({kCtrlButton, 10, &HandlerPage::A});
    table.PushBack({kCtrlButton, 10, &HandlerPage::B});
    table.PushBack({kCtrlCombo, 11, &HandlerPage::B});
    HandlerPage page;
    EXPECT_TRUE(RunHandlers(&page, table, MAKEWPARAM(10, BN_CLICKED)));
    EXPECT_TRUE(RunHandlers(&page, table, MAKEWPARAM(11, CBN_SELCHANGE)));
    EXPECT_FALSE(RunHandlers(&page, table, MAKEWPARAM(11, CBN_DROPDOWN)));
    EXPECT_EQ(page.ran, (std::vector<int>{1, 2}));
}

// --- the input and message windows on their own ---

class InputWindows : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        StartWatch();
        owner = MakeOwner();
        ShowWindow(owner, SW_SHOW);
        ownerWindow.m_hWnd = owner;
    }
    void TearDown() override {
        ownerWindow.m_hWnd = nullptr;
        DestroyWindow(owner);
    }
    // Runs an opener while the script types into it.
    template <class F>
    int WithInput(const std::string& script, F open) {
        // The dialogs open at (100, 100); the pointer rests on them, and the keys go once the
        // dialog is in front.
        StartInput("xdotool mousemove 160 150; " + WaitForFront() + "; " + script);
        int r = open();
        PumpUntil(nullptr, InputDone, 5000);
        return r;
    }
    HWND owner = nullptr;
    cWindow ownerWindow;
    cWindowManager manager;
};

TEST_F(InputWindows, ValueInputStoresOnlyOnOk) {
    struct Case {
        const char* keys;
        int min, max, start;
        int result, value;
    } cases[] = {
        {"xdotool type 42; xdotool key Return", 1, 100, 5, 1, 42},
        {"xdotool type 1500; xdotool key Return", 1, 999, 5, 1, 999},
        {"xdotool key Return", 1, 100, 500, 1, 100},  // untouched, clamped
        {"xdotool type 42; xdotool key Escape", 1, 100, 5, 0, 5},
        {"xdotool type 9; xdotool key Return", 3, 3, 3, 1, 3},  // min = max
        {"xdotool key Up Up Return", 1, 100, 5, 1, 7},          // the arrow keys step the up-down
        {"xdotool key Down Return", 1, 100, 1, 1, 1},           // and stop at the minimum
    };
    for (const Case& c : cases) {
        int value = c.start;
        int r = WithInput(c.keys, [&] {
            return InputValue(&ownerWindow, &manager, &value, c.min, c.max, "データ数", 100, 100);
        });
        EXPECT_EQ(r, c.result) << c.keys;
        EXPECT_EQ(value, c.value) << c.keys;
    }
}

std::string g_Seen;

TEST_F(InputWindows, ValueInputShowsTheCallersCaptionAndSelectsTheText) {
    int value = 17;
    g_Seen.clear();
    // While the dialog is open: its caption and the edit's selection, then the close box.
    SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        cValueInputDialog* d = CurrentValueInput();
        if (!d || !d->m_hWnd) return;
        char text[64] = {0};
        GetWindowTextA(d->m_hWnd, text, sizeof text);
        DWORD s = 0, e = 0;
        SendMessageA(GetDlgItem(d->m_hWnd, IDC_INPUT_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&s),
                     reinterpret_cast<LPARAM>(&e));
        g_Seen = std::string(text) + "|" + std::to_string(s) + "-" + std::to_string(e);
        PostMessageA(d->m_hWnd, WM_CLOSE, 0, 0);
    });
    int r = InputValue(&ownerWindow, &manager, &value, 1, 100, "データ数", 100, 100);
    EXPECT_EQ(r, 0);  // closed: nothing stored
    EXPECT_EQ(value, 17);
    EXPECT_EQ(g_Seen, "データ数|0-2");
}

TEST_F(InputWindows, StringInputKeepsItsLimit) {
    std::string text = "old";
    int r = WithInput("xdotool key End shift+Home BackSpace; xdotool type abcdefghijklmnop; xdotool key Return", [&] {
        return InputString(&ownerWindow, &manager, &text, 12, 1, "変数名の入力", 100, 100);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(text, "abcdefghijkl");
    r = WithInput("xdotool type zzz; xdotool key Escape", [&] {
        return InputString(&ownerWindow, &manager, &text, 12, 1, "変数名の入力", 100, 100);
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(text, "abcdefghijkl");
}

TEST_F(InputWindows, MessageWindowReplacesItselfAndDisablesTheOthers) {
    HarnessData otherData;
    cHarnessPage other(&ownerWindow, &manager, &otherData);  // a modeless window of the manager
    ASSERT_TRUE(other.Create(0, 1));
    ShowMessageWindow(&ownerWindow, &manager, "ステージを読み込んでいます...", "読込", &ownerWindow, 1, 1);
    ShowMessageWindow(&ownerWindow, &manager, "ステージを保存しています...", "保存", &ownerWindow, 1, 1);
    Pump(&manager, 100);
    cMessageWindow* w = CurrentMessageWindow();
    ASSERT_NE(w, nullptr);
    char text[128] = {0};
    GetDlgItemTextA(w->m_hWnd, IDC_MESSAGE_TEXT, text, sizeof text);
    EXPECT_STREQ(text, "ステージを保存しています...");
    GetWindowTextA(w->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "保存");
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM count) -> BOOL {
        char caption[64] = {0};
        GetWindowTextA(hwnd, caption, sizeof caption);
        if (std::string(caption) == "読込" || std::string(caption) == "保存") ++*reinterpret_cast<int*>(count);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    EXPECT_EQ(windows, 1);
    HWND hwnd = w->m_hWnd;
    CloseMessageWindow();
    EXPECT_EQ(CurrentMessageWindow(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    CloseMessageWindow();  // without a window: only the cursor
}

}  // namespace
