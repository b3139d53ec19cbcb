// Real input on the shared display: xdotool types and clicks, and the keys travel the way a
// user's do (X server, Wine, the thread's hook, the dialog manager, the window manager's
// accelerators) and are counted as presses whichever window has them; the mouse pointer drives
// the right-click tests and the scrolling at the view's edges. Runs alone (SERIAL).
#include <windows.h>

#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/win/dialog.h"
#include "common/win/keyboard_hook.h"
#include "common/win/property_sheet.h"
#include "common/win/window_manager.h"
#include "tests/common/win_test_support.h"
#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"
#include "tests/common/window_test_ids.h"

using vxtest::ProbeCtrl;
using vxtest::FocusCommand;
using vxtest::Pump;
using vxtest::RunXdotool;
using vxtest::RecordingDialog;

namespace {

// A change of the keyboard focus is what gives an unmanaged window the X input focus: the focus
// goes to another item first.
void MoveFocus(HWND dialog, int item) {
    SetFocus(GetDlgItem(dialog, item == IDC_TEST_LIST ? IDC_TEST_EDIT : IDC_TEST_LIST));
    SetFocus(GetDlgItem(dialog, item));
}

class RealInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetScrollBarIds(1008, 1009); }
    // Makes the dialog the foreground window with the keyboard focus on the item.
    void Focus(HWND dialog, int item) {
        SetForegroundWindow(dialog);
        SetActiveWindow(dialog);
        MoveFocus(dialog, item);
        vxtest::PumpUntil(manager, [dialog] { return GetActiveWindow() == dialog; });
        ASSERT_EQ(GetActiveWindow(), dialog) << vxtest::InFront();
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog, item));
    }
    // Real keys, then the wait until the release of the last was taken.
    bool Type(const std::string& keys) {
        return Give(FocusCommand(GetActiveWindow()) + "key --delay 40 " + keys, [keys] { return vxtest::KeysTaken(keys); },
                    "the keys " + keys + " taken");
    }
    // Real input through the window manager's message step (or `offer`), then the wait for
    // what it shows; false, with a failure that says what was in front, when it does not.
    bool Give(const std::string& arguments, const std::function<bool()>& shown, const std::string& what,
              std::function<bool(MSG*)> offer = nullptr) {
        if (!offer) offer = [this](MSG* m) { return manager.PreTranslate(m) != 0; };
        if (arguments.find("mousedown") != std::string::npos || arguments.find("click") != std::string::npos)
            vxtest::HandleUntil(vxtest::TakenInput::PastDoubleClick, offer);
        vxtest::TakenInput::Start();
        if (!RunXdotool(arguments, offer)) {
            ADD_FAILURE() << "xdotool never ended: " << arguments;
            return false;
        }
        if (vxtest::HandleUntil(shown, offer)) return true;
        ADD_FAILURE() << "never shown: " << what << "; input taken: " << vxtest::TakenInput::Describe() << "; "
                      << vxtest::InFront();
        return false;
    }
    cWindowManager manager;
};

