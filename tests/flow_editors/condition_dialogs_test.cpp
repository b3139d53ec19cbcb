// The condition chooser and the seven condition dialogs under Wine, opened the way an author
// opens them: "挿入" or "編集" under a condition list of the chara data window. Each modal dialog
// is driven while it runs by a script of steps (one per dialog caption, run from a thread timer
// that the dialogs' own loops dispatch); the stored records, the list rows and the files written
// are checked afterwards.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "data/condition_names.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "entry_editors/row_editors.h"
#include "flow_editors/cond_select_dialog.h"
#include "flow_editors/cond_status_dialogs.h"
#include "flow_editors/logic/condition_row_text.h"
#include "flow_editors/subject_words.h"
#include "flow_editors/var_rename.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"
#include "tests/common/process_tag.h"

using vxtest::Pump;

namespace {

// --- driving modal dialogs ---

// One step: once a visible window with the caption shows, `act` runs on it.
struct Step {
    // Compared with the whole window title, so it must match exactly. The same caption may stand
    // in a script twice, once before and once after a nested dialog.
    std::string caption;
    std::function<void(HWND)> act;
};
// The index counts the steps that were started, not those that have finished: it moves on before a
// step's function runs.
struct Script {
    std::vector<Step> steps;
    size_t next = 0;
    UINT_PTR timer = 0;
};
// Global because a timer procedure without a window receives no pointer of its own through which
// it could reach the script.
Script g_Script;

// Called by whichever message loop is dispatching, which during a modal dialog is that dialog's
// own. It runs at most one step a tick; when the awaited window is not ready it simply returns,
// and the next tick looks again.
void CALLBACK RunScript(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_Script.next >= g_Script.steps.size()) {
        KillTimer(nullptr, id);
        return;
    }
    // A reference into the running script, so a step must not call Arm: that would replace the
    // list and destroy the function being executed.
    const Step& step = g_Script.steps[g_Script.next];
    HWND window = FindWindowA(nullptr, step.caption.c_str());
    // The check for an enabled window is what keeps a script in order around nested dialogs. While
    // the name input is open its owner is disabled, so a later step for the owner's caption waits
    // until the input has closed.
    if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return;
    // Advanced first: a step that opens a nested dialog lets the next step run inside it.
    ++g_Script.next;
    step.act(window);
}

// Replaces any earlier script, including its timer; otherwise two timers would drive the same list
// of steps. It must be called before the action that opens the first dialog, because that action
// does not return until the dialog is gone.
void Arm(std::vector<Step> steps) {
    if (g_Script.timer) KillTimer(nullptr, g_Script.timer);
    g_Script.steps = std::move(steps);
    g_Script.next = 0;
    // With no window the system picks the timer's number itself and returns it. It is kept so that
    // the next Arm or TearDown can stop a script that never ran to its end.
    g_Script.timer = SetTimer(nullptr, 0, 40, &RunScript);
}
// Asked after the dialogs have closed. False then means that an expected caption did not show, so
// the values the steps should have collected are not worth comparing.
bool ScriptDone() { return g_Script.next >= g_Script.steps.size(); }

