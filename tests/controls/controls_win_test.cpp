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
#include "tests/common/taken_input.h"
#include "tests/common/time_factor.h"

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

// A test never hangs in a modal loop: a dialog or menu still open after several seconds (grown by
// the time factor) is closed (and the test that needed it then fails on its data).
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
    if (++g_WatchTicks < static_cast<int>(vxtest::Scaled(8000) / 1000)) return;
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
        // The page in front with the display's keyboard on it, as the author has it before typing.
        ASSERT_TRUE(See([&] { return GetForegroundWindow() == page->m_hWnd; }, "the page in front"));
        ASSERT_TRUE(vxtest::WaitKeysReach(page->m_hWnd, 5000)) << vxtest::InFront();
        Pump(&manager, 50);
        g_Changed = 0;
    }
    void TearDown() override {
        page.reset();
        ownerWindow.m_hWnd = nullptr;
        DestroyWindow(owner);
        Pump(&manager, 50);
    }

    // Waits until `shown` holds, as a person waits to see what an input did; the failure says
    // what was awaited and what was in front. No input is given again.
    bool See(const std::function<bool()>& shown, const std::string& what, int ms = 5000) {
        if (PumpUntil(&manager, shown, ms)) return true;
        ADD_FAILURE() << "never shown: " << what << "; " << vxtest::InFront()
                      << "; input taken: " << vxtest::TakenInput::Describe();
        return false;
    }
    // One real input, then the wait for what it shows. A click waits out the double-click time of
    // the click before, as a hand's next click comes: it is one click, not the second of a double.
    bool Give(const std::string& script, const std::function<bool()>& shown, const std::string& what) {
        if (script.find("click") != std::string::npos || script.find("mousedown") != std::string::npos)
            PumpUntil(&manager, vxtest::TakenInput::PastDoubleClick, 2000);
        if (!RunInput(&manager, script)) {
            ADD_FAILURE() << "the input never ended: " << script;
            return false;
        }
        return See(shown, what);
    }
    // Keys, then the wait until the release of the last of them was taken (keys that change
    // nothing a person could see) and `shown` holds.
    bool GiveKeys(const std::string& keys, WPARAM lastKey, const std::function<bool()>& shown, const std::string& what) {
        return Give("xdotool key " + keys,
                    [&] { return vxtest::TakenInput::Count(WM_KEYUP, lastKey) > 0 && shown(); }, what);
    }
    // A click into an edit, then the wait until the edit has the keyboard focus.
    bool ClickInto(int id) {
        HWND edit = page->Item(id);
        return Give(ClickAt(edit),
                    [edit] { return GetFocus() == edit && vxtest::TakenInput::Count(WM_LBUTTONUP, 0, edit) > 0; },
                    "the focus in edit " + std::to_string(id) + " after a click into it");
    }
    // Clicks into an edit and, once it has the focus, replaces its whole text by typing; then
    // waits until the edit shows `shown` with the last key taken (a text the edit may show half
    // way, as "10" on the way to "100", stands only once every key has arrived).
    void Retype(int id, const std::string& typed, const std::string& shown) {
        if (!ClickInto(id)) return;
        std::string script = "xdotool key End shift+Home BackSpace";
        std::string rest = typed;
        WPARAM last = VK_BACK;
        if (!rest.empty() && rest[0] == '-') {  // xdotool would take "-3" for an option
            script += " key minus";
            last = vxtest::TakenInput::VkOf('-');
            rest.erase(0, 1);
        }
        int count = 1;
        if (!rest.empty()) {
            script += " type --delay 40 '" + rest + "'";
            last = vxtest::TakenInput::VkOf(rest.back());
            count = static_cast<int>(std::count(rest.begin(), rest.end(), rest.back()));
        }
        Give(script,
             [&] { return vxtest::TakenInput::Count(WM_KEYUP, last) >= count && Text(id) == shown; },
             "\"" + shown + "\" in edit " + std::to_string(id) + " after typing \"" + typed + "\"");
    }
    // A left click on the point, then the wait for its release to reach `target` and for `shown`.
    bool ClickOn(int x, int y, HWND target, int clicks, const std::function<bool()>& shown, const std::string& what) {
        std::string script = ClickAtPoint(x, y);
        for (int i = 1; i < clicks; ++i) script += " click 1";
        return Give(script,
                    [&] { return vxtest::TakenInput::Count(WM_LBUTTONUP, 0, target) >= clicks && shown(); }, what);
    }
    // Tab, then the wait until the focus has left the edit.
    void LeaveByTab(int id) {
        HWND edit = page->Item(id);
        GiveKeys("Tab", VK_TAB, [edit] { return GetFocus() != edit; },
                 "the focus moved on from edit " + std::to_string(id) + " by Tab");
    }
    // Keys for a list command, then the wait until the page has run one more of them.
    void ListKeys(const std::string& keys, WPARAM lastKey) {
        const size_t ran = page->m_ListCommands.size();
        GiveKeys(keys, lastKey, [&] { return page->m_ListCommands.size() > ran; }, "a list command after " + keys);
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
    Retype(IDC_H_INT, "150", "100");
    EXPECT_EQ(Text(IDC_H_INT), "100");
    EXPECT_EQ(data.iv, 100);
    ExpectReported(before);

    Retype(IDC_H_INT, "", "");  // emptied: stays empty while focused, stores the minimum
    EXPECT_EQ(Text(IDC_H_INT), "");
    EXPECT_EQ(data.iv, 1);
    LeaveByTab(IDC_H_INT);
    EXPECT_EQ(Text(IDC_H_INT), "1");

    Retype(IDC_H_INT, "4x2.", "42");  // letters and the point never get in
    EXPECT_EQ(Text(IDC_H_INT), "42");
    EXPECT_EQ(data.iv, 42);
}

