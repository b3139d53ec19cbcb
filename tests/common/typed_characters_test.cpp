// Characters typed into the modeless windows and sheets reach their fields whole through the
// window manager's message step. The program's loop gets messages as ANSI: a double-byte
// character comes as two WM_CHAR messages, its lead byte and then its trail byte, as the system
// hands them to an ANSI thread (PostMessageA of the two bytes gives the same pair). Two modeless
// windows and a sheet are registered, so each byte passes the dialog checks of windows that do
// not hold the field as well as of the one that does. Runs alone (SERIAL) with the framework
// tests: it moves the keyboard focus.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/win/dialog.h"
#include "common/win/property_sheet.h"
#include "common/win/window_manager.h"
#include "tests/data/data_bytes.h"
#include "tests/common/win_test_support.h"
#include "tests/common/window_test_ids.h"

using vxtest::Pump;
using vxtest::RecordingDialog;

namespace {

class FieldPage : public cDialog {
public:
    FieldPage(int id, cWindowManager* manager) : cDialog(id, nullptr, kWindowKindPage, manager) {}
    ~FieldPage() override { Destroy(); }
};

class FieldSheet : public cPropertySheet {
public:
    FieldSheet(cWindowManager* manager, FieldSheet** slot) : cPropertySheet(1, nullptr, manager), m_Page(IDD_TEST_FORM2, manager) {
        manager->RegisterSheet(this, slot);
        AddPage(&m_Page);
    }
    ~FieldSheet() override { DestroySheetWindow(); }
    FieldPage m_Page;
};

std::string Text(HWND w) {
    char text[256] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

TEST(TypedCharacters, DoubleByteHalfWidthAndAsciiReachTheFieldOfEveryWindowWhole) {
    InitCommonControls();
    cWindowManager manager;
    RecordingDialog first(IDD_TEST_VIEW, &manager, 0), second(IDD_TEST_VIEW, &manager, 0);
    ASSERT_EQ(first.Create(0, 1), 1);
    ASSERT_EQ(second.Create(0, 1), 1);
    FieldSheet* sheet = new FieldSheet(&manager, &sheet);
    ASSERT_EQ(sheet->Create(), 1);
    Pump(manager);

    // Double-byte (katakana, kanji, hiragana), half-width kana (one byte each) and ASCII.
    const std::string typed = "ジャンプ小さな冒険ｱｲｳabc";
    struct Case {
        const char* where;
        HWND field;
    };
    const Case cases[] = {
        {"the first modeless window", GetDlgItem(first.m_hWnd, IDC_TEST_EDIT)},
        {"the second modeless window", GetDlgItem(second.m_hWnd, IDC_TEST_EDIT)},
        {"the sheet's page", GetDlgItem(sheet->m_Page.m_hWnd, IDC_TEST_EDIT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(c.field, nullptr);
        SetWindowTextA(c.field, "");
        HWND top = GetAncestor(c.field, GA_ROOT);
        SetForegroundWindow(top);
        SetActiveWindow(top);
        SetFocus(c.field);
        Pump(manager);
        ASSERT_EQ(GetFocus(), c.field);
        for (unsigned char byte : typed) PostMessageA(c.field, WM_CHAR, byte, 1);
        Pump(manager);
        EXPECT_EQ(HexOf(Text(c.field)), HexOf(typed));
    }

    // Tab still moves on, in a modeless window and in the sheet's page.
    for (const Case& c : {cases[1], cases[2]}) {
        SCOPED_TRACE(c.where);
        HWND top = GetAncestor(c.field, GA_ROOT);
        SetActiveWindow(top);
        SetFocus(c.field);
        Pump(manager);
        PostMessageA(c.field, WM_KEYDOWN, VK_TAB, 1);
        Pump(manager);
        EXPECT_NE(GetFocus(), c.field) << "Tab moved the focus on";
        EXPECT_TRUE(IsChild(top, GetFocus()));
    }

    delete sheet;
    Pump(manager);
}

}  // namespace