HWND Ctl(HWND d, int id) { return GetDlgItem(d, id); }
std::string Text(HWND d, int id) { return GetWindowString(Ctl(d, id)); }
bool On(HWND d, int id) { return IsWindowEnabled(Ctl(d, id)) != 0; }
bool Ticked(HWND d, int id) { return SendMessageA(Ctl(d, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it the
// dialog would not run the rules that depend on the choice. Positions count from 0, so in a
// variable list that starts with variable 1, position 4 is variable 5.
void Choose(HWND d, int id, int pos) {
    SendMessageA(Ctl(d, id), CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Ctl(d, id)));
}
// Replaces the whole text at once. The edit still tells its parent of the change, so limits
// applied on input take part, as with typing.
void Type(HWND d, int id, const char* text) { SetWindowTextA(Ctl(d, id), text); }
// Sent and not posted, so the button's handler has finished when this returns. With a button that
// opens a modal dialog it would return only after that dialog had closed.
void Click(HWND d, int id) { SendMessageA(Ctl(d, id), BM_CLICK, 0, 0); }
// A click whose handler opens a nested dialog: posted, so the step returns first.
void ClickLater(HWND d, int id) { PostMessageA(Ctl(d, id), BM_CLICK, 0, 0); }
// CB_GETLBTEXT is told no buffer size, so a row must fit into 255 bytes and its ending zero.
std::vector<std::string> ComboRows(HWND d, int id) {
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(Ctl(d, id), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[256] = {0};
        SendMessageA(Ctl(d, id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        rows.push_back(buf);
    }
    return rows;
}
// Real input: xdotool's mouse and keys, handled while the thread keeps running its messages.
std::string Centre(HWND d, int id) {
    // Screen coordinates, written as the "x y" pair that xdotool's mousemove takes.
    RECT r;
    GetWindowRect(Ctl(d, id), &r);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}
// Each input is given once, when what a person waits for shows (the window on the display, the
// list open), and then waited for until its effect shows; a failure says what was in front.
void Handle() {
    // Messages are dispatched without IsDialogMessage, so Return reaches the control that has the
    // focus, here the open list, and does not press the dialog's default button. The script's
    // timer is dispatched too, so the next step can start from in here if its window is already
    // up.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
// Returns whether the condition came true, so that a caller can give up on the rest of its input.
// The failure is recorded here already, and callers need not add one.
bool Shows(const std::function<bool()>& shown, const std::string& what) {
    const DWORD limit = vxtest::Scaled(5000);
    // The wait is the loop's third expression: it ends after 5 ms or as soon as a message arrives,
    // so the condition is tested often without spinning.
    for (DWORD start = GetTickCount(); !shown(); MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT)) {
        // Unsigned subtraction, so the elapsed time stays right even when the tick counter wraps
        // round during the wait.
        if (GetTickCount() - start >= limit) {
            // A last look after the limit: the awaited input may be sitting in the queue on a slow
            // machine, and handling it once more avoids a false failure.
            Handle();
            if (shown()) return true;
            ADD_FAILURE() << "never shown: " << what << "; input taken: " << vxtest::TakenInput::Describe() << "; "
                          << vxtest::InFront();
            return false;
        }
        Handle();
    }
    return true;
}
// A click comes as a hand's next click: never taken for the second of a double click.
void PastDoubleClick() { Shows(vxtest::TakenInput::PastDoubleClick, "the double-click time past"); }
// Runs xdotool to its end while messages are still handled. It is called from inside a step, where
// the dialog's own loop stands still until the step returns, so without the handling in the
// callback the window could not react to the input. True says only that the command ended; callers
// wait for the effect themselves.
bool RealInput(HWND d, const std::string& commands) {
    // Begun before the command, because callers afterwards wait on the counts of what was taken.
    vxtest::TakenInput::Start();
    const std::string script = vxtest::ShownOnDisplay(d) + "; xdotool " + commands;
    if (vxtest::RunUnixCommand(script, 10000, [] {
            Handle();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }))
        return true;
    ADD_FAILURE() << "xdotool never ended: " << commands;
    return false;
}
// Opens a drop-down list with a click and, once it shows, moves its choice by `downs` rows with
// the arrow key and takes it with Return.
void ChooseByKeys(HWND d, int id, int downs) {
    // The choice moves relative to the row already selected, so the caller has to know where the
    // list stands.
    HWND combo = Ctl(d, id);
    auto dropped = [combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    PastDoubleClick();
    if (!RealInput(d, "mousemove " + Centre(d, id) + " click 1") ||
        !Shows([&] { return dropped() && vxtest::TakenInput::Count(WM_LBUTTONUP) > 0; }, "the list of combo " + std::to_string(id) + " open after a click"))
        return;
    // Two rows down become " Down Down", and Return after them takes the choice. Unlike Choose,
    // the combo box itself notifies the dialog here, as it would for a person.
    std::string keys;
    for (int i = 0; i < downs; ++i) keys += " Down";
    if (!RealInput(d, "key --delay 60" + keys + " Return")) return;
    // Waits for the key's release as well as for the closed list, so that no part of this input is
    // still on its way when the next one begins.
    Shows([&] { return !dropped() && vxtest::TakenInput::Count(WM_KEYUP, VK_RETURN) > 0; },
          "the list of combo " + std::to_string(id) + " closed by Return");
}
void ClickByMouse(HWND d, int id) {
    // The release must be taken by this very control; a click that landed on a neighbour would not
    // satisfy the wait.
    HWND item = Ctl(d, id);
    PastDoubleClick();
    if (RealInput(d, "mousemove " + Centre(d, id) + " click 1"))
        Shows([item] { return vxtest::TakenInput::Count(WM_LBUTTONUP, 0, item) > 0; },
              "a click taken by item " + std::to_string(id));
}

// Whether a dialog sits centred on a list (moved into the work area where it would leave it).
bool CentredOn(HWND dialog, HWND list) {
    // Rebuilds the expected position: the list's window corner plus half its client size, minus
    // half the dialog's client size. A list at x 100 with a client width of 200 and a dialog of
    // client width 120 give 100 + 100 - 60 = 140.
    RECT d, dc, l, lc, work;
    GetWindowRect(dialog, &d);
    GetClientRect(dialog, &dc);
    GetWindowRect(list, &l);
    GetClientRect(list, &lc);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    long x = l.left + lc.right / 2 - dc.right / 2, y = l.top + lc.bottom / 2 - dc.bottom / 2;
    // Left and top are pulled in first and right and bottom after, so for a dialog larger than the
    // work area the right and bottom edges decide.
    x = std::max(x, work.left);
    y = std::max(y, work.top);
    if (x + (d.right - d.left) > work.right) x = work.right - (d.right - d.left);
    if (y + (d.bottom - d.top) > work.bottom) y = work.bottom - (d.bottom - d.top);
    // One pixel of tolerance covers the rounding of the integer halves.
    return std::abs(d.left - x) <= 1 && std::abs(d.top - y) <= 1;
}

// Gives the dialog object behind a window, or null when the window belongs to another class. Steps
// use it to read what no window message tells, such as the limits of a number edit.
template <class Dlg>
Dlg* Object(HWND d) {
    return dynamic_cast<Dlg*>(cDialog::FromWindow(d));
}

// Two conditions are compared through their written form, so a difference in any field that Write
// puts out is found without listing the fields here. The const_cast is there because Write is not
// declared const.
std::vector<unsigned char> Bytes(const cEdCondition& c) {
    cDataWriter out;
    const_cast<cEdCondition&>(c).Write(out);
    return out.Data();
}

// A file that does not exist gives an empty vector and no failure of its own, so the comparison
// that follows has to be with something that is not empty.
std::vector<unsigned char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The one flow is needed: the flow page's condition list shows the conditions of a flow, and the
// tests later look for them in flow 0 of the entry.
cEdChara Chara(const char* name) {
    cEdChara c;
    c.m_Name = name;
    c.m_Graphic = 1;
    c.m_Flows.PushBack(cEdFlow());
    return c;
}

// The tests work on the program's global project data, so the fixture rebuilds it before each one
// and closes windows afterwards. The helpers reach the open chara window through StageDoc and may
// be called only after Open has succeeded.
class ConditionDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_Instance = GetModuleHandleA(nullptr);
        SetScrollBarIds(1008, 1009);
        InitCommonControls();
        SetGlobalDataContext();
    }

    // Whatever the tests change is put back to a known state here: palettes, variable names, the
    // modified flag and the layer. A new test that alters another global has to reset it here too.
    void SetUp() override {
        CommonPalette.SetDefaults();
        // Entry 0 is an unnamed placeholder, so "alpha" is entry 1. That is the entry Open shows
        // and the one whose stored conditions are checked after OK.
        CommonPalette.m_Charas.Std() = {cEdChara(), Chara("alpha"), Chara("beta")};
        Stage.SetDefaults();
        CommonVarNames.Std().assign(kCommonVarNameCount, cEdVarName());
        // Numbering starts at 1 and name 0 stays empty, which matches lists whose first row reads
        // "001 common1".
        for (int i = 1; i < kCommonVarNameCount; ++i) CommonVarNames.At(i).m_Name = "common" + std::to_string(i);
        for (size_t i = 1; i < Stage.m_VarNames.Size(); ++i)
            Stage.m_VarNames.At(static_cast<int>(i)).m_Name = "stage" + std::to_string(i);
        // Starts at 0 so that the renaming tests can tell whether a rename marked the stage as
        // changed.
        StageDoc.m_bModified = 0;
        StageDoc.m_Layer = kLayerChara;
        int32_t levels = 2;
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        EditConfig.m_CharaDataTab = 0;
        // Emptied before the two installers run; the other way round, anything they had registered
        // there would be lost.
        EntryRowEditors = cEntryRowEditors();
        InstallRowTexts();
        InstallRowEditors();
    }

    // Closes what a test left open, since most of them end without confirming the data window.
    void TearDown() override {
        // The script is stopped first. Its steps hold references to locals of a test that has
        // already ended, and the pumping below would otherwise still dispatch its timer.
        if (g_Script.timer) KillTimer(nullptr, g_Script.timer);
        g_Script = Script();
        // One slot for each way a chara window can be opened. The slot is cleared after the
        // delete, so that the next test does not meet a dead pointer.
        for (int mode = 0; mode < 4; ++mode) {
            cPropertySheet** slot = DefaultDataWindowSlot(kEntryChara, mode);
            if (slot && *slot) {
                delete *slot;
                *slot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // Opens entry 1 of the common palette and returns null when no window came up, which the tests
    // assert against before using any helper.
    static cCharaDataWindow* Open() {
        OpenEntryDataWindow(kEntryChara, kDataWindowCommonPalette, nullptr, 1);
        Pump(WindowManager, 10, 1000);
        return StageDoc.m_lpCharaWindow;
    }
    static cCharaDataWindow* Window() { return StageDoc.m_lpCharaWindow; }
    static cFlowPage* Flows() { return Window()->m_lpFlow; }
    static cCharaBasicPage* Basic() { return Window()->m_lpBasic; }
    // Tab 0 is the basic page with the appearance conditions, tab 3 the flow page. The pause lets
    // the page finish showing before its controls are used.
    static void ShowTab(int tab) {
        SendMessageA(Window()->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        Pump(WindowManager, 5, 500);
    }
    // A button of a page, pressed; the script answers the dialogs it opens.
    static void Press(cDialog* page, int id) {
        // The click is sent, so this returns only when the modal dialogs it opened have closed.
        // The script must therefore be armed beforehand and must close each dialog it meets, or
        // the test stays here.
        SendMessageA(GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0);
        Pump(WindowManager, 5, 500);
    }
    // LB_GETTEXT takes no buffer size either, so rows have to stay below 512 bytes.
    static std::vector<std::string> Rows(cDialog* page, int id) {
        std::vector<std::string> rows;
        HWND list = GetDlgItem(page->m_hWnd, id);
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[512] = {0};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        return rows;
    }
    // Makes one row both the only selected one and the current one in a multiple-selection list;
    // position -1 clears the whole selection first. None of these messages notifies the page, so
    // the selection change is sent by hand. The row count of the records is a valid position too:
    // it is the end row.
    static void PickRow(cDialog* page, int id, int row) {
        HWND list = GetDlgItem(page->m_hWnd, id);
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, row);
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        Pump(WindowManager, 5, 500);
    }
    // The page's working copy, which changes as soon as a dialog is confirmed. The palette's entry
    // gets the conditions only when the data window itself is confirmed.
    static const CheckedVector<cEdCondition>& FlowConds() { return *Flows()->CondList().Model().Working(); }
    // Formats a record with the subject words of a chara and the global variable names, the
    // sources a chara window's list is expected to use. Used to check the expected record against
    // the expected text.
    static std::string RowOf(const cEdCondition& c) {
        std::string row;
        ConditionRowText(row, 0, c, {CharaConditionSubjects, &CommonVarNames, &Stage.m_VarNames});
        return row;
    }
};

// --- every kind through the flow page's condition list ---

struct KindCase {
    // Indexes both the kind names, which are also the dialog captions, and the chooser's button
    // numbers.
    int kind;
    // What the kind's dialog shows for a new row: (control, text).
    std::vector<std::pair<int, std::string>> defaults;
    // The author's edits in the dialog.
    std::function<void(HWND)> edit;
    // The record they give (every other field stays as a new record has it).
    std::function<void(cEdCondition&)> expect;
    // The row's text.
    std::string row;
};

// The order counts: the test inserts the cases one after another into the same list, so the rows
// build up and the final count of stored conditions must equal the number of cases.
std::vector<KindCase> KindCases() {
    return {
        {1,
         {{IDC_COND_COMMON_VAR, "001 common1"}, {IDC_COND_VALUE, "0"}, {IDC_COND_COMPARE, "である"}},
         [](HWND d) {
             // Position 4 is variable 5, because the list starts with variable 1 while positions
             // start at 0.
             Choose(d, IDC_COND_COMMON_VAR, 4);
             Type(d, IDC_COND_VALUE, "123");
             Choose(d, IDC_COND_COMPARE, 2);
         },
         [](cEdCondition& c) {
             c.m_VarIndex = 5;
             c.m_Value = 123;
             c.m_Comparison = 2;
         },
         "コモン変数条件 ： 「005 common5」 が 123 以上"},
        {2,
         {{IDC_COND_STAGE_VAR, "001 stage1"}, {IDC_COND_VALUE, "0"}, {IDC_COND_COMPARE, "である"}},
         [](HWND d) {
             Choose(d, IDC_COND_STAGE_VAR, 9);
             Type(d, IDC_COND_VALUE, "-2000000");  // beyond the range: the edit keeps -999999
             Choose(d, IDC_COND_COMPARE, 1);
         },
         [](cEdCondition& c) {
             // Position 9 is variable 10. The value is the clamped one, in the record as well as
             // in the row, although -2000000 was entered.
             c.m_VarIndex = 10;
             c.m_Value = -999999;
             c.m_Comparison = 1;
         },
         "ステージ変数条件 ： 「010 stage10」 が -999999 でない"},
        {3,
         {{IDC_COND_CHARA_VAR, "1 キャラ変数-1"}, {IDC_COND_VALUE, "0"}, {IDC_COND_COMPARE, "である"}},
         [](HWND d) {
             // Position 7 is chara variable 8. The comparison, in contrast, is stored as its
             // position, so 5 stays 5.
             Choose(d, IDC_COND_CHARA_VAR, 7);
             Type(d, IDC_COND_VALUE, "-5");
             Choose(d, IDC_COND_COMPARE, 5);
         },
         [](cEdCondition& c) {
             c.m_VarIndex = 8;
             c.m_Value = -5;
             c.m_Comparison = 5;
         },
         "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が -5 より下"},
        {4,
         {{IDC_CSTAT_LEFT_KIND, "ステータス"},
          {IDC_CSTAT_SUBJECT, "自分"},
          {IDC_CSTAT_STATUS, "キャラ変数"},
          {IDC_CSTAT_VAR, "1 キャラ変数-1"},
          {IDC_CSTAT_RIGHT_KIND, "定数"},
          {IDC_CSTAT_VALUE, "0"},
          {IDC_CSTAT_COMPARE, "である"}},
         [](HWND d) {
             Choose(d, IDC_CSTAT_STATUS, 1);  // HP
             Type(d, IDC_CSTAT_VALUE, "50");
             Click(d, IDC_CSTAT_PERCENT);
             Choose(d, IDC_CSTAT_COMPARE, 2);
         },
         [](cEdCondition& c) {
             // Both variable fields are stored although a status compared with a constant uses
             // neither: their lists stand on the first row, which is variable 1. Leaving them out
             // here would make the byte comparison fail.
             c.m_Status = 1;
             c.m_VarIndex = 1;
             c.m_RightVarIndex = 1;
             c.m_Value = 50;
             c.m_bPercent = 1;
             c.m_Comparison = 2;
         },
         "ステータス条件 ： 自分 の HP が 50% 以上"},
        {5,
         {{IDC_CSTAT2_SUBJECT, "自分"}, {IDC_CSTAT2_STATE, "透明"}, {IDC_CSTAT2_VALUE, "OFF"},
          {IDC_CSTAT2_COMPARE, "である"}},
         [](HWND d) {
             Choose(d, IDC_CSTAT2_STATE, 4);  // 巨大化: its words start at value 1
             Choose(d, IDC_CSTAT2_VALUE, 1);
         },
         [](cEdCondition& c) {
             // Positions and stored values differ by one in both lists: state position 4 is stored
             // as 5, and word position 1 as 2, which reads "×4". For this kind the state's value
             // is kept in the variable index field.
             c.m_Status = 5;
             c.m_VarIndex = 2;
         },
         "ステータス条件2 ： 自分 の 巨大化 が ×4 である"},
        {6,
         {{IDC_CSTAT3_SUBJECT, "自分"}, {IDC_CSTAT3_STATE, "左向き"}, {IDC_CSTAT3_TRUTH, "なら"}},
         [](HWND d) {
             // Here the three list positions are stored unchanged, and comparison 1 turns the
             // ending of the row from "なら" into "でないなら".
             Choose(d, IDC_CSTAT3_SUBJECT, 1);
             Choose(d, IDC_CSTAT3_STATE, 2);
             Choose(d, IDC_CSTAT3_TRUTH, 1);
         },
         [](cEdCondition& c) {
             c.m_Subject = 1;
             c.m_Status = 2;
             c.m_Comparison = 1;
         },
         "ステータス条件3 ： ターゲット が ブロックに乗っている(ブロックキャラも含む) でないなら"},
        {7,
         {{IDC_COND_DIRECTION, "横"}, {IDC_COND_DISTANCE, "10"}, {IDC_COND_COMPARE, "以内"}},
         [](HWND d) {
             // Direction 6 is the circle. The comparison has words of its own for distances, where
             // 0 is within and 1 is outside.
             Choose(d, IDC_COND_DIRECTION, 6);
             Type(d, IDC_COND_DISTANCE, "5");
             Choose(d, IDC_COND_COMPARE, 1);
         },
         [](cEdCondition& c) {
             c.m_Direction = 6;
             c.m_Value = 5;
             c.m_Comparison = 1;
         },
         "距離条件 ： 円 5 外"},
    };
}

TEST_F(ConditionDialogs, EveryKindIsInsertedWithItsDefaultsStoredExactlyAndEditedInPlace) {
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    cFlowPage* page = Flows();
    const std::string endRow(64, '-');
    // Holds the expected rows and grows with each kind. The dashed end row is always last and has
    // no record behind it, so the list shows one row more than there are conditions.
    std::vector<std::string> rows = {endRow};
    ASSERT_EQ(Rows(page, IDC_FLOW_COND_LIST), rows);

    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(CondKindNames[c.kind]);
        const int at = static_cast<int>(FlowConds().Size());  // OK left the end row current
        // Insert: the chooser, the kind's button, its dialog with the defaults, the edits, OK.
        std::vector<std::pair<int, std::string>> shown;
        // Starts as the wrong answer, so a step that did not run cannot pass for a success.
        bool distanceOffered = false;
        Arm({{"条件",
              [&](HWND d) {
                  // Read inside the step, because the chooser no longer exists once Press has
                  // returned.
                  distanceOffered = On(d, IDC_CONDSEL_DISTANCE);
                  std::vector<std::string> captions;
                  for (int k = 1; k <= 7; ++k) captions.push_back(Text(d, static_cast<int>(CondKindButtonIds[k])));
                  EXPECT_EQ(captions, std::vector<std::string>(CondKindNames + 1, CondKindNames + 8));
                  if (c.kind == 1) vxtest::SaveScreenshot(d, "condition_chooser");
                  // Posted, since the button opens the kind's dialog. A sent click would keep this
                  // step from returning while the next one runs.
                  ClickLater(d, static_cast<int>(CondKindButtonIds[c.kind]));
              }},
             {CondKindNames[c.kind], [&](HWND d) {
                  // The shown texts are collected before the edits, in the same order as the
                  // expected defaults, so the two lists can be compared as a whole.
                  for (const auto& item : c.defaults) shown.emplace_back(item.first, Text(d, item.first));
                  c.edit(d);
                  vxtest::SaveScreenshot(d, "condition_kind_" + std::to_string(c.kind));
                  // 1000 is the number of the OK button in these dialogs, and 1001 that of Cancel.
                  Click(d, 1000);
              }}});
        Press(page, IDC_FLOW_COND_INSERT);
        ASSERT_TRUE(ScriptDone());
        EXPECT_TRUE(distanceOffered);  // a flow's list always offers the distance
        EXPECT_EQ(shown, c.defaults);
        ASSERT_EQ(static_cast<int>(FlowConds().Size()), at + 1);
        // Starts from a new record and applies only what the case names, so a field the dialog
        // changed without being asked shows up as a byte difference.
        cEdCondition want;
        want.m_Kind = static_cast<uint8_t>(c.kind);
        c.expect(want);
        EXPECT_EQ(Bytes(FlowConds().At(at)), Bytes(want));
        EXPECT_EQ(RowOf(want), c.row);
        // The new row goes in front of the end row, which is where an insertion with the end row
        // current puts it.
        rows.insert(rows.end() - 1, c.row);
        EXPECT_EQ(Rows(page, IDC_FLOW_COND_LIST), rows);

        // Cancel in the kind's dialog of a new row takes the row out again.
        Arm({{"条件", [&](HWND d) { ClickLater(d, static_cast<int>(CondKindButtonIds[c.kind])); }},
             {CondKindNames[c.kind], [](HWND d) { Click(d, 1001); }}});
        Press(page, IDC_FLOW_COND_INSERT);
        ASSERT_TRUE(ScriptDone());
        EXPECT_EQ(Rows(page, IDC_FLOW_COND_LIST), rows);
        EXPECT_EQ(static_cast<int>(FlowConds().Size()), at + 1);

        // "編集" goes straight to the kind's dialog, which shows the stored values; edits
        // cancelled leave the record byte for byte.
        const std::vector<unsigned char> before = Bytes(FlowConds().At(at));
        bool chooserShown = true;
        std::vector<std::pair<int, std::string>> reloaded;
        Arm({{CondKindNames[c.kind], [&](HWND d) {
                  HWND chooser = FindWindowA(nullptr, "条件");
                  chooserShown = chooser && IsWindowVisible(chooser);
                  for (const auto& item : c.defaults) reloaded.emplace_back(item.first, Text(d, item.first));
                  // The same edits as for a new row are made, so that there is something to throw
                  // away when the dialog closes.
                  c.edit(d);
                  SendMessageA(d, WM_CLOSE, 0, 0);
              }}});
        PickRow(page, IDC_FLOW_COND_LIST, at);
        Press(page, IDC_FLOW_COND_EDIT);
        ASSERT_TRUE(ScriptDone());
        EXPECT_FALSE(chooserShown);
        EXPECT_EQ(Bytes(FlowConds().At(at)), before);
        // Holds because the edits of each case change at least one of the controls it lists.
        EXPECT_NE(reloaded, c.defaults);  // the stored values, not a new row's
        // Editing made the stored row current. Without going back to the end row, the next kind
        // would be inserted before it and the expected order would no longer fit.
        PickRow(page, IDC_FLOW_COND_LIST, static_cast<int>(FlowConds().Size()));  // the end row
    }

    // The flow keeps the conditions when the window is confirmed.
    SendMessageA(Window()->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump(WindowManager, 20, 2000);
    // Read from the palette and not from the page, since the window has closed and its working
    // copy went with it.
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Flows.At(0).m_Conds.Size(), 7u);
}

TEST_F(ConditionDialogs, CtrlINewInsertAndADoubleClickOpenTheSameDialogs) {
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    cFlowPage* page = Flows();
    // Ctrl+I (the accelerator's command) and "新規挿入" (the popup menu's) insert and edit.
    const WPARAM inserts[] = {MAKEWPARAM(ID_LIST2_INSERT, 1), MAKEWPARAM(ID_LIST2_POPUP_INSERT, 0)};
    // The distance differs from one insertion to the next, 3 and then 4, so the rows show that
    // both commands worked and in which order they inserted.
    int distance = 3;
    for (WPARAM command : inserts) {
        // The distance is captured by value, so the number typed is the one of this round,
        // whatever happens to the counter later.
        Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_DISTANCE); }},
             {"距離条件", [distance, page](HWND d) {
                  EXPECT_TRUE(CentredOn(d, GetDlgItem(page->m_hWnd, IDC_FLOW_COND_LIST)));
                  Type(d, IDC_COND_DISTANCE, std::to_string(distance).c_str());
                  Click(d, 1000);
              }}});
        // The high word of the command tells an accelerator, 1, from a menu, 0. Sending the
        // message directly tests the page's handling of both without a real key press or popup.
        SendMessageA(page->m_hWnd, WM_COMMAND, command, 0);
        Pump(WindowManager, 5, 500);
        ASSERT_TRUE(ScriptDone());
        ++distance;
    }
    EXPECT_EQ(Rows(page, IDC_FLOW_COND_LIST),
              (std::vector<std::string>{"距離条件 ： 横 3 以内", "距離条件 ： 横 4 以内", std::string(64, '-')}));
    // A double click on a row edits it.
    Arm({{"距離条件", [](HWND d) {
              Choose(d, IDC_COND_COMPARE, 1);
              Click(d, 1000);
          }}});
    PickRow(page, IDC_FLOW_COND_LIST, 0);
    // The list box would send this notification itself after two quick clicks. The row has to be
    // current beforehand, which PickRow sees to.
    SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_COND_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, IDC_FLOW_COND_LIST)));
    Pump(WindowManager, 5, 500);
    ASSERT_TRUE(ScriptDone());
    EXPECT_EQ(Rows(page, IDC_FLOW_COND_LIST)[0], "距離条件 ： 横 3 外");
}

