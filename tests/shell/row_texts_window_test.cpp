// The flow page of a chara data window with the program's row texts: the condition, key-condition
// and command lists show the rows of the current flow, in Shift-JIS, as the author sees them, and
// a row longer than its list can be scrolled into view.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win/app_handles.h"
#include "data/command_kinds.h"
#include "data/data_context.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/entry_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "resources/resource.h"
#include "shell/project_loading.h"
#include "shell/globals.h"
#include "shell/row_texts.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"

using vxtest::Pump;

namespace {

std::vector<std::string> Rows(HWND list) {
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[512] = {0};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        rows.push_back(buf);
    }
    return rows;
}

// The width of a row in the list's font.
int RowWidth(HWND list, const std::string& text) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return size.cx;
}

bool BarShown(HWND list) {
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    return GetScrollBarInfo(list, OBJID_HSCROLL, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

TEST(RowTextsWindow, FlowPageListsShowTheRows) {
    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    InitCommonControls();
    SetGlobalDataContext();
    InstallRowTexts();

    CommonPalette.SetDefaults();
    Stage.SetDefaults();
    Database.m_Sound.Resize(2);
    Database.m_Sound.At(1).m_Name = "ジャンプ音";
    CommonVarNames.Resize(3);
    CommonVarNames.At(2).m_Name = "所持金";

    cEdChara chara;
    chara.m_Name = "スライム";
    chara.m_Graphic = 1;
    cEdFlow flow;
    cEdCondition cond;
    cond.m_Kind = cEdCondition::kCommonVar;
    cond.m_VarIndex = 2;
    cond.m_Value = 100;
    cond.m_Comparison = 2;
    flow.m_Conds.PushBack(cond);
    cEdKeyCond key;
    key.m_bUnlimited = 1;
    key.m_Keys.At(2) = 1;
    key.m_Keys.At(11) = 1;
    flow.m_KeyConds.PushBack(key);
    cEdCommand move, wait, sound;
    move.InitNew(0, 2);
    move.m_Time = 30;
    move.EnsureMove().m_Speed = 5;
    wait.InitNew(0, 1);
    wait.m_Time = 30;
    wait.m_bParallel = 1;
    sound.InitNew(0, 34);
    sound.m_Params.At(0) = 1;
    flow.m_Commands.PushBack(move);
    flow.m_Commands.PushBack(wait);
    flow.m_Commands.PushBack(sound);
    cEdCommand code;
    code.InitNew(0, kCmdCode);
    code.m_Text = "my.hp = my.hp + 10 + rand(1, 6) * C1";
    flow.m_Commands.PushBack(code);
    chara.m_Flows.PushBack(flow);
    CommonPalette.m_Charas.Std() = {cEdChara(), chara};
    int32_t levels = 1;
    StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
    EditConfig.m_CharaDataTab = 3;

    OpenEntryDataWindow(kEntryChara, kDataWindowCommonPalette, nullptr, 1);
    Pump(WindowManager, 10, 1000);
    cCharaDataWindow* window = StageDoc.m_lpCharaWindow;
    ASSERT_NE(window, nullptr);
    SendMessageA(window->m_hWnd, PSM_SETCURSEL, 3, 0);
    Pump(WindowManager, 10, 1000);
    cFlowPage* page = window->m_lpFlow;
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_hWnd, nullptr);

    const std::string dashes(64, '-');
    EXPECT_EQ(Rows(GetDlgItem(page->m_hWnd, IDC_FLOW_COND_LIST)),
              (std::vector<std::string>{"コモン変数条件 ： 「002 所持金」 が 100 以上", dashes}));
    EXPECT_EQ(Rows(GetDlgItem(page->m_hWnd, IDC_FLOW_KEY_LIST)), (std::vector<std::string>{"1～∞ ： → + Z ", dashes}));
    const std::vector<std::string> commands = Rows(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST));
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0], "30 ◆ 直線移動 ◆ 前 時30 速5");
    EXPECT_EQ(commands[1], "P-30 ◆ ウエイト ◆");
    EXPECT_EQ(commands[2], "P-0 ◆ 効果音の再生 ◆ ジャンプ音");  // a new sound command runs in parallel
    EXPECT_EQ(commands[3], "P-0 ◆ コードの実行 ◆ my.hp = my.hp + 10 + rand(1, 6) * C1");
    vxtest::SaveScreenshot(window->m_hWnd, "flow_page_rows");

    // A row longer than its list can be read: the list scrolls sideways as far as its widest
    // row. The end row of dashes does not count, so a list of short rows has no bar.
    HWND cmdList = GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST);
    RECT client;
    GetClientRect(cmdList, &client);
    const int extent = static_cast<int>(SendMessageA(cmdList, LB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_GE(extent, RowWidth(cmdList, commands[3]));
    EXPECT_GT(extent, client.right);
    EXPECT_TRUE(BarShown(cmdList));
    SendMessageA(cmdList, WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_GT(GetScrollPos(cmdList, SB_HORZ), 0);
    vxtest::SaveScreenshot(window->m_hWnd, "flow_page_rows_scrolled");
    HWND keyList = GetDlgItem(page->m_hWnd, IDC_FLOW_KEY_LIST);
    GetClientRect(keyList, &client);
    EXPECT_LE(static_cast<int>(SendMessageA(keyList, LB_GETHORIZONTALEXTENT, 0, 0)), client.right);
    EXPECT_FALSE(BarShown(keyList));

    SendMessageA(window->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

}  // namespace