TEST_F(RealInput, KeysOfAModelessDialogReachItThroughTheHook) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    ASSERT_EQ(d.Create(0, 1), 1);
    d.AddAccelerators(d.m_hWnd, IDR_TEST_ACCEL);
    ASSERT_TRUE(KeyboardHookInstalled());
    Focus(d.m_hWnd, IDC_TEST_EDIT);

    // A plain key: the edit gets it and the dialog gets a copy.
    ASSERT_TRUE(Type("a"));
    char text[32] = {0};
    GetDlgItemTextA(d.m_hWnd, IDC_TEST_EDIT, text, sizeof text);
    EXPECT_STREQ(text, "a");
    EXPECT_EQ(d.KeyDowns('A'), 1);

    // A navigation key comes as 2024, turned back into a key that scrolls the view.
    ASSERT_TRUE(Type("Right"));
    EXPECT_EQ(d.HookKeys(VK_RIGHT), 1);
    EXPECT_EQ(d.KeyDowns(VK_RIGHT), 1);
    SCROLLINFO si = {sizeof si, SIF_POS};
    GetScrollInfo(d.HBar().m_hWnd, SB_CTL, &si);
    EXPECT_EQ(si.nPos, 1);

    // Page Down pages the view.
    ASSERT_TRUE(Type("Next"));
    si.fMask = SIF_POS;
    GetScrollInfo(d.VBar().m_hWnd, SB_CTL, &si);
    EXPECT_EQ(si.nPos, 10);

    // Tab moves the focus and posts nothing.
    ASSERT_TRUE(Type("Tab"));
    EXPECT_EQ(d.KeyDowns(VK_TAB), 0);
    EXPECT_EQ(d.HookKeys(VK_TAB), 0);
    EXPECT_NE(GetFocus(), GetDlgItem(d.m_hWnd, IDC_TEST_EDIT));

    // Ctrl+S in a modeless dialog: only the accelerator acts, no S reaches the dialog.
    Focus(d.m_hWnd, IDC_TEST_EDIT);
    d.commands.clear();
    ASSERT_TRUE(Type("ctrl+s"));
    EXPECT_EQ(d.commands, (std::vector<int>{IDM_TEST_CTRLS}));
    EXPECT_EQ(d.KeyDowns('S'), 0);
    EXPECT_EQ(HookCtrlHeld(), 0) << "Ctrl was seen going up";
}

// Ctrl pressed for a shortcut and let go while a window of the thread without the hook is in
// front (a file dialog, a progress window): back in the modeless dialog, its letters come again.
TEST_F(RealInput, CtrlLetGoInAnotherWindowLeavesTheLettersToTheModelessDialog) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    ASSERT_EQ(d.Create(0, 1), 1);
    Focus(d.m_hWnd, IDC_TEST_EDIT);
    ASSERT_TRUE(Type("a"));
    ASSERT_EQ(d.KeyDowns('A'), 1);
    auto offer = [this](MSG* m) { return manager.PreTranslate(m) != 0; };
    ASSERT_TRUE(Give(FocusCommand(d.m_hWnd) + "keydown ctrl",
                     [] { return vxtest::TakenInput::Count(WM_KEYDOWN, VK_CONTROL) > 0; }, "Ctrl pressed", offer));

    HWND other = vxtest::WindowInFront(manager, 40, 40);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Give(FocusCommand(other) + "keyup ctrl", [] { return vxtest::TakenInput::Count(WM_KEYUP, VK_CONTROL) > 0; },
                     "Ctrl let go", offer));
    DestroyWindow(other);

    Focus(d.m_hWnd, IDC_TEST_EDIT);
    ASSERT_TRUE(Type("b"));
    EXPECT_EQ(d.KeyDowns('B'), 1) << "the letter reached the dialog";
    EXPECT_EQ(HookCtrlHeld(), 0);
}

TEST_F(RealInput, ModalDialogGetsEveryKeyWithTheCtrlState) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    ProbeCtrl probe(kCtrlList);
    probe.m_Id = IDC_TEST_LIST;
    d.probes.push_back(&probe);
    bool ran = false;
    d.script = {[&] {
        SetForegroundWindow(d.m_hWnd);
        MoveFocus(d.m_hWnd, IDC_TEST_EDIT);
        HWND dialog = d.m_hWnd;
        // The modal loop's own handling while xdotool types.
        ran = Give(FocusCommand(dialog) + "key --delay 40 ctrl+s Tab", [] { return vxtest::KeysTaken("ctrl+s Tab"); },
                   "the keys ctrl+s Tab taken", [dialog](MSG* m) { return IsDialogMessageA(dialog, m) != 0; });
        d.Close(1);
    }};
    EXPECT_EQ(d.DoModal(0), 1);
    ASSERT_TRUE(ran);
    std::string seen;
    for (const vxtest::Seen& k : d.keys) seen += std::to_string(k.message) + ":" + std::to_string(k.wParam) + " ";
    for (const std::string& c : probe.calls) seen += c + " ";
    EXPECT_EQ(d.KeyDowns('S'), 1) << seen;
    EXPECT_EQ(d.KeyDowns(VK_CONTROL), 1) << seen;
    EXPECT_EQ(d.KeyDowns(VK_TAB), 0);
    EXPECT_EQ(probe.Count("OnKeyDown:" + std::to_string('S') + "+ctrl"), 1);
}