TEST_F(ConditionDialogs, DistanceIsOfferedOnAFlowAlwaysAndOnAppearanceOnlyOnTheCharaLayer) {
    ASSERT_NE(Open(), nullptr);
    // The layers block and item are tried on both pages, because there the answer differs: not
    // offered for the appearance, offered for the flow.
    struct Case {
        int layer;
        int tab;  // 0 the basic page's appearance conditions, 3 the flow page
        bool offered;
    } cases[] = {{kLayerBlock, 0, false}, {kLayerItem, 0, false}, {kLayerChara, 0, true},
                 {kLayerBlock, 3, true},  {kLayerItem, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer) + " tab " + std::to_string(c.tab));
        // Changed while the window stays open, so the chooser must look at the layer each time it
        // opens.
        StageDoc.m_Layer = c.layer;
        ShowTab(c.tab);
        cDialog* page = c.tab == 0 ? static_cast<cDialog*>(Basic()) : Flows();
        const int list = c.tab == 0 ? IDC_APPEAR_LIST : IDC_FLOW_COND_LIST;
        const int insert = c.tab == 0 ? IDC_APPEAR_INSERT : IDC_FLOW_COND_INSERT;
        const std::vector<std::string> before = Rows(page, list);
        // Preset to the opposite of the expected answer, so the check fails if the step does not
        // set it.
        bool offered = !c.offered;
        Arm({{"条件", [&](HWND d) {
                  offered = On(d, IDC_CONDSEL_DISTANCE);
                  SendMessageA(d, WM_CLOSE, 0, 0);  // the close box: nothing chosen
              }}});
        Press(page, insert);
        ASSERT_TRUE(ScriptDone());
        EXPECT_EQ(offered, c.offered);
        // The insertion had already started when the chooser was closed; the list must look as if
        // the button had not been pressed.
        EXPECT_EQ(Rows(page, list), before);
    }
}