TEST_F(ControlsHarness, SignedAndByteEditsKeepMinusAndSaturate) {
    Retype(IDC_H_CHAR, "-", "-");
    EXPECT_EQ(Text(IDC_H_CHAR), "-");  // the lone minus stays, even though ES_NUMBER was in the template
    EXPECT_EQ(data.cv, 0);
    Give("xdotool type 0", [&] { return vxtest::TakenInput::KeyUps('0') > 0 && Text(IDC_H_CHAR) == "-0"; },
         "\"-0\" after a 0 typed");
    EXPECT_EQ(Text(IDC_H_CHAR), "-0");
    int before = g_Changed;
    Give("xdotool key BackSpace type 5", [&] { return vxtest::TakenInput::KeyUps('5') > 0 && Text(IDC_H_CHAR) == "-5"; },
         "\"-5\" after BackSpace and 5");
    EXPECT_EQ(Text(IDC_H_CHAR), "-5");
    EXPECT_EQ(data.cv, -5);
    ExpectReported(before);
    Retype(IDC_H_CHAR, "200", "10");  // the type's limit, then the range
    EXPECT_EQ(Text(IDC_H_CHAR), "10");
    EXPECT_EQ(data.cv, 10);

    before = g_Changed;
    Retype(IDC_H_UCHAR, "300", "255");
    EXPECT_EQ(Text(IDC_H_UCHAR), "255");
    EXPECT_EQ(data.uv, 255);
    ExpectReported(before);
    Retype(IDC_H_UCHAR, "-3", "0");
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
        Retype(c.id, c.typed, c.typed);
        EXPECT_EQ(Text(c.id), c.typed);
        LeaveByTab(c.id);
        EXPECT_NE(GetFocus(), page->Item(c.id));
        EXPECT_EQ(Text(c.id), "0");
        EXPECT_EQ(c.id == IDC_H_CHAR ? data.cv : data.uv, 0);
    }
}

TEST_F(ControlsHarness, DoubleEditShowsTheStepsDecimals) {
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.50");
    int before = g_Changed;
    Retype(IDC_H_DOUBLE, "1.2345", "1.2345");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.2345");  // the typed text stands while it is in range
    EXPECT_DOUBLE_EQ(data.dv, 1.23);
    ExpectReported(before);
    LeaveByTab(IDC_H_DOUBLE);
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.23");
    Retype(IDC_H_DOUBLE, "12", "10.00");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "10.00");
    EXPECT_DOUBLE_EQ(data.dv, 10.0);
}

