// The keyboard focus of a property sheet follows the page shown: a sheet of three pages driven by
// the program and by real keys and clicks (xdotool) through the window manager's message step. A
// key that finds the focus inside a hidden page once looped for good in the dialog manager; a
// watchdog thread ends the test program with a message when the window thread stops answering,
// so such a fault fails here instead of hanging. Runs alone (SERIAL).
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/win/dialog.h"
#include "common/win/property_sheet.h"
#include "common/win/window_manager.h"
#include "tests/common/taken_input.h"
#include "tests/common/time_factor.h"
#include "tests/common/win_test_support.h"
#include "tests/common/window_test_ids.h"
#include "tests/common/xdotool.h"

using vxtest::FocusCommand;
using vxtest::Pump;
using vxtest::RunXdotool;

namespace {

class FormPage : public cDialog {
public:
    FormPage(int id, cWindowManager* manager) : cDialog(id, nullptr, kWindowKindPage, manager) {}
    ~FormPage() override { Destroy(); }
};

class FormSheet : public cPropertySheet {
public:
    FormSheet(cWindowManager* manager, FormSheet** slot) : cPropertySheet(1, nullptr, manager) {
        manager->RegisterSheet(this, slot);
        for (int id : {IDD_TEST_FORM1, IDD_TEST_FORM2, IDD_TEST_FORM3}) {
            m_Forms.push_back(std::make_unique<FormPage>(id, manager));
            AddPage(m_Forms.back().get());
        }
    }
    ~FormSheet() override { DestroySheetWindow(); }
    HWND Page(int index) const { return m_Forms[static_cast<size_t>(index)]->m_hWnd; }
    std::vector<std::unique_ptr<FormPage>> m_Forms;
};

// Ends the program, naming what it did, when the window thread has not answered for five
// seconds (grown by the time factor) while the object lives: a thread looping inside the dialog
// manager never comes back.
class HangWatch {
public:
    explicit HangWatch(std::string what) : m_What(std::move(what)) {
        m_Probe = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
        m_Thread = std::thread([this] {
            for (; !m_Stop; Sleep(100)) {
                DWORD_PTR r = 0;
                if (!SendMessageTimeoutA(m_Probe, WM_NULL, 0, 0, SMTO_BLOCK, vxtest::Scaled(5000), &r) && !m_Stop) {
                    fprintf(stderr, "FAILED: the window thread stopped answering after %s\n", m_What.c_str());
                    fflush(stderr);
                    TerminateProcess(GetCurrentProcess(), 3);
                }
            }
            m_Done = true;
        });
    }
    ~HangWatch() {
        m_Stop = true;
        // The thread may wait for an answer: give it one.
        MSG msg;
        while (!m_Done) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(5);
        }
        m_Thread.join();
        DestroyWindow(m_Probe);
    }

private:
    std::string m_What;
    HWND m_Probe = nullptr;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Done{false};
    std::thread m_Thread;
};