TEST_F(ConditionDialogs, AppearanceConditionsOfTheBasicPageUseTheSameDialogs) {
    ASSERT_NE(Open(), nullptr);
    // The kind's dialog is placed on the list of the page shown: here the basic page's.
    bool onBasicList = false;
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_CHARA_VAR); }},
         {"キャラ変数条件", [&](HWND d) {
              // Measured while the dialog is open. The flow page has a condition list of its own,
              // so a dialog placed on the wrong page's list would be caught.
              onBasicList = CentredOn(d, GetDlgItem(Basic()->m_hWnd, IDC_APPEAR_LIST));
              Type(d, IDC_COND_VALUE, "7");
              Click(d, 1000);
          }}});
    Press(Basic(), IDC_APPEAR_INSERT);
    ASSERT_TRUE(ScriptDone());
    EXPECT_TRUE(onBasicList);
    EXPECT_EQ(Rows(Basic(), IDC_APPEAR_LIST),
              (std::vector<std::string>{"キャラ変数条件 ： キャラ変数 「1 キャラ変数-1」が 7 である", std::string(64, '-')}));
    SendMessageA(Window()->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump(WindowManager, 20, 2000);
    // The appearance conditions belong to the entry itself, not to one of its flows.
    const cEdChara& entry = CommonPalette.m_Charas.At(1);
    ASSERT_EQ(entry.m_Conds.Size(), 1u);
    EXPECT_EQ(entry.m_Conds.At(0).m_Kind, cEdCondition::kCharaVar);
    EXPECT_EQ(entry.m_Conds.At(0).m_Value, 7);
}