TEST_F(ControlsHarness, UpDownStepsAndStopsAtTheLimits) {
    HWND spin = page->Item(IDC_H_DOUBLE_SPIN);
    RECT r;
    GetWindowRect(spin, &r);
    int x = (r.left + r.right) / 2, up = r.top + 3, down = r.bottom - 3;
    int before = g_Changed;
    ClickOn(x, up, spin, 1, [&] { return Text(IDC_H_DOUBLE) == "1.75"; }, "1.75 after a click on the up arrow");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.75");  // a step of 0.25
    EXPECT_DOUBLE_EQ(data.dv, 1.75);
    ExpectReported(before);
    ClickOn(x, down, spin, 2, [&] { return Text(IDC_H_DOUBLE) == "1.25"; }, "1.25 after two clicks on the down arrow");
    EXPECT_EQ(Text(IDC_H_DOUBLE), "1.25");

    Retype(IDC_H_UCHAR, "255", "255");
    HWND byteSpin = page->Item(IDC_H_UCHAR_SPIN);
    GetWindowRect(byteSpin, &r);
    ClickOn((r.left + r.right) / 2, r.top + 3, byteSpin, 2, [] { return true; }, "two clicks on the up arrow taken");
    EXPECT_EQ(Text(IDC_H_UCHAR), "255");  // 255 + 1 stays 255
    EXPECT_EQ(data.uv, 255);

    Retype(IDC_H_INT, "1", "1");
    HWND intSpin = page->Item(IDC_H_INT_SPIN);
    GetWindowRect(intSpin, &r);
    ClickOn((r.left + r.right) / 2, r.bottom - 3, intSpin, 1, [] { return true; }, "a click on the down arrow taken");
    EXPECT_EQ(Text(IDC_H_INT), "1");
    for (int i = 0; i < 3; ++i) {
        const std::string next = std::to_string(2 + i);
        ClickOn((r.left + r.right) / 2, r.top + 3, intSpin, 1, [&] { return Text(IDC_H_INT) == next; },
                next + " after a click on the up arrow");
    }
    EXPECT_EQ(Text(IDC_H_INT), "4");
    EXPECT_EQ(data.iv, 4);
}

TEST_F(ControlsHarness, FullWidthDigitsFromTheInputMethod) {
    HWND edit = page->Item(IDC_H_INT);
    Retype(IDC_H_INT, "", "");
    HIMC context = ImmGetContext(edit);
    ASSERT_NE(context, nullptr);
    // "１Ａ２" committed through the input method: the digits arrive, the letter is dropped.
    const WCHAR composed[] = {0xFF11, 0xFF21, 0xFF12};
    ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<WCHAR*>(composed), sizeof composed, nullptr, 0);
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(edit, context);
    See([&] { return Text(IDC_H_INT) == "12"; }, "12 from the input method");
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
    Retype(IDC_H_INT, "7", "7");
    EXPECT_EQ(data.iv, 7);
    EXPECT_EQ(data.sv, 3);

    before = g_Changed;
    HWND check = page->Item(IDC_H_CHECK);
    Give(ClickAt(check), [&] { return SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED; },
         "the box ticked after a click on it");
    EXPECT_EQ(data.check, 1);
    ExpectReported(before);

    // Three lines of ten: the eleventh character starts the second line.
    before = g_Changed;
    Retype(IDC_H_MEMO, "abcdefghijk", "abcdefghij\r\nk");
    EXPECT_EQ(Text(IDC_H_MEMO), "abcdefghij\r\nk");
    EXPECT_EQ(data.memo, "abcdefghij\r\nk");
    ExpectReported(before);
    Give("xdotool type --delay 30 lmnopqrstuvwxyz0123456789", [] { return vxtest::TakenInput::KeyUps('9') > 0; },
         "the last of the keys typed into the memo taken");
    EXPECT_EQ(CountLines(Text(IDC_H_MEMO)), 3);
    EXPECT_LE(Text(IDC_H_MEMO).size(), 99u);

    // The trackbar shows its position at once; the value follows when the page stores.
    HWND track = page->Item(IDC_H_TRACK);
    EXPECT_EQ(Text(IDC_H_TRACK_EDIT), "10");
    Give(ClickAt(track), [&] { return GetFocus() == track && vxtest::TakenInput::Count(WM_LBUTTONUP, 0, track) > 0; },
         "the focus on the trackbar after a click on it");
    GiveKeys("Right Right", VK_RIGHT, [&] { return vxtest::TakenInput::Count(WM_KEYUP, VK_RIGHT) >= 2; },
             "two presses of Right taken by the trackbar");
    EXPECT_EQ(Text(IDC_H_TRACK_EDIT), std::to_string(SendMessageA(track, TBM_GETPOS, 0, 0)));
    int pos = static_cast<int>(SendMessageA(track, TBM_GETPOS, 0, 0));
    EXPECT_NE(pos, 10);
    Retype(IDC_H_INT, "8", "8");
    EXPECT_EQ(data.track, pos);
}

