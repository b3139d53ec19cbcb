// The window framework under Wine with real windows: dialogs modal and modeless with their view
// scroll bars and paging keys, the routing of commands to controls, the window manager's
// accelerators and open flags, property sheets, layout and placement, message boxes, threads.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/core/report_log.h"
#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/message_box.h"
#include "common/win/property_sheet.h"
#include "common/win/thread.h"
#include "common/win/window.h"
#include "common/win/window_class.h"
#include "common/win/window_hold.h"
#include "common/win/window_manager.h"
#include "tests/common/win_test_support.h"
#include "tests/common/window_test_ids.h"
#include "tests/common/time_factor.h"

using vxtest::BoxRecorder;
using vxtest::ProbeCtrl;
using vxtest::Pump;
using vxtest::PumpUntil;
using vxtest::RecordingDialog;

namespace {

// Google Test builds a new fixture object for each test, so each one starts with an empty manager.
// Dialogs declared in a test body are destroyed before the fixture and its manager, so they can
// still sign off from it while they go.
class WindowFramework : public ::testing::Test {
protected:
    // Both calls set up state for the whole process, so once for the suite is enough. The toolbar
    // and status bar tests need the common control classes registered before they make their
    // windows.
    static void SetUpTestSuite() {
        InitCommonControls();
        SetScrollBarIds(1008, 1009);
    }
    cWindowManager manager;
};

// SB_CTL is right because the bar is a window of its own, not the edge bar of another window. The
// structure starts zeroed, so a failed call also reads as 0; a result of 0 alone does not prove
// that the bar exists.
int BarPos(HWND bar) {
    SCROLLINFO si = {sizeof si, SIF_POS};
    GetScrollInfo(bar, SB_CTL, &si);
    return si.nPos;
}

// --- modal and modeless dialogs with view scroll bars -----------------------------------------

TEST_F(WindowFramework, ModalDialogPagesItsViewAndPassesKeysToControls) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    ProbeCtrl probe(kCtrlList);
    probe.m_Id = IDC_TEST_LIST;
    d.probes.push_back(&probe);
    // The results compared with fixed numbers start at -1, which none of those numbers equals, so
    // a step that did not run fails its check.
    int nestedOpen = -1, vAfterPageDown = -1, vAfterPageUp = -1, hAfterEnd = -1, drawsAtTop = -1,
        drawsAfterExtraPageUp = -1, vAfterDown = -1;
    RECT hbar = {}, vbar = {}, client = {};
    // The steps form a chain: one step posts a key and the next one reads what it did. Joining two
    // steps would read the bar before the posted key had been handled.
    d.script = {
        [&] {
            // The bars lie along the bottom and the right edge of the view.
            GetWindowRect(d.HBar().m_hWnd, &hbar);
            GetWindowRect(d.VBar().m_hWnd, &vbar);
            GetClientRect(d.m_hWnd, &client);
            nestedOpen = d.DoModal(0);  // already open: 0 at once
            // Posted, not sent, so that the key passes through the queue and the message loop that
            // DoModal runs, as a typed key would.
            PostMessageA(d.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
        },
        [&] {
            vAfterPageDown = BarPos(d.VBar().m_hWnd);
            PostMessageA(d.m_hWnd, WM_KEYDOWN, VK_PRIOR, 0);
        },
        [&] {
            vAfterPageUp = BarPos(d.VBar().m_hWnd);
            drawsAtTop = d.draws;
            PostMessageA(d.m_hWnd, WM_KEYDOWN, VK_PRIOR, 0);  // already at the top
        },
        [&] {
            drawsAfterExtraPageUp = d.draws;
            PostMessageA(d.m_hWnd, WM_KEYDOWN, VK_END, 0);
        },
        [&] {
            hAfterEnd = BarPos(d.HBar().m_hWnd);
            // Sent, so the bar has already moved when this call returns, unlike after the posted
            // keys above.
            SendMessageA(d.m_hWnd, WM_HOOKKEY, VK_DOWN, 0);  // the hook's form of an arrow key
        },
        [&] {
            vAfterDown = BarPos(d.VBar().m_hWnd);
            d.Close(7);
        },
    };
    // DoModal stays in its own loop until the last step calls Close, and hands back the number
    // given there. The locals the steps capture by reference therefore outlive all the steps.
    EXPECT_EQ(d.DoModal(0), 7);
    EXPECT_EQ(d.m_hWnd, nullptr);
    EXPECT_EQ(nestedOpen, 0);
    // A page is 10 positions: PageDown takes the bar from 0 to 10 and PageUp takes it back to 0.
    // VK_END acts on the horizontal bar, and one arrow key moves the vertical bar by a single
    // position, from 0 to 1.
    EXPECT_EQ(vAfterPageDown, 10);
    EXPECT_EQ(vAfterPageUp, 0);
    EXPECT_EQ(drawsAfterExtraPageUp, drawsAtTop) << "a bar at its end does not redraw";
    EXPECT_EQ(hAfterEnd, 5);
    EXPECT_EQ(vAfterDown, 1);
    // Four keys moved a bar: PageDown, the first PageUp, End and the arrow. Each move draws once,
    // and the check is a lower bound because opening the window may draw too.
    EXPECT_GE(d.draws, 4);
    // The horizontal bar reaches from its own left edge to where the vertical bar begins, so the
    // two do not overlap in the corner; one pixel of rounding is allowed.
    EXPECT_NEAR(hbar.right - hbar.left, vbar.left - hbar.left, 1);
    EXPECT_EQ(hbar.bottom - hbar.top, GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(vbar.right - vbar.left, GetSystemMetrics(SM_CXVSCROLL));
    // A modal dialog hands every key to its controls.
    EXPECT_EQ(probe.Count("OnKeyDown:" + std::to_string(VK_NEXT)), 1);
    // The arrow went in as WM_HOOKKEY, yet the control gets it through the same OnKeyDown as an
    // ordinary key.
    EXPECT_EQ(probe.Count("OnKeyDown:" + std::to_string(VK_DOWN)), 1);
    EXPECT_FALSE(manager.IsRegistered(&d)) << "a modal dialog does not register";
}

TEST_F(WindowFramework, ModelessDialogPagesItsViewButKeepsKeysFromControls) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    ProbeCtrl probe(kCtrlList);
    probe.m_Id = IDC_TEST_LIST;
    d.probes.push_back(&probe);
    // The first argument takes the open flags; the second says whether the window is shown. Create
    // returns at once, so from here on the test itself has to pump the messages.
    ASSERT_EQ(d.Create(0, 1), 1);
    // Kept aside because the second Create below replaces m_hWnd, and the test must then prove
    // that this window is gone.
    HWND first = d.m_hWnd;
    EXPECT_TRUE(manager.IsRegistered(&d));
    EXPECT_TRUE(IsWindowVisible(first));
    PostMessageA(first, WM_KEYDOWN, VK_NEXT, 0);
    Pump(manager);
    EXPECT_EQ(BarPos(d.VBar().m_hWnd), 10);
    PostMessageA(first, WM_KEYDOWN, VK_NEXT, 0);
    // Home moves only the horizontal bar: the second PageDown takes the vertical bar from 10 to
    // 20, and it must still stand at 20 after Home.
    PostMessageA(first, WM_KEYDOWN, VK_HOME, 0);
    Pump(manager);
    EXPECT_EQ(BarPos(d.VBar().m_hWnd), 20);
    EXPECT_EQ(BarPos(d.HBar().m_hWnd), 0);
    EXPECT_EQ(probe.Count("OnKeyDown:" + std::to_string(VK_NEXT)), 0);
    // A second Create destroys the window and opens a new one, registered once.
    ASSERT_EQ(d.Create(0, 1), 1);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(d.m_hWnd, first);
    EXPECT_EQ(manager.Windows().size(), 1u);
    // The old bar stood at 20; the new window brings new bars, so the position is not carried
    // over.
    EXPECT_EQ(BarPos(d.VBar().m_hWnd), 0);
    d.Destroy();
    EXPECT_FALSE(manager.IsRegistered(&d));
}

TEST_F(WindowFramework, ModelessDialogThatCannotBeMadeAsksTheFrameToClose) {
    RecordingDialog other(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(other.Create(0, 1), 1);
    // A plain popup takes the place of the main window, so a WM_CLOSE posted to it waits in this
    // thread's queue, where the test can look for it without closing anything real.
    HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND savedMain = g_MainWnd;
    g_MainWnd = frame;
    RecordingDialog missing(IDD_TEST_MISSING, &manager, 0);
    // The flag disables the other windows for the opening, but no window comes of it. There will
    // be no later Close to undo the flag, so Create has to give the others back before it returns
    // 0.
    EXPECT_EQ(missing.Create(kOpenDisableOthers, 1), 0);
    // Put back before the checks, so that an ASSERT further down, which leaves the test at once,
    // cannot leave the global naming this test's frame.
    g_MainWnd = savedMain;
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_EQ(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED, 0) << "the others are enabled again";
    MSG msg;
    // The filter lets only a WM_CLOSE for the frame through, and PM_REMOVE takes it out so that it
    // is not left behind. A message that had been sent instead of posted would not be found in the
    // queue.
    EXPECT_TRUE(PeekMessageA(&msg, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_FALSE(manager.IsRegistered(&missing));
    // A dialog that never set a layout keeps the system's tracking limits.
    cDialog plain(IDD_TEST_PLAIN, nullptr, 1, &manager);
    ASSERT_EQ(plain.Create(0, 1), 1);
    MINMAXINFO mmi = {};
    // Arbitrary limits that the system would have filled in before sending the message. If they
    // come back unchanged, the dialog wrote no limit of its own.
    mmi.ptMaxTrackSize = POINT{1234, 987};
    SendMessageA(plain.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMaxTrackSize.x, 1234);
    plain.Destroy();
    DestroyWindow(frame);
}

TEST_F(WindowFramework, NestedCommandIsDropped) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    // While the dialog handles a command with the first id it sends itself one with the second,
    // which is how the test gets a command inside a command.
    d.nestedFrom = IDC_TEST_BUTTON;
    d.nestedTo = IDC_TEST_OTHER;
    ASSERT_EQ(d.Create(0, 1), 1);
    // A click sends a command from inside OnCommand: that one is dropped.
    SendMessageA(GetDlgItem(d.m_hWnd, IDC_TEST_BUTTON), BM_CLICK, 0, 0);
    Pump(manager);
    EXPECT_EQ(d.commands, (std::vector<int>{IDC_TEST_BUTTON}));
    // The same command afterwards arrives.
    LRESULT r = SendMessageA(d.m_hWnd, WM_COMMAND, IDC_TEST_OTHER, 0);
    (void)r;
    // The block covers only the time inside OnCommand. If it were not lifted once the outer
    // command ends, the dialog would stay deaf to commands after its first one.
    EXPECT_EQ(d.commands, (std::vector<int>{IDC_TEST_BUTTON, IDC_TEST_OTHER}));
}

TEST_F(WindowFramework, CommandsNotificationsAndScrollingReachTheControls) {
    RecordingDialog d(IDD_TEST_VIEW, &manager, 0);
    ProbeCtrl edit(kCtrlEdit), list(kCtrlList), button(kCtrlButton), check(kCtrlCheck), twin(kCtrlEdit);
    edit.m_Id = IDC_TEST_EDIT;
    twin.m_Id = IDC_TEST_EDIT;  // a second control with the same id gets nothing
    list.m_Id = IDC_TEST_LIST;
    button.m_Id = IDC_TEST_BUTTON;
    check.m_Id = IDC_TEST_OTHER;
    // The order decides the results below. The edit stands before its twin and so wins their
    // shared id; the list stands before the button and so takes the scrolling first.
    d.probes = {&edit, &twin, &list, &button, &check};
    ASSERT_EQ(d.Create(0, 1), 1);
    // The twin is counted as well: a repeated id is accepted when controls are added, and it
    // matters only when a command looks for its control.
    EXPECT_EQ(d.CtrlCount(), 5);
    HWND w = d.m_hWnd;

    // One row for each kind of command. A null target means that no call is checked, not that none
    // may happen. A changedId of 0 means CommandCtrlId does not count the command as a change, as
    // when a field merely loses the focus.
    struct Case {
        WORD id, code;
        ProbeCtrl* target;
        const char* call;
        int changedId;  // CommandCtrlId
    } cases[] = {
        {IDC_TEST_EDIT, EN_UPDATE, &edit, "OnChange", IDC_TEST_EDIT},
        {IDC_TEST_EDIT, EN_KILLFOCUS, &edit, "OnKillFocus", 0},
        {IDC_TEST_LIST, LBN_SELCHANGE, &list, "OnChange", 0},
        {IDC_TEST_LIST, LBN_KILLFOCUS, &list, "OnKillFocus", 0},
        {IDC_TEST_BUTTON, BN_CLICKED, nullptr, nullptr, IDC_TEST_BUTTON},
        {IDC_TEST_OTHER, 7, nullptr, nullptr, IDC_TEST_OTHER},  // a check box takes any notification
        {4321, 0, nullptr, nullptr, 0},                         // an id no control has
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a count of 1 belongs to this command and not to an earlier
        // one.
        for (ProbeCtrl* p : {&edit, &twin, &list, &button, &check}) p->calls.clear();
        // WM_COMMAND carries the id in the low word and the notification code in the high word.
        // The window handle in lParam is left 0, so the routing has to find the control by its id
        // alone.
        SendMessageA(w, WM_COMMAND, MAKEWPARAM(c.id, c.code), 0);
        if (c.target) {
            EXPECT_EQ(c.target->Count(c.call), 1) << c.id << "/" << c.code;
        }
        EXPECT_EQ(twin.calls.size(), 0u) << c.id << "/" << c.code;
        // Every command freezes and readies the lists.
        EXPECT_EQ(list.Count("BeforeUpdate"), 1) << c.id << "/" << c.code;
        EXPECT_EQ(LOWORD(d.CommandCtrlId(MAKEWPARAM(c.id, c.code))), c.changedId) << c.id << "/" << c.code;
    }
    // The other half of BeforeUpdate. The calls were last cleared before the row with id 4321, so
    // the single RestoreSelection covers that command too: a command by itself does not restore
    // the selection.
    d.RedrawList();
    EXPECT_EQ(list.Count("RestoreSelection"), 1);
    EXPECT_EQ(edit.Count("RestoreSelection"), 0);

    // WM_NOTIFY and scrolling stop at the first control that takes them.
    for (ProbeCtrl* p : {&edit, &twin, &list, &button, &check}) p->calls.clear();
    // The edit declines and its twin accepts, so the notification passes two controls and stops
    // before the list. For scrolling, the list accepts and the button after it hears nothing.
    twin.notifyResult = 1;
    list.scrollResult = 1;
    NMHDR header = {GetDlgItem(w, IDC_TEST_EDIT), IDC_TEST_EDIT, 0};
    SendMessageA(w, WM_NOTIFY, IDC_TEST_EDIT, reinterpret_cast<LPARAM>(&header));
    SendMessageA(w, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(edit.Count("OnNotify"), 1);
    EXPECT_EQ(twin.Count("OnNotify"), 1);
    EXPECT_EQ(list.Count("OnNotify"), 0);
    EXPECT_EQ(list.Count("OnScroll"), 1);
    EXPECT_EQ(button.Count("OnScroll"), 0);

    // UpdateCtrls fills all the controls once. UpdateCtrlsExcept then skips the edit and, by the
    // shared id, the twin, so both stay at one call while the list reaches two. StoreCtrls goes
    // the other way, from control to data.
    d.UpdateCtrls();
    d.UpdateCtrlsExcept(&edit);
    d.StoreCtrls();
    EXPECT_EQ(edit.Count("DataToCtrl"), 1);
    EXPECT_EQ(twin.Count("DataToCtrl"), 1) << "the same id counts as the excepted control";
    EXPECT_EQ(list.Count("DataToCtrl"), 2);
    EXPECT_EQ(check.Count("CtrlToData"), 1);
}

// --- window manager -----------------------------------------------------------------------------

TEST_F(WindowFramework, AcceleratorsActOnlyForTheActiveWindow) {
    RecordingDialog a(IDD_TEST_VIEW, &manager, 0), b(IDD_TEST_VIEW, &manager, 0);
    ASSERT_EQ(a.Create(0, 1), 1);
    ASSERT_EQ(b.Create(0, 1), 1);
    // Both dialogs carry the same table, so F9 fits either of them and only the active window can
    // decide which one receives the command.
    a.AddAccelerators(a.m_hWnd, IDR_TEST_ACCEL);
    b.AddAccelerators(b.m_hWnd, IDR_TEST_ACCEL);
    // Only while its list has the focus does the list's table act.
    a.AddAccelerators(GetDlgItem(a.m_hWnd, IDC_TEST_LIST), IDR_TEST_ACCEL_LIST);

    // Keys are posted to the window with the focus, where the keyboard would send them, or to the
    // dialog if nothing has the focus. The lParam of 1 is a repeat count of one; 0xC0000001 adds
    // the two top bits that mark a key as released. Pump then lets the manager see the keys before
    // they are dispatched.
    auto press = [&](RecordingDialog& target, UINT key) {
        PostMessageA(GetFocus() ? GetFocus() : target.m_hWnd, WM_KEYDOWN, key, 1);
        PostMessageA(GetFocus() ? GetFocus() : target.m_hWnd, WM_KEYUP, key, 0xC0000001);
        Pump(manager);
    };
    SetForegroundWindow(a.m_hWnd);
    SetActiveWindow(a.m_hWnd);
    SetFocus(GetDlgItem(a.m_hWnd, IDC_TEST_EDIT));
    Pump(manager);
    // A precondition of all that follows: if the dialog is not active, a missing command would say
    // nothing about the accelerators.
    ASSERT_EQ(GetActiveWindow(), a.m_hWnd);
    press(a, VK_F9);
    EXPECT_EQ(a.commands, (std::vector<int>{IDM_TEST_F9}));
    EXPECT_TRUE(b.commands.empty());
    press(a, VK_F11);  // focus on the edit: the list's table stays silent
    EXPECT_EQ(a.commands, (std::vector<int>{IDM_TEST_F9}));
    SetFocus(GetDlgItem(a.m_hWnd, IDC_TEST_LIST));
    press(a, VK_F11);
    // The table hangs on the list's window, yet the command arrives at the dialog that added it.
    EXPECT_EQ(a.commands, (std::vector<int>{IDM_TEST_F9, IDM_TEST_F11}));

    SetForegroundWindow(b.m_hWnd);
    SetActiveWindow(b.m_hWnd);
    SetFocus(GetDlgItem(b.m_hWnd, IDC_TEST_EDIT));
    Pump(manager);
    ASSERT_EQ(GetActiveWindow(), b.m_hWnd);
    press(b, VK_F9);
    EXPECT_EQ(b.commands, (std::vector<int>{IDM_TEST_F9}));
    // Still the two from before, F9 and F11: the press meant for the second dialog did not reach
    // the first.
    EXPECT_EQ(a.commands.size(), 2u);
}

TEST_F(WindowFramework, OpenFlagsHideAndDisableTheOthersWhileOpen) {
    RecordingDialog other(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(other.Create(0, 1), 1);
    RecordingDialog modal(IDD_TEST_PLAIN, &manager, 0);
    // Each flag starts at the opposite of what is expected, so a script that did not run makes its
    // check fail.
    bool disabledDuring = false, visibleDuring = true;
    modal.script = {[&] {
        // Looked up from inside the script, because the others are held only while DoModal runs
        // and are free again once it has returned.
        disabledDuring = (GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED) != 0;
        modal.Close(1);
    }};
    EXPECT_EQ(modal.DoModal(kOpenDisableOthers), 1);
    EXPECT_TRUE(disabledDuring);
    EXPECT_EQ(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED, 0);

    modal.script = {[&] {
        visibleDuring = IsWindowVisible(other.m_hWnd) != FALSE;
        modal.Close(1);
    }};
    EXPECT_EQ(modal.DoModal(kOpenHideOthers), 1);
    EXPECT_FALSE(visibleDuring);
    EXPECT_TRUE(IsWindowVisible(other.m_hWnd));

    // A modeless dialog with flag 4 keeps the others disabled until it is closed.
    RecordingDialog modeless(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(modeless.Create(kOpenDisableOthers, 1), 1);
    EXPECT_NE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED, 0);
    // The dialog that takes the hold is itself exempt; otherwise the user could not reach the one
    // window left to work in.
    EXPECT_EQ(GetWindowLongA(modeless.m_hWnd, GWL_STYLE) & WS_DISABLED, 0);
    modeless.Close(0);
    EXPECT_EQ(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED, 0);
}

// The hidden frame window of the program: enabled, off the screen, and next in line for the
// activation when a window goes while every other one is disabled.
struct StandInFrame {
    HWND hwnd;
    // Members are initialised in the order of declaration, so the old handle is read before the
    // constructor body overwrites the global.
    HWND saved;
    StandInFrame()
        : hwnd(CreateWindowExA(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 9999, 9999, 1, 1, nullptr, nullptr, nullptr,
                               nullptr)),
          saved(g_MainWnd) {
        g_MainWnd = hwnd;
    }
    // The global is put back first, so that at no moment does it name a destroyed window.
    ~StandInFrame() {
        g_MainWnd = saved;
        DestroyWindow(hwnd);
    }
};

// A window opened over the others gives them back before it goes, and the window that was active
// when it opened is active again, whichever way it goes.
TEST_F(WindowFramework, AWindowOverTheOthersGivesTheActivationBack) {
    // Declared before the dialogs so that it is destroyed after them: it has to be there as a
    // candidate for the activation each time one of them goes.
    StandInFrame frame;
    RecordingDialog main(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(main.Create(0, 1), 1);
    RecordingDialog tool(IDD_TEST_PLAIN, &manager, 0, &main);
    ASSERT_EQ(tool.Create(0, 1), 1);
    enum How { kClose, kDelete, kModal };
    struct Case {
        const char* name;
        // The window that is active when the new one opens, and so the one that must be active
        // again at the end. Using both main and tool shows that the answer is remembered rather
        // than fixed to the main window.
        RecordingDialog* activeBefore;
        int flags;
        How how;
    };
    const Case cases[] = {
        {"modeless, closed, from the main window", &main, kOpenDisableOthers, kClose},
        {"modeless, closed, from a tool window", &tool, kOpenDisableOthers, kClose},
        {"modeless, deleted", &main, kOpenDisableOthers, kDelete},
        {"modeless, hiding the others", &tool, kOpenHideOthers | kOpenDisableOthers, kClose},
        {"modal", &tool, kOpenDisableOthers, kModal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveWindow(c.activeBefore->m_hWnd);
        Pump(manager);
        ASSERT_EQ(GetActiveWindow(), c.activeBefore->m_hWnd);
        bool heldWhileOpen = false;
        // True while both windows are disabled and the main window is visible exactly when the
        // flags do not hide. With kOpenHideOthers set, the right side becomes false, so the main
        // window has to be invisible.
        auto held = [&] {
            return !IsWindowEnabled(main.m_hWnd) && !IsWindowEnabled(tool.m_hWnd) &&
                   IsWindowVisible(main.m_hWnd) == !(c.flags & kOpenHideOthers);
        };
        // On the heap because of the case that ends the window by deleting the object while it is
        // still open. The other cases close first and delete the closed object afterwards.
        RecordingDialog* over = new RecordingDialog(IDD_TEST_PLAIN, &manager, 0, &main);
        if (c.how == kModal) {
            over->script = {[&] {
                heldWhileOpen = held();
                over->Close(1);
            }};
            EXPECT_EQ(over->DoModal(c.flags), 1);
            delete over;
        } else {
            ASSERT_EQ(over->Create(c.flags, 1), 1);
            Pump(manager);
            // A modeless window leaves control with the test, so the hold is checked here in line;
            // the modal case has to do it from its script.
            heldWhileOpen = held();
            if (c.how == kClose) over->Close(0);
            delete over;
        }
        // Changes of activation can leave messages in the queue, so these are worked off before
        // the final state is read.
        Pump(manager);
        EXPECT_TRUE(heldWhileOpen);
        EXPECT_TRUE(IsWindowEnabled(main.m_hWnd) && IsWindowEnabled(tool.m_hWnd));
        EXPECT_TRUE(IsWindowVisible(main.m_hWnd) && IsWindowVisible(tool.m_hWnd));
        EXPECT_EQ(GetActiveWindow(), c.activeBefore->m_hWnd) << "not the frame: " << (GetActiveWindow() == frame.hwnd);
    }

    // Opened while another hold keeps a window disabled (a data window open), it gives back what
    // it took and no more.
    EnableWindow(tool.m_hWnd, FALSE);
    RecordingDialog inner(IDD_TEST_PLAIN, &manager, 0, &main);
    ASSERT_EQ(inner.Create(kOpenDisableOthers, 1), 1);
    EXPECT_FALSE(IsWindowEnabled(main.m_hWnd));
    inner.Close(0);
    Pump(manager);
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(tool.m_hWnd)) << "still held by the window that disabled it";
    EnableWindow(tool.m_hWnd, TRUE);
}

// A real message box keeps every window of its owner disabled while it waits for the answer (a box
// of the hidden frame: every window of the program), and the window that was active before it is
// active again afterwards (not the frame the box gives the activation back to).
TEST_F(WindowFramework, AMessageBoxHoldsTheWindowsOfItsOwner) {
    StandInFrame frame;
    RecordingDialog main(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(main.Create(0, 1), 1);
    // For a window without a parent this sets its owner. The box is opened for the frame, so it
    // has to find main through the frame, and tool, which was opened from main, as well.
    SetWindowLongPtrA(main.m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(frame.hwnd));  // the frame owns it
    RecordingDialog tool(IDD_TEST_PLAIN, &manager, 0, &main);
    ASSERT_EQ(tool.Create(0, 1), 1);
    SetActiveWindow(main.m_hWnd);
    Pump(manager);
    ASSERT_EQ(GetActiveWindow(), main.m_hWnd);

    // The user's part, on another thread: looks while the box is open, then answers いいえ.
    struct Answer {
        HWND main, tool;
        volatile LONG mainEnabled = -1, toolEnabled = -1;
    } answer{main.m_hWnd, tool.m_hWnd};
    // The box blocks this thread inside ConfirmExit, so someone else has to answer it. The lambda
    // captures nothing, because only then does it convert to a plain function pointer; its data
    // comes in through the void pointer.
    HANDLE user = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            Answer* a = static_cast<Answer*>(p);
            HWND box = nullptr;
            // Looks every 10 ms for a system dialog (#32770 is the class of these) with the right
            // caption, for up to 5 seconds before scaling. The unsigned difference of tick counts
            // stays right even if the counter wraps round to 0.
            for (DWORD t = GetTickCount(); !box && GetTickCount() - t < vxtest::Scaled(5000); Sleep(10))
                box = FindWindowA("#32770", "終了確認");
            if (!box) return 1;
            Sleep(100);  // shown
            a->mainEnabled = IsWindowEnabled(a->main);
            a->toolEnabled = IsWindowEnabled(a->tool);
            // Posted so that the box's own message loop picks it up, in the same form as a click
            // on its No button.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
            return 0;
        },
        &answer, 0, nullptr);
    ASSERT_NE(user, nullptr);
    // Returns only when the other thread has answered, and answering No gives false.
    EXPECT_FALSE(ConfirmExit(frame.hwnd));
    // The thread writes into a local of this function, so it has to have ended before the results
    // are read and the function returns.
    WaitForSingleObject(user, vxtest::Scaled(10000));
    CloseHandle(user);
    Pump(manager);
    EXPECT_EQ(answer.mainEnabled, 0) << "the main window waited for the answer";
    EXPECT_EQ(answer.toolEnabled, 0) << "the tool window waited for the answer";
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd) && IsWindowEnabled(tool.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), main.m_hWnd) << "not the frame: " << (GetActiveWindow() == frame.hwnd);
}

TEST_F(WindowFramework, IdleReachesEveryRegisteredWindowOnce) {
    // Counts its idle calls and can, on request, destroy another dialog from inside one, which
    // changes the manager's list while IdleAll is going through it.
    struct IdleDialog : RecordingDialog {
        using RecordingDialog::RecordingDialog;
        int idles = 0;
        RecordingDialog* closeOnIdle = nullptr;
        void OnIdle() override {
            ++idles;
            if (closeOnIdle) closeOnIdle->Destroy();
        }
    };
    IdleDialog first(IDD_TEST_PLAIN, &manager, 0), second(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(first.Create(0, 1), 1);
    ASSERT_EQ(second.Create(0, 1), 1);
    manager.IdleAll();
    EXPECT_EQ(first.idles, 1);
    EXPECT_EQ(second.idles, 1);
    first.closeOnIdle = &second;  // an OnIdle that closes a later window
    manager.IdleAll();
    EXPECT_EQ(first.idles, 2);
    // Still 1: the second window went while the first one's OnIdle ran, so the walk must not call
    // it from a list made beforehand.
    EXPECT_EQ(second.idles, 1);
}

// --- property sheets ----------------------------------------------------------------------------

class RecordingPage : public cDialog {
public:
    RecordingPage(int id, cWindowManager* manager) : cDialog(id, nullptr, 2, manager) {
        SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    }
    // Called here and not left to the base class: while this destructor runs, virtual calls still
    // reach the overrides below; in the base destructor they no longer would.
    ~RecordingPage() override { Destroy(); }
    void OnInitDialog(WPARAM w, LPARAM l) override {
        cDialog::OnInitDialog(w, l);
        // Set only after the base class has finished its own initialisation.
        m_bReady = 1;
    }
    void Draw() override { ++draws; }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnCommand(wParam, lParam);
        // Commands from a menu or an accelerator have lParam 0, while those from a control carry
        // its window handle. Only the first kind is noted, so a page's controls cannot disturb the
        // counts.
        if (lParam == 0) commands.push_back(LOWORD(wParam));
    }
    int draws = 0;
    std::vector<int> commands;
};

// The owner of a sheet: the member slot the window manager empties.
struct SheetOwner;

// Owns its two pages and reports its own end through a flag outside the object, since a deleted
// sheet can no longer be asked.
class TestSheet : public cPropertySheet {
public:
    TestSheet(cWindowManager* manager, TestSheet** slot, bool* deleted, bool withPages = true)
        : cPropertySheet(1, nullptr, manager), m_lpDeleted(deleted) {
        // The manager gets the address of the owner's pointer so that it can set it to null when
        // it deletes the sheet. That pointer has to live at least as long as the sheet.
        manager->RegisterSheet(this, slot);
        // Both pages are made even when they are not added, so the destructor can delete them
        // without asking which case it is.
        m_lpPage1 = new RecordingPage(IDD_TEST_PAGE1, manager);
        m_lpPage2 = new RecordingPage(IDD_TEST_PAGE2, manager);
        if (withPages) {
            AddPage(m_lpPage1);
            AddPage(m_lpPage2);
        }
    }
    // This body runs before the destructor of cPropertySheet, so the pages and their windows go
    // first, while the base part of the sheet is still whole.
    ~TestSheet() override {
        delete m_lpPage1;
        delete m_lpPage2;
        if (m_lpDeleted) *m_lpDeleted = true;
    }
    RecordingPage* m_lpPage1;
    RecordingPage* m_lpPage2;
    bool* m_lpDeleted;
};

TEST_F(WindowFramework, ModelessSheetIsDeletedAfterOkOrCancel) {
    for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
        TestSheet* slot = nullptr;
        bool deleted = false;
        // The constructor is handed the address of slot while slot is still null; the assignment
        // fills it afterwards. From then on the manager can empty it.
        slot = new TestSheet(&manager, &slot, &deleted);
        ASSERT_EQ(slot->Create(), 1);
        HWND sheet = slot->m_hWnd;
        ASSERT_TRUE(IsWindow(sheet));
        SetWindowTextA(sheet, "テストシート");
        RecordingPage* page1 = slot->m_lpPage1;
        EXPECT_EQ(page1->m_hSheet, sheet);
        EXPECT_TRUE(manager.IsRegistered(page1));
        EXPECT_EQ(GetWindowLongA(sheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0) << "no help button";
        EXPECT_EQ(slot->GetCurPage(), 0);
        slot->SetCurPage(1);
        EXPECT_EQ(slot->GetCurPage(), 1);
        // Checked only after the switch, because a property sheet makes the window of a page when
        // that page is first shown.
        EXPECT_TRUE(manager.IsRegistered(slot->m_lpPage2));
        slot->DrawCurPage();
        EXPECT_EQ(slot->m_lpPage2->draws, 1);
        Pump(manager);

        // The user closes the sheet; the next message removes it and is itself still handled.
        RecordingDialog witness(IDD_TEST_PLAIN, &manager, 0);
        ASSERT_EQ(witness.Create(0, 0), 1);
        // Does what a click on the button does, but from code. The sheet is still in the middle of
        // its own message here, so the object must not be deleted before this call has returned.
        SendMessageA(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        EXPECT_FALSE(deleted);
        MSG next = {witness.m_hWnd, WM_COMMAND, IDC_TEST_OTHER, 0, 0, {0, 0}};
        // PreTranslate is where the manager notices the closed sheet and deletes it. It must still
        // return false for this message, so that the witness gets its command and the message is
        // not lost to the cleaning up.
        if (!manager.PreTranslate(&next)) DispatchMessageA(&next);
        EXPECT_TRUE(deleted) << button;
        EXPECT_EQ(slot, nullptr) << button;
        EXPECT_FALSE(IsWindow(sheet));
        EXPECT_EQ(manager.SheetCount(), 0);
        // The one window left is the witness.
        EXPECT_EQ(manager.Windows().size(), 1u) << "the pages have left the window manager";
        Pump(manager);
        EXPECT_EQ(witness.commands, (std::vector<int>{IDC_TEST_OTHER}));
    }
}

TEST_F(WindowFramework, PageAcceleratorsActOnlyWhileThePageIsInFront) {
    TestSheet* slot = nullptr;
    bool deleted = false;
    slot = new TestSheet(&manager, &slot, &deleted);
    ASSERT_EQ(slot->Create(), 1);
    RecordingPage* page = slot->m_lpPage1;
    // The table belongs to the page, while the active window is the sheet around it. The manager
    // therefore has to connect the page with its sheet and ask which page is in front.
    page->AddAccelerators(page->m_hWnd, IDR_TEST_ACCEL);
    SetForegroundWindow(slot->m_hWnd);
    SetActiveWindow(slot->m_hWnd);
    Pump(manager);
    ASSERT_EQ(GetActiveWindow(), slot->m_hWnd);
    auto press = [&] {
        HWND target = GetFocus() ? GetFocus() : slot->m_hWnd;
        PostMessageA(target, WM_KEYDOWN, VK_F9, 1);
        Pump(manager);
    };
    press();
    EXPECT_EQ(page->commands, (std::vector<int>{IDM_TEST_F9}));
    slot->SetCurPage(1);
    Pump(manager);
    press();
    EXPECT_EQ(page->commands.size(), 1u) << "another page is in front";
    SendMessageA(slot->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(manager);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(slot, nullptr);
}

TEST_F(WindowFramework, SheetThatCannotBeCreatedIsDeleted) {
    // In place before Create, because the failing sheet reports its error in a message box, which
    // is recorded here instead of waiting for an answer.
    BoxRecorder boxes;
    TestSheet* slot = nullptr;
    bool deleted = false;
    slot = new TestSheet(&manager, &slot, &deleted, false);  // a sheet without pages cannot be made
    EXPECT_EQ(slot->Create(), 0);
    // An ASSERT, because the next two lines read the first entry, which would not exist if no box
    // had been shown.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "ウインドウの生成に失敗！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    // After the failure, Create returns to a caller that still holds the pointer; the manager
    // removes the sheet only later, while messages are being handled.
    Pump(manager);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(manager.SheetCount(), 0);
}

TEST_F(WindowFramework, OpenFlagsReachTheOpenSheetsToo) {
    TestSheet* slot = nullptr;
    bool deleted = false;
    slot = new TestSheet(&manager, &slot, &deleted);
    ASSERT_EQ(slot->Create(), 1);
    HWND sheet = slot->m_hWnd;
    // Visiting the second page makes its window, and going back hides it. Without this the check
    // at the end would have no hidden page to look at.
    slot->SetCurPage(1);  // both pages exist, the second one hidden behind the first
    slot->SetCurPage(0);
    ASSERT_TRUE(IsWindow(slot->m_lpPage2->m_hWnd));
    RecordingDialog modal(IDD_TEST_PLAIN, &manager, 0);
    bool disabledDuring = false, visibleDuring = true, pageVisibleAfter = false;
    modal.script = {[&] {
        disabledDuring = (GetWindowLongA(sheet, GWL_STYLE) & WS_DISABLED) != 0;
        modal.Close(1);
    }};
    EXPECT_EQ(modal.DoModal(kOpenDisableOthers), 1);
    EXPECT_TRUE(disabledDuring);
    EXPECT_EQ(GetWindowLongA(sheet, GWL_STYLE) & WS_DISABLED, 0);
    modal.script = {[&] {
        visibleDuring = IsWindowVisible(sheet) != FALSE;
        modal.Close(1);
    }};
    EXPECT_EQ(modal.DoModal(kOpenHideOthers), 1);
    EXPECT_FALSE(visibleDuring);
    EXPECT_TRUE(IsWindowVisible(sheet));
    // Showing the windows again never lays the hidden page over the one in front.
    pageVisibleAfter = IsWindowVisible(slot->m_lpPage2->m_hWnd) != FALSE;
    EXPECT_FALSE(pageVisibleAfter);
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(manager);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(slot, nullptr);
}

TEST_F(WindowFramework, OwnerDeletingAnOpenSheetClosesItsWindow) {
    TestSheet* slot = nullptr;
    bool deleted = false;
    slot = new TestSheet(&manager, &slot, &deleted);
    ASSERT_EQ(slot->Create(), 1);
    HWND sheet = slot->m_hWnd;
    delete slot;  // as an owner does from its destructor
    // Here the owner deletes the sheet itself and so clears its own pointer, instead of relying on
    // the manager to do it.
    slot = nullptr;
    EXPECT_FALSE(IsWindow(sheet));
    EXPECT_EQ(manager.SheetCount(), 0);
    EXPECT_TRUE(manager.Windows().empty());
    // Works off messages left over from the closed windows, none of which may lead back to the
    // deleted sheet.
    Pump(manager);
}

// --- holds over the same windows ---------------------------------------------------------------

// The ways the editor takes the windows of the window manager: a box's hold (disables), a dialog's
// open flags (hide and disable), a sheet's ShowAll/EnableAll (hide and disable) and a data
// window's EnableAll (disables). Taken one after another, they end in every order; after every
// step each window is hidden (disabled) exactly while a hold that took it is still taken, and a
// window hidden before any hold stays hidden. A release by a holder that took nothing changes
// nothing.
TEST_F(WindowFramework, HoldsEndingInAnyOrderGiveBackOnlyWhatNoOtherHoldKeeps) {
    RecordingDialog main(IDD_TEST_PLAIN, &manager, 0);
    ASSERT_EQ(main.Create(0, 1), 1);
    RecordingDialog tool(IDD_TEST_PLAIN, &manager, 0, &main);
    ASSERT_EQ(tool.Create(0, 1), 1);
    RecordingDialog spare(IDD_TEST_PLAIN, &manager, 0, &main);  // a palette of another layer
    ASSERT_EQ(spare.Create(0, 0), 1);
    TestSheet* slot = nullptr;
    bool deleted = false;
    slot = new TestSheet(&manager, &slot, &deleted);
    ASSERT_EQ(slot->Create(), 1);
    // This array and the two after it share one index: entry 2 is the spare window in all three.
    const HWND windows[] = {main.m_hWnd, tool.m_hWnd, spare.m_hWnd, slot->m_hWnd};
    const char* const names[] = {"main", "tool", "spare (hidden before)", "sheet"};
    const bool shownBefore[] = {true, true, false, true};

    struct Holder {
        const char* name;
        bool hides, disables;
    };
    // The last name is the count of holders and gives the arrays their size.
    enum { kBox, kDialog, kSheet, kDataWindow, kHolders };
    const Holder holders[kHolders] = {
        {"a box", false, true}, {"a dialog", true, true}, {"a sheet", true, true}, {"a data window", false, true}};
    cWindowHold box, dialog;
    // The manager tells holders apart by address, so the values do not matter. The third key is
    // used for a release alone and takes nothing.
    const int sheetKey = 0, dataKey = 0, strangerKey = 0;
    // The box and the dialog each hold through an object of their own; the other two go through
    // the manager with a key. The first list given to Take is hidden and the second disabled, so
    // the box passes an empty first list.
    auto take = [&](int h) {
        const std::vector<HWND> all = manager.WindowHandles();
        switch (h) {
        case kBox: box.Take({}, all); break;
        case kDialog: dialog.Take(all, all); break;
        case kSheet:
            manager.ShowAll(0, &sheetKey);
            manager.EnableAll(0, &sheetKey);
            break;
        default: manager.EnableAll(0, &dataKey); break;
        }
    };
    auto end = [&](int h) {
        switch (h) {
        case kBox: box.Release(); break;
        case kDialog: dialog.Release(); break;
        case kSheet:
            manager.ShowAll(1, &sheetKey);
            manager.EnableAll(1, &sheetKey);
            break;
        default: manager.EnableAll(1, &dataKey); break;
        }
    };
    // Works out what should be seen from the holds still taken. Example: with the box and the
    // dialog taken, all windows are hidden and disabled. Once the dialog ends they show again,
    // except the spare one, but stay disabled because the box still holds them.
    auto check = [&](const bool taken[kHolders], const std::string& step) {
        bool hidden = false, disabled = false;
        for (int h = 0; h < kHolders; ++h) {
            hidden |= taken[h] && holders[h].hides;
            disabled |= taken[h] && holders[h].disables;
        }
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(IsWindowVisible(windows[w]) != FALSE, shownBefore[w] && !hidden) << step << ": " << names[w] << " shown";
            EXPECT_EQ(IsWindowEnabled(windows[w]) != FALSE, !disabled) << step << ": " << names[w] << " enabled";
        }
    };

    // next_permutation stops after the highest order, so it has to start from the lowest one to
    // reach all 24.
    int order[kHolders] = {0, 1, 2, 3};
    do {
        std::string trace = "ending";
        for (int h : order) trace += std::string(" ") + holders[h].name + ",";
        SCOPED_TRACE(trace);
        bool taken[kHolders] = {false, false, false, false};
        check(taken, "before");
        // The holds are taken in the same order in each round; only the order in which they end
        // changes.
        for (int h = 0; h < kHolders; ++h) {
            take(h);
            taken[h] = true;
            check(taken, std::string("taken ") + holders[h].name);
        }
        manager.ShowAll(1, &strangerKey);
        manager.EnableAll(1, &strangerKey);
        check(taken, "a release by a holder that took nothing");
        for (int h : order) {
            end(h);
            taken[h] = false;
            check(taken, std::string("ended ") + holders[h].name);
        }
        // A failed round may leave windows hidden or disabled, and the rounds after it would then
        // fail for that reason alone, so the test stops here.
        ASSERT_FALSE(HasFailure());
    } while (std::next_permutation(order, order + kHolders));

    SendMessageA(slot->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(manager);
    EXPECT_TRUE(deleted);
}

// --- toolbars, control base operations ---------------------------------------------------------

// A 24-bit BMP file of width x height pixels.
void WriteBmp(const std::string& path, int width, int height) {
    // Rows in a BMP file are padded to a multiple of 4 bytes. A width of 32 gives 96 bytes,
    // already a multiple; a width of 10 would give 30, rounded up to 32.
    int row = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    // The pixels follow both headers directly: 14 + 40 = 54 bytes in. For 32 x 15 pixels the whole
    // file has 54 + 96 * 15 = 1494 bytes.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + row * height;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(static_cast<size_t>(row * height), '\x40');
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// Tooltips are popup windows and not children, so they are found among the windows of this thread
// and matched by their owner. This counts tooltip windows, not the tools registered with them.
int CountTooltipsOf(HWND owner) {
    struct Search {
        HWND owner;
        int count;
    } search = {owner, 0};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            Search* s = reinterpret_cast<Search*>(p);
            char cls[64] = {0};
            GetClassNameA(w, cls, sizeof cls);
            // The case is ignored, as Windows does when it looks up a class name.
            if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(w, GW_OWNER) == s->owner) ++s->count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count;
}

TEST_F(WindowFramework, ToolbarButtonsGetTheirImagesAndTooltips) {
    RecordingDialog d(IDD_TEST_VIEW, &manager, 0);
    ASSERT_EQ(d.Create(0, 1), 1);
    ASSERT_NE(d.CreateToolbar(9001), nullptr);
    // The separator in the middle takes up an index like a button, so the save button is number 2,
    // and it has a tooltip window of its own: three entries give three windows.
    const cToolButton standard[] = {
        cToolButton(STD_FILENEW, 40079, TBSTATE_ENABLED, BTNS_BUTTON, "新規作成"),
        cToolButton(0, 0, 0, BTNS_SEP, ""),
        cToolButton(STD_FILESAVE, 40077, TBSTATE_ENABLED, BTNS_BUTTON, "上書き保存"),
    };
    d.AddToolbarButtons(standard, 3);
    EXPECT_EQ(SendMessageA(d.m_hToolbar, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(CountTooltipsOf(d.m_hWnd), 3);
    TBBUTTON first = {}, third = {};
    SendMessageA(d.m_hToolbar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageA(d.m_hToolbar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&third));
    EXPECT_EQ(first.idCommand, 40079);
    EXPECT_EQ(third.iBitmap - first.iBitmap, STD_FILESAVE - STD_FILENEW) << "offset by one base";

    // Images from a bitmap file: none added when the file is missing.
    const cToolButton pens[] = {
        cToolButton(0, 40044, TBSTATE_ENABLED, BTNS_CHECKGROUP, "普通"),
        cToolButton(1, 40045, TBSTATE_ENABLED, BTNS_CHECKGROUP, "直線"),
    };
    d.AddToolbarBitmapButtons(pens, 2, "no_such_toolbar.bmp");
    // Still 3: when the file cannot be loaded the buttons are left out too, so none appears with a
    // missing or wrong image.
    EXPECT_EQ(SendMessageA(d.m_hToolbar, TB_BUTTONCOUNT, 0, 0), 3);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id in the name keeps two runs at the same time from writing to the same file.
    std::string file = std::string(temp) + "vx_toolbar_" + std::to_string(GetCurrentProcessId()) + ".bmp";
    // Two pictures side by side, each 16 pixels wide.
    WriteBmp(file, 32, 15);
    d.AddToolbarBitmapButtons(pens, 2, file.c_str());
    EXPECT_EQ(SendMessageA(d.m_hToolbar, TB_BUTTONCOUNT, 0, 0), 5);
    TBBUTTON pen0 = {}, pen1 = {};
    SendMessageA(d.m_hToolbar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&pen0));
    SendMessageA(d.m_hToolbar, TB_GETBUTTON, 4, reinterpret_cast<LPARAM>(&pen1));
    EXPECT_EQ(pen1.iBitmap, pen0.iBitmap + 1);
    EXPECT_EQ(pen1.idCommand, 40045);
    EXPECT_EQ(CountTooltipsOf(d.m_hWnd), 5);
    // Every image, the file's included, has its disabled look at the same index.
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(d.m_hToolbar, TB_GETIMAGELIST, 0, 0));
    HIMAGELIST disabled = reinterpret_cast<HIMAGELIST>(SendMessageA(d.m_hToolbar, TB_GETDISABLEDIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(disabled), ImageList_GetImageCount(images));
    // The index of the last button must lie inside the disabled list as well, or that button would
    // have no picture while it is disabled.
    EXPECT_GT(ImageList_GetImageCount(disabled), pen1.iBitmap);
    DeleteFileA(file.c_str());
}

TEST_F(WindowFramework, ControlBaseOperations) {
    RecordingDialog d(IDD_TEST_VIEW, &manager, 0);
    ASSERT_EQ(d.Create(0, 1), 1);
    // Converted to cDialog first, because the property holds a pointer to that class; the address
    // of the derived object need not be the same number.
    EXPECT_EQ(GetPropA(d.m_hWnd, "DLG_CLASS"), reinterpret_cast<HANDLE>(static_cast<cDialog*>(&d)));
    EXPECT_EQ(GetPropA(d.m_hWnd, "cHook"), reinterpret_cast<HANDLE>(&d.m_Hook));
    EXPECT_EQ(cDialog::FromWindow(d.m_hWnd), &d);

    cCtrl edit(kCtrlEdit);
    edit.m_ToolTip = "old";
    edit.Attach(&d, 0x10000 | IDC_TEST_EDIT);  // only the low 16 bits count
    ASSERT_EQ(edit.m_hWnd, GetDlgItem(d.m_hWnd, IDC_TEST_EDIT));
    EXPECT_EQ(edit.m_Id, IDC_TEST_EDIT);
    EXPECT_TRUE(edit.m_ToolTip.empty());

    // Texts longer than any fixed buffer come back whole; SetTextf appends to the text.
    SendMessageA(edit.m_hWnd, EM_SETLIMITTEXT, 0, 0);
    std::string text(3000, 'a');
    // The second byte of this character has the same value as a backslash, so code that treats
    // bytes one by one could damage the end of the text.
    text += "\x83\x5C";  // ソ at the end
    edit.SetText(text.c_str());
    std::string back;
    edit.GetText(back);
    EXPECT_EQ(back, text);
    edit.SetText("label");
    edit.SetTextf(" (%d,%d,%s)", 16, 24, "下");
    edit.GetText(back);
    EXPECT_EQ(back, "label (16,24,下)");
    EXPECT_TRUE(edit.SetItemText(""));
    edit.GetText(back);
    EXPECT_EQ(back, "");

    // Position in the parent's client area, hit test with the edges inside.
    EXPECT_TRUE(edit.MoveTo(30, 40));
    EXPECT_EQ(edit.m_Left, 30);
    EXPECT_EQ(edit.m_Top, 40);
    RECT r;
    GetWindowRect(edit.m_hWnd, &r);
    // The point is in screen coordinates, as from GetWindowRect. The right and bottom edges count
    // as inside here, unlike in PtInRect, so the first miss is one pixel further on.
    EXPECT_TRUE(edit.HitTest(POINT{r.left, r.top}));
    EXPECT_TRUE(edit.HitTest(POINT{r.right, r.bottom}));
    EXPECT_FALSE(edit.HitTest(POINT{r.right + 1, r.bottom}));
    EXPECT_TRUE(edit.Resize(100, 20));
    GetWindowRect(edit.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(edit.m_Left, 30) << "a resize keeps the place";
    edit.Enable(0);
    EXPECT_FALSE(edit.IsEnabled());
    edit.Enable(1);
    edit.RemoveStyle(WS_TABSTOP);
    EXPECT_FALSE(edit.HasStyle(WS_TABSTOP));

    // The view bars: ScrollBy stays inside the range.
    RecordingDialog view(IDD_TEST_VIEW, &manager, 3);
    ASSERT_EQ(view.Create(0, 1), 1);
    EXPECT_EQ(view.VBar().ScrollBy(-1), 0);
    // The last position leaves a full page in view: 99 - 10 + 1 = 90. A jump of 200 ends there,
    // just as a step of -1 from the top ends at 0.
    EXPECT_EQ(view.VBar().ScrollBy(200), 90);  // range 0..99, page 10
}

// --- layout, placement and the mouse ------------------------------------------------------------

// The class test that tells controls and boxes apart: the whole name, whatever its case.
TEST_F(WindowFramework, WindowsAreKnownByTheirClass) {
    RecordingDialog d(IDD_TEST_VIEW, &manager, 0);
    ASSERT_EQ(d.Create(0, 1), 1);
    HWND edit = GetDlgItem(d.m_hWnd, IDC_TEST_EDIT);
    HWND list = GetDlgItem(d.m_hWnd, IDC_TEST_LIST);
    // The near misses matter most: a name cut short, a name with one more character, and a null
    // window or name, which must answer false instead of failing.
    struct Case {
        HWND window;
        const char* name;
        bool is;
    } cases[] = {
        {edit, "Edit", true},     {edit, "EDIT", true},      {edit, "Edi", false},   {edit, "Edit2", false},
        {edit, "ListBox", false}, {list, "listbox", true},  {d.m_hWnd, "#32770", true}, {nullptr, "Edit", false},
        {edit, nullptr, false},   {edit, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWindowOfClass(c.window, c.name), c.is) << (c.name ? c.name : "(null)") << " " << c.window;
}

TEST_F(WindowFramework, LayoutKeepsTheStatusBarBelowTheView) {
    // The two heights are shared by all windows of the process, so they are kept here and put back
    // at the end of the test.
    int savedToolbar = ToolbarRowHeight, savedStatus = StatusBarHeight;
    ToolbarRowHeight = 28;
    StatusBarHeight = 20;
    RecordingDialog d(IDD_TEST_VIEW, &manager, 3);
    // The first pair is the size of the view, followed by the smallest and the largest size. These
    // are sizes of the view alone; the scroll bars, toolbar row and status bar are added on top.
    d.SetLayout(300, 200, 100, 100, 640, 480, 0, 0, 1, 1, 3);
    ASSERT_EQ(d.Create(0, 1), 1);
    const int sx = GetSystemMetrics(SM_CXVSCROLL), sy = GetSystemMetrics(SM_CYHSCROLL);
    RECT client;
    GetClientRect(d.m_hWnd, &client);
    EXPECT_EQ(client.right, 300 + sx);
    // The room for the status bar is already part of the window, although the bar itself is made
    // only further down; making it must not shrink the view.
    EXPECT_EQ(client.bottom, 200 + sy + 20 + 28);
    EXPECT_EQ(d.m_View.top, 28);
    EXPECT_EQ(d.m_View.height, 200);
    d.CreateStatusBar(9000);
    ASSERT_NE(d.m_hStatusBar, nullptr);
    // The first round asks for the size the window already has and so checks the layout as made;
    // the second makes the window 60 pixels larger each way.
    for (int grow : {0, 60}) {
        RECT w;
        GetWindowRect(d.m_hWnd, &w);
        SetWindowPos(d.m_hWnd, nullptr, 0, 0, w.right - w.left + grow, w.bottom - w.top + grow,
                     SWP_NOMOVE | SWP_NOZORDER);
        Pump(manager);
        GetClientRect(d.m_hWnd, &client);
        RECT status;
        GetWindowRect(d.m_hStatusBar, &status);
        POINT top = {status.left, status.top};
        ScreenToClient(d.m_hWnd, &top);
        EXPECT_EQ(top.y, client.bottom - 20) << grow;
        // From top to bottom: toolbar row, view, scroll bar, status bar, with no gap. The fixed
        // parts keep their heights, so a client area 60 pixels taller makes the view grow from 200
        // to 260.
        EXPECT_EQ(d.m_View.top + d.m_View.height + sy + 20, client.bottom) << grow;
        RECT hbar;
        GetWindowRect(d.HBar().m_hWnd, &hbar);
        POINT barTop = {hbar.left, hbar.top};
        ScreenToClient(d.m_hWnd, &barTop);
        EXPECT_EQ(barTop.y, d.m_View.top + d.m_View.height) << grow;
    }
    // The tracking limits include the bars.
    MINMAXINFO mmi = {};
    SendMessageA(d.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // The system limits the whole window, so the smallest view width of 100 has the scroll bar and
    // the margins on both sides added to it.
    EXPECT_EQ(mmi.ptMinTrackSize.x, 100 + sx + d.m_Margins.left + d.m_Margins.right);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, 480 + sy + 20 + 28 + d.m_Margins.top + d.m_Margins.bottom);
    ToolbarRowHeight = savedToolbar;
    StatusBarHeight = savedStatus;
}

TEST_F(WindowFramework, PlaceKeepsWindowsInsideTheWorkArea) {
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        int x, y;
        const char* what;
    } cases[] = {{-50, -40, "left and above"}, {5000, 5000, "right and below"}, {100, 120, "inside"}};
    for (const Case& c : cases) {
        RecordingDialog d(IDD_TEST_PLAIN, &manager, 0);
        // These two fields go in as the wanted position and come out as the one really used, so a
        // bad position is corrected for the next opening as well.
        d.m_RememberX = c.x;
        d.m_RememberY = c.y;
        ASSERT_EQ(d.Create(0, 1), 1);
        RECT r;
        GetWindowRect(d.m_hWnd, &r);
        EXPECT_GE(r.left, work.left) << c.what;
        EXPECT_GE(r.top, work.top) << c.what;
        EXPECT_LE(r.right, work.right) << c.what;
        EXPECT_LE(r.bottom, work.bottom) << c.what;
        if (c.x == 100) {
            EXPECT_EQ(r.left, 100);
            EXPECT_EQ(r.top, 120);
        }
        // A window moved back from the right touches the edge exactly; it is moved no further than
        // needed.
        if (c.x == 5000) {
            EXPECT_EQ(r.right, work.right);
        }
        EXPECT_EQ(d.m_RememberX, r.left) << "the remembered position is stored back clamped";
    }
    // A window wider and taller than the work area starts at its top-left corner: the caption
    // and the system menu stay on the screen.
    RecordingDialog wide(IDD_TEST_VIEW, &manager, 0);
    wide.SetLayout(work.right - work.left + 200, work.bottom - work.top + 100, 100, 100, 4000, 4000, 0, 0, 0, 0, 0);
    wide.m_RememberX = 10;
    wide.m_RememberY = 10;
    ASSERT_EQ(wide.Create(0, 1), 1);
    RECT r;
    GetWindowRect(wide.m_hWnd, &r);
    // Such a window cannot keep all four limits, so left and top win over right and bottom. It
    // still reaches past the right edge, which shows that it was moved and not made smaller.
    EXPECT_EQ(r.left, work.left);
    EXPECT_EQ(r.top, work.top);
    EXPECT_GT(r.right, work.right);

    // Centred on an owner window.
    RecordingDialog owner(IDD_TEST_VIEW, &manager, 0);
    owner.m_RememberX = 200;
    owner.m_RememberY = 150;
    ASSERT_EQ(owner.Create(0, 1), 1);
    cDialog centred(IDD_TEST_PLAIN, nullptr, 1, &manager, static_cast<cWindow*>(&owner), 1);
    ASSERT_EQ(centred.Create(0, 1), 1);
    RECT o, oc, cc;
    GetWindowRect(owner.m_hWnd, &o);
    GetClientRect(owner.m_hWnd, &oc);
    GetClientRect(centred.m_hWnd, &cc);
    GetWindowRect(centred.m_hWnd, &r);
    // The middle is worked out from the client sizes, starting at the corner of the owner's
    // window. With an owner at 200 and client widths of 300 and 100, the left edge would be 200 +
    // 150 - 50 = 300.
    EXPECT_EQ(r.left, o.left + oc.right / 2 - cc.right / 2);
    EXPECT_EQ(r.top, o.top + oc.bottom / 2 - cc.bottom / 2);
    centred.Destroy();
}

TEST_F(WindowFramework, MessageNamesForTraces) {
    EXPECT_STREQ(WmName(0x0110), "WM_INITDIALOG");
    // Some numbers have two names: 0x0100 is also WM_KEYDOWN and 0x0200 also WM_MOUSEMOVE. The
    // name of the range's start is the one expected here; a number without a name comes back in
    // decimal.
    EXPECT_STREQ(WmName(0x0100), "WM_KEYFIRST");
    EXPECT_STREQ(WmName(0x0200), "WM_MOUSEFIRST");
    EXPECT_STREQ(WmName(0x0400), "WM_USER");
    EXPECT_STREQ(WmName(2024), "2024");
}

// --- message boxes ------------------------------------------------------------------------------

TEST_F(WindowFramework, MessageBoxesCarryTheirCaptionsAndWholeTexts) {
    BoxRecorder boxes;
    // Long enough to overrun a usual fixed buffer, so the whole text can come back only if the
    // room is sized to fit the formatted text.
    std::string longName(3000, 'x');
    ErrorMessagef("%sのロードに失敗しました！", longName.c_str());
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ErrorMessagefOwned(owner, "%d", 42);
    // With tracing off this returns 0 and opens no box, which is why the count below is 2 after
    // three calls.
    EXPECT_EQ(DebugMessagef("見えない"), 0);
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_EQ(boxes.calls[0].text, longName + "のロードに失敗しました！");
    EXPECT_EQ(boxes.calls[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes.calls[1].owner, owner);
    EXPECT_EQ(boxes.calls[1].text, "42");
    // The debug box shows only while tracing is on.
    TraceSetup(1, "");
    DebugMessagef("見える %d", 1);
    // Tracing holds for the whole process, so it is switched off again before the checks.
    TraceSetup(0, "");
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_EQ(boxes.calls[2].text, "見える 1");
    EXPECT_EQ(boxes.calls[2].caption, "エラー");

    // Out of memory: the box, then the frame is asked to close.
    HWND savedMain = g_MainWnd;
    g_MainWnd = owner;
    OutOfMemory();
    g_MainWnd = savedMain;
    EXPECT_EQ(boxes.calls.back().text, "メモリが不足しています！");
    MSG msg;
    // The close request waits in the queue and is taken out here, before its window is destroyed.
    EXPECT_TRUE(PeekMessageA(&msg, owner, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    DestroyWindow(owner);
}

// --- worker thread ------------------------------------------------------------------------------

struct WorkerData {
    // For how long, in milliseconds, the worker pays no heed to a request to end. With 0 it
    // listens from the start; with more it ends by itself when the time is up, asked or not.
    volatile LONG ignoreQuitMs = 0;
    volatile LONG finished = 0;
    volatile LONG result = 0;
};

unsigned __stdcall Worker(void* argument) {
    WorkerData* data = static_cast<WorkerData*>(argument);
    DWORD start = GetTickCount();
    for (;;) {
        // With ignoreQuitMs at 0 this is true from the first pass, so each pass looks at the
        // request. With 600 both exits stay shut until 600 ms have gone by.
        bool late = GetTickCount() - start >= static_cast<DWORD>(data->ignoreQuitMs);
        if (late && cThread::QuitRequested()) break;
        if (data->ignoreQuitMs > 0 && late) break;  // a worker that ends by itself
        Sleep(1);
    }
    data->result = 42;  // the last write before the end
    // Set after the result, and as a full memory barrier, so whoever sees finished as 1 also sees
    // the 42.
    InterlockedExchange(&data->finished, 1);
    return 0;
}

TEST(Thread, StopWaitsUntilTheWorkerHasEnded) {
    {
        WorkerData data;
        // Declared after the data it works on and therefore destroyed before it, so the worker has
        // ended before its data goes.
        cThread thread;
        ASSERT_EQ(thread.Start(&Worker, &data), 1);
        EXPECT_TRUE(thread.IsRunning());
        EXPECT_EQ(thread.Start(&Worker, &data), 0) << "one thread at a time";
        thread.Stop();
        // Read straight after Stop without any further waiting: this holds only if Stop has waited
        // for the thread to end.
        EXPECT_EQ(data.finished, 1);
        EXPECT_EQ(thread.m_hThread, nullptr);
        EXPECT_FALSE(thread.IsRunning());
    }
    {
        // A worker that takes longer than the usual 200 ms: the bounded stop says so, and Stop
        // returns only after its last write.
        WorkerData data;
        data.ignoreQuitMs = 600;
        cThread thread;
        ASSERT_EQ(thread.Start(&Worker, &data), 1);
        // The worker listens to nobody for 600 ms, so a wait of 200 ms runs out. TryStop then
        // returns false and leaves the thread and its handle as they are, so that Stop can still
        // wait for it.
        EXPECT_FALSE(thread.TryStop(200));
        EXPECT_TRUE(thread.IsRunning());
        EXPECT_EQ(data.finished, 0);
        thread.Stop();
        EXPECT_EQ(data.finished, 1);
        EXPECT_EQ(data.result, 42);
        EXPECT_FALSE(thread.IsRunning());
    }
    {
        // The destructor stops a running worker too.
        WorkerData data;
        {
            cThread thread;
            ASSERT_EQ(thread.Start(&Worker, &data), 1);
        }
        // The inner block has ended the thread object but not the data, so the flag can still be
        // read here. A destructor that only closed the handle would most likely leave it at 0.
        EXPECT_EQ(data.finished, 1);
    }
    cThread idle;
    // With no thread started there is nothing to wait for or to wake, and both calls report
    // success, so a caller need not ask first whether one is running.
    EXPECT_TRUE(idle.TryStop());
    EXPECT_TRUE(idle.Resume());
}

}  // namespace