TEST_F(ConditionDialogs, WithoutADataWindowNoKindDialogOpens) {
    // The test needs a state without any chara window, so it does not call Open and checks that no
    // earlier test left one behind.
    ASSERT_EQ(StageDoc.m_lpCharaWindow, nullptr);
    cEdCondition record;
    // The list normally fills this context when a row is inserted. Here the chooser is run
    // directly, with a record that belongs to no list.
    EditCtx ctx;
    ctx.record = &record;
    ctx.isNew = 1;
    ctx.distance = 1;
    bool kindOpened = false;
    // The second step is a trap that should stay unused, which is why ScriptDone is not checked
    // here. If the dialog did open, the step would cancel it, and the test would fail instead of
    // waiting.
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_COMMON_VAR); }},
         {"コモン変数条件", [&](HWND d) {
              kindOpened = true;
              Click(d, 1001);
          }}});
    cCondSelectDlg chooser(IDD_COND_SELECT, nullptr, 1, &ctx, &WindowManager, nullptr, 0);
    EXPECT_EQ(chooser.DoModal(0), 0);
    EXPECT_FALSE(kindOpened);
    EXPECT_EQ(record.m_Kind, cEdCondition::kCommonVar);  // the chooser wrote the kind only
    EXPECT_EQ(record.m_VarIndex, 0);
}