TEST_F(ControlsHarness, OneLineTextKeepsItsCharacterLimit) {
    // The name edit shows the list's edit buffer: row 0, "alpha".
    EXPECT_EQ(Text(IDC_H_TEXT), "alpha");
    int before = g_Changed;
    Retype(IDC_H_TEXT, "abcdefghijklmnop", "abcdefghijkl");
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
    ClickOn(p.x, p.y, list, 1, [&] { return GetFocus() == list && Text(IDC_H_TEXT) == "beta"; },
            "\"beta\" in the name after a click on its row");
    EXPECT_EQ(page->List().GetCurIndex(), 2);
    EXPECT_EQ(Text(IDC_H_TEXT), "beta");

    ListKeys("ctrl+c", 'C');
    ASSERT_EQ(page->m_ListCommands.size(), 1u);
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_COPY);
    ListKeys("ctrl+v", 'V');
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_PASTE);
    EXPECT_EQ(Names(), (std::vector<std::string>{"reserved", "alpha", "beta", "beta", "gamma", "delta"}));
    ListKeys("ctrl+i", 'I');
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_INSERT);
    EXPECT_EQ(page->m_Work.Size(), 7u);
    EXPECT_EQ(Text(IDC_H_TEXT), "");  // the new record
    int before = g_Changed;
    ListKeys("Delete", VK_DELETE);
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_DELETE);
    EXPECT_EQ(page->m_Work.Size(), 6u);
    ExpectReported(before);
    ListKeys("ctrl+x", 'X');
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
    Give(RightClickAt(p) + "; " + WaitForFront() + "; xdotool key Down Down Return",
         [&] { return !page->m_ListCommands.empty(); }, "a list command from the popup menu of \"gamma\"");
    ASSERT_FALSE(page->m_ListCommands.empty());
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST1_POPUP_COPY);
    ASSERT_EQ(page->List().Clipboard().size(), 1u);
    EXPECT_EQ(page->List().Clipboard()[0].m_Name, "gamma");
    // Right click on "alpha", then "削除" (the last item).
    p = RowPoint(0);
    Give(RightClickAt(p) + "; " + WaitForFront() + "; xdotool key Up Return",
         [&] { return page->m_ListCommands.size() > 1; }, "a list command from the popup menu of \"alpha\"");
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
    ClickOn(a.x, a.y, list, 1, [&] { return GetFocus() == list && page->m_Edit2.m_Name == "s1"; },
            "the focus on the list after a click on its first row");
    Give("xdotool keydown shift mousemove " + std::to_string(b.x) + " " + std::to_string(b.y) + " click 1 keyup shift",
         [&] {
             return vxtest::TakenInput::Count(WM_KEYUP, VK_SHIFT) > 0 && page->List2().Model().Flags()[2] == 1;
         },
         "the third row selected after a shift-click on it");
    EXPECT_EQ(page->List2().Model().Flags(), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(page->List2().GetCurIndex(), 3);  // the caret row
    EXPECT_EQ(page->m_Edit2.m_Name, "s3");

    int before = g_Changed;
    ListKeys("ctrl+c", 'C');
    ASSERT_EQ(page->m_ListCommands.size(), 1u);  // only the list with the focus copied
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_COPY);
    EXPECT_TRUE(page->List().Clipboard().empty());
    ASSERT_EQ(page->List2().Clipboard().size(), 3u);
    EXPECT_EQ(page->List2().Clipboard()[2].m_Name, "s3");

    // Pasted on the end row: after the last record, the first pasted one current.
    POINT end = RowPoint2(4);
    ClickOn(end.x, end.y, list, 1, [&] { return SendMessageA(list, LB_GETCARETINDEX, 0, 0) == 4; },
            "the end row current after a click on it");
    ListKeys("ctrl+v", 'V');
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_PASTE);
    EXPECT_EQ(Names2(), (std::vector<std::string>{"reserved", "s1", "s2", "s3", "s4", "s1", "s2", "s3"}));
    EXPECT_EQ(page->List2().GetCurIndex(), 5);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 8);
    ExpectReported(before);

    // Delete clears the selected records in a fixed-count list; Ctrl+I appends one.
    ListKeys("Delete", VK_DELETE);
    EXPECT_EQ(page->m_ListCommands.back(), ID_LIST2_CLEAR);
    EXPECT_EQ(page->m_Work2.At(5).m_Name, cEdPicture().m_Name);
    EXPECT_EQ(page->m_Work2.Size(), 8u);
    ListKeys("ctrl+i", 'I');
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
    Give(RightClickAt(Centre(bar.m_hWnd)),
         [&] { return vxtest::TakenInput::Count(WM_RBUTTONUP) > 0 || !page->m_ContextMenus.empty(); },
         "the right click on the scroll bar taken");
    Give(RightClickAt(Centre(page->Item(IDC_H_CHECK))),
         [&] {
             return std::count(page->m_ContextMenus.begin(), page->m_ContextMenus.end(), page->Item(IDC_H_CHECK)) > 0;
         },
         "the page told of the right click on the check box");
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
    Retype(IDC_H_INT, "33", "33");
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
    See([&] { return page->m_CountAnswers == 1; }, "the count confirmed by Return");
    EXPECT_EQ(page->m_CountAnswers, 1);
    EXPECT_EQ(page->m_Work.Size(), 8u);
    EXPECT_EQ(SendMessageA(page->Item(IDC_H_LIST), LB_GETCOUNT, 0, 0), 8);
    // 1500 is past the largest count: the dialog gives 999.
    RunInput(&manager, ClickAt(button) + "; " + WaitForFront() + "; xdotool type 1500; xdotool key Return");
    See([&] { return page->m_CountAnswers == 2; }, "the count confirmed by Return");
    EXPECT_EQ(page->m_Work.Size(), 1000u);
    char last[80] = {0};
    SendMessageA(page->Item(IDC_H_LIST), LB_GETTEXT, 998, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::string(last).substr(0, 4), "999 ");
    // Escape cancels: nothing changes.
    Give(ClickAt(button) + "; " + WaitForFront() + "; xdotool type 3; xdotool key Escape",
         [] { return vxtest::TakenInput::Count(WM_KEYUP, VK_ESCAPE) > 0 && !CurrentValueInput(); },
         "the value input closed by Escape");
    EXPECT_EQ(page->m_CountAnswers, 2);
    EXPECT_EQ(page->m_Work.Size(), 1000u);
}

