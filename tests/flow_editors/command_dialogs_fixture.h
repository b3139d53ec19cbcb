// The command dialog tests' shared machinery: scripted modal dialogs run by a thread timer inside
// whichever modal loop is current, real input through xdotool, the items' helpers, and the
// fixture that opens a chara data window's flow page on a common palette set up per case.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "data/command_kinds.h"
#include "data/data_context.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "entry_editors/flow/flow_change_dialog.h"
#include "entry_editors/item/item_data_window.h"
#include "entry_editors/item/item_effect_page.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "entry_editors/pickers/item_command_picker.h"
#include "entry_editors/row_editors.h"
#include "flow_editors/command_chooser.h"
#include "flow_editors/command_kind_dialogs.h"
#include "flow_editors/command_services.h"
#include "flow_editors/graphic_dialog.h"
#include "flow_editors/move_dialogs.h"
#include "flow_editors/shot_dialog.h"
#include "flow_editors/wait_dialogs.h"
#include "common/win/mci_player.h"
#include "controls/logic/numbered_names.h"
#include "resources/resource.h"
#include "flow_editors/back_dialog.h"
#include "flow_editors/code_dialog.h"
#include "flow_editors/effect_dialog.h"
#include "flow_editors/effect_run_dialogs.h"
#include "flow_editors/picture_dialog.h"
#include "flow_editors/screen_color_dialog.h"
#include "flow_editors/status2_dialog.h"
#include "flow_editors/status_dialog.h"
#include "data/var_name.h"
#include "data/flow_names.h"
#include "data/condition_names.h"
#include "flow_editors/logic/expr_checker.h"
#include "flow_editors/message_dialog.h"
#include "flow_editors/sound_dialogs.h"
#include "flow_editors/var_rename.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"
#include "stage_editor/cell_drawing.h"
#include "tests/common/screenshot.h"
#include "tests/common/taken_input.h"
#include "tests/common/time_factor.h"
#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"
#include "tests/common/process_tag.h"