// --- the status rules ---

TEST_F(ConditionDialogs, StatusDialogFollowsItsEnableRulesAndRanges) {
    // The value is shared by all status dialogs of the process, so an earlier test could otherwise
    // decide which status this one starts with.
    cCondStatusDlg::ResetLastLeftStatus();
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    // Everything is collected while the dialog runs and compared afterwards. Flags expected to end
    // up false, such as the percent box of the chara ID, start as true, so a missed reading does
    // not go unnoticed.
    struct Seen {
        std::vector<std::string> subjects;
        std::string hpStatus, idStatus;
        int hpMin = 0, hpMax = 0;
        bool hpPercent = false, hpTicked = false;
        int idMin = 0, idMax = 0;
        bool idPercent = true, idPercentTicked = true;
        bool varLeft[5] = {};  // subject, status, scope, variable, rename
        bool random[7] = {};   // 1403, 1048, 1054, 11178, 1176, 11179, 1051
        std::vector<std::string> systemStatuses;
        int timeMin = 0, timeMax = 0;
        bool timePercent = true;
        std::string clampedValue;
    } seen;
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_STATUS); }},
         {"ステータス条件", [&](HWND d) {
              cCondStatusDlg* dlg = Object<cCondStatusDlg>(d);
              ASSERT_NE(dlg, nullptr);
              // The number edit's limits are read from its object, as they change with the chosen
              // status and cannot be seen in the window.
              auto* value = FindCtrl(dlg->m_Edits, IDC_CSTAT_VALUE);
              seen.subjects = ComboRows(d, IDC_CSTAT_SUBJECT);
              ChooseByKeys(d, IDC_CSTAT_STATUS, 1);  // HP
              seen.hpStatus = Text(d, IDC_CSTAT_STATUS);
              seen.hpMin = value->m_Ctrl.Min();
              seen.hpMax = value->m_Ctrl.Max();
              seen.hpPercent = On(d, IDC_CSTAT_PERCENT);
              // Ticked by a real click first, so that the later switch to a status without percent
              // has a tick to remove.
              ClickByMouse(d, IDC_CSTAT_PERCENT);
              seen.hpTicked = Ticked(d, IDC_CSTAT_PERCENT);
              // 500 fits the range of HP but not that of the chara ID. Choosing the ID next must
              // bring it down to 99.
              Type(d, IDC_CSTAT_VALUE, "500");
              // Four rows down from HP at position 1 lands on position 5.
              ChooseByKeys(d, IDC_CSTAT_STATUS, 4);  // キャラID: narrower, no percent
              seen.idStatus = Text(d, IDC_CSTAT_STATUS);
              seen.idMin = value->m_Ctrl.Min();
              seen.idMax = value->m_Ctrl.Max();
              seen.idPercent = On(d, IDC_CSTAT_PERCENT);
              seen.idPercentTicked = Ticked(d, IDC_CSTAT_PERCENT);
              seen.clampedValue = Text(d, IDC_CSTAT_VALUE);
              Choose(d, IDC_CSTAT_LEFT_KIND, 1);  // 変数
              const int left[] = {IDC_CSTAT_SUBJECT, IDC_CSTAT_STATUS, IDC_CSTAT_SCOPE, IDC_CSTAT_VAR,
                                  IDC_CSTAT_RENAME};
              // With a variable on the left, the scope, the variable and the rename button are
              // expected to be on, while the subject and status lists are off.
              for (int i = 0; i < 5; ++i) seen.varLeft[i] = On(d, left[i]);
              Choose(d, IDC_CSTAT_RIGHT_KIND, 1);  // 乱数
              const int right[] = {IDC_CSTAT_VALUE,      IDC_CSTAT_FROM,        IDC_CSTAT_TO,
                                   IDC_CSTAT_RIGHT_SUBJECT, IDC_CSTAT_RIGHT_STATUS, IDC_CSTAT_RIGHT_SCOPE,
                                   IDC_CSTAT_RIGHT_VAR};
              // With a random value on the right, only its lower and upper bounds take input; the
              // constant and the controls for another status or variable are off.
              for (int i = 0; i < 7; ++i) seen.random[i] = On(d, right[i]);
              vxtest::SaveScreenshot(d, "condition_status_variable_random");
              // Back to a status of the system, with a constant: the system's own range.
              Choose(d, IDC_CSTAT_LEFT_KIND, 0);
              Choose(d, IDC_CSTAT_RIGHT_KIND, 0);
              // The system as subject has a status list of its own, so the position chosen next
              // counts in that list and not in a chara's.
              Choose(d, IDC_CSTAT_SUBJECT, 2);
              seen.systemStatuses = ComboRows(d, IDC_CSTAT_STATUS);
              Choose(d, IDC_CSTAT_STATUS, 0);  // 時間
              seen.timeMin = value->m_Ctrl.Min();
              seen.timeMax = value->m_Ctrl.Max();
              seen.timePercent = On(d, IDC_CSTAT_PERCENT);
              // Cancelled, so that nothing is stored; the remembered status checked below has to
              // survive this.
              Click(d, 1001);
          }}});
    Press(Flows(), IDC_FLOW_COND_INSERT);
    ASSERT_TRUE(ScriptDone());
    EXPECT_EQ(seen.subjects, (std::vector<std::string>{"自分", "ターゲット", "システム"}));
    EXPECT_EQ(seen.hpStatus, "HP");
    EXPECT_EQ(seen.idStatus, "キャラID");
    EXPECT_TRUE(seen.hpTicked);
    EXPECT_EQ(seen.hpMin, -999999);
    EXPECT_EQ(seen.hpMax, 999999);
    EXPECT_TRUE(seen.hpPercent);
    EXPECT_EQ(seen.idMin, -99);
    EXPECT_EQ(seen.idMax, 99);
    EXPECT_FALSE(seen.idPercent);
    EXPECT_FALSE(seen.idPercentTicked);
    EXPECT_EQ(seen.clampedValue, "99");
    const bool wantLeft[] = {false, false, true, true, true};
    EXPECT_TRUE(std::equal(std::begin(wantLeft), std::end(wantLeft), seen.varLeft));
    const bool wantRandom[] = {false, true, true, false, false, false, false};
    EXPECT_TRUE(std::equal(std::begin(wantRandom), std::end(wantRandom), seen.random));
    EXPECT_EQ(seen.systemStatuses,
              (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
    EXPECT_EQ(seen.timeMin, -999);
    EXPECT_EQ(seen.timeMax, 999);
    EXPECT_FALSE(seen.timePercent);
    EXPECT_EQ(cCondStatusDlg::LastLeftStatus(), 0);  // kept for the next status dialog
    EXPECT_EQ(FlowConds().Size(), 0u);               // cancelled: the new row went again
}

TEST_F(ConditionDialogs, Status2ListsGiantFromOneAndTheSystemsTwoScrollStates) {
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    std::vector<std::string> giantWords, systemStates, charaStates;
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_STATUS2); }},
         {"ステータス条件2", [&](HWND d) {
              charaStates = ComboRows(d, IDC_CSTAT2_STATE);
              Choose(d, IDC_CSTAT2_STATE, 4);  // 巨大化
              giantWords = ComboRows(d, IDC_CSTAT2_VALUE);
              Choose(d, IDC_CSTAT2_SUBJECT, 2);  // システム
              systemStates = ComboRows(d, IDC_CSTAT2_STATE);
              vxtest::SaveScreenshot(d, "condition_status2_system");
              // Going back to a chara fills the state list anew, so the state has to be chosen a
              // second time before OK.
              Choose(d, IDC_CSTAT2_SUBJECT, 0);
              Choose(d, IDC_CSTAT2_STATE, 4);  // 巨大化 again, its first word left chosen
              Click(d, 1000);
          }}});
    Press(Flows(), IDC_FLOW_COND_INSERT);
    ASSERT_TRUE(ScriptDone());
    EXPECT_EQ(charaStates,
              (std::vector<std::string>{"透明", "向き固定", "飛行", "無敵", "巨大化", "オートスクロールとシンクロ"}));
    ASSERT_FALSE(giantWords.empty());
    EXPECT_EQ(giantWords.front(), "しない");
    // Ten words stand for the values 1 to 10, one for each position from 0 to 9.
    EXPECT_EQ(giantWords.size(), 10u);
    EXPECT_EQ(systemStates, (std::vector<std::string>{"横スクロール", "縦スクロール"}));
    ASSERT_EQ(FlowConds().Size(), 1u);
    // Position 4 of the state list is stored as state 5, just as in the table of kinds.
    EXPECT_EQ(FlowConds().At(0).m_Status, 5);
    EXPECT_EQ(FlowConds().At(0).m_VarIndex, 1);  // "しない" stands for 1
}