// Every key press the thread takes counts once, whichever window has it: one of the thread's
// without the hook (a file dialog, a progress window, here a plain edit) as well. The commands
// that one press gives tell a second press from the same one by this count.
TEST_F(RealInput, AKeyPressCountsInAWindowWithoutTheHookToo) {
    RecordingDialog d(IDD_TEST_VIEW, &manager);
    ASSERT_EQ(d.Create(0, 1), 1);
    ASSERT_TRUE(KeyboardHookInstalled());
    Focus(d.m_hWnd, IDC_TEST_EDIT);
    const unsigned before = KeyPressCount();
    ASSERT_TRUE(Type("a"));
    ASSERT_EQ(d.KeyDowns('A'), 1);
    EXPECT_EQ(KeyPressCount(), before + 1) << "a press in the dialog";

    HWND other = vxtest::WindowInFront(manager, 40, 40);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(GetPropA(other, "cHook"), nullptr) << "the window has no hook of its own";
    ASSERT_TRUE(Type("b c"));
    // The edit's text is also the caption by which xdotool found it; the keys went in before it.
    char text[64] = "";
    GetWindowTextA(other, text, sizeof text);
    EXPECT_EQ(std::string(text).substr(0, 2), "bc") << "the keys reached the window in front: " << text;
    EXPECT_EQ(KeyPressCount(), before + 3) << "two presses in a window without the hook";
    DestroyWindow(other);
}

// Enter and Esc with the list of a combo box open only close the list: the hook's copy would
// press OK or cancel the whole modal dialog.
TEST_F(RealInput, EnterAndEscWithAnOpenListOnlyCloseTheList) {
    RecordingDialog d(IDD_TEST_COMBO, &manager, 0);
    std::vector<std::string> seen;  // per key: the list open before, the commands after
    bool ran = true;
    d.script = {[&] {
        HWND dialog = d.m_hWnd, combo = GetDlgItem(dialog, IDC_TEST_COMBO);
        for (const char* item : {"一", "二", "三"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        SetForegroundWindow(dialog);
        SetFocus(combo);
        for (const char* key : {"Escape", "Return"}) {
            SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
            const bool open = SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
            d.commands.clear();
            ran = Give(FocusCommand(dialog) + "key " + key, [key] { return vxtest::KeysTaken(key); },
                       std::string("the key ") + key + " taken",
                       [dialog](MSG* m) { return IsDialogMessageA(dialog, m) != 0; }) &&
                  ran;
            std::string commands;
            for (int c : d.commands) commands += std::to_string(c) + " ";
            seen.push_back(std::string(key) + (open ? " open" : " closed") + ": " + commands +
                           (SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) ? "still open" : "list closed"));
        }
        d.Close(1);
    }};
    EXPECT_EQ(d.DoModal(0), 1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen, (std::vector<std::string>{"Escape open: list closed", "Return open: list closed"}));
}

// --- the mouse --------------------------------------------------------------------------------

// A dialog that asks after every message whether a right click was released, as the editing
// windows do before they open their popup menus.
class ClickDialog : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;
    int clicks = 0;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = RecordingDialog::WndProc(hwnd, message, wParam, lParam);
        if (RightClickReleased()) ++clicks;
        return result;
    }
};