namespace cmdtest {

using vxtest::Pump;

// --- scripted modal dialogs -----------------------------------------------------------------
// Each step waits for a shown window of this thread with its caption and then runs; a thread
// timer runs the steps, so they run inside whichever modal loop is current. A step waits until the
// real input of the step before was taken. A step that waits too long (30 s, grown by the time
// factor) closes the dialogs (the test then fails on what it finds) instead of hanging.

struct Step {
    std::string caption;
    std::function<void(HWND)> run;
};
inline std::deque<Step> g_Steps;
inline bool g_InStep = false;
inline DWORD g_StepSince = 0;
inline bool g_ChooserSeen = false;
inline std::vector<std::string> g_TimedOut;
inline std::vector<std::string> g_InputFailures;

inline HWND FindShown(const char* caption) {
    struct Search {
        const char* caption;
        HWND found;
    } search = {caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (!IsWindowVisible(hwnd) || GetWindowString(hwnd) != s->caption) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline bool InputPending();

inline void CloseDialogs() {
    for (const char* caption : {"コマンド", "ウエイト", "直線移動", "地上折り返し移動", "円移動", "突撃移動", "誘導移動",
                                "画面外回避移動", "移動の無効化", "向き変更", "ジャンプ", "ショット", "グラフィック", "フローの操作", "ステージクリア",
                                "ゲームウエイト", "ワープ", "ターゲットの設定", "アイテムの取得", "ソード", "ブロック召喚",
                                "キャラ召喚", "アイテム召喚", "グラフィックの変更", "基本アニメセットの変更", "アニメの実行",
                                "メッセージ", "効果音の再生", "BGMの再生", "コードの実行", "背景の変更", "フローデータ",
                                "フローの変更", "ステータスの操作", "ステータスの操作2",
                                "エフェクトの実行", "キャラエフェクトの実行", "画面エフェクトの実行", "ピクチャーの表示",
                                "画面の色を変更"})
        if (HWND w = FindShown(caption)) PostMessageA(w, WM_CLOSE, 0, 0);
}

inline void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (FindShown("コマンド")) g_ChooserSeen = true;
    if (g_InStep || InputPending()) return;
    if (g_Steps.empty()) {
        // Nothing expected: a dialog that shows anyway is closed (the test checks what it saw).
        if (HWND chooser = FindShown("コマンド")) PostMessageA(chooser, WM_CLOSE, 0, 0);
        return;
    }
    HWND w = FindShown(g_Steps.front().caption.c_str());
    if (!w) {
        // Only a failure waits this long: a dialog shows within a second on a quiet machine, but
        // a busy one may take many.
        if (GetTickCount() - g_StepSince > vxtest::Scaled(30000)) {
            g_TimedOut.push_back(g_Steps.front().caption + "; " + vxtest::InFront());
            g_Steps.clear();
            CloseDialogs();
        }
        return;
    }
    Step step = g_Steps.front();
    g_Steps.pop_front();
    g_InStep = true;
    step.run(w);
    g_InStep = false;
    g_StepSince = GetTickCount();
}

inline void Expect(const char* caption, std::function<void(HWND)> run) {
    if (g_Steps.empty()) g_StepSince = GetTickCount();
    g_Steps.push_back({caption, std::move(run)});
}

// Real input: parts given one at a time while the modal loop goes on, each as a person gives it:
// once what they wait for shows (`ready`: the item shown and enabled, the combo's list open),
// on the display too, and the next part only after the program took the one before (`taken`:
// the click's release reached the item, the last key's release arrived). An xdotool script runs
// on its own and leaves a marker file when it has ended. Nothing is given twice: a part not
// ready or not taken in time (20 s, grown by the time factor) ends the input with a failure
// that says what was in front, and the steps go on (the test then fails on what it finds).
struct InputPart {
    std::function<bool()> ready;          // null: at once
    std::function<std::string()> script;  // xdotool commands for /bin/sh, made when given
    std::function<bool()> taken;          // null: once the script has ended
    std::string what;
};
using Input = std::vector<InputPart>;
inline Input operator+(Input a, const Input& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::deque<InputPart> g_Input;
inline std::string g_Marker;  // the marker of the part given, while it runs
inline bool g_PartGiven = false;
inline DWORD g_PartSince = 0;

inline bool MarkerLeft() {
    if (g_Marker.empty()) return true;
    std::string dos = "Z:" + g_Marker;
    for (char& c : dos)
        if (c == '/') c = '\\';
    if (GetFileAttributesA(dos.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    DeleteFileA(dos.c_str());
    g_Marker.clear();
    return true;
}

inline bool InputPending() {
    while (!g_Input.empty()) {
        InputPart& part = g_Input.front();
        const bool late = GetTickCount() - g_PartSince > vxtest::Scaled(20000);
        if (g_PartGiven) {
            if (MarkerLeft() && (!part.taken || part.taken())) {
                g_Input.pop_front();
                g_PartGiven = false;
                g_PartSince = g_StepSince = GetTickCount();
                continue;
            }
        } else if ((!part.ready || part.ready()) && vxtest::TakenInput::PastDoubleClick()) {
            // A click comes as a hand's next click: never taken for the second of a double click.
            static int runs = 0;
            g_Marker = "/tmp/vx_cmd_input_" + vxtest::ProcessTag() + "_" + std::to_string(++runs);
            vxtest::TakenInput::Start();
            vxtest::StartUnixProgram("/bin/sh -c \"" + part.script() + "; touch " + g_Marker + "\"");
            g_PartGiven = true;
            g_PartSince = GetTickCount();
            return true;
        }
        if (!late) return true;
        g_InputFailures.push_back(part.what + (g_PartGiven ? ": given, never taken (taken: " +
                                                                 vxtest::TakenInput::Describe() + ")"
                                                           : ": never ready to be given") +
                                  "; " + vxtest::InFront());
        g_Input.clear();
        g_PartGiven = false;
        g_StepSince = GetTickCount();
    }
    return !MarkerLeft();  // a script still running after a failure
}
inline void RealInput(const Input& parts) {
    if (g_Input.empty()) g_PartSince = GetTickCount();
    g_Input.insert(g_Input.end(), parts.begin(), parts.end());
}

inline std::string CentreOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}
inline bool Usable(HWND window) { return window && IsWindowVisible(window) && IsWindowEnabled(window); }
inline std::string ItemName(HWND dialog, int id) {
    return "item " + std::to_string(id) + " of \"" + GetWindowString(dialog) + "\"";
}
// A real mouse click on a dialog item, once it shows enabled (on the display too); taken when
// its release reached the item.
inline Input ClickOn(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return {{[item] { return Usable(item); },
             [item] { return vxtest::ShownOnDisplay(item) + "; xdotool mousemove " + CentreOf(item) + " click 1"; },
             [item] { return vxtest::TakenInput::Count(WM_LBUTTONUP, 0, item) > 0; }, "a click on " + ItemName(dialog, id)}};
}
inline void RealClick(HWND dialog, int id) { RealInput(ClickOn(dialog, id)); }
// Keys to the window with the focus; taken when the release of `lastKey` arrived.
inline Input Keys(const std::string& keys, WPARAM lastKey) {
    return {{nullptr, [keys] { return "xdotool key " + keys; },
             [lastKey] { return vxtest::TakenInput::Count(WM_KEYUP, lastKey) > 0; }, "the keys " + keys}};
}
// Real typing into an edit: a click into it, and once it has the focus, its text selected and
// replaced by `text` (xdotool's arguments of "type": "-- -7" types "-7").
inline Input TypeInto(HWND dialog, int id, const char* text) {
    HWND edit = GetDlgItem(dialog, id);
    std::string typed = text;
    if (typed.compare(0, 3, "-- ") == 0) typed.erase(0, 3);
    const char last = typed.empty() ? '\0' : typed.back();
    const int count = static_cast<int>(std::count(typed.begin(), typed.end(), last));
    const std::string arguments = text;
    Input click = {{[edit] { return Usable(edit); },
                    [edit] { return vxtest::ShownOnDisplay(edit) + "; xdotool mousemove " + CentreOf(edit) + " click 1"; },
                    [edit] { return GetFocus() == edit && vxtest::TakenInput::Count(WM_LBUTTONUP, 0, edit) > 0; },
                    "a click into " + ItemName(dialog, id)}};
    Input keys = {{nullptr,
                   [arguments] { return "xdotool key End shift+Home BackSpace; xdotool type " + arguments; },
                   [last, count] {
                       return last ? vxtest::TakenInput::KeyUps(last) >= count
                                   : vxtest::TakenInput::Count(WM_KEYUP, VK_BACK) > 0;
                   },
                   "\"" + typed + "\" typed into " + ItemName(dialog, id)}};
    return click + keys;
}
// A combo's choice by real input: a click opens its list; once the list shows, a click on the
// row chooses it.
inline Input ChooseBy(HWND dialog, int id, int position) {
    HWND combo = GetDlgItem(dialog, id);
    auto dropped = [combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    auto list = [combo] {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
    };
    Input open = {{[combo] { return Usable(combo); },
                   [combo] { return vxtest::ShownOnDisplay(combo) + "; xdotool mousemove " + CentreOf(combo) + " click 1"; },
                   [dropped] { return dropped() && vxtest::TakenInput::Count(WM_LBUTTONUP) > 0; },
                   "a click opening the list of " + ItemName(dialog, id)}};
    Input choose = {{[dropped, list] { return dropped() && Usable(list()); },
                     [list, position] {
                         HWND rows = list();
                         RECT row = {};
                         SendMessageA(rows, LB_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&row));
                         POINT p = {row.left + 20, (row.top + row.bottom) / 2};
                         ClientToScreen(rows, &p);
                         return vxtest::ShownOnDisplay(rows) + "; xdotool mousemove " + std::to_string(p.x) + " " +
                                std::to_string(p.y) + " click 1";
                     },
                     [dropped] { return !dropped() && vxtest::TakenInput::Count(WM_LBUTTONUP) > 0; },
                     "a click on row " + std::to_string(position) + " of the list of " + ItemName(dialog, id)}};
    return open + choose;
}

inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
inline std::string Text(HWND dialog, int id) { return GetWindowString(Item(dialog, id)); }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != 0; }
inline bool Checked(HWND dialog, int id) { return SendMessageA(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
inline int DialogId(HWND dialog) {
    cDialog* d = cDialog::FromWindow(dialog);
    return d ? d->m_ResourceId : 0;
}
inline void Click(HWND dialog, int id) { SendMessageA(Item(dialog, id), BM_CLICK, 0, 0); }
// The click's notice posted, as a button gives it once released: a step that opens a further
// modal dialog must return first, for the next step runs only then.
inline void PostClick(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dialog, id)));
}
inline void Choose(HWND dialog, int id, int pos) {
    SendMessageA(Item(dialog, id), CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}
inline void Type(HWND dialog, int id, const char* text) {
    SetWindowTextA(Item(dialog, id), text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

// What a user changes first in a kind's dialog: "並列実行" where the kind has it, else the first
// enabled check box, else another choice in the first enabled combo.
inline void MakeAChange(HWND dialog) {
    if (Item(dialog, IDC_CMD_PARALLEL)) {
        Click(dialog, IDC_CMD_PARALLEL);
        return;
    }
    HWND combo = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowEnabled(child)) continue;
        char cls[32] = {0};
        GetClassNameA(child, cls, sizeof cls);
        const LONG style = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
        if (lstrcmpiA(cls, "Button") == 0 && (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX)) {
            Click(dialog, GetDlgCtrlID(child));
            return;
        }
        if (!combo && lstrcmpiA(cls, "ComboBox") == 0 && SendMessageA(child, CB_GETCOUNT, 0, 0) > 1) combo = child;
    }
    if (combo) {
        const int pos = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        Choose(dialog, GetDlgCtrlID(combo), pos == 1 ? 0 : 1);
    }
}

inline std::string WindowsPath(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

inline std::vector<unsigned char> Bytes(const cEdCommand& command) {
    cDataWriter out;
    const_cast<cEdCommand&>(command).Write(out);
    return out.Data();
}

inline std::string RowOf(const cEdCommand& command) {
    std::string row;
    CommandRow(&row, 0, const_cast<cEdCommand*>(&command));
    return row;
}

inline cEdChara CharaWith(const char* name, std::vector<cEdCommand> commands) {
    cEdChara c;
    c.m_Name = name;
    cEdFlow flow;
    for (const cEdCommand& cmd : commands) flow.m_Commands.PushBack(cmd);
    c.m_Flows.PushBack(flow);
    return c;
}

inline cEdCommand Existing(int kind, std::vector<int32_t> params, bool move) {
    cEdCommand c;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Time = 20;
    c.m_TimeClone = -3;
    for (int32_t p : params) c.m_Params.PushBack(p);
    if (move) c.EnsureMove();
    return c;
}

class CommandDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_Instance = GetModuleHandleA(nullptr);
        SetScrollBarIds(1008, 1009);
        InitCommonControls();
        SetGlobalDataContext();
        InstallRowTexts();
        InstallRowEditors();
        // The music preview plays as at start-up: one channel, one slot.
        static char ogg[1][kOggPathSize];
        static char midi[1][kMidiPathSize];
        SetDllDirectoryA(WindowsPath(VX_BIN_DIR).c_str());
        if (!BgmManager.IsInitialised()) BgmManager.Init(1, ogg, midi, 1);
        if (!MciPlayer.IsInitialised()) MciPlayer.Init();
        s_Timer = SetTimer(nullptr, 0, 30, &Tick);
    }
    static void TearDownTestSuite() { KillTimer(nullptr, s_Timer); }

    void SetUp() override {
        CommonPalette.SetDefaults();
        cEdCommand wait = Existing(kCmdWait, {5, 6, 7}, false);
        cEdCommand bare = Existing(kCmdLineMove, {}, false);
        cEdCommand odd = Existing(200, {}, false);  // -56 read signed
        CommonPalette.m_Charas.Std() = {cEdChara(), CharaWith("empty", {}), CharaWith("stored", {wait, bare, odd})};
        Stage.SetDefaults();
        // Sounds and music: entry 1 without a file, entry 2 a file that is not there; music
        // entry 3 plays.
        Database.m_Sound.Resize(3);
        Database.m_Bgm.Resize(4);
        const char* names[] = {"", "Jump", "Lost", "Tone"};
        for (int i = 1; i < 4; ++i) {
            if (i < 3) Database.m_Sound.At(i).m_Name = names[i];
            Database.m_Bgm.At(i).m_Name = names[i];
        }
        Database.m_Sound.At(1).m_Path.clear();
        Database.m_Sound.At(2).m_Path = "wave\\Missing.wav";
        Database.m_Bgm.At(1).m_Path.clear();
        Database.m_Bgm.At(2).m_Path = "bgm\\Missing.ogg";
        Database.m_Bgm.At(3).m_Path = WindowsPath(VX_SOUND_MEDIA_DIR) + "\\tone.ogg";
        // Two named entries in each effect and picture table.
        Database.m_Effect.Resize(3);
        Database.m_CharaEffect.Resize(3);
        Database.m_ScrEffect.Resize(3);
        Database.m_Picture.Resize(3);
        const char* shown[] = {"", "Spark", "Smoke"};
        for (int i = 1; i < 3; ++i) {
            Database.m_Effect.At(i).m_Name = shown[i];
            Database.m_CharaEffect.At(i).m_Name = shown[i];
            Database.m_ScrEffect.At(i).m_Name = shown[i];
            Database.m_Picture.At(i).m_Name = shown[i];
        }
        cCmdStatusDlg::ResetLastLeftStatus();
        StageDoc.m_Layer = kLayerChara;
        StageDoc.m_ClipCommands.Clear();
        StageDoc.m_ClipItemCommands.Clear();
        g_Steps.clear();
        g_TimedOut.clear();
        g_InputFailures.clear();
        g_Input.clear();
        g_PartGiven = false;
        g_ChooserSeen = false;
    }

    void TearDown() override {
        EXPECT_TRUE(g_TimedOut.empty()) << "dialog never shown: " << (g_TimedOut.empty() ? "" : g_TimedOut[0]);
        EXPECT_TRUE(g_InputFailures.empty()) << "real input: " << (g_InputFailures.empty() ? "" : g_InputFailures[0]);
        for (int mode = 0; mode < 4; ++mode) {
            cPropertySheet** slot = DefaultDataWindowSlot(kEntryChara, mode);
            if (slot && *slot) {
                delete *slot;
                *slot = nullptr;
            }
            cPropertySheet** itemSlot = DefaultDataWindowSlot(kEntryItem, mode);
            if (itemSlot && *itemSlot) {
                delete *itemSlot;
                *itemSlot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // `parent`: the window the data window opens at (by default none: the screen's corner);
    // `mode`: the palette the entry is of (by default the common palette).
    cFlowPage* OpenFlows(int entry, cWindow* parent = nullptr, int mode = kDataWindowCommonPalette) {
        OpenEntryDataWindow(kEntryChara, mode, nullptr, entry, parent);
        Pump(WindowManager, 10, 1000);
        if (!StageDoc.m_lpCharaWindow) return nullptr;
        SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_SETCURSEL, 3, 0);
        Pump(WindowManager, 5, 500);
        return StageDoc.m_lpCharaWindow->m_lpFlow;
    }
    static std::vector<std::string> Rows(cFlowPage* page) {
        std::vector<std::string> rows;
        HWND list = GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST);
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[512] = {0};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        return rows;
    }
    static CheckedVector<cEdCommand>& Commands(cFlowPage* page) { return *page->CommandList().Model().Working(); }
    static void PickRow(cFlowPage* page, int row) {
        HWND list = GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST);
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        if (row >= 0) {
            SendMessageA(list, LB_SETSEL, TRUE, row);
            SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
        }
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_CMD_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        Pump(WindowManager, 5, 300);
    }
    static void Press(cFlowPage* page, int id) {
        SendMessageA(GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0);
        Pump(WindowManager, 5, 300);
    }

    static inline UINT_PTR s_Timer = 0;
};

// Inserts one command of a kind through the chooser and runs `steps` on its dialog; the command
// list afterwards.
inline void InsertKind(cFlowPage* page, int kind, const char* caption, std::function<void(HWND)> steps) {
    Expect("コマンド", [kind](HWND chooser) { RealClick(chooser, CommandKindDialogs[kind].buttonId); });
    Expect(caption, std::move(steps));
    SendMessageA(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_INSERT), BM_CLICK, 0, 0);
    Pump(WindowManager, 5, 300);
}

// Types characters into an edit as the keyboard gives them.
inline void TypeChars(HWND dialog, int id, const std::string& chars) {
    HWND edit = Item(dialog, id);
    SetFocus(edit);
    for (char ch : chars) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(ch), 0);
}


inline std::vector<std::string> ComboRows(HWND dialog, int id) {
    std::vector<std::string> rows;
    HWND combo = Item(dialog, id);
    for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
        char buf[256] = {0};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        rows.push_back(buf);
    }
    return rows;
}
inline std::pair<int, int> SpinRange(HWND dialog, int spinId) {
    int low = 0, high = 0;
    SendMessageA(Item(dialog, spinId), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    return {low, high};
}
inline void CloseSheet() {
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}


}  // namespace cmdtest
