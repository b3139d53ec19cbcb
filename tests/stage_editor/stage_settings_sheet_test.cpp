// The stage settings sheet in-process under Wine, opened by the editing window's command 40013:
// every control of the three pages set as a user would, then Apply, then the field read from the
// stage and from a saved and reloaded stage file; Cancel and unopened tabs; the resize with its
// directions, memory refusal and undo history; the enable rules; the background list with its
// dialog; screenshots of every page and of the background dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/file_dialogs.h"
#include "data/stage.h"
#include "resources/resource.h"
#include "stage_editor/stage_advanced_pages.h"
#include "stage_editor/stage_back_dialog.h"
#include "stage_editor/stage_basic_page.h"
#include "stage_editor/stage_settings_sheet.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/editor_fixture.h"
#include "tests/common/time_factor.h"

using vxtest::BoxRecorder;
using vxtest::EditorWindowTest;
using vxtest::PumpUntil;

namespace {

// The main loop's message step until no message but the caret's blink timer (WM_SYSTIMER, which
// an edit with the focus posts all the time) has come for 30 ms (at most 3 s, grown by the time
// factor).
void Pump(cWindowManager& manager) {
    // `start` bounds the whole wait and `last` the quiet time. Both begin at the same tick, so
    // even a call that finds no message stays for the full 30 ms.
    DWORD start = GetTickCount(), last = start;
    MSG msg;
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The blink timer is still dispatched below. It merely does not restart the quiet
            // period, which would otherwise run to the 3 s bound whenever an edit has the focus.
            if (msg.message != 0x0118) last = GetTickCount();
            // A quit message is taken off the queue and dropped, so closing a window cannot end
            // the loop of the test process.
            if (msg.message == WM_QUIT) continue;
            // A message that PreTranslate has consumed must not be dispatched as well, or a key
            // would act twice.
            if (manager.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DWORD now = GetTickCount();
        // The differences are unsigned, so they stay right when the tick count wraps to 0. A last
        // tick of 0xFFFFFFF0 and a now of 0x10 give 32 ms.
        if (now - last >= 30 || now - start >= vxtest::Scaled(3000)) return;
        // The wait ends after 5 ms even without input, so the two time tests above are made again
        // on an idle queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Paints a window that opened inside a modal loop, for its screenshot.
void Show(cDialog* d) {
    // RDW_UPDATENOW has the paint messages handled before the call returns. Waiting for the modal
    // loop to paint would not work here, because that loop is blocked while the action runs.
    RedrawWindow(d->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    // Takes paint messages still pending for the dialog. The bound of 20 is needed because Windows
    // produces WM_PAINT again for as long as a window leaves its update region unvalidated.
    for (int i = 0; i < 20 && PeekMessageA(&msg, d->m_hWnd, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) DispatchMessageA(&msg);
}

// The free memory in bytes that InjectedFree reports. It keeps its value from one test to the
// next, so a test sets it before installing the provider.
uint64_t g_Free = 0;
uint64_t InjectedFree() { return g_Free; }

// An action run inside the background dialog's modal loop, once it is ready.
std::function<void(cStageBackDialog*)> g_DialogAction;
// The page whose dialog the timer looks for. A timer callback receives no user pointer, so
// WithDialog passes its state through these globals.
cStageBasicPage* g_DialogPage = nullptr;
// Set once the timer has found the dialog ready, and returned by WithDialog as the sign that one
// opened.
bool g_DialogSeen = false;
// Runs from the dialog's own modal loop, which dispatches the thread timer that WithDialog
// started. Each early return leaves the timer running, so the next tick 20 ms later looks again.
void CALLBACK DialogTimer(HWND, UINT, UINT_PTR id, DWORD) {
    cStageBackDialog* dialog = g_DialogPage ? g_DialogPage->m_lpBackDialog : nullptr;
    // A dialog can have its object and window before it is filled in and shown. An action run then
    // would work on controls whose values are still to be set.
    if (!dialog || !dialog->m_hWnd || !dialog->m_bReady || !IsWindowVisible(dialog->m_hWnd)) return;
    // The timer stops before the action runs. An action that dispatches messages could otherwise
    // let a second tick in while the dialog is still open.
    KillTimer(nullptr, id);
    g_DialogSeen = true;
    // The action moves to a local and the global is cleared explicitly, since a moved-from
    // std::function has no specified content.
    auto action = std::move(g_DialogAction);
    g_DialogAction = nullptr;
    // The action has to end the dialog, or the SendMessage in WithDialog does not return. An empty
    // action therefore suits calls that are expected to open nothing.
    if (action) action(dialog);
}

// Drives the sheet through window messages: OpenSheet first, then ShowTab for the pages beyond the
// first, then Type, Tick, Choose and Click on their controls, and PressButton or Close to apply.
// Values are then compared with the global Stage. The page lookups go through the editing window
// each time, so no pointer outlives a closed sheet.
class StageSettingsSheet : public EditorWindowTest {
protected:
    // Several tests end with the sheet open, and a failed ASSERT can leave it open too, so it is
    // cancelled here. That has to come before the base class's TearDown, because sheet() reaches
    // the sheet through the editor.
    void TearDown() override {
        if (sheet() && sheet()->m_hWnd) PressButton(PSBTN_CANCEL);
        // The memory provider and the two resize directions are shared by the whole process. Left
        // as they are, they would change the sizes and undo levels seen by the next test.
        cStageDoc::SetFreeMemoryProvider(nullptr);
        EditConfig.m_WidthResizeDir = 0;
        EditConfig.m_HeightResizeDir = 0;
        EditorWindowTest::TearDown();
    }

    // Null without an editing window and again once the sheet has closed, which is what Close
    // waits for.
    cStageSettingsSheet* sheet() const { return editor() ? editor()->m_lpStageSettings : nullptr; }
    cStageBasicPage* basic() const { return sheet() ? sheet()->m_lpBasic : nullptr; }
    // Index 0 is the basic page, 1 the advanced page and any other value the collision box page.
    cDialog* Page(int index) const {
        if (!sheet()) return nullptr;
        if (index == 0) return sheet()->m_lpBasic;
        if (index == 1) return sheet()->m_lpAdvanced;
        return sheet()->m_lpAdvanced2;
    }

    // The command returns while the sheet is open, so the test can go on sending messages to it.
    // The ASSERTs end this helper alone, not the test that calls it.
    void OpenSheet() {
        SendMessageA(hwnd(), WM_COMMAND, ID_STAGE_SETTINGS, 0);
        Pump(WindowManager);
        ASSERT_NE(sheet(), nullptr);
        ASSERT_NE(basic(), nullptr);
        ASSERT_TRUE(basic()->m_hWnd);
    }
    // A property sheet creates a page's window when its tab is first shown. Until then the page
    // has no controls to type into, so this call must come before the first use of a page other
    // than the basic one.
    void ShowTab(int index) {
        sheet()->SetCurPage(index);
        Pump(WindowManager);
        ASSERT_TRUE(Page(index)->m_hWnd) << index;
    }
    // Takes a PSBTN_ index, not a control id. The pump afterwards lets work that the button posted
    // finish before the test reads any result.
    void PressButton(int button) {
        SendMessageA(sheet()->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        Pump(WindowManager);
    }
    // For OK and Cancel. Apply leaves the sheet open, so the wait for a null sheet would fail with
    // it.
    void Close(int button) {
        PressButton(button);
        PumpUntil(WindowManager, [this] { return sheet() == nullptr; });
        ASSERT_EQ(sheet(), nullptr);
    }

    // Ids are unique within one page only. For example 1272 is a check on the basic and advanced
    // pages but an edit on the collision box page, so the page must always be given.
    static HWND Item(cDialog* page, int id) { return GetDlgItem(page->m_hWnd, id); }
    // Setting the text moves no focus, so the notification an edit sends when the user leaves it
    // is sent by hand. Pages correct or take over a typed value at that point.
    static void Type(cDialog* page, int id, const char* text) {
        HWND item = Item(page, id);
        ASSERT_TRUE(item) << id;
        SetWindowTextA(item, text);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(item));
    }
    // BM_SETCHECK changes the mark without telling the parent, so the click notification follows
    // by hand. The state is set outright instead of toggled, which makes the result independent of
    // the earlier state.
    static void Tick(cDialog* page, int id, int state) {
        HWND item = Item(page, id);
        ASSERT_TRUE(item) << id;
        SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(state), 0);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so without the second message the page would not learn
    // of the new row.
    static void Choose(cDialog* page, int id, int row) {
        HWND item = Item(page, id);
        ASSERT_TRUE(item) << id;
        SendMessageA(item, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item));
    }
    // Sends the notification alone and leaves any check mark as it was. It is meant for push
    // buttons; checks go through Tick.
    static void Click(cDialog* page, int id) {
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(page, id)));
    }
    static std::string Text(cDialog* page, int id) { return GetWindowString(Item(page, id)); }
    static bool Enabled(cDialog* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
    // Reads the control's own style bit. IsWindowVisible would also report false when a parent is
    // hidden, as on a page whose tab is not in front.
    static bool Visible(cDialog* page, int id) {
        return (GetWindowLongA(Item(page, id), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    static std::string ComboText(cDialog* page, int id, int row) {
        HWND item = Item(page, id);
        // The buffer starts empty, so a row that does not exist gives an empty text instead of
        // stray bytes.
        char text[256] = "";
        SendMessageA(item, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        return text;
    }

    // The background list's rows as shown.
    std::vector<std::string> BackRows() {
        std::vector<std::string> rows;
        HWND list = Item(basic(), 1222);
        // A failing list answers LB_ERR, which is -1, and the loop then gives no rows.
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[512] = "";
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            rows.push_back(text);
        }
        return rows;
    }
    // Clicks a button of the basic page that opens the background dialog; the action runs
    // inside the dialog (it ends it). False when no dialog opened.
    bool WithDialog(int button, std::function<void(cStageBackDialog*)> action, int code = BN_CLICKED) {
        // The globals are filled before the timer starts, because the first tick may come as soon
        // as messages are dispatched.
        g_DialogPage = basic();
        g_DialogSeen = false;
        g_DialogAction = std::move(action);
        // With no window the id argument is ignored and Windows returns a fresh one, which the
        // callback also receives. The timer must run before the message below, since that call
        // does not return until the modal dialog has ended.
        UINT_PTR timer = SetTimer(nullptr, 0, 20, DialogTimer);
        SendMessageA(basic()->m_hWnd, WM_COMMAND, MAKEWPARAM(button, code),
                     reinterpret_cast<LPARAM>(Item(basic(), button)));
        // Needed when no dialog opened and the callback therefore never stopped the timer. After a
        // dialog the timer is already gone and the call has no effect.
        KillTimer(nullptr, timer);
        // Drops an action that was not used, so it cannot run in a dialog opened later.
        g_DialogAction = nullptr;
        Pump(WindowManager);
        return g_DialogSeen;
    }

    // A stage of w x h cells whose every block names its cell (graphic 1 + x + 100 y).
    static void MarkedStage(int w, int h) {
        // Defaults come first, so no block or setting of the earlier stage mixes with the markers.
        Stage.SetDefaults();
        Stage.SetSize(w, h, 0, 0);
        // Cell (5, 3) gets 1 + 5 + 300 = 306. The 1 keeps every marker apart from the 0 of an
        // empty block. Markers stay distinct up to a width of 100, where row 0 ends at 100 and row
        // 1 begins at 101. Rows lie 1 << m_Shift cells apart, which can exceed the width.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Stage.m_BlockLayer.At((y << Stage.m_Shift) + x).m_Graphic = 1 + x + 100 * y;
    }
    // Uses the stage's present shift, so it finds the right cell after a resize has changed the
    // row spacing.
    static int Marker(int x, int y) { return Stage.m_BlockLayer.At((y << Stage.m_Shift) + x).m_Graphic; }

    // The tick count keeps the files of separate calls apart. The caller deletes the file.
    static std::string SavedStage() {
        return vxtest::EditorTestFolder() + "\\settings_" + std::to_string(GetTickCount()) + ".stg4_511";
    }
};

// Every control of the three pages against the field of its meaning, read back from the stage and
// from the stage file written and read again.
TEST_F(StageSettingsSheet, EveryControlReachesItsFieldAndTheFile) {
    OpenSample();
    // The direction is fixed before the sheet opens, as the sheet takes its starting choice from
    // this shared setting.
    EditConfig.m_WidthResizeDir = 0;
    OpenSheet();
    // Both other pages are shown once so that their controls exist. Afterwards the table can
    // address all three pages without changing tabs, since the messages go straight to each page's
    // window.
    ShowTab(1);
    ShowTab(2);
    ShowTab(0);
    enum Kind { kType, kTick, kChoose };
    struct Case {
        int page;
        Kind kind;
        int id;
        const char* text;  // kType
        int value;         // kTick: state, kChoose: row
        std::function<double(const cEdStage&)> field;
        double want;
    };
    // Most rows expect what was entered. Where `want` differs, the page has limited or mapped the
    // input: a frame rate of 200 becomes 120, a margin of 150 becomes 99, box sizes 40 and 20
    // become 32 and 16, and collision row 10 is stored as level 11. Each field is read as a double
    // so that texts, flags, integers and the gravity share one table.
    const std::vector<Case> cases = {
        {0, kType, 1002, "テスト面", 0, [](const cEdStage& s) { return s.m_Name == "テスト面" ? 1.0 : 0.0; }, 1},
        {0, kType, 11214, "3", 0, [](const cEdStage& s) { return s.m_ScrollLimit[0]; }, 3},
        {0, kType, 11216, "30", 0, [](const cEdStage& s) { return s.m_ScrollLimit[1]; }, 30},
        {0, kType, 11218, "0", 0, [](const cEdStage& s) { return s.m_ScrollLimit[2]; }, 0},
        {0, kType, 11220, "14", 0, [](const cEdStage& s) { return s.m_ScrollLimit[3]; }, 14},
        {0, kTick, 1265, nullptr, 1, [](const cEdStage& s) { return s.m_bScrollLimit[0]; }, 1},
        {0, kTick, 1266, nullptr, 1, [](const cEdStage& s) { return s.m_bScrollLimit[1]; }, 1},
        {0, kTick, 1267, nullptr, 1, [](const cEdStage& s) { return s.m_bScrollLimit[2]; }, 1},
        {0, kTick, 1268, nullptr, 1, [](const cEdStage& s) { return s.m_bScrollLimit[3]; }, 1},
        {0, kChoose, 1263, nullptr, 1, [](const cEdStage& s) { return s.m_ScrollMode[0]; }, 1},
        {0, kType, 1256, "-33", 0, [](const cEdStage& s) { return s.m_AutoScrollSpeed[0]; }, -33},
        {0, kChoose, 1264, nullptr, 1, [](const cEdStage& s) { return s.m_ScrollMode[1]; }, 1},
        {0, kType, 1259, "44", 0, [](const cEdStage& s) { return s.m_AutoScrollSpeed[1]; }, 44},
        {0, kTick, 1269, nullptr, 1, [](const cEdStage& s) { return s.m_bTimeLimit; }, 1},
        {0, kType, 1258, "321", 0, [](const cEdStage& s) { return s.m_TimeLimit; }, 321},
        {0, kType, 1262, "45", 0, [](const cEdStage& s) { return s.m_WarningTime; }, 45},
        {0, kType, 11223, "0.7", 0, [](const cEdStage& s) { return s.m_Gravity; }, 0.7},
        {0, kType, 1273, "11", 0, [](const cEdStage& s) { return s.m_HeroGuard; }, 11},
        {0, kType, 1275, "12", 0, [](const cEdStage& s) { return s.m_HeroSameCharaGuard; }, 12},
        {0, kType, 1277, "13", 0, [](const cEdStage& s) { return s.m_EnemyGuard; }, 13},
        {0, kType, 1279, "14", 0, [](const cEdStage& s) { return s.m_EnemySameCharaGuard; }, 14},
        {0, kTick, 1284, nullptr, 0, [](const cEdStage& s) { return s.m_bStatusWindow; }, 0},
        {0, kTick, 1448, nullptr, 1, [](const cEdStage& s) { return s.m_bBgmLoop; }, 1},
        {0, kTick, 1449, nullptr, 1, [](const cEdStage& s) { return s.m_bBgmKeep; }, 1},
        {0, kTick, 1285, nullptr, 1, [](const cEdStage& s) { return s.m_bNoWaitSceneChange; }, 1},
        {0, kTick, 1271, nullptr, 1, [](const cEdStage& s) { return s.m_bStatusFromStock; }, 1},
        {0, kTick, 1272, nullptr, 1, [](const cEdStage& s) { return s.m_bStatusToStock; }, 1},
        {0, kTick, 1281, nullptr, 1, [](const cEdStage& s) { return s.m_bShowStage; }, 1},
        {0, kTick, 1288, nullptr, 0, [](const cEdStage& s) { return s.m_bShowReady; }, 0},
        {0, kTick, 1282, nullptr, 0, [](const cEdStage& s) { return s.m_bShowClear; }, 0},
        {0, kTick, 1283, nullptr, 0, [](const cEdStage& s) { return s.m_bShowGameOver; }, 0},
        {0, kTick, 1316, nullptr, 0, [](const cEdStage& s) { return s.m_Ranking.Std()[0]; }, 0},
        {0, kTick, 1317, nullptr, 1, [](const cEdStage& s) { return s.m_Ranking.Std()[1]; }, 1},
        {0, kTick, 1318, nullptr, 0, [](const cEdStage& s) { return s.m_Ranking.Std()[2]; }, 0},
        {0, kTick, 1319, nullptr, 1, [](const cEdStage& s) { return s.m_Ranking.Std()[3]; }, 1},
        {0, kTick, 1320, nullptr, 0, [](const cEdStage& s) { return s.m_Ranking.Std()[4]; }, 0},
        // The advanced page.
        {1, kType, 11222, "200", 0, [](const cEdStage& s) { return s.m_FrameRate; }, 120},
        {1, kChoose, 1271, nullptr, 10, [](const cEdStage& s) { return s.m_CollisionLevel; }, 11},
        {1, kChoose, 1279, nullptr, 3, [](const cEdStage& s) { return s.m_ShotPrecision; }, 3},
        {1, kTick, 1272, nullptr, 0, [](const cEdStage& s) { return s.m_bZ; }, 0},
        {1, kTick, 1273, nullptr, 0, [](const cEdStage& s) { return s.m_bNoDamageOffScreen; }, 0},
        {1, kTick, 1434, nullptr, 1, [](const cEdStage& s) { return s.m_Vanish[0].m_bLeft; }, 1},
        {1, kType, 11223, "5", 0, [](const cEdStage& s) { return s.m_Vanish[0].m_MarginLeft; }, 5},
        {1, kTick, 1441, nullptr, 1, [](const cEdStage& s) { return s.m_Vanish[1].m_bBottom; }, 1},
        {1, kType, 11230, "6", 0, [](const cEdStage& s) { return s.m_Vanish[1].m_MarginBottom; }, 6},
        {1, kTick, 1444, nullptr, 1, [](const cEdStage& s) { return s.m_Vanish[2].m_bTop; }, 1},
        {1, kType, 11233, "99", 0, [](const cEdStage& s) { return s.m_Vanish[2].m_MarginTop; }, 99},
        {1, kTick, 1446, nullptr, 0, [](const cEdStage& s) { return s.m_Vanish[3].m_bLeft; }, 0},
        {1, kType, 11235, "7", 0, [](const cEdStage& s) { return s.m_Vanish[3].m_MarginLeft; }, 7},
        {1, kTick, 1451, nullptr, 0, [](const cEdStage& s) { return s.m_Vanish[4].m_bRight; }, 0},
        {1, kType, 11240, "150", 0, [](const cEdStage& s) { return s.m_Vanish[4].m_MarginRight; }, 99},
        // The collision boxes.
        {2, kType, 1312, "20", 0, [](const cEdStage& s) { return s.m_HeroBlockWalk[0]; }, 20},
        {2, kType, 11232, "30", 0, [](const cEdStage& s) { return s.m_HeroBlockWalk[1]; }, 30},
        {2, kChoose, 1314, nullptr, 0, [](const cEdStage& s) { return s.m_HeroBlockPos[0]; }, 0},
        {2, kType, 1315, "14", 0, [](const cEdStage& s) { return s.m_HeroBlockFly[0]; }, 14},
        {2, kChoose, 1317, nullptr, 1, [](const cEdStage& s) { return s.m_HeroBlockPos[1]; }, 1},
        {2, kType, 11224, "26", 0, [](const cEdStage& s) { return s.m_HeroCharaWalk[1]; }, 26},
        {2, kChoose, 1286, nullptr, 0, [](const cEdStage& s) { return s.m_HeroCharaPos[0]; }, 0},
        {2, kType, 1304, "18", 0, [](const cEdStage& s) { return s.m_HeroCharaFly[0]; }, 18},
        {2, kChoose, 1306, nullptr, 1, [](const cEdStage& s) { return s.m_HeroCharaPos[1]; }, 1},
        {2, kType, 1272, "22", 0, [](const cEdStage& s) { return s.m_HeroItemBox[0]; }, 22},
        {2, kType, 11225, "24", 0, [](const cEdStage& s) { return s.m_HeroItemBox[1]; }, 24},
        {2, kType, 1276, "10", 0, [](const cEdStage& s) { return s.m_HeroShotBox[0]; }, 10},
        {2, kType, 11226, "6", 0, [](const cEdStage& s) { return s.m_HeroShotBox[1]; }, 6},
        {2, kType, 1320, "40", 0, [](const cEdStage& s) { return s.m_EnemyBlockWalk[0]; }, 32},
        {2, kChoose, 1322, nullptr, 0, [](const cEdStage& s) { return s.m_EnemyBlockPos[0]; }, 0},
        {2, kType, 11239, "12", 0, [](const cEdStage& s) { return s.m_EnemyBlockFly[1]; }, 12},
        {2, kChoose, 1325, nullptr, 1, [](const cEdStage& s) { return s.m_EnemyBlockPos[1]; }, 1},
        {2, kType, 1280, "8", 0, [](const cEdStage& s) { return s.m_EnemyCharaWalk[0]; }, 8},
        {2, kChoose, 1310, nullptr, 0, [](const cEdStage& s) { return s.m_EnemyCharaPos[0]; }, 0},
        {2, kType, 11231, "20", 0, [](const cEdStage& s) { return s.m_EnemyCharaFly[1]; }, 20},
        {2, kChoose, 1311, nullptr, 1, [](const cEdStage& s) { return s.m_EnemyCharaPos[1]; }, 1},
        {2, kType, 1288, "28", 0, [](const cEdStage& s) { return s.m_EnemyShotBox[0]; }, 28},
        {2, kType, 11228, "30", 0, [](const cEdStage& s) { return s.m_ItemCharaBox[1]; }, 30},
        {2, kType, 1284, "20", 0, [](const cEdStage& s) { return s.m_HeroShotChara[0]; }, 16},
        {2, kType, 11234, "4", 0, [](const cEdStage& s) { return s.m_HeroShotShot[1]; }, 4},
        {2, kType, 1296, "2", 0, [](const cEdStage& s) { return s.m_EnemyShotChara[0]; }, 2},
        {2, kType, 11236, "8", 0, [](const cEdStage& s) { return s.m_EnemyShotShot[1]; }, 8},
        {2, kChoose, 1318, nullptr, 1, [](const cEdStage& s) { return s.m_HeroBoxShow[0]; }, 1},
        {2, kChoose, 1319, nullptr, 2, [](const cEdStage& s) { return s.m_HeroBoxColor[0]; }, 2},
        {2, kChoose, 1268, nullptr, 2, [](const cEdStage& s) { return s.m_HeroBoxShow[1]; }, 2},
        {2, kChoose, 1269, nullptr, 5, [](const cEdStage& s) { return s.m_HeroBoxColor[1]; }, 5},
        {2, kChoose, 1278, nullptr, 1, [](const cEdStage& s) { return s.m_HeroBoxShow[2]; }, 1},
        {2, kChoose, 1279, nullptr, 7, [](const cEdStage& s) { return s.m_HeroBoxColor[2]; }, 7},
        {2, kChoose, 1274, nullptr, 2, [](const cEdStage& s) { return s.m_HeroBoxShow[3]; }, 2},
        {2, kChoose, 1275, nullptr, 3, [](const cEdStage& s) { return s.m_HeroBoxColor[3]; }, 3},
    };
    // Everything is entered before the single Apply and compared afterwards. A control wired to
    // the field of another row would then overwrite that row's value and show up as a mismatch.
    for (const Case& c : cases) {
        cDialog* page = Page(c.page);
        if (c.kind == kType) Type(page, c.id, c.text);
        if (c.kind == kTick) Tick(page, c.id, c.value);
        if (c.kind == kChoose) Choose(page, c.id, c.value);
    }
    // The BGM combo: row 0 "なし", then numbered rows.
    EXPECT_EQ(ComboText(basic(), 11222, 0), "なし");
    // Row 1 exists only if the database has more than one entry. With fewer, the combo is left
    // alone and the stage is expected to keep 0.
    if (Database.m_Bgm.Size() > 1) {
        Choose(basic(), 11222, 1);
        EXPECT_EQ(ComboText(basic(), 11222, 1).substr(0, 4), "001 ");
    }
    const int bgm = Database.m_Bgm.Size() > 1 ? 1 : 0;
    // One press stores all three pages, although the basic page is the one in front.
    PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(Stage.m_Bgm, bgm);

    const std::string path = SavedStage();
    ASSERT_EQ(Stage.Save(path.c_str()), 1);
    // Loading into a separate object proves that the values come from the file and not from what
    // the global stage still holds.
    cEdStage reloaded;
    ASSERT_EQ(reloaded.Load(path.c_str()), 1);
    // The same expectations are checked on both, so a failure marked (file) alone points to saving
    // or loading rather than to the page.
    const cEdStage* stages[] = {&Stage, &reloaded};
    for (const cEdStage* s : stages)
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(c.field(*s), c.want) << "control " << c.id << (s == &Stage ? " (stage)" : " (file)");
    EXPECT_EQ(reloaded.m_Bgm, bgm);
    DeleteFileA(path.c_str());
    Close(PSBTN_OK);
}

TEST_F(StageSettingsSheet, CollisionLevelRowsStoreTheirLevel) {
    OpenSample();
    OpenSheet();
    ShowTab(1);
    cDialog* page = Page(1);
    EXPECT_EQ(ComboText(page, 1271, 10), "レベル1 (速度制限=600)");
    // Rows 0 and 10 both read レベル1 and differ in the speed limit, so a level parsed from the label
    // would be wrong for one of them. The stored level is the row plus 1, here tried at both ends
    // and on either side of the change from 600 back to level 1.
    for (auto [row, level] : {std::pair<int, int>{10, 11}, {9, 10}, {0, 1}, {18, 19}}) {
        Choose(page, 1271, row);
        PressButton(PSBTN_APPLYNOW);
        EXPECT_EQ(Stage.m_CollisionLevel, level) << row;
    }
}

TEST_F(StageSettingsSheet, CancelAndUnopenedTabsStoreNothing) {
    OpenSample();
    // A value the advanced page would bring back into its range, were it ever shown.
    Stage.m_FrameRate = 200;
    // A copy, because the comparison after Cancel needs the name from before the sheet opened.
    const std::string name = Stage.m_Name;
    // An undo level before the sheet: opening the sheet empties the history, Cancel included.
    editor()->PushHistory(kMaskBlock);
    // The cell is noted before it is written, so that the history holds the old value. The order
    // must be kept for an undo to have something to restore.
    StageDoc.NoteCell(Stage.m_BlockLayer, 0);
    Stage.m_BlockLayer.At(0).m_Graphic = 77;
    OpenSheet();
    // Both edits reach the page but not the stage, as the checks after Cancel show.
    Type(basic(), 1002, "取り消す名前");
    Tick(basic(), 1269, 1);
    Close(PSBTN_CANCEL);
    EXPECT_EQ(Stage.m_Name, name);
    EXPECT_EQ(Stage.m_bTimeLimit, 0);
    // A result of 0 means that there was no level to undo, and the 77 written above therefore
    // stays in the cell.
    EXPECT_EQ(StageDoc.Undo(Stage), 0) << "the history was emptied when the sheet opened";
    EXPECT_EQ(Stage.m_BlockLayer.At(0).m_Graphic, 77);

    OpenSheet();
    Type(basic(), 1002, "適用");
    PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(Stage.m_Name, "適用");
    // 200 lies above the 120 that the advanced page allows. It survives Apply because a page that
    // was not created has no values to store.
    EXPECT_EQ(Stage.m_FrameRate, 200) << "the advanced tab was never shown";
    Close(PSBTN_OK);
}

TEST_F(StageSettingsSheet, ResizeTable) {
    OpenSample();
    // Width 5 is accepted by the edit and raised to 20.
    OpenSheet();
    Type(basic(), 11210, "5");
    // The edit itself leaves a too small number as typed; the minimum of 20 takes effect when the
    // stage is resized.
    EXPECT_EQ(Text(basic(), 11210), "5");
    Close(PSBTN_OK);
    EXPECT_EQ(Stage.m_Width, 20);

    // 20 -> 30 growing to the left: every cell moves 10 to the right; the new columns are empty.
    MarkedStage(20, 15);
    OpenSheet();
    // Row 1 means that columns are added or removed on the left. It is chosen before the new width
    // is applied, since the resize uses the direction of that moment.
    Choose(basic(), 1286, 1);
    Type(basic(), 11210, "30");
    Close(PSBTN_OK);
    ASSERT_EQ(Stage.m_Width, 30);
    // The chosen direction is kept in the shared settings, so the next sheet starts with it.
    EXPECT_EQ(EditConfig.m_WidthResizeDir, 1);
    // Column 10 now holds the former column 0, with marker 1 + 100y, and column 29 the former
    // column 19. Columns 0 to 9 are new and read 0.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(Marker(x, y), x < 10 ? 0 : 1 + (x - 10) + 100 * y) << x << "," << y;

    // Shrinking to the left drops the left columns; shrinking upwards the top rows.
    MarkedStage(30, 20);
    OpenSheet();
    Choose(basic(), 1286, 1);
    Choose(basic(), 1287, 1);
    Type(basic(), 11210, "20");
    Type(basic(), 11211, "15");
    Close(PSBTN_OK);
    ASSERT_EQ(Stage.m_Width, 20);
    ASSERT_EQ(Stage.m_Height, 15);
    // Ten columns and five rows went away, so cell (0, 0) holds what was at (10, 5), marker 1 + 10
    // + 500 = 511.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(Marker(x, y), 1 + (x + 10) + 100 * (y + 5)) << x << "," << y;
    // Growing to the right and down keeps the cells where they are.
    EditConfig.m_WidthResizeDir = EditConfig.m_HeightResizeDir = 0;
    // The stage is marked again at 20 x 15, so the expected numbers do not depend on the shifts of
    // the two resizes before.
    MarkedStage(20, 15);
    OpenSheet();
    Type(basic(), 11210, "21");
    Type(basic(), 11211, "16");
    Close(PSBTN_OK);
    // (19, 14) was the last cell of the old stage and keeps its marker 1420, while (20, 15) is the
    // corner that the growth added.
    EXPECT_EQ(Marker(19, 14), 1 + 19 + 1400);
    EXPECT_EQ(Marker(20, 15), 0);
}

TEST_F(StageSettingsSheet, HiddenWidthsAndMemoryNote) {
    OpenSample();
    MarkedStage(100, 15);
    Stage.m_UndoLevels = 9;
    // Free memory that leaves room for three levels of a 40 x 30 stage.
    const uint64_t s = cStageDoc::SnapshotBytes(40, 30);
    // The estimate adds the present stage's own snapshot to the free memory. Subtracting that of
    // the 100 x 15 stage here makes the limit come out at exactly 5s.
    g_Free = 5 * s - cStageDoc::SnapshotBytes(100, 15);
    cStageDoc::SetFreeMemoryProvider(&InjectedFree);
    OpenSheet();
    // The left and right limits are switched on and the bottom one is not, which gives both cases
    // for the labels below.
    Tick(basic(), 1265, 1);
    Tick(basic(), 1266, 1);
    EXPECT_TRUE(Visible(basic(), 1429));
    EXPECT_FALSE(Visible(basic(), 1431)) << "an unset limit hides its label";
    // On a stage 100 wide the left limit hides at most 100 - 20 = 80 columns, so 90 shows as 80.
    // On the right 99 is the last column and hides none, and 50 hides 100 - 1 - 50 = 49.
    Type(basic(), 11214, "90");
    EXPECT_EQ(Text(basic(), 1429), "隠れる幅 80(bl)");
    Type(basic(), 11216, "99");
    EXPECT_EQ(Text(basic(), 1430), "隠れる幅 0(bl)");
    Type(basic(), 11216, "50");
    EXPECT_EQ(Text(basic(), 1430), "隠れる幅 49(bl)");

    // The note follows the typed size before anything is applied. The stage is still 100 x 15, so
    // the limit stays at 5s while the need is worked out for 40 x 30.
    Type(basic(), 11210, "40");
    Type(basic(), 11211, "30");
    EXPECT_EQ(Text(basic(), 1428), "※元に戻せる回数 9 → 3");
    const std::string memory = Text(basic(), 1427);
    char want[64];
    // Both figures are cut down to whole KB. With s = 4364160 bytes, 2s gives 8523 KB and 5s gives
    // 21309 KB, each set right in nine places.
    snprintf(want, sizeof want, "%9llu KB\r\n%9llu KB\r\n", static_cast<unsigned long long>((2 * s) >> 10),
             static_cast<unsigned long long>((5 * s) >> 10));
    EXPECT_EQ(memory, want);
    Type(basic(), 11210, "20");
    Type(basic(), 11211, "15");
    EXPECT_EQ(Text(basic(), 1428), "") << "a small size keeps every level";
    vxtest::SaveScreenshot(sheet()->m_hWnd, "stage_settings_basic");
}

TEST_F(StageSettingsSheet, RefusedGrowthKeepsTheSizeAndStoresTheRest) {
    OpenSample();
    const int width = Stage.m_Width;
    // 1000 bytes do not hold even one snapshot, so a growth has to be refused.
    g_Free = 1000;
    cStageDoc::SetFreeMemoryProvider(&InjectedFree);
    OpenSheet();
    Type(basic(), 11210, "60");
    Type(basic(), 1002, "残す");
    // Created after the typing, so it counts the messages of Apply alone. It stays in use to the
    // end of the test, which lets the last check prove that shrinking adds none.
    BoxRecorder boxes;
    PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(boxes.calls.size(), 1u) << "one message although Apply runs twice";
    EXPECT_EQ(boxes.calls[0].text, "メモリ不足により、サイズの変更に失敗しました！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    // The refusal concerns the size alone: the name typed on the same page is stored by the same
    // Apply.
    EXPECT_EQ(Stage.m_Width, width);
    EXPECT_EQ(Stage.m_Name, "残す");
    EXPECT_EQ(Text(basic(), 11210), "60") << "the page keeps the typed size";
    // Shrinking needs no memory.
    Type(basic(), 11210, "25");
    // 25 is taken from the page that still held 60, without opening the sheet again and with the
    // same 1000 bytes free.
    PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(Stage.m_Width, 25);
    EXPECT_EQ(boxes.calls.size(), 1u);
    Close(PSBTN_CANCEL);
}

TEST_F(StageSettingsSheet, ResizeSetsUpTheUndoHistoryAgain) {
    OpenSample();
    MarkedStage(20, 15);
    Stage.m_UndoLevels = 3;
    // MarkedStage has just replaced the size of the opened sample, so the history is set up for
    // the new pitch and height before a level is pushed.
    StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
    editor()->PushHistory(kMaskBlock);
    StageDoc.NoteCell(Stage.m_BlockLayer, 0);
    Stage.m_BlockLayer.At(0).m_Graphic = 999;
    OpenSheet();
    // Growing from 20 to 36 on the left moves each cell 16 columns to the right, so the 999
    // written at cell 0 is found at (16, 0).
    Choose(basic(), 1286, 1);
    Type(basic(), 11210, "36");
    Close(PSBTN_OK);
    ASSERT_EQ(Stage.m_Width, 36);
    EXPECT_EQ(Marker(16, 0), 999);
    // Saved cells of a 20 wide stage have other positions than those of a 36 wide one, so undoing
    // an old level would write to the wrong cells.
    EXPECT_EQ(StageDoc.Undo(Stage), 0) << "no level of the old size survives";
    // The history works on the new size.
    editor()->PushHistory(kMaskBlock);
    // The last cell of row 14, computed with the shift after the resize. It was column 35 - 16 =
    // 19 before, which is why undo must bring back 1 + 19 + 1400 = 1420.
    const int corner = (14 << Stage.m_Shift) + 35;
    StageDoc.NoteCell(Stage.m_BlockLayer, corner);
    Stage.m_BlockLayer.At(corner).m_Graphic = 5;
    EXPECT_EQ(StageDoc.Undo(Stage), 1);
    EXPECT_EQ(Stage.m_BlockLayer.At(corner).m_Graphic, 1 + 19 + 1400);
    EXPECT_TRUE(IsWindowVisible(hwnd())) << "the editing window is back";
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
}

TEST_F(StageSettingsSheet, EnableRules) {
    OpenSample();
    OpenSheet();
    // 1285 grays the ranking checks, which still store their values.
    Tick(basic(), 1316, 0);
    Tick(basic(), 1285, 1);
    // 1316 to 1320 are the five ranking checks in the order of their stored flags.
    for (int id = 1316; id <= 1320; ++id) EXPECT_FALSE(Enabled(basic(), id)) << id;
    Tick(basic(), 1285, 0);
    for (int id = 1316; id <= 1320; ++id) EXPECT_TRUE(Enabled(basic(), id)) << id;
    // Left ticked until the Apply at the end, so the ranking check cleared above is stored while
    // it is disabled.
    Tick(basic(), 1285, 1);
    // 1269 enables the time limit and the warning start with their spins.
    Tick(basic(), 1269, 0);
    for (int id : {1258, 1261, 1262, 1270}) EXPECT_FALSE(Enabled(basic(), id)) << id;
    Tick(basic(), 1269, 1);
    for (int id : {1258, 1261, 1262, 1270}) EXPECT_TRUE(Enabled(basic(), id)) << id;
    // A scroll-limit check enables its edit.
    Tick(basic(), 1267, 0);
    EXPECT_FALSE(Enabled(basic(), 11218));
    Tick(basic(), 1267, 1);
    EXPECT_TRUE(Enabled(basic(), 11218));

    // A cleared vanish check disables its margin, whose value is still stored.
    ShowTab(1);
    // The pointer can be taken once the tab has been shown; before that the page has no window for
    // the calls below.
    cDialog* adv = Page(1);
    Tick(adv, 1450, 0);
    EXPECT_FALSE(Enabled(adv, 11239));
    EXPECT_FALSE(Enabled(adv, 11184));
    Tick(adv, 1450, 1);
    EXPECT_TRUE(Enabled(adv, 11239));
    // The check is cleared again before the margin is typed, so the 42 goes into a disabled edit.
    // The Apply at the end must store it all the same.
    Tick(adv, 1450, 0);
    Type(adv, 11239, "42");
    vxtest::SaveScreenshot(sheet()->m_hWnd, "stage_settings_advanced");

    // Page 242: "表示しない" disables the colour combo, "枠のみ表示" enables it; the row labels
    // carry their defaults.
    ShowTab(2);
    cDialog* adv2 = Page(2);
    EXPECT_EQ(ComboText(adv2, 1318, 0), "表示しない");
    // Rows 0 and 2 are tried on the first box, which ends at 2, while the second box below ends at
    // 0. The stored values at the end therefore differ and would reveal swapped combos.
    Choose(adv2, 1318, 0);
    EXPECT_FALSE(Enabled(adv2, 1319));
    Choose(adv2, 1318, 2);
    EXPECT_TRUE(Enabled(adv2, 1319));
    Choose(adv2, 1268, 0);
    EXPECT_FALSE(Enabled(adv2, 1269));
    EXPECT_EQ(Text(adv2, 12862), "歩行時：対ブロック (16,24,下)");
    EXPECT_EQ(Text(adv2, 12863), "飛行時：対ブロック (16,16,中)");
    EXPECT_EQ(Text(adv2, 1290), "対ショット (12,8)");
    EXPECT_EQ(Text(adv2, 1303), "対ショット (16,16)");
    vxtest::SaveScreenshot(sheet()->m_hWnd, "stage_settings_advanced2");

    // The last checks cover all three pages, the values of disabled controls included: ranking
    // flag 0, margin 42 and the two box modes.
    PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(Stage.m_Ranking.Std()[0], 0);
    EXPECT_EQ(Stage.m_bNoWaitSceneChange, 1);
    EXPECT_EQ(Stage.m_Vanish[4].m_bLeft, 0);
    EXPECT_EQ(Stage.m_Vanish[4].m_MarginLeft, 42);
    EXPECT_EQ(Stage.m_HeroBoxShow[0], 2);
    EXPECT_EQ(Stage.m_HeroBoxShow[1], 0);
}

TEST_F(StageSettingsSheet, BackgroundListAndDialog) {
    OpenSample();
    Stage.SetDefaults();  // a new stage: one colour background
    g_Free = 8ull << 30;  // 8 GB free, as a machine would report
    cStageDoc::SetFreeMemoryProvider(&InjectedFree);
    OpenSheet();
    // A row shows its number counted from 1, the start mark and the colour or path. The line of 64
    // dashes is the end row, which belongs to the list box but not to the backgrounds.
    EXPECT_EQ(BackRows(), (std::vector<std::string>{"1 ○ 色番号16", std::string(64, '-')}));
    vxtest::SaveScreenshot(sheet()->m_hWnd, "stage_settings_basic_new");

    // Delete the only background: the end row alone; "編集" opens nothing there.
    Click(basic(), 1221);
    EXPECT_EQ(BackRows(), (std::vector<std::string>{std::string(64, '-')}));
    // The end row has no background to edit. The empty action fits because no dialog is expected
    // that it would have to close.
    EXPECT_FALSE(WithDialog(1220, nullptr));

    // "挿入" opens the dialog on a new background: Cancel takes it out again.
    EXPECT_TRUE(WithDialog(1219, [](cStageBackDialog* d) {
        EXPECT_EQ(std::string(GetWindowString(d->m_hWnd)), "背景");
        // 1001 is the dialog's cancel command. Each action ends with this or with 1000, which
        // accepts, so that the modal loop returns to WithDialog.
        SendMessageA(d->m_hWnd, WM_COMMAND, 1001, 0);
    }));
    // The new background is in the list while the dialog is open, so Cancel has to remove it to
    // get back to an empty list.
    EXPECT_EQ(basic()->m_Backs.Size(), 0u);

    // OK keeps it with what was set, and the row after it becomes current.
    EXPECT_TRUE(WithDialog(1219, [](cStageBackDialog* d) {
        // Clears the mark for showing the background at the start, which the row later shows as ‐
        // instead of ○.
        HWND start = GetDlgItem(d->m_hWnd, 1182);
        SendMessageA(start, BM_SETCHECK, 0, 0);
        SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1182, BN_CLICKED), reinterpret_cast<LPARAM>(start));
        // The colour flag is off: the image controls are on, the colour edit off.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d->m_hWnd, 1253)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d->m_hWnd, 1251)));
        SetWindowTextA(GetDlgItem(d->m_hWnd, 1253), "bmp\\back\\sky.bmp");
        SetWindowTextA(GetDlgItem(d->m_hWnd, 1256), "1.25");
        // The dialog is painted here because its modal loop cannot do so while this action is
        // running.
        Show(d);
        vxtest::SaveScreenshot(d->m_hWnd, "stage_back_dialog");
        SendMessageA(d->m_hWnd, WM_COMMAND, 1000, 0);
    }));
    ASSERT_EQ(basic()->m_Backs.Size(), 1u);
    EXPECT_EQ(basic()->m_Backs.At(0).m_bShowAtStart, 0);
    EXPECT_EQ(basic()->m_Backs.At(0).m_Image, "bmp\\back\\sky.bmp");
    EXPECT_DOUBLE_EQ(basic()->m_Backs.At(0).m_ScrollSpeedX, 1.25);
    EXPECT_EQ(BackRows()[0], "1 ‐ bmp\\back\\sky.bmp");
    // Rows count from 0, so row 1 is the end row here. Inserting again would add the next
    // background behind this one.
    EXPECT_EQ(basic()->BackList().Model().CurrentRow(), 1) << "the row after the new one";

    // A colour background typed 300: the number stays 207 and the sample shows palette colour 207.
    basic()->BackList().SelectOnly(0, 1);
    EXPECT_TRUE(WithDialog(1220, [](cStageBackDialog* d) {
        HWND fill = GetDlgItem(d->m_hWnd, 1250);
        SendMessageA(fill, BM_SETCHECK, 1, 0);
        // BM_SETCHECK alone does not reach the dialog. This notification makes it switch the
        // enabled controls that are checked next.
        SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1250, BN_CLICKED), reinterpret_cast<LPARAM>(fill));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d->m_hWnd, 1251)));
        // These belong to the picture and its scrolling, which a colour background does not use.
        // The two controls checked after the loop stay on for both kinds.
        for (int id : {1253, 1254, 1256, 1257, 1259, 1260, 1258, 1261})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d->m_hWnd, id))) << id;
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d->m_hWnd, 1182)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d->m_hWnd, 1181)));
        // No focus message follows, so the sample has to react to the change of text itself. 300
        // is beyond the accepted range and leaves the earlier number 207 in place.
        SetWindowTextA(GetDlgItem(d->m_hWnd, 1251), "300");
        EXPECT_EQ(d->SampleColour(), 207);
        const cSurface& sample = d->m_Sample.m_Ctrl.Back();
        const RGBQUAD q = m_Pal[207];
        // The first and the last pixel of the 32 x 32 sample are compared, so a fill that covers
        // just a part is noticed.
        EXPECT_EQ(vxtest::SurfacePixel(sample, 0, 0), RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        EXPECT_EQ(vxtest::SurfacePixel(sample, 31, 31), RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        Show(d);
        vxtest::SaveScreenshot(d->m_hWnd, "stage_back_dialog_colour");
        SendMessageA(d->m_hWnd, WM_COMMAND, 1000, 0);
    }));
    EXPECT_EQ(basic()->m_Backs.At(0).m_ColorIndex, 207);
    // Switching to a colour keeps the path, so switching back later brings the picture back. The
    // row text shows the colour for as long as the flag is set.
    EXPECT_EQ(basic()->m_Backs.At(0).m_Image, "bmp\\back\\sky.bmp") << "the image keeps its value";
    EXPECT_EQ(BackRows()[0], "1 ‐ 色番号207");

    // The browse button takes a picture below the program folder as a relative path.
    SetFileDialogHandler([](const FileDialogRequest& r) {
        EXPECT_EQ(r.initialFolder, "bmp\\back\\");
        EXPECT_EQ(r.title, "ビットマップの選択");
        FileDialogAnswer a;
        a.chosen = true;
        // An absolute path goes in, and the edit is expected to show it relative to the program
        // folder, as .\bmp\back\far.bmp.
        a.paths.push_back(vxtest::EditorTestFolder() + "\\bmp\\back\\far.bmp");
        return a;
    });
    basic()->BackList().SelectOnly(0, 1);
    EXPECT_TRUE(WithDialog(1220, [](cStageBackDialog* d) {
        // The fill mark left by the last dialog is cleared first, because it disables the browse
        // button and the image edit.
        HWND fill = GetDlgItem(d->m_hWnd, 1250);
        SendMessageA(fill, BM_SETCHECK, 0, 0);
        SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1250, BN_CLICKED), reinterpret_cast<LPARAM>(fill));
        SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1254, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(d->m_hWnd, 1254)));
        EXPECT_EQ(GetWindowString(GetDlgItem(d->m_hWnd, 1253)), ".\\bmp\\back\\far.bmp");
        SendMessageA(d->m_hWnd, WM_COMMAND, 1000, 0);
    }));
    // The handler is process-wide, so it is removed before later steps and tests.
    SetFileDialogHandler(nullptr);
    EXPECT_EQ(basic()->m_Backs.At(0).m_Image, ".\\bmp\\back\\far.bmp");

    // Up to 8 backgrounds; then "挿入" opens nothing and a paste adds nothing.
    while (basic()->m_Backs.Size() < 8u) {
        basic()->BackList().SelectOnly(0, 1);
        // The ASSERT also ends the loop: without a dialog the list would not grow and the
        // condition would stay true for ever.
        ASSERT_TRUE(WithDialog(1219, [](cStageBackDialog* d) { SendMessageA(d->m_hWnd, WM_COMMAND, 1000, 0); }));
    }
    // The action is given in case a dialog does open, so that the test fails here instead of
    // waiting in a modal loop.
    EXPECT_FALSE(WithDialog(1219, [](cStageBackDialog* d) { SendMessageA(d->m_hWnd, WM_COMMAND, 1000, 0); }));
    EXPECT_EQ(basic()->m_Backs.Size(), 8u);
    HWND list = Item(basic(), 1222);
    // The list commands act while the list has the focus, which the dialogs before have moved.
    SetFocus(list);
    basic()->BackList().SelectOnly(0, 1);
    SendMessageA(basic()->m_hWnd, WM_COMMAND, ID_LIST1_COPY, 0);
    // Copying works on a full list. The paste after it is refused because of the 8 backgrounds,
    // not because of an empty clipboard.
    EXPECT_EQ(basic()->BackList().Clipboard().size(), 1u);
    SendMessageA(basic()->m_hWnd, WM_COMMAND, ID_LIST1_PASTE, 0);
    EXPECT_EQ(basic()->m_Backs.Size(), 8u);
    // A double click edits the current row.
    basic()->BackList().SelectOnly(1, 1);
    // The list's id with LBN_DBLCLK takes the place of a button and its click, so the same helper
    // covers the double click.
    EXPECT_TRUE(WithDialog(
        1222,
        [](cStageBackDialog* d) {
            SetWindowTextA(GetDlgItem(d->m_hWnd, 1253), "bmp\\back\\dbl.bmp");
            SendMessageA(d->m_hWnd, WM_COMMAND, 1000, 0);
        },
        LBN_DBLCLK));
    EXPECT_EQ(basic()->m_Backs.At(1).m_Image, "bmp\\back\\dbl.bmp");
    // The popup menu's delete (40043) acts while the list has the focus.
    SetFocus(list);
    basic()->BackList().SelectOnly(1, 1);
    SendMessageA(basic()->m_hWnd, WM_COMMAND, ID_LIST1_POPUP_DELETE, 0);
    // The counts are ASSERTs because the reads of row 1 that follow need it to exist.
    ASSERT_EQ(basic()->m_Backs.Size(), 7u);
    SendMessageA(basic()->m_hWnd, WM_COMMAND, ID_LIST1_POPUP_INSERT, 0);
    ASSERT_EQ(basic()->m_Backs.Size(), 8u);
    // The empty path tells the inserted background from the deleted one, whose image was
    // bmp\back\dbl.bmp.
    EXPECT_EQ(basic()->m_Backs.At(1).m_Image, "") << "a default background at the current row";
    // Delete (the key's command) makes room again; the list's own insert adds a default
    // background without a dialog.
    SetFocus(list);
    basic()->BackList().SelectOnly(0, 1);
    SendMessageA(basic()->m_hWnd, WM_COMMAND, ID_LIST1_DELETE, 0);
    EXPECT_EQ(basic()->m_Backs.Size(), 7u);
    // This goes through SendMessage without the timer of WithDialog. A dialog opened by mistake
    // would therefore stop the test at this line.
    SendMessageA(basic()->m_hWnd, WM_COMMAND, ID_LIST1_INSERT, 0);
    EXPECT_EQ(basic()->m_Backs.Size(), 8u);

    // Only Apply hands the list to the stage.
    EXPECT_EQ(Stage.m_Backs.Size(), 1u);
    PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(Stage.m_Backs.Size(), 8u);
    // First and last entry are compared after Apply, which catches a list that was copied short or
    // in another order at its ends.
    EXPECT_EQ(Stage.m_Backs.At(0).m_Image, basic()->m_Backs.At(0).m_Image);
    EXPECT_EQ(Stage.m_Backs.At(7).m_bFillColor, basic()->m_Backs.At(7).m_bFillColor);
    Close(PSBTN_OK);
}

}  // namespace