TEST_F(ConditionDialogs, SubjectsFollowTheOpenDataWindow) {
    // The block and item windows are only named here: their slots are read, never entered.
    cBlockDataWindow* const fakeBlock = reinterpret_cast<cBlockDataWindow*>(&StageDoc);
    cItemDataWindow* const fakeItem = reinterpret_cast<cItemDataWindow*>(&StageDoc);
    // Only its address is used: a flow edit target that is not null turns an item's subject from
    // the hero into the item's own flow, which is called "自分".
    CheckedVector<cEdFlow> flows;
    struct Case {
        cBlockDataWindow* block;
        cCharaDataWindow* chara;
        cItemDataWindow* item;
        CheckedVector<cEdFlow>* flowTarget;
        std::vector<std::string> rows;
    } cases[] = {
        {fakeBlock, nullptr, nullptr, nullptr, {"主人公", "ターゲット"}},
        {nullptr, reinterpret_cast<cCharaDataWindow*>(&StageDoc), nullptr, nullptr, {"自分", "ターゲット"}},
        {nullptr, nullptr, fakeItem, nullptr, {"主人公", "ターゲット"}},
        {nullptr, nullptr, fakeItem, &flows, {"自分", "ターゲット"}},
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        StageDoc.m_lpBlockWindow = c.block;
        StageDoc.m_lpCharaWindow = c.chara;
        StageDoc.m_lpItemWindow = c.item;
        StageDoc.m_lpFlowEditTarget = c.flowTarget;
        // Old content that must be gone afterwards, also in the last case, where no window is open
        // and the list has to end up empty.
        std::vector<std::string> rows = {"left over"};
        FillSubjectCombo(rows, 0);
        EXPECT_EQ(rows, c.rows);
        std::vector<std::string> withSystem = c.rows;
        // The system is added after the two subjects, and only if there are any: without a data
        // window the list stays empty even when the system is asked for.
        if (!withSystem.empty()) withSystem.push_back("システム");
        FillSubjectCombo(rows, 1);
        EXPECT_EQ(rows, withSystem);
    }
    // A block's status condition names the hero.
    StageDoc.m_lpBlockWindow = fakeBlock;
    StageDoc.m_lpCharaWindow = nullptr;
    StageDoc.m_lpItemWindow = nullptr;
    StageDoc.m_lpFlowEditTarget = nullptr;
    cEdCondition record;
    EditCtx ctx;
    ctx.record = &record;
    ctx.isNew = 1;
    std::vector<std::string> subjects;
    Arm({{"ステータス条件", [&](HWND d) {
              subjects = ComboRows(d, IDC_CSTAT_SUBJECT);
              Click(d, 1001);
          }}});
    // Built directly, without the chooser, since no real block window exists whose list could open
    // it.
    cCondStatusDlg dialog(IDD_COND_STATUS, nullptr, 1, &ctx, &WindowManager, nullptr, 0);
    EXPECT_EQ(dialog.DoModal(0), 0);
    // Taken back at once, because the pointer leads to StageDoc itself and not to a window that
    // later code could use.
    StageDoc.m_lpBlockWindow = nullptr;
    EXPECT_EQ(subjects, (std::vector<std::string>{"主人公", "ターゲット", "システム"}));
}

// --- renaming variables ---

// A project folder of its own for the tests that write data\GValInfo.dat.
class RenameFolder {
public:
    // The name file is addressed relative to the current directory, so the whole process moves
    // into a new folder. The process tag in the folder's name keeps test runs side by side from
    // sharing it. Create the object before the window is opened and let it live to the end of the
    // test.
    RenameFolder() {
        char cwd[MAX_PATH] = {0};
        GetCurrentDirectoryA(MAX_PATH, cwd);
        m_Old = cwd;
        m_Dir = m_Old + "\\cond_rename_" + vxtest::ProcessTag();
        CreateDirectoryA(m_Dir.c_str(), nullptr);
        CreateDirectoryA((m_Dir + "\\data").c_str(), nullptr);
        SetCurrentDirectoryA(m_Dir.c_str());
    }
    ~RenameFolder() {
        // A test may have made the file read-only, and such a file cannot be deleted before the
        // attribute is gone.
        SetFileAttributesA("data\\GValInfo.dat", FILE_ATTRIBUTE_NORMAL);
        DeleteFileA("data\\GValInfo.dat");
        DeleteFileA("expected.dat");
        // The files are deleted by relative path, so this comes after them, and before the
        // folders, since the current directory cannot be removed. The inner folder then goes
        // first, as only empty folders can be removed.
        SetCurrentDirectoryA(m_Old.c_str());
        RemoveDirectoryA((m_Dir + "\\data").c_str());
        RemoveDirectoryA(m_Dir.c_str());
    }

private:
    std::string m_Old, m_Dir;
};

// Writes the present names with the program's own writer, so the comparison tests when the file is
// written and with which names, not its format. It needs a RenameFolder, whose destructor deletes
// the extra file.
std::vector<unsigned char> ExpectedNameFile() {
    SaveVarNameFile(CommonVarNames, "expected.dat");
    return FileBytes("expected.dat");
}