class SheetFocus : public ::testing::Test {
protected:
    void SetUp() override {
        slot = new FormSheet(&manager, &slot);
        ASSERT_EQ(slot->Create(), 1);
        sheet = slot->m_hWnd;
        tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        ASSERT_NE(tabs, nullptr);
        for (int i = 2; i >= 0; --i) slot->SetCurPage(i);  // every page made once
        for (int i = 0; i < 3; ++i) ASSERT_NE(slot->Page(i), nullptr);
        HWND combo = GetDlgItem(slot->Page(0), IDC_TEST_COMBO);
        for (const char* row : {"一つ目", "二つ目", "三つ目"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        SetForegroundWindow(sheet);
        SetActiveWindow(sheet);
        vxtest::PumpUntil(manager, [this] { return GetActiveWindow() == sheet; });
        ASSERT_EQ(GetActiveWindow(), sheet) << vxtest::InFront();
        Pump(manager, 100);
    }
    void TearDown() override {
        delete slot;
        Pump(manager);
    }
    HWND Shown() const { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
    // The focus on an item of the page shown that can take keys.
    ::testing::AssertionResult FocusOnShownPage() const {
        HWND focus = GetFocus(), page = Shown();
        if (focus && IsChild(page, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
            return ::testing::AssertionSuccess();
        char cls[32] = "";
        GetClassNameA(focus, cls, sizeof cls);
        return ::testing::AssertionFailure() << "the focus is on a " << cls << " (id " << GetDlgCtrlID(focus) << ") of page "
                                             << (focus ? PageOf(focus) : -1) << ", page " << PageOf(page) << " shows";
    }
    int PageOf(HWND w) const {
        for (int i = 0; i < 3; ++i)
            if (w == slot->Page(i) || IsChild(slot->Page(i), w)) return i;
        return -1;
    }
    // Real keys through the window manager's message step, then the wait until the release of
    // the last was taken (false, with a failure that says what was in front, when it was not).
    bool Type(const std::string& keys, bool focusFirst = false) {
        vxtest::TakenInput::Start();
        if (!RunXdotool((focusFirst ? FocusCommand(sheet) : std::string()) + "key --delay 60 " + keys,
                        [this](MSG* m) { return manager.PreTranslate(m) != 0; }))
            return false;
        if (vxtest::PumpUntil(manager, [&] { return vxtest::KeysTaken(keys); })) return true;
        ADD_FAILURE() << "the keys " << keys << " never taken; " << vxtest::InFront();
        return false;
    }
    // A real click, then the wait for what it shows.
    bool ClickThen(const std::string& where, const std::function<bool()>& shown, const std::string& what,
                   bool focusFirst) {
        vxtest::PumpUntil(manager, vxtest::TakenInput::PastDoubleClick);
        vxtest::TakenInput::Start();
        if (!RunXdotool((focusFirst ? FocusCommand(sheet) : std::string()) + "mousemove " + where + " click 1",
                        [this](MSG* m) { return manager.PreTranslate(m) != 0; }))
            return false;
        if (vxtest::PumpUntil(manager, shown)) return true;
        ADD_FAILURE() << "never shown: " << what << "; input taken: " << vxtest::TakenInput::Describe() << "; "
                      << vxtest::InFront();
        return false;
    }
    // Page `index` in front with the focus on its item.
    void Start(int index, int item) {
        slot->SetCurPage(index);
        SendMessageA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(slot->Page(index), item)), TRUE);
        Pump(manager);
        ASSERT_EQ(slot->GetCurPage(), index);
        ASSERT_EQ(GetFocus(), GetDlgItem(slot->Page(index), item));
    }

    cWindowManager manager;
    FormSheet* slot = nullptr;
    HWND sheet = nullptr;
    HWND tabs = nullptr;
};

TEST_F(SheetFocus, EveryPageTurnLeavesTheFocusOnThePageShown) {
    struct Case {
        const char* how;
        std::function<void()> turn;
        int page;  // shown after the turn, from the first page
        bool fromOk = false;  // the focus on the sheet's OK, not on the first page's edit
    };
    const Case cases[] = {
        {"SetCurPage", [this] { slot->SetCurPage(1); }, 1},
        {"PSM_SETCURSEL", [this] { SendMessageA(sheet, PSM_SETCURSEL, 2, 0); }, 2},
        {"Ctrl+Tab", [this] { EXPECT_TRUE(Type("ctrl+Tab", true)); }, 1},
        {"Ctrl+Shift+Tab", [this] { EXPECT_TRUE(Type("ctrl+shift+Tab", true)); }, 2},
        {"Ctrl+PageDown", [this] { EXPECT_TRUE(Type("ctrl+Next", true)); }, 1},
        {"Ctrl+PageUp", [this] { EXPECT_TRUE(Type("ctrl+Prior", true)); }, 2},
        {"Ctrl+Tab from OK", [this] { EXPECT_TRUE(Type("ctrl+Tab", true)); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_NO_FATAL_FAILURE(Start(0, IDC_TEST_EDIT));
        if (c.fromOk) {
            SendMessageA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(sheet, IDOK)), TRUE);
            ASSERT_EQ(GetFocus(), GetDlgItem(sheet, IDOK));
        }
        c.turn();
        Pump(manager);
        ASSERT_EQ(slot->GetCurPage(), c.page);
        EXPECT_TRUE(FocusOnShownPage());
        HWND first = GetFocus();
        EXPECT_EQ(first, GetNextDlgTabItem(Shown(), nullptr, FALSE)) << "its first item";
        // Tab goes on through the page shown.
        ASSERT_TRUE(Type("Tab"));
        EXPECT_TRUE(FocusOnShownPage()) << "after Tab";
        EXPECT_NE(GetFocus(), first);
        EXPECT_EQ(slot->GetCurPage(), c.page);
    }
}

// A click on a tab leaves the focus on the tab strip, where the arrow keys go on turning pages.
TEST_F(SheetFocus, TheTabStripKeepsTheFocusItTook) {
    ASSERT_NO_FATAL_FAILURE(Start(0, IDC_TEST_EDIT));
    RECT item = {};
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)));
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&item), 2);
    const std::string centre = std::to_string((item.left + item.right) / 2) + " " + std::to_string((item.top + item.bottom) / 2);
    ASSERT_TRUE(ClickThen(centre,
                          [this] {
                              return slot->GetCurPage() == 2 && vxtest::TakenInput::Count(WM_LBUTTONUP, 0, tabs) > 0;
                          },
                          "the third page after a click on its tab", true));
    EXPECT_EQ(slot->GetCurPage(), 2);
    EXPECT_EQ(GetFocus(), tabs);
    ASSERT_TRUE(Type("Left"));
    EXPECT_EQ(slot->GetCurPage(), 1);
    EXPECT_EQ(GetFocus(), tabs);
}