TEST_F(RealInput, RightButtonHeldWhileADialogOpensIsNoClick) {
    auto offer = [this](MSG* m) { return manager.PreTranslate(m) != 0; };
    // The button goes down before the dialog exists, over the place where its view will be.
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ClickDialog d(IDD_TEST_VIEW, &manager, 0);
    d.m_RememberX = 100;
    d.m_RememberY = 100;
    ASSERT_TRUE(RunXdotool("mousemove 400 300 mousedown 3", offer));
    ASSERT_EQ(d.Create(0, 1), 1);
    Focus(d.m_hWnd, IDC_TEST_EDIT);
    POINT inView = {d.m_View.width - 30, d.m_View.height - 30};
    ClientToScreen(d.m_hWnd, &inView);
    std::string at = std::to_string(inView.x) + " " + std::to_string(inView.y);
    ASSERT_TRUE(RunXdotool("mousemove " + at + " sleep 0.2 mouseup 3", offer));
    EXPECT_EQ(d.clicks, 0) << "the press from before the dialog opened";
    ASSERT_TRUE(Give("mousedown 3 sleep 0.2 mouseup 3", [&] { return d.clicks > 0; }, "a right click on the view"));
    EXPECT_EQ(d.clicks, 1);
}

// A page that asks after every message whether a right click was released on it.
class ClickPage : public cDialog {
public:
    ClickPage(int id, cWindowManager* manager) : cDialog(id, nullptr, kWindowKindPage, manager) {}
    ~ClickPage() override { Destroy(); }
    void OnInitDialog(WPARAM w, LPARAM l) override {
        cDialog::OnInitDialog(w, l);
        m_bReady = 1;
    }
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = OnMessage(hwnd, message, wParam, lParam);
        if (RightClickReleased()) {
            ++clicks;
            at = m_PopupPoint;
        }
        return result;
    }
    int clicks = 0;
    POINT at = {0, 0};
};

class ClickSheet : public cPropertySheet {
public:
    ClickSheet(cWindowManager* manager, ClickSheet** slot) : cPropertySheet(1, nullptr, manager), page(IDD_TEST_PAGE1, manager) {
        manager->RegisterSheet(this, slot);
        AddPage(&page);
    }
    ~ClickSheet() override { DestroySheetWindow(); }
    ClickPage page;
};