// Starts xdotool and returns at once: the keys reach the dialog through its own modal loop.
void StartXdotool(const std::string& arguments) {
    // Wine shows the Unix root as drive Z:, which is how the shell is reached. The whole command
    // is one quoted argument, so semicolons in it can chain several programs.
    std::string command = "Z:\\bin\\sh -c \"xdotool " + arguments + "\"";
    vxtest::StartUnixProgram(command);
}
// Global because the timer's lambda must convert to a plain function pointer and so cannot capture
// anything.
HWND g_InputDialog = nullptr;

// Follows a rename through to its three effects: the name in memory, the file on disk and the
// rebuilt list. It also makes sure that the condition being edited keeps its variable.
TEST_F(ConditionDialogs, RenamingACommonVariableByTypingWritesTheNameFileAtOnce) {
    RenameFolder folder;
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    std::vector<unsigned char> writtenBeforeClose;
    std::string rowAfter;
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_COMMON_VAR); }},
         {"コモン変数条件",
          [](HWND d) {
              Choose(d, IDC_COND_COMMON_VAR, 4);  // variable 5
              ClickLater(d, IDC_COND_RENAME);
          }},
         {"変数名の入力",
          [](HWND d) {
              vxtest::SaveScreenshot(d, "condition_rename_input");
              // Typed into the window under the pointer while the dialog's own loop runs.
              RECT r;
              // The pointer is moved to the middle of the dialog before the typing starts.
              GetWindowRect(d, &r);
              // Once its edit has the focus and the display shows the dialog.
              EXPECT_EQ(GetFocus(), Ctl(d, IDC_INPUT_EDIT)) << vxtest::InFront();
              // Started without waiting, since this step has to return before the dialog's loop
              // can take the keys. In that loop Return presses the default button, which confirms
              // the name.
              StartXdotool("mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                           std::to_string((r.top + r.bottom) / 2) + " ; " + vxtest::ShownOnDisplay(d) +
                           " ; xdotool type --delay 40 Hero5 ; xdotool key Return");
              g_InputDialog = d;
              // Should the keys go astray, the dialog is closed so the test fails instead of hanging.
              SetTimer(nullptr, 0, vxtest::Scaled(10000), [](HWND, UINT, UINT_PTR id, DWORD) {
                  // The timer is stopped on its first tick, so it acts once. When the typing
                  // worked, the dialog is gone by then and the window test skips the message.
                  KillTimer(nullptr, id);
                  if (IsWindow(g_InputDialog)) PostMessageA(g_InputDialog, WM_CLOSE, 0, 0);
              });
          }},
         {"コモン変数条件", [&](HWND d) {
              // Read while the condition dialog is still open, which proves that the file does not
              // wait for its OK or for the data window's.
              writtenBeforeClose = FileBytes("data\\GValInfo.dat");
              rowAfter = Text(d, IDC_COND_COMMON_VAR);
              Click(d, 1000);
          }}});
    Press(Flows(), IDC_FLOW_COND_INSERT);
    ASSERT_TRUE(ScriptDone());
    EXPECT_EQ(CommonVarNames.At(5).m_Name, "Hero5");
    EXPECT_EQ(rowAfter, "005 Hero5");  // the rows rebuilt, the same variable chosen
    EXPECT_EQ(writtenBeforeClose, ExpectedNameFile());
    ASSERT_EQ(FlowConds().Size(), 1u);
    EXPECT_EQ(FlowConds().At(0).m_VarIndex, 5);
    // Common names live in their own file, so renaming one must not make the stage ask to be
    // saved.
    EXPECT_EQ(StageDoc.m_bModified, 0);
}

// The rename answered through the input dialog's own edit and OK.
void AnswerName(HWND d, const char* name) {
    // Sets the text directly and presses OK, for the tests in which the way the name is entered
    // does not matter.
    SetDlgItemTextA(d, IDC_INPUT_EDIT, name);
    Click(d, 1000);
}

TEST_F(ConditionDialogs, AFailedNameFileWriteIsReportedAndTheNameKept) {
    RenameFolder folder;
    // A good file with the old names has to exist first; only then can the test show that the
    // failed write left it as it was.
    ASSERT_TRUE(SaveVarNameFile(CommonVarNames, "data\\GValInfo.dat"));
    const std::vector<unsigned char> old = FileBytes("data\\GValInfo.dat");
    // Makes the save triggered by the rename fail, while reading the file stays possible.
    SetFileAttributesA("data\\GValInfo.dat", FILE_ATTRIBUTE_READONLY);
    // In place before the rename, so that the error box shown by the failing save is among the
    // recorded calls.
    vxtest::BoxRecorder boxes;
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    // From the status condition's left variable this time.
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_STATUS); }},
         {"ステータス条件",
          [](HWND d) {
              Choose(d, IDC_CSTAT_LEFT_KIND, 1);
              // Position 2 is variable 3, the one whose name is checked below.
              Choose(d, IDC_CSTAT_VAR, 2);  // variable 3
              ClickLater(d, IDC_CSTAT_RENAME);
          }},
         {"変数名の入力", [](HWND d) { AnswerName(d, "locked"); }},
         {"ステータス条件", [](HWND d) { Click(d, 1001); }}});
    Press(Flows(), IDC_FLOW_COND_INSERT);
    ASSERT_TRUE(ScriptDone());
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_EQ(boxes.calls[0].text, "data\\GValInfo.dat の保存に失敗しました！\n読み取り専用のファイルには保存できません。");
    EXPECT_EQ(CommonVarNames.At(3).m_Name, "locked");  // kept although the dialog was cancelled
    // The names in memory and on disk now differ, and the file still holds its former bytes.
    EXPECT_EQ(FileBytes("data\\GValInfo.dat"), old);
}

TEST_F(ConditionDialogs, RenamingAStageVariableMarksTheStageModified) {
    RenameFolder folder;
    ASSERT_NE(Open(), nullptr);
    ShowTab(3);
    Arm({{"条件", [](HWND d) { ClickLater(d, IDC_CONDSEL_STAGE_VAR); }},
         {"ステージ変数条件",
          [](HWND d) {
              // Position 4 is stage variable 5.
              Choose(d, IDC_COND_STAGE_VAR, 4);
              ClickLater(d, IDC_COND_RENAME);
          }},
         {"変数名の入力", [](HWND d) { AnswerName(d, "ステージ五"); }},
         {"ステージ変数条件", [](HWND d) { Click(d, 1001); }}});
    Press(Flows(), IDC_FLOW_COND_INSERT);
    ASSERT_TRUE(ScriptDone());
    EXPECT_EQ(Stage.m_VarNames.At(5).m_Name, "ステージ五");
    // The condition dialog was cancelled, but the rename stands, and the stage has to be saved to
    // keep it.
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(GetFileAttributesA("data\\GValInfo.dat"), INVALID_FILE_ATTRIBUTES);  // nothing written
}

}  // namespace