// The sheet turned while another window was in front: when the author comes back to it, the
// focus the sheet kept (inside the page now hidden) goes to the page shown.
TEST_F(SheetFocus, ComingBackToTheSheetFindsTheFocusOnThePageShown) {
    ASSERT_NO_FATAL_FAILURE(Start(0, IDC_TEST_EDIT));
    HWND other = vxtest::WindowInFront(manager, 700, 40);
    ASSERT_NE(other, nullptr);
    slot->SetCurPage(1);
    Pump(manager);
    EXPECT_EQ(GetFocus(), other) << "the window in front keeps its focus";

    RECT r;
    GetWindowRect(sheet, &r);
    const std::string caption = std::to_string((r.left + r.right) / 2) + " " + std::to_string(r.top + GetSystemMetrics(SM_CYCAPTION) / 2);
    ASSERT_TRUE(ClickThen(caption, [this] { return GetActiveWindow() == sheet && FocusOnShownPage(); },
                          "the sheet active with the focus on its page after a click on its caption", false));
    EXPECT_EQ(GetActiveWindow(), sheet);
    EXPECT_TRUE(FocusOnShownPage());
    DestroyWindow(other);
}

// However the focus got into a hidden page, the next key goes to the page shown instead: nothing
// there changes, and no key loops in the dialog manager (the last two did before).
TEST_F(SheetFocus, AKeyThatFindsTheFocusInAHiddenPageGoesToThePageShown) {
    struct Case {
        int item;  // of the hidden first page, given the focus
        const char* key;
    };
    const Case cases[] = {{IDC_TEST_COMBO, "Down"}, {IDC_TEST_EDIT, "z"}, {IDC_TEST_BUTTON, "x"}, {IDC_TEST_CHECK, "space"}};
    HWND hidden = slot->Page(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NO_FATAL_FAILURE(Start(1, IDC_TEST_BUTTON));
        ASSERT_FALSE(IsWindowVisible(hidden));
        SetFocus(GetDlgItem(hidden, c.item));
        ASSERT_EQ(GetFocus(), GetDlgItem(hidden, c.item));
        {
            HangWatch watch(std::string("the key ") + c.key + " into a hidden page");
            ASSERT_TRUE(Type(c.key));
        }
        EXPECT_TRUE(FocusOnShownPage());
        EXPECT_EQ(slot->GetCurPage(), 1);
        EXPECT_EQ(SendMessageA(GetDlgItem(hidden, IDC_TEST_COMBO), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(hidden, IDC_TEST_EDIT)), 0);
        EXPECT_EQ(SendMessageA(GetDlgItem(hidden, IDC_TEST_CHECK), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
}

}  // namespace