// A click is the press and the release in the same window: a press on the sheet's tabs released
// over the page, a press on the page released over the tabs, and a press on the page released
// over another window that lies inside the page's view, are no click of the page's (the page is
// the sheet's page in front all the while, and the last release lies where the page would take
// it, so only where the press and the release went tell); a press and release on the page are
// one, where the button went up.
TEST_F(RealInput, ARightClickIsThePressAndTheReleaseInOneWindow) {
    ClickSheet* slot = new ClickSheet(&manager, &slot);
    ASSERT_EQ(slot->Create(), 1);
    HWND sheet = slot->m_hWnd;
    ClickPage& page = slot->page;
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    ASSERT_NE(tabs, nullptr);
    SetForegroundWindow(sheet);
    SetActiveWindow(sheet);
    vxtest::PumpUntil(manager, [sheet] { return GetActiveWindow() == sheet; });
    ASSERT_EQ(GetActiveWindow(), sheet) << vxtest::InFront();
    Pump(manager, 100);
    auto screen = [](HWND w, int x, int y) {
        POINT p = {x, y};
        ClientToScreen(w, &p);
        return p;
    };
    auto at = [](POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    RECT client;
    GetClientRect(page.m_hWnd, &client);
    const POINT onPage = screen(page.m_hWnd, client.right - 30, client.bottom - 20);  // below and beside the edit
    ASSERT_EQ(WindowFromPoint(onPage), page.m_hWnd);
    const POINT onTabs = screen(tabs, 20, 8);
    ASSERT_EQ(WindowFromPoint(onTabs), tabs);
    // Another window of the program over the lower left of the page's view, above the page in
    // the sheet: a release there goes to it.
    WNDCLASSA cls = {};
    cls.lpfnWndProc = DefWindowProcA;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = "VxTestCover";
    RegisterClassA(&cls);
    POINT corner = {10, client.bottom - 50};
    MapWindowPoints(page.m_hWnd, sheet, &corner, 1);
    HWND cover = CreateWindowExA(0, "VxTestCover", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS, corner.x,
                                 corner.y, 60, 40, sheet, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(cover, nullptr);
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(manager, 100);
    const POINT onCover = screen(page.m_hWnd, 40, client.bottom - 30);
    ASSERT_EQ(WindowFromPoint(onCover), cover);
    ASSERT_TRUE(40 >= page.m_View.left && 40 < page.m_View.left + page.m_View.width &&
                client.bottom - 30 >= page.m_View.top && client.bottom - 30 < page.m_View.top + page.m_View.height)
        << "the window over the page lies outside the page's view";
    auto offer = [this](MSG* m) { return manager.PreTranslate(m) != 0; };
    struct Case {
        const char* what;
        POINT press, release;
        int clicks;
        HWND releasedOn;  // the window the release must go to, where the case needs it
    } cases[] = {
        {"pressed on the tabs, released on the page", onTabs, onPage, 0, nullptr},
        {"pressed on the page, released on the tabs", onPage, onTabs, 0, nullptr},
        {"pressed on the page, released on a window over the page", onPage, onCover, 0, cover},
        {"pressed and released on the page", onPage, onPage, 1, nullptr},
    };
    for (const Case& c : cases) {
        page.clicks = 0;
        ASSERT_TRUE(Give("mousemove " + at(c.press) + " sleep 0.2 mousedown 3 sleep 0.1 mousemove " + at(c.release) +
                             " sleep 0.2 mouseup 3",
                         [&] { return vxtest::TakenInput::Count(WM_RBUTTONUP) > 0 && page.clicks >= c.clicks; },
                         std::string("the release taken, ") + c.what, offer))
            << c.what;
        if (c.releasedOn) {
            ASSERT_EQ(vxtest::TakenInput::Count(WM_RBUTTONUP, 0, c.releasedOn), 1)
                << c.what << ": the release went elsewhere; input taken: " << vxtest::TakenInput::Describe();
        }
        // The page looks at its next message, whichever it is.
        SendMessageA(page.m_hWnd, WM_NULL, 0, 0);
        EXPECT_EQ(page.clicks, c.clicks) << c.what;
        EXPECT_EQ(GetActiveWindow(), sheet) << c.what << ": the sheet stayed in front";
    }
    EXPECT_EQ(page.at.x, onPage.x);
    EXPECT_EQ(page.at.y, onPage.y);
    DestroyWindow(cover);
    delete slot;
    Pump(manager);
}

TEST_F(RealInput, DraggingBeyondTheViewScrollsTowardsTheMouse) {
    RecordingDialog d(IDD_TEST_VIEW, &manager, 3);
    d.m_RememberX = 100;
    d.m_RememberY = 100;
    ASSERT_EQ(d.Create(0, 1), 1);
    d.HBar().SetPos(10);
    d.VBar().SetPos(10);
    auto pointerAt = [&](int x, int y) {  // view coordinates
        POINT p = {d.m_View.left + x, d.m_View.top + y};
        ClientToScreen(d.m_hWnd, &p);
        SetCursorPos(p.x, p.y);
        POINT now;
        GetCursorPos(&now);
        return now.x == p.x && now.y == p.y;
    };
    int h = -1, v = -1;
    // Far beyond the right side: a step at every call.
    ASSERT_TRUE(pointerAt(d.m_View.width + 50, d.m_View.height / 2));
    for (int i = 0; i < 3; ++i) d.AutoScrollAtEdge(&h, &v);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(v, -1) << "inside vertically: the vertical bar stays";
    // Just beyond the top: a step at every eighth call.
    ASSERT_TRUE(pointerAt(d.m_View.width / 2, -10));
    for (int i = 0; i < 16; ++i) d.AutoScrollAtEdge(&h, &v);
    EXPECT_EQ(v, 8);
    EXPECT_EQ(h, 13);
    // Inside the view nothing moves.
    ASSERT_TRUE(pointerAt(20, 20));
    for (int i = 0; i < 20; ++i) d.AutoScrollAtEdge(&h, &v);
    EXPECT_EQ(d.HBar().GetPos(), 13);
    EXPECT_EQ(d.VBar().GetPos(), 8);
    // At the end of the range the position stays.
    ASSERT_TRUE(pointerAt(-100, d.m_View.height / 2));
    for (int i = 0; i < 30; ++i) d.AutoScrollAtEdge(&h, &v);
    EXPECT_EQ(h, 0);
}

}  // namespace