// The modal page of the test below and its keys: each given once the page has run the command
// of the key before, as a person presses the next key once the list shows the last one's work.
cHarnessPage* g_ModalPage = nullptr;
size_t g_ModalKeys = 0;
DWORD g_ModalKeySince = 0;
std::string g_ModalStuck;

TEST_F(ControlsHarness, AModalPageTakesListKeysThroughTheHook) {
    // The modeless page goes; the same page runs modally and gets its keys from the hook.
    page.reset();
    cHarnessPage modal(&ownerWindow, &manager, &data);
    modal.m_RememberX = 60;
    modal.m_RememberY = 60;
    g_ModalPage = &modal;
    g_ModalKeys = 0;
    g_ModalStuck.clear();
    // Once the dialog is up and active, the list takes the focus and the first key goes: a loaded
    // machine may take longer than any fixed pause to show it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        static const char* const keys[] = {"ctrl+i", "Delete", "ctrl+i", "Escape"};
        cHarnessPage* page = g_ModalPage;
        HWND dialog = page ? page->m_hWnd : nullptr;
        HWND list = dialog ? GetDlgItem(dialog, IDC_H_LIST) : nullptr;
        if (!list || !IsWindowVisible(dialog) || GetActiveWindow() != dialog || g_ModalKeys >= 4) return;
        if (g_ModalKeys == 0) {
            SetFocus(list);
        } else if (!InputDone() || page->m_ListCommands.size() < g_ModalKeys) {
            if (GetTickCount() - g_ModalKeySince > vxtest::Scaled(10000) && g_ModalStuck.empty()) {
                g_ModalStuck = std::string("no list command after ") + keys[g_ModalKeys - 1] + "; " + vxtest::InFront();
                PostMessageA(dialog, WM_CLOSE, 0, 0);
            }
            return;
        }
        StartInput(std::string(g_ModalKeys == 0 ? "xdotool mousemove 200 200; " : "") + "xdotool key " +
                   keys[g_ModalKeys]);
        ++g_ModalKeys;
        g_ModalKeySince = GetTickCount();
    });
    modal.DoModal(0);
    KillTimer(nullptr, timer);
    g_ModalPage = nullptr;
    EXPECT_TRUE(g_ModalStuck.empty()) << g_ModalStuck;
    EXPECT_EQ(g_ModalKeys, 4u);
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
    // Once the dialog shows with the focus in its edit: its caption and the edit's selection,
    // then the close box.
    SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
        cValueInputDialog* d = CurrentValueInput();
        if (!d || !d->m_hWnd || !IsWindowVisible(d->m_hWnd) || GetFocus() != GetDlgItem(d->m_hWnd, IDC_INPUT_EDIT)) return;
        KillTimer(nullptr, id);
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
