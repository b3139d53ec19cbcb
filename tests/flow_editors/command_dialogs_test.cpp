// The command chooser and the command dialogs in-process under Wine, opened from the command
// list of a chara data window's flow page as the author opens them: "挿入" or "編集" on the
// list, a real mouse click on the chooser's button of a kind, then the kind's dialog driven with
// the messages its items send. The commands and rows of the list are checked afterwards.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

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
#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"

using vxtest::Pump;

namespace {

// --- scripted modal dialogs -----------------------------------------------------------------
// Each step waits for a shown window of this thread with its caption and then runs; a thread
// timer runs the steps, so they run inside whichever modal loop is current. A step that waits
// too long closes the dialogs (the test then fails on what it finds) instead of hanging.

struct Step {
    std::string caption;
    std::function<void(HWND)> run;
};
std::deque<Step> g_Steps;
bool g_InStep = false;
DWORD g_StepSince = 0;
bool g_ChooserSeen = false;
std::vector<std::string> g_TimedOut;

HWND FindShown(const char* caption) {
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

bool InputPending();

void CloseDialogs() {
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

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (FindShown("コマンド")) g_ChooserSeen = true;
    if (g_InStep || InputPending()) return;
    if (g_Steps.empty()) {
        // Nothing expected: a dialog that shows anyway is closed (the test checks what it saw).
        if (HWND chooser = FindShown("コマンド")) PostMessageA(chooser, WM_CLOSE, 0, 0);
        return;
    }
    HWND w = FindShown(g_Steps.front().caption.c_str());
    if (!w) {
        if (GetTickCount() - g_StepSince > 8000) {
            g_TimedOut.push_back(g_Steps.front().caption);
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

void Expect(const char* caption, std::function<void(HWND)> run) {
    if (g_Steps.empty()) g_StepSince = GetTickCount();
    g_Steps.push_back({caption, std::move(run)});
}

// Real input: an xdotool script runs on its own while the modal loop goes on; the next step
// waits until it has ended (it leaves a marker file).
std::string g_Marker;
bool InputPending() {
    if (g_Marker.empty()) return false;
    std::string dos = "Z:" + g_Marker;
    for (char& c : dos)
        if (c == '/') c = '\\';
    if (GetFileAttributesA(dos.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    DeleteFileA(dos.c_str());
    g_Marker.clear();
    return false;
}
void RealInput(const std::string& script) {
    static int runs = 0;
    g_Marker = "/tmp/vx_cmd_input_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs);
    std::string command = "/bin/sh -c \"sleep 0.3; " + script + "; sleep 0.3; touch " + g_Marker + "\"";
    vxtest::StartUnixProgram(command);
}
std::string PointAt(HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return "xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}
// A real mouse click on a dialog item.
void RealClick(HWND dialog, int id) { RealInput(PointAt(dialog, id) + " click 1"); }
// Real typing into an edit: a click into it, its text selected and replaced.
std::string TypeInto(HWND dialog, int id, const char* text) {
    return PointAt(dialog, id) + " click 1; xdotool key End shift+Home BackSpace; xdotool type " + text;
}
// A combo's choice by real input: a click opens its list, a click on the row chooses it.
std::string ChooseBy(HWND dialog, int id, int position) {
    RECT r;
    HWND combo = GetDlgItem(dialog, id);
    GetWindowRect(combo, &r);
    const int h = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    const int y = r.bottom + 2 + position * h + h / 2;
    return PointAt(dialog, id) + " click 1; sleep 0.4; xdotool mousemove " + std::to_string(r.left + 20) + " " +
           std::to_string(y) + " click 1";
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
std::string Text(HWND dialog, int id) { return GetWindowString(Item(dialog, id)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != 0; }
bool Checked(HWND dialog, int id) { return SendMessageA(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
int DialogId(HWND dialog) {
    cDialog* d = cDialog::FromWindow(dialog);
    return d ? d->m_ResourceId : 0;
}
void Click(HWND dialog, int id) { SendMessageA(Item(dialog, id), BM_CLICK, 0, 0); }
void Choose(HWND dialog, int id, int pos) {
    SendMessageA(Item(dialog, id), CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}
void Type(HWND dialog, int id, const char* text) {
    SetWindowTextA(Item(dialog, id), text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

// What a user changes first in a kind's dialog: "並列実行" where the kind has it, else the first
// enabled check box, else another choice in the first enabled combo.
void MakeAChange(HWND dialog) {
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

std::string WindowsPath(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::vector<unsigned char> Bytes(const cEdCommand& command) {
    cDataWriter out;
    const_cast<cEdCommand&>(command).Write(out);
    return out.Data();
}

std::string RowOf(const cEdCommand& command) {
    std::string row;
    CommandRow(&row, 0, const_cast<cEdCommand*>(&command));
    return row;
}

cEdChara CharaWith(const char* name, std::vector<cEdCommand> commands) {
    cEdChara c;
    c.m_Name = name;
    cEdFlow flow;
    for (const cEdCommand& cmd : commands) flow.m_Commands.PushBack(cmd);
    c.m_Flows.PushBack(flow);
    return c;
}

cEdCommand Existing(int kind, std::vector<int32_t> params, bool move) {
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
        BgmManager.Init(1, ogg, midi, 1);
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
        g_ChooserSeen = false;
    }

    void TearDown() override {
        EXPECT_TRUE(g_TimedOut.empty()) << "dialog never shown: " << (g_TimedOut.empty() ? "" : g_TimedOut[0]);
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

    cFlowPage* OpenFlows(int entry) {
        OpenEntryDataWindow(kEntryChara, kDataWindowCommonPalette, nullptr, entry);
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

    static UINT_PTR s_Timer;
};
UINT_PTR CommandDialogs::s_Timer = 0;

// Every kind with a dialog; the later kinds' dialogs join this table with their own rows.
struct KindCase {
    int kind;
    const char* caption;
    int dialogId;
    // The values the dialog's items write at OK beyond InitNew (a range's nearest bound).
    std::function<void(cEdCommand&)> clamps;
    // Changes the kind's own items before "ｷｬﾝｾﾙ" (the parallel box is clicked for every kind).
    std::function<void(HWND)> change = nullptr;
};
void DistanceAtLeastOne(cEdCommand& c) { c.m_lpMove->m_Distance = 1; }
// The sword's time is its sword type's total display time (at least the edit's minimum 1).
void SwordTimeOfTypeZero(cEdCommand& c) {
    const int time = Database.m_SwordType.Size() ? Database.GetSwordTime(0) : c.m_Time;
    c.m_Time = static_cast<int16_t>(time < 1 ? 1 : time);
}
// A summon's count starts below its range and is stored as the minimum.
void SummonMinimums(cEdCommand& c) { c.m_lpShot->m_Count = 1; }
// Count, life and vanish value start below their ranges and are stored as the minimum.
void ShotMinimums(cEdCommand& c) {
    c.m_lpShot->m_Count = 1;
    c.m_lpShot->m_Life = 1;
    c.m_lpShot->m_VanishValue = 1;
}
const KindCase kKinds[] = {
    {kCmdWait, "ウエイト", IDD_CMD_WAIT, nullptr},
    {kCmdLineMove, "直線移動", IDD_CMD_LINE_MOVE, &DistanceAtLeastOne},
    {kCmdGroundMove, "地上折り返し移動", IDD_CMD_GROUND_MOVE, &DistanceAtLeastOne},
    {kCmdCircleMove, "円移動", IDD_CMD_CIRCLE_MOVE, nullptr},
    {kCmdChargeMove, "突撃移動", IDD_CMD_CHARGE_MOVE, &DistanceAtLeastOne},
    {kCmdHomingMove, "誘導移動", IDD_CMD_HOMING_MOVE, &DistanceAtLeastOne},
    {kCmdAvoidMove, "画面外回避移動", IDD_CMD_AVOID_MOVE, &DistanceAtLeastOne},
    {kCmdMoveOff, "移動の無効化", IDD_CMD_MOVE_OFF, nullptr},
    {kCmdTurn, "向き変更", IDD_CMD_TURN, nullptr},
    {kCmdJump, "ジャンプ", IDD_CMD_JUMP, nullptr},
    {kCmdShot, "ショット", IDD_CMD_SHOT, &ShotMinimums},
    {kCmdSword, "ソード", IDD_CMD_SWORD, &SwordTimeOfTypeZero,
     [](HWND d) {
         Click(d, IDC_SHOT_SAME_FACTION);
         Type(d, IDC_SHOT_POWER, "77");
         Choose(d, IDC_SHOT_ITEM_SOURCE, 1);
     }},
    {kCmdSummonBlock, "ブロック召喚", IDD_CMD_BLOCK_SUMMON, &SummonMinimums,
     [](HWND d) {
         Choose(d, IDC_SUMMON_MODE, 1);
         Choose(d, IDC_SHOT_FORMATION, 3);
         Type(d, IDC_SHOT_COUNT, "9");
     }},
    {kCmdSummonChara, "キャラ召喚", IDD_CMD_CHARA_SUMMON, &SummonMinimums,
     [](HWND d) {
         Choose(d, IDC_SUMMON_MODE, 2);
         Click(d, IDC_SUMMON_TIME_ON);
         Type(d, IDC_SHOT_OFFSET_Y, "-12");
     }},
    {kCmdSummonItem, "アイテム召喚", IDD_CMD_ITEM_SUMMON, &SummonMinimums,
     [](HWND d) {
         Choose(d, IDC_SHOT_FORMATION, 2);
         Type(d, IDC_SUMMON_TIME, "5");
     }},
    {kCmdFlowOp, "フローの操作", IDD_CMD_FLOW_OP, nullptr},
    {kCmdStageClear, "ステージクリア", IDD_CMD_STAGE_CLEAR, nullptr},
    {kCmdGameWait, "ゲームウエイト", IDD_CMD_GAME_WAIT, nullptr},
    {kCmdWarp, "ワープ", IDD_CMD_WARP, nullptr},
    {kCmdTarget, "ターゲットの設定", IDD_CMD_TARGET, nullptr},
    {kCmdItemGet, "アイテムの取得", IDD_CMD_ITEM_GET, nullptr},
    {kCmdGraphic, "グラフィックの変更", IDD_CMD_GRAPHIC, nullptr,
     [](HWND d) {
         Choose(d, IDC_GRAPHIC_KIND, 4);
         Type(d, IDC_GRAPHIC_FRAME, "-30");
     }},
    {kCmdAnimeSet, "基本アニメセットの変更", IDD_CMD_ANIME_SET, nullptr},
    {kCmdAnime, "アニメの実行", IDD_CMD_ANIME, nullptr},
    {kCmdMessage, "メッセージ", IDD_CMD_MESSAGE, nullptr,
     [](HWND d) {
         Type(d, IDC_MSG_TEXT, "changed");
         Choose(d, IDC_MSG_TIME_TYPE, 1);
         Click(d, IDC_MSG_SHOW_VARS);
     }},
    {kCmdSound, "効果音の再生", IDD_CMD_SOUND, nullptr,
     [](HWND d) {
         Choose(d, IDC_CMD_SOUND, 0);
         Click(d, IDC_SOUND_OFFSCREEN);
     }},
    {kCmdBgm, "BGMの再生", IDD_CMD_BGM, nullptr,
     [](HWND d) {
         Choose(d, IDC_BGM_ENTRY, 0);
         Click(d, IDC_BGM_LOOP);
     }},
    {kCmdCode, "コードの実行", IDD_CMD_CODE, nullptr, [](HWND d) { Type(d, IDC_CODE_TEXT, "C1 = 5"); }},
    {kCmdBack, "背景の変更", IDD_CMD_BACK, nullptr,
     [](HWND d) {
         Type(d, IDC_BACK_NUMBER, "8");
         Choose(d, IDC_BACK_SHOW, 2);
     }},
    {kCmdStatus, "ステータスの操作", IDD_CMD_STATUS, nullptr,
     [](HWND d) {
         Choose(d, IDC_SOP_LEFT_KIND, 1);
         Choose(d, IDC_SOP_OPERATOR, 3);
         Choose(d, IDC_SOP_RIGHT_KIND, 1);
         Type(d, IDC_SOP_TO, "7");
     }},
    {kCmdStatus2, "ステータスの操作2", IDD_CMD_STATUS2, nullptr,
     [](HWND d) {
         Choose(d, IDC_SOP2_STATE, 5);
         Choose(d, IDC_SOP2_VALUE, 9);
     }},
    {kCmdEffect, "エフェクトの実行", IDD_CMD_EFFECT, nullptr,
     [](HWND d) {
         Choose(d, IDC_FX_POSITION, 4);
         Type(d, IDC_FX_X, "12");
         Choose(d, IDC_FX_EFFECT, 0);
     }},
    {kCmdCharaEffect, "キャラエフェクトの実行", IDD_CMD_CHARA_EFFECT, nullptr,
     [](HWND d) {
         Choose(d, IDC_FX_CHARA_EFFECT, 2);
         Choose(d, IDC_FX_PLAY_MODE, 2);
     }},
    {kCmdScrEffect, "画面エフェクトの実行", IDD_CMD_SCREEN_EFFECT, nullptr,
     [](HWND d) {
         Choose(d, IDC_FX_SCREEN_EFFECT, 0);
         Choose(d, IDC_FX_PLAY_MODE, 1);
     }},
    // A new picture shows until the progress key: the box is ticked and the command pauses.
    {kCmdPicture, "ピクチャーの表示", IDD_CMD_PICTURE,
     [](cEdCommand& c) {
         c.m_Params.At(10) = 1;
         c.m_bParallel = 0;
     },
     [](HWND d) {
         Choose(d, IDC_FX_TIME_TYPE, 1);
         Type(d, IDC_FX_SCALE, "250");
     }},
    // The flash count starts below its range and is stored as its minimum.
    {kCmdScreenColor, "画面の色を変更", IDD_CMD_SCREEN_COLOR, [](cEdCommand& c) { c.m_Params.At(7) = 1; },
     [](HWND d) {
         SendMessageA(Item(d, IDC_SCOL_GREEN), TBM_SETPOS, TRUE, 200);
         SendMessageA(d, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 200), reinterpret_cast<LPARAM>(Item(d, IDC_SCOL_GREEN)));
         Click(d, IDC_SCOL_RESTORE);
         Type(d, IDC_CMD_TIME, "30");
     }},
};

TEST_F(CommandDialogs, EveryKindIsInsertedChosenConfirmedAndReopenedDirectly) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Rows(page).size(), 1u);  // the end row, selected
    EXPECT_EQ(page->CommandList().GetCurSel(), 0);
    int row = 0;
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.caption);
        const unsigned short button = CommandKindDialogs[k.kind].buttonId;
        int shownId = 0;
        HWND centredOn = nullptr;
        Expect("コマンド", [&](HWND chooser) { RealClick(chooser, button); });
        Expect(k.caption, [&](HWND dialog) {
            shownId = DialogId(dialog);
            centredOn = dialog;
            vxtest::SaveScreenshot(dialog, std::string("command_kind_") + std::to_string(k.kind));
            Click(dialog, IDC_CMD_OK);
        });
        Press(page, IDC_FLOW_CMD_INSERT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(shownId, k.dialogId);
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        cEdCommand want;
        want.InitNew(0, k.kind);
        if (k.clamps) k.clamps(want);
        const cEdCommand& got = Commands(page).At(row);
        EXPECT_TRUE(got == want);
        EXPECT_EQ(Bytes(got), Bytes(want));
        std::vector<std::string> rows = Rows(page);
        ASSERT_EQ(rows.size(), static_cast<size_t>(row + 2));
        EXPECT_EQ(rows[static_cast<size_t>(row)], RowOf(want));
        // The next insert goes after this row: OK made the end row current.
        EXPECT_EQ(page->CommandList().GetCurSel(), row + 1);

        // Reopened: the kind's dialog at once, the chooser never shown. A change cancelled, and an
        // OK without a change, leave the command byte for byte.
        const std::vector<unsigned char> before = Bytes(got);
        g_ChooserSeen = false;
        Expect(k.caption, [&](HWND dialog) {
            MakeAChange(dialog);
            if (k.change) k.change(dialog);
            Click(dialog, IDC_CMD_CANCEL);
        });
        PickRow(page, row);
        Press(page, IDC_FLOW_CMD_EDIT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Commands(page).At(row)), before);
        Expect(k.caption, [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_CMD_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST)));
        Pump(WindowManager, 5, 300);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Commands(page).At(row)), before);
        EXPECT_FALSE(g_ChooserSeen);
        PickRow(page, row + 1);
        ++row;
    }
    // OK of the sheet takes the commands into the chara, in the order inserted.
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump(WindowManager, 20, 2000);
    const cEdFlow& flow = CommonPalette.m_Charas.At(1).m_Flows.At(0);
    ASSERT_EQ(flow.m_Commands.Size(), static_cast<unsigned>(std::size(kKinds)));
    for (size_t i = 0; i < std::size(kKinds); ++i)
        EXPECT_EQ(flow.m_Commands.At(static_cast<int>(i)).m_Kind, kKinds[i].kind);
}

TEST_F(CommandDialogs, ChooserShowsTheKindsAndItsCloseBoxTakesTheNewRowOut) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> captions;
    std::vector<int> hidden, shownExtra;
    Expect("コマンド", [&](HWND chooser) {
        vxtest::SaveScreenshot(chooser, "command_chooser");
        for (int kind = 1; kind < kMainCommandKinds; ++kind)
            captions.push_back(Text(chooser, CommandKindDialogs[kind].buttonId));
        for (int id = 1304; id <= 1312; ++id) {
            if (!IsWindowVisible(Item(chooser, id))) hidden.push_back(id);
        }
        SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    ASSERT_EQ(captions.size(), 36u);
    for (int kind = 1; kind < kMainCommandKinds; ++kind) EXPECT_EQ(captions[kind - 1], CommandKindTable[kind].name);
    EXPECT_EQ(hidden, (std::vector<int>{1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312}));
    EXPECT_EQ(Commands(page).Size(), 0u);
    EXPECT_EQ(Rows(page).size(), 1u);

    // "ｷｬﾝｾﾙ" in the kind's dialog takes it out as well.
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdMoveOff].buttonId); });
    Expect("移動の無効化", [&](HWND dialog) { Click(dialog, IDC_CMD_CANCEL); });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Commands(page).Size(), 0u);

    // Nothing selected in the list: "挿入" opens nothing.
    SendMessageA(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST), LB_SETSEL, FALSE, -1);
    g_ChooserSeen = false;
    Press(page, IDC_FLOW_CMD_INSERT);
    Pump(WindowManager, 200, 600);
    EXPECT_FALSE(g_ChooserSeen);
    EXPECT_EQ(Commands(page).Size(), 0u);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, StoredCommandsKeepWhatCancelLeavesAndAreRepairedAtOk) {
    cFlowPage* page = OpenFlows(2);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Commands(page).Size(), 3u);

    // A wait with three stray parameters: shown as stored, kept on Cancel, cut at OK.
    std::string time, clone;
    Expect("ウエイト", [&](HWND dialog) {
        time = Text(dialog, IDC_CMD_TIME);
        clone = Text(dialog, IDC_CMD_TIME_CLONE);
        Type(dialog, IDC_CMD_TIME, "55");
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(time, "20");
    EXPECT_EQ(clone, "-3");
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(Commands(page).At(0).m_Time, 20);
    Expect("ウエイト", [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(Commands(page).At(0).m_Params.Size(), 0u);
    EXPECT_EQ(Commands(page).At(0).m_Time, 20);

    // A straight move without movement parameters: shown with the defaults; Cancel leaves the
    // command without them, OK stores them.
    std::string speed;
    Expect("直線移動", [&](HWND dialog) {
        speed = Text(dialog, IDC_MOVE_SPEED);
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(speed, "10");
    EXPECT_FALSE(Commands(page).At(1).m_lpMove);
    Expect("直線移動", [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
    Press(page, IDC_FLOW_CMD_EDIT);
    ASSERT_TRUE(Commands(page).At(1).m_lpMove);
    EXPECT_EQ(Commands(page).At(1).m_lpMove->m_Speed, 10);
    EXPECT_EQ(Commands(page).At(1).m_lpMove->m_Distance, 1);

    // A kind outside the table shows the chooser as for a new command; closing it changes nothing.
    const std::vector<unsigned char> odd = Bytes(Commands(page).At(2));
    Expect("コマンド", [&](HWND chooser) { SendMessageA(chooser, WM_CLOSE, 0, 0); });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Bytes(Commands(page).At(2)), odd);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, StraightMoveRules) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    std::vector<std::string> labels;
    bool reverseInInput = true, reverseInTarget = false, mirrorsAbsolute = true, xOff = true, openAfterRefusal = false;
    size_t boxesAfterRealOk = 0;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdLineMove].buttonId); });
    Expect("直線移動", [&](HWND d) {
        shown = {Text(d, IDC_CMD_TIME),     Text(d, IDC_MOVE_TIME_MODE), Text(d, IDC_MOVE_SPEED),
                 Text(d, IDC_MOVE_DISTANCE), Text(d, IDC_MOVE_MAX_SPEED), Text(d, IDC_MOVE_TURN_FACTOR),
                 Text(d, IDC_MOVE_DIR_MODE), Text(d, IDC_MOVE_DIRECTION)};
        for (int id : {IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE, IDC_MOVE_UNIT, IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE,
                       IDC_MOVE_MAX_SPEED, IDC_MOVE_TURN_FACTOR, IDC_CMD_ANIME, IDC_MOVE_TARGET_TYPE})
            enabled.push_back(Enabled(d, id));
        // "入力方向" disables the mirror rotation in direction mode 0 only.
        Choose(d, IDC_MOVE_DIRECTION, 12);
        reverseInInput = Enabled(d, IDC_MOVE_REVERSE_ROT);
        Choose(d, IDC_MOVE_DIR_MODE, 1);
        reverseInTarget = Enabled(d, IDC_MOVE_REVERSE_ROT);
        // Absolute coordinates: both mirrors cleared and disabled.
        Choose(d, IDC_MOVE_TARGET_TYPE, 2);
        mirrorsAbsolute = Checked(d, IDC_MOVE_MIRROR_X) || Checked(d, IDC_MOVE_MIRROR_Y) ||
                          Enabled(d, IDC_MOVE_MIRROR_X) || Enabled(d, IDC_MOVE_MIRROR_Y);
        RealClick(d, IDC_MOVE_TARGET_X_ON);
    });
    Expect("直線移動", [&](HWND d) {
        xOff = Enabled(d, IDC_MOVE_TARGET_X) || Enabled(d, IDC_MOVE_TARGET_DOT_X) || Checked(d, IDC_MOVE_TARGET_X_ON);
        // "速度と距離を指定", 3 half blocks, typed.
        RealInput(ChooseBy(d, IDC_MOVE_TIME_MODE, 2) + "; " + TypeInto(d, IDC_MOVE_DISTANCE, "3"));
    });
    Expect("直線移動", [&](HWND d) {
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        // Speed 0: the ratio 0.00, and OK refuses.
        RealInput(TypeInto(d, IDC_MOVE_SPEED, "0") + "; " + PointAt(d, IDC_CMD_OK) + " click 1");
    });
    Expect("直線移動", [&](HWND d) {
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        openAfterRefusal = IsWindowVisible(d) != 0;
        boxesAfterRealOk = boxes.calls.size();
        Type(d, IDC_MOVE_SPEED, "-200");
        Type(d, IDC_MOVE_DISTANCE, "1");
        Choose(d, IDC_MOVE_UNIT, 1);
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        Click(d, IDC_CMD_OK);
        Type(d, IDC_MOVE_SPEED, "10");
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        Choose(d, IDC_MOVE_UNIT, 0);
        Type(d, IDC_MOVE_DISTANCE, "3");
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        vxtest::SaveScreenshot(d, "command_line_move_rules");
        RealClick(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "時間と速度を指定", "10", "1", "200", "1.0", "方向で指定", "前"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, false, false, false, false}));
    EXPECT_FALSE(reverseInInput);
    EXPECT_TRUE(reverseInTarget);
    EXPECT_FALSE(mirrorsAbsolute);
    EXPECT_FALSE(xOff);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(boxesAfterRealOk, 1u);
    EXPECT_EQ(labels, (std::vector<std::string>{
                          MoveRatioText(4.8), MoveRatioText(0.0), MoveRatioText(-0.005), MoveRatioText(0.1),
                          MoveRatioText(4.8)}));
    EXPECT_EQ(labels[0], "距離(dot)÷速度　＝　4.80 (※分身は無視)");
    ASSERT_EQ(boxes.calls.size(), 2u);
    for (const MessageBoxCall& call : boxes.calls) {
        EXPECT_EQ(call.text, "「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
        EXPECT_EQ(call.caption, "エラー");
    }
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdMove& m = *Commands(page).At(0).m_lpMove;
    EXPECT_EQ(m.m_TimeMode, 2);
    EXPECT_EQ(m.m_Speed, 10);
    EXPECT_EQ(m.m_Distance, 3);
    EXPECT_EQ(m.m_DistanceUnit, 0);
    EXPECT_EQ(m.m_DirMode, 1);
    EXPECT_EQ(m.m_Direction, 12);
    EXPECT_EQ(m.m_TargetType, 2);
    EXPECT_EQ(m.m_bTargetX, 0);
    EXPECT_EQ(m.m_bMirrorX, 0);
    EXPECT_EQ(m.m_bMirrorY, 0);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, CircleMoveOpensBySpeed) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdCircleMove].buttonId); });
    Expect("円移動", [&](HWND d) {
        shown = {Text(d, IDC_MOVE_TIME_MODE), Text(d, IDC_MOVE_SPEED), Text(d, IDC_CIRCLE_START),
                 Text(d, IDC_CIRCLE_END), Text(d, IDC_CIRCLE_RADIUS)};
        enabled = {Enabled(d, IDC_CMD_TIME), Enabled(d, IDC_CMD_TIME_CLONE), Enabled(d, IDC_MOVE_SPEED)};
        Choose(d, IDC_MOVE_TIME_MODE, 0);
        enabled.push_back(Enabled(d, IDC_CMD_TIME));
        enabled.push_back(Enabled(d, IDC_MOVE_SPEED));
        // No ratio check: speed 0 is stored.
        Type(d, IDC_MOVE_SPEED, "0");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"速度を指定", "20", "0", "360", "6"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true, false}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_lpMove->m_TimeMode, 0);
    EXPECT_EQ(Commands(page).At(0).m_lpMove->m_Speed, 0);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, JumpTypeDecidesWhichThresholdsApply) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdJump].buttonId); });
    Expect("ジャンプ", [&](HWND d) {
        shown = {Text(d, IDC_JUMP_TYPE), Text(d, IDC_JUMP_MAX_SPEED), Text(d, IDC_JUMP_MAX_HEIGHT),
                 Text(d, IDC_JUMP_MIN_SPEED), Text(d, IDC_JUMP_MIN_HEIGHT)};
        auto state = [&] {
            for (int id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MAX_HEIGHT, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT})
                enabled.push_back(Enabled(d, id));
        };
        state();
        Choose(d, IDC_JUMP_TYPE, 2);
        state();
        Type(d, IDC_JUMP_MAX_SPEED, "250");
        Type(d, IDC_JUMP_MIN_SPEED, "35");
        Type(d, IDC_JUMP_MIN_HEIGHT, "0");
        vxtest::SaveScreenshot(d, "command_jump_by_speed");
        Choose(d, IDC_JUMP_TYPE, 1);
        state();
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"高さがキーで調節できない", "100", "7", "0", "4"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, true, true, true, true, false, true, false, false}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // Disabled thresholds keep what was typed, clamped into their ranges.
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{1, 200, 7, 35, 1}));
    EXPECT_EQ(c.m_Time, 1);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, TurnOffersTheSixTurnsAndClampsItsTime) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> turns;
    std::string shownType;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdTurn].buttonId); });
    Expect("向き変更", [&](HWND d) {
        HWND combo = Item(d, IDC_TURN_TYPE);
        for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
            char buf[256] = {0};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            turns.push_back(buf);
        }
        shownType = Text(d, IDC_TURN_TYPE);
        Choose(d, IDC_TURN_TYPE, 2);
        Type(d, IDC_CMD_TIME, "0");
        Type(d, IDC_CMD_TIME_CLONE, "600");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(turns, (std::vector<std::string>{"左を向く", "右を向く", "ターゲットがいる方を向く",
                                               "ターゲットがいる方の逆を向く", "最後にブロックが当たった方を向く",
                                               "最後にブロックが当たった方の逆を向く"}));
    EXPECT_EQ(shownType, "最後にブロックが当たった方の逆を向く");
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{2}));
    EXPECT_EQ(c.m_Time, 1);
    EXPECT_EQ(c.m_TimeClone, 500);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

// The shot dialog's formation and move-type slots, its enable rules and its item source.
TEST_F(CommandDialogs, ShotSlotsFollowFormationAndMoveType) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    auto slots = [](HWND d, std::initializer_list<int> labels, std::initializer_list<int> edits) {
        std::vector<std::string> out;
        for (int id : labels) out.push_back(Text(d, id));
        for (int id : edits) out.push_back(Text(d, id) + (Enabled(d, id) ? "+" : "-"));
        return out;
    };
    const auto form = {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3};
    const auto formEdits = {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3};
    const auto move = {IDC_SHOT_MOVE_LABEL1, IDC_SHOT_MOVE_LABEL2, IDC_SHOT_MOVE_LABEL3};
    const auto moveEdits = {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3};
    std::vector<std::vector<std::string>> seen;
    std::vector<bool> aim, ranges;
    std::vector<std::string> sources;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdShot].buttonId); });
    Expect("ショット", [&](HWND d) {
        seen.push_back(slots(d, form, formEdits));
        Type(d, IDC_SHOT_FORM_PARAM1, "7");
        Choose(d, IDC_SHOT_FORMATION, 3);  // 落雷
        seen.push_back(slots(d, form, formEdits));
        aim = {Checked(d, IDC_SHOT_AIM), Enabled(d, IDC_SHOT_AIM), Enabled(d, IDC_SHOT_ANGLE_POS)};
        vxtest::SaveScreenshot(d, "command_shot_thunder");
        Choose(d, IDC_SHOT_FORMATION, 4);  // 爆発
        seen.push_back(slots(d, form, formEdits));
        aim.push_back(Checked(d, IDC_SHOT_AIM));
        aim.push_back(Enabled(d, IDC_SHOT_AIM));
        Choose(d, IDC_SHOT_MOVE_TYPE, 8);  // ウェーブ
        seen.push_back(slots(d, move, moveEdits));
        Type(d, IDC_SHOT_MOVE_PARAM3, "400");
        // "飛距離(hbl)" ticked, values typed, then unticked: disabled, kept.
        Click(d, IDC_SHOT_RANGE_ON);
        ranges.push_back(Enabled(d, IDC_SHOT_RANGE));
        Type(d, IDC_SHOT_RANGE, "12");
        Type(d, IDC_SHOT_RANGE_CLONE, "-5");
        Click(d, IDC_SHOT_KEEP);
        Click(d, IDC_SHOT_RANGE_ON);
        for (int id : {IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE, IDC_SHOT_KEEP}) ranges.push_back(Enabled(d, id));
        // "使用者と同じ" ticked disables "勢力"; the item entry is disabled with "なし".
        ranges.push_back(Enabled(d, IDC_SHOT_FACTION));
        ranges.push_back(Enabled(d, IDC_SHOT_ITEM));
        HWND source = Item(d, IDC_SHOT_ITEM_SOURCE);
        for (int i = 0; i < SendMessageA(source, CB_GETCOUNT, 0, 0); ++i) {
            char buf[128] = {0};
            SendMessageA(source, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            sources.push_back(buf);
        }
        vxtest::SaveScreenshot(d, "command_shot");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"間隔(hbl)", "", "", "0+", "0-", "0-"}));
    EXPECT_EQ(seen[1], (std::vector<std::string>{"間隔(hbl)", "列の数", "列の間隔(hbl)", "0+", "1+", "0+"}));
    EXPECT_EQ(seen[2], (std::vector<std::string>{"", "", "", "0-", "0-", "0-"}));
    EXPECT_EQ(seen[3], (std::vector<std::string>{"波の最大(hbl)", "波の速度", "開始角度", "4+", "4+", "0+"}));
    EXPECT_EQ(aim, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(ranges, (std::vector<bool>{true, false, false, false, false, false}));
    // The chara belongs to the common palette: no stage palette to take items from.
    EXPECT_EQ(sources, (std::vector<std::string>{"なし", "コモンパレット"}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    ASSERT_TRUE(c.m_lpShot);
    const cEdShot& s = *c.m_lpShot;
    EXPECT_EQ(s.m_Formation, 4);
    EXPECT_EQ((std::vector<int>{s.m_FormParam[0], s.m_FormParam[1], s.m_FormParam[2]}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.m_bAim, 0);
    EXPECT_EQ(s.m_MoveType, 8);
    EXPECT_EQ((std::vector<int>{s.m_MoveParam[0], s.m_MoveParam[1], s.m_MoveParam[2]}), (std::vector<int>{4, 4, 359}));
    EXPECT_EQ(s.m_bRange, 0);
    EXPECT_EQ(s.m_Range, 12);
    EXPECT_EQ(s.m_RangeClone, -5);
    EXPECT_EQ(s.m_bKeep, 1);
    EXPECT_EQ(s.m_ItemPalette, 0);
    EXPECT_EQ(s.m_ItemIndex, 0);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, StoredShotIsClampedNotResetAndItsItemEntryFollowsThePalette) {
    cEdCommand stored;
    stored.InitNew(0, kCmdShot);
    cEdShot& s = *stored.m_lpShot;
    s.m_Formation = 2;  // 拡散
    s.m_FormParam[0] = 200;
    s.m_FormParam[1] = 9;  // an empty slot: shown as 0, stored as 0
    s.m_MoveType = 40;     // outside the table: nothing selected, nothing reset
    s.m_MoveParam[0] = 321;
    s.m_Count = 5;
    s.m_ItemPalette = 1;
    s.m_ItemIndex = 3;
    CommonPalette.m_Items.Resize(5);
    for (int i = 1; i < 5; ++i) CommonPalette.m_Items.At(i).m_Name = "item" + std::to_string(i);
    CommonPalette.m_Charas.PushBack(CharaWith("shooter", {stored}));
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    bool itemOn = false;
    Expect("ショット", [&](HWND d) {
        shown = {Text(d, IDC_SHOT_FORMATION), Text(d, IDC_SHOT_FORM_PARAM1), Text(d, IDC_SHOT_FORM_PARAM2),
                 Text(d, IDC_SHOT_MOVE_TYPE), Text(d, IDC_SHOT_MOVE_PARAM1), Text(d, IDC_SHOT_COUNT),
                 Text(d, IDC_SHOT_ITEM)};
        itemOn = Enabled(d, IDC_SHOT_ITEM);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"拡散", "180", "0", "", "321", "5", "003 item3"}));
    EXPECT_TRUE(itemOn);
    const cEdShot& got = *Commands(page).At(0).m_lpShot;
    EXPECT_EQ(got.m_FormParam[0], 180);
    EXPECT_EQ(got.m_FormParam[1], 0);
    EXPECT_EQ(got.m_MoveType, 40);
    EXPECT_EQ(got.m_MoveParam[0], 321);
    EXPECT_EQ(got.m_Count, 5);
    EXPECT_EQ(got.m_ItemIndex, 3);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, ShotPreviewShowsTheCellOfTheShownNumber) {
    // A sheet whose every 16 x 16 cell has its own colour and a marked corner.
    const cSurface saved = CommonGraphics[kGraphicShot];
    cSurface& sheet = CommonGraphics[kGraphicShot];
    ASSERT_TRUE(sheet.Create(128, 480, 32, 0));
    sheet.Fill(RGB(255, 255, 255));
    for (int g = 0; g < 120; ++g) {
        int x = 0, y = 0;
        ASSERT_TRUE(ShotCellRect(g, 128, 480, &x, &y));
        RECT r = {x, y, x + 16, y + 16};
        HBRUSH brush = CreateSolidBrush(RGB(g * 2, 255 - g, (g * 37) % 256));
        FillRect(sheet.Dc(), &r, brush);
        DeleteObject(brush);
        SetPixel(sheet.Dc(), x + 3, y + 1, RGB(1, 2, 3));
    }
    GdiFlush();
    int x = 0, y = 0;
    EXPECT_FALSE(ShotCellRect(120, 128, 480, &x, &y));
    EXPECT_FALSE(ShotCellRect(-1, 128, 480, &x, &y));
    EXPECT_FALSE(ShotCellRect(119, 100, 480, &x, &y));  // a sheet too narrow is never read past

    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<int> wrong;
    bool blackAt120 = false;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdShot].buttonId); });
    Expect("ショット", [&](HWND d) {
        auto* dlg = dynamic_cast<cCmdShotDlg*>(cDialog::FromWindow(d));
        if (!dlg) return Click(d, IDC_CMD_CANCEL);
        HDC back = dlg->m_Preview.m_Ctrl.Back().Dc();
        for (int g = 1; g <= 119; ++g) {
            Type(d, IDC_SHOT_GRAPHIC, std::to_string(g).c_str());
            int sx = 0, sy = 0;
            ShotCellRect(g, 128, 480, &sx, &sy);
            bool same = true;
            for (int py = 0; py < 16 && same; ++py)
                for (int px = 0; px < 16 && same; ++px)
                    same = GetPixel(back, px, py) == GetPixel(sheet.Dc(), sx + px, sy + py);
            if (!same) wrong.push_back(g);
        }
        Type(d, IDC_SHOT_GRAPHIC, "120");
        blackAt120 = true;
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px) blackAt120 = blackAt120 && GetPixel(back, px, py) == RGB(0, 0, 0);
        Type(d, IDC_SHOT_GRAPHIC, "31");
        vxtest::SaveScreenshot(d, "command_shot_preview");
        Click(d, IDC_CMD_CANCEL);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_TRUE(wrong.empty()) << "first wrong cell " << (wrong.empty() ? 0 : wrong[0]);
    EXPECT_TRUE(blackAt120);
    CommonGraphics[kGraphicShot] = saved;
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, FlowOperationStageClearAndGameWaitRules) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdFlowOp].buttonId); });
    Expect("フローの操作", [&](HWND d) {
        shown.push_back(Text(d, IDC_FLOWOP_ID));
        enabled.push_back(Enabled(d, IDC_FLOWOP_ID));
        Choose(d, IDC_FLOWOP_TARGET, 2);
        enabled.push_back(Enabled(d, IDC_FLOWOP_ID));
        Choose(d, IDC_FLOWOP_ID, 26);
        Choose(d, IDC_FLOWOP_OPERATION, 5);
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdStageClear].buttonId); });
    Expect("ステージクリア", [&](HWND d) {
        shown.push_back(Text(d, IDC_CLEAR_TRANSITION));
        for (int id : {IDC_CLEAR_STAGE, IDC_CLEAR_X, IDC_CLEAR_Y}) {
            shown.push_back(Text(d, id));
            enabled.push_back(Enabled(d, id));
        }
        Choose(d, IDC_CLEAR_TRANSITION, 1);
        enabled.push_back(Enabled(d, IDC_CLEAR_STAGE));
        Type(d, IDC_CLEAR_STAGE, "100");
        Click(d, IDC_CLEAR_WARP);
        enabled.push_back(Enabled(d, IDC_CLEAR_X));
        enabled.push_back(Enabled(d, IDC_CLEAR_Y));
        Type(d, IDC_CLEAR_Y, "1000");
        vxtest::SaveScreenshot(d, "command_stage_clear_rules");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdGameWait].buttonId); });
    Expect("ゲームウエイト", [&](HWND d) {
        shown.push_back(Text(d, IDC_CMD_TIME));
        Type(d, IDC_CMD_TIME, "1000");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "次のステージへ", "1", "0", "0", "20"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, false, true, true, true}));
    ASSERT_EQ(Commands(page).Size(), 3u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{5, 2, 26}));
    EXPECT_EQ(Commands(page).At(1).m_Params.Std(), (std::vector<int32_t>{1, 99, 1, 0, 999}));
    const cEdCommand& wait = Commands(page).At(2);
    EXPECT_EQ(wait.m_Params.Std(), (std::vector<int32_t>{999}));
    EXPECT_EQ(wait.m_Time, 0);
    const std::vector<std::string> rows = Rows(page);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], RowOf(Commands(page).At(i)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, WarpTargetAndItemGetRules) {
    CommonPalette.m_Items.Resize(5);
    for (int i = 1; i < 5; ++i) CommonPalette.m_Items.At(i).m_Name = "common" + std::to_string(i);
    Stage.m_ItemPalette.Resize(3);
    for (int i = 1; i < 3; ++i) Stage.m_ItemPalette.At(i).m_Name = "stage" + std::to_string(i);
    cEdCommand get;
    get.InitNew(0, kCmdItemGet);
    get.m_Params.At(1) = 4;
    CommonPalette.m_Charas.PushBack(CharaWith("getter", {get, get}));
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<bool> warp, target;
    std::vector<std::string> items;
    std::string rangeKept;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdWarp].buttonId); });
    Expect("ワープ", [&](HWND d) {
        warp = {Enabled(d, IDC_WARP_DISTANCE), Enabled(d, IDC_WARP_X), Enabled(d, IDC_WARP_COORDS)};
        Choose(d, IDC_WARP_MODE, 2);
        for (int id : {IDC_WARP_DISTANCE, IDC_WARP_DIRECTION, IDC_WARP_X, IDC_WARP_MIRROR_X})
            warp.push_back(Enabled(d, id));
        Click(d, IDC_WARP_MIRROR_X);
        Click(d, IDC_WARP_MIRROR_Y);
        Choose(d, IDC_WARP_COORDS, 1);  // 絶対座標
        for (int id : {IDC_WARP_MIRROR_X, IDC_WARP_MIRROR_Y}) {
            warp.push_back(Checked(d, id));
            warp.push_back(Enabled(d, id));
        }
        vxtest::SaveScreenshot(d, "command_warp_rules");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdTarget].buttonId); });
    Expect("ターゲットの設定", [&](HWND d) {
        target = {Enabled(d, IDC_TARGET_RANGE), Enabled(d, IDC_TARGET_FACTION), Enabled(d, IDC_TARGET_NOT_SELF)};
        Choose(d, IDC_TARGET_KIND, 2);  // 最も近いキャラ
        Choose(d, IDC_TARGET_RANGE, 2);
        target.push_back(Enabled(d, IDC_TARGET_FACTION));
        Click(d, IDC_TARGET_ALL_FACTIONS);
        target.push_back(Enabled(d, IDC_TARGET_FACTION));
        target.push_back(Enabled(d, IDC_TARGET_ID));
        Click(d, IDC_TARGET_BY_ID);
        target.push_back(Enabled(d, IDC_TARGET_ID));
        Type(d, IDC_TARGET_ID, "99");
        Choose(d, IDC_TARGET_KIND, 3);  // キャラ(キャラIDで指定)
        target.push_back(Enabled(d, IDC_TARGET_RANGE));
        rangeKept = Text(d, IDC_TARGET_RANGE);
        vxtest::SaveScreenshot(d, "command_target_rules");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 3);
    Press(page, IDC_FLOW_CMD_INSERT);
    // Edited as a stage palette entry would be: both palettes offered, the number kept or brought
    // to the nearest end.
    StageDoc.m_DataWindowMode = kDataWindowStagePalette;
    bool noteShown = false;
    Expect("アイテムの取得", [&](HWND d) {
        noteShown = IsWindowVisible(Item(d, IDC_ITEMGET_NOTE)) != 0;
        items.push_back(Text(d, IDC_ITEMGET_ITEM));
        Choose(d, IDC_ITEMGET_PALETTE, 1);
        items.push_back(Text(d, IDC_ITEMGET_ITEM));
        vxtest::SaveScreenshot(d, "command_item_get");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    StageDoc.m_DataWindowMode = kDataWindowCommonPalette;
    Expect("アイテムの取得", [&](HWND d) {
        items.push_back(std::to_string(SendMessageA(Item(d, IDC_ITEMGET_PALETTE), CB_GETCOUNT, 0, 0)));
        Choose(d, IDC_ITEMGET_ITEM, 2);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_EDIT);
    // The stage palette stored in row 0, now edited as a common entry: no palette shown, the
    // stage's rows kept, and OK stores it unchanged.
    Expect("アイテムの取得", [&](HWND d) {
        items.push_back(Text(d, IDC_ITEMGET_PALETTE) + "|" + Text(d, IDC_ITEMGET_ITEM));
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(warp, (std::vector<bool>{true, false, false, false, false, true, true, false, false, false, false}));
    EXPECT_EQ(target, (std::vector<bool>{false, false, false, true, false, false, true, false}));
    EXPECT_EQ(rangeKept, "画面内のみ");
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(items, (std::vector<std::string>{"004 common4", "002 stage2", "1", "|002 stage2"}));
    ASSERT_EQ(Commands(page).Size(), 4u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Commands(page).At(1).m_Params.Std(), (std::vector<int32_t>{0, 3}));
    const cEdMove& m = *Commands(page).At(2).m_lpMove;
    EXPECT_EQ((std::vector<int>{m.m_DirMode, m.m_TargetType, m.m_bMirrorX, m.m_bMirrorY}),
              (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(Commands(page).At(3).m_Params.Std(), (std::vector<int32_t>{3, 0, 1, 2, 1, 0, 1, 0, 1, 98}));
    const std::vector<std::string> rows = Rows(page);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], RowOf(Commands(page).At(i)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, SwordTimeFollowsTheSwordType) {
    const CheckedVector<cEdSwordType> saved = Database.m_SwordType;
    Database.m_SwordType.Clear();
    for (std::vector<int> times : {std::vector<int>{10, 25}, std::vector<int>{6000, 5000}}) {
        cEdSwordType type;
        type.m_Name = "sword";
        type.m_Positions.Clear();
        for (int t : times) {
            cEdSwordPos pos;
            pos.m_Time = t;
            type.m_Positions.PushBack(pos);
        }
        Database.m_SwordType.PushBack(type);
    }
    cEdCommand stored;
    stored.InitNew(0, kCmdSword);
    stored.m_lpShot->m_MoveType = 7;  // past the table
    stored.m_lpShot->m_ItemPalette = 2;  // the stage's items, in a common entry's command
    stored.m_lpShot->m_ItemIndex = 1;
    stored.m_Time = 55;
    CommonPalette.m_Charas.PushBack(CharaWith("swordsman", {stored}));
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    bool timeEnabled = true, factionEnabled = true;
    Expect("ソード", [&](HWND d) {
        shown = {Text(d, IDC_SWORD_TYPE), Text(d, IDC_CMD_TIME), Text(d, IDC_SHOT_ITEM_SOURCE)};
        timeEnabled = Enabled(d, IDC_CMD_TIME);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "55", ""}));
    EXPECT_FALSE(timeEnabled);
    EXPECT_EQ(Commands(page).At(0).m_lpShot->m_MoveType, 7);
    EXPECT_EQ(Commands(page).At(0).m_lpShot->m_ItemPalette, 2);
    shown = {};
    EXPECT_EQ(Commands(page).At(0).m_Time, 55);
    Expect("ソード", [&](HWND d) {
        Choose(d, IDC_SWORD_TYPE, 1);
        shown.push_back(Text(d, IDC_CMD_TIME));
        Choose(d, IDC_SWORD_TYPE, 0);
        shown.push_back(Text(d, IDC_CMD_TIME));
        Click(d, IDC_SHOT_SAME_FACTION);
        factionEnabled = Enabled(d, IDC_SHOT_FACTION);
        Type(d, IDC_SHOT_FACTION, "8");
        Choose(d, IDC_SWORD_TYPE, 1);
        vxtest::SaveScreenshot(d, "command_sword");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"9999", "35"}));
    EXPECT_TRUE(factionEnabled);
    const cEdCommand& c = Commands(page).At(0);
    EXPECT_EQ(c.m_lpShot->m_MoveType, 1);
    EXPECT_EQ(c.m_Time, 9999);
    EXPECT_EQ(c.m_lpShot->m_Faction, 7);
    EXPECT_EQ(c.m_lpShot->m_bSameFaction, 0);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
    Database.m_SwordType = saved;
}

// Names every entry from 1 of a palette "<prefix><n>".
template <class R>
void NamePalette(CheckedVector<R>& palette, unsigned size, const char* prefix) {
    palette.Resize(size);
    for (unsigned i = 1; i < size; ++i) palette.At(static_cast<int>(i)).m_Name = prefix + std::to_string(i);
}

TEST_F(CommandDialogs, BlockSummonOffersTheCommonPaletteOnlyAndRemovingDisablesTheEntry) {
    NamePalette(CommonPalette.m_Blocks, 5, "block");
    NamePalette(Stage.m_BlockPalette, 3, "stageblock");
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown, slots;
    std::vector<bool> enabled;
    int palettes = 0;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdSummonBlock].buttonId); });
    Expect("ブロック召喚", [&](HWND d) {
        palettes = static_cast<int>(SendMessageA(Item(d, IDC_SUMMON_PALETTE), CB_GETCOUNT, 0, 0));
        shown = {Text(d, IDC_SUMMON_MODE), Text(d, IDC_SUMMON_PALETTE), Text(d, IDC_SUMMON_ENTRY),
                 Text(d, IDC_SHOT_FORMATION), Text(d, IDC_SHOT_FORM_LABEL1), Text(d, IDC_SHOT_COUNT)};
        Choose(d, IDC_SUMMON_ENTRY, 3);
        Choose(d, IDC_SUMMON_MODE, 1);  // ブロックを消す
        for (int id : {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY})
            enabled.push_back(Enabled(d, id));
        Choose(d, IDC_SUMMON_MODE, 2);
        enabled.push_back(Enabled(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_MODE, 1);
        Type(d, IDC_SHOT_FORM_PARAM1, "7");
        Choose(d, IDC_SHOT_FORMATION, 3);  // 落雷: the formation's defaults replace the 7
        for (int id : {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3, IDC_SHOT_FORM_PARAM1,
                       IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3})
            slots.push_back(Text(d, id));
        Type(d, IDC_SHOT_FORM_PARAM2, "60");
        Type(d, IDC_SHOT_COUNT, "0");
        Type(d, IDC_SHOT_OFFSET_X, "-700");
        vxtest::SaveScreenshot(d, "command_block_summon");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(palettes, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"ブロックを召喚", "コモンパレット", "001 block1", "直進A", "間隔(hbl)", "1"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(slots, (std::vector<std::string>{"間隔(hbl)", "列の数", "列の間隔(hbl)", "0", "1", "0"}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    const cEdShot& s = *c.m_lpShot;
    // Disabled items keep their values and are stored with the others.
    EXPECT_EQ((std::vector<int>{s.m_BlockSummonMode, s.m_SummonPalette, s.m_SummonIndex, s.m_bFailIfHero,
                                s.m_bFailIfEnemy, s.m_Formation, s.m_FormParam[0], s.m_FormParam[1],
                                s.m_FormParam[2], s.m_Count, s.m_OffsetX}),
              (std::vector<int>{1, 0, 4, 0, 1, 3, 0, 50, 0, 1, -640}));
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, CharaAndItemSummonsKeepTheEntryAcrossPalettesAndFollowTheirChecks) {
    NamePalette(Stage.m_CharaPalette, 3, "stagechara");
    NamePalette(CommonPalette.m_Items, 5, "item");
    NamePalette(Stage.m_ItemPalette, 4, "stageitem");
    cEdCommand chara;
    chara.InitNew(0, kCmdSummonChara);
    chara.m_lpShot->m_SummonIndex = 3;
    cEdCommand item;
    item.InitNew(0, kCmdSummonItem);
    item.m_lpShot->m_SummonIndex = 3;
    item.m_lpShot->m_Formation = 9;  // outside the formations (a damaged file)
    item.m_lpShot->m_FormParam[0] = 555;
    cEdCommand stageChara = chara;   // a stage palette in a common entry's command
    stageChara.m_lpShot.reset(new cEdShot(*chara.m_lpShot));
    stageChara.m_lpShot->m_SummonPalette = 1;
    stageChara.m_lpShot->m_SummonIndex = 2;
    CommonPalette.m_Charas.PushBack(CharaWith("summoner", {chara, item, stageChara}));
    for (int i = 1; i < 4; ++i) CommonPalette.m_Charas.At(i).m_Name = "chara" + std::to_string(i);
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> stageShown;
    Expect("キャラ召喚", [&](HWND d) {
        stageShown = {Text(d, IDC_SUMMON_PALETTE), Text(d, IDC_SUMMON_ENTRY)};
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(stageShown, (std::vector<std::string>{"", "002 stagechara2"}));
    EXPECT_EQ(Commands(page).At(2).m_lpShot->m_SummonPalette, 1);
    EXPECT_EQ(Commands(page).At(2).m_lpShot->m_SummonIndex, 2);
    StageDoc.m_DataWindowMode = kDataWindowStagePalette;
    std::vector<std::string> entries, itemShown;
    std::vector<bool> enabled;
    Expect("キャラ召喚", [&](HWND d) {
        entries.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 1);  // ステージパレット: two charas, so the nearest end
        entries.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 0);
        entries.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 1);
        enabled.push_back(Enabled(d, IDC_SHOT_FACTION));  // パレットの設定に準ずる
        Choose(d, IDC_SUMMON_MODE, 1);
        enabled.push_back(Enabled(d, IDC_SHOT_FACTION));
        Choose(d, IDC_SUMMON_MODE, 2);  // 番号で指定
        enabled.push_back(Enabled(d, IDC_SHOT_FACTION));
        Type(d, IDC_SHOT_FACTION, "9");
        enabled.push_back(Enabled(d, IDC_SUMMON_TIME));
        Click(d, IDC_SUMMON_TIME_ON);
        enabled.push_back(Enabled(d, IDC_SUMMON_TIME));
        Click(d, IDC_SUMMON_REVERSE);
        vxtest::SaveScreenshot(d, "command_chara_summon");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    Expect("アイテム召喚", [&](HWND d) {
        itemShown = {Text(d, IDC_SHOT_FORMATION), Text(d, IDC_SHOT_FORM_PARAM1), Text(d, IDC_SUMMON_ENTRY)};
        Choose(d, IDC_SUMMON_PALETTE, 1);  // the stage has item 3 too
        itemShown.push_back(Text(d, IDC_SUMMON_ENTRY));
        Type(d, IDC_SUMMON_TIME, "10000");
        vxtest::SaveScreenshot(d, "command_item_summon");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_EDIT);
    StageDoc.m_DataWindowMode = kDataWindowCommonPalette;
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(entries, (std::vector<std::string>{"003 chara3", "002 stagechara2", "002 chara2"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(itemShown, (std::vector<std::string>{"", "555", "003 item3", "003 stageitem3"}));
    const cEdShot& c = *Commands(page).At(0).m_lpShot;
    EXPECT_EQ((std::vector<int>{c.m_SummonPalette, c.m_SummonIndex, c.m_SummonFaction, c.m_Faction, c.m_bRange,
                                c.m_Range, c.m_bReverseDir, c.m_bNoScore}),
              (std::vector<int>{1, 2, 2, 8, 0, 100, 1, 1}));
    const cEdShot& i = *Commands(page).At(1).m_lpShot;
    EXPECT_EQ((std::vector<int>{i.m_SummonPalette, i.m_SummonIndex, i.m_Formation, i.m_FormParam[0], i.m_Range}),
              (std::vector<int>{1, 3, 9, 555, 9999}));
    const std::vector<std::string> rows = Rows(page);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[static_cast<size_t>(r)], RowOf(Commands(page).At(r)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, GraphicSheetDecidesRangesPickerAndPreview) {
    // Four character bitmaps: "専用bmp" numbers 1..3. One-colour block and chara sheets.
    const CheckedVector<cEdBmpCharaExc> savedBmps = Database.m_BmpCharaExc;
    Database.m_BmpCharaExc.Resize(4);
    const cSurface savedBlock = CommonGraphics[kGraphicBlock];
    const cSurface savedChara = CommonGraphics[kGraphicChara];
    const cSurface savedMirror = CommonGraphics[kGraphicChara + 1];
    ASSERT_TRUE(CommonGraphics[kGraphicBlock].Create(512, 512, 32, 0));
    CommonGraphics[kGraphicBlock].Fill(RGB(0, 0, 200));
    for (int g : {int(kGraphicChara), kGraphicChara + 1}) {
        ASSERT_TRUE(CommonGraphics[g].Create(512, 512, 32, 0));
        CommonGraphics[g].Fill(RGB(200, 0, 0));
    }
    // The previews draw as the map does, from the project's sheets and animation sets.
    const cCellSheets savedSheets = CellSheets();
    const CheckedVector<cEdAnimeSet> savedSets = Database.m_AnimeSet;
    if (Database.m_AnimeSet.Empty()) Database.m_AnimeSet.Resize(1);
    cCellSheets sheets;
    sheets.graphics = CommonGraphics;
    sheets.charaBitmaps = &CharaBitmaps;
    sheets.animeSets = &Database.m_AnimeSet;
    sheets.bmpCharaExc = &Database.m_BmpCharaExc;
    SetCellSheets(sheets);
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    std::vector<COLORREF> centre;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdGraphic].buttonId); });
    Expect("グラフィックの変更", [&](HWND d) {
        auto* dlg = dynamic_cast<cCmdGraphicDlg*>(cDialog::FromWindow(d));
        auto state = [&] {
            shown.push_back(Text(d, IDC_GRAPHIC_KIND) + " " + Text(d, IDC_GRAPHIC_NO) + " " + Text(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_LIST));
            if (dlg) centre.push_back(GetPixel(dlg->m_Preview.m_Ctrl.Back().Dc(), 16, 16));
        };
        state();
        // "一覧" opens the picker on the chara sheet; the cell clicked there (column 1, row 2)
        // comes back as 17.
        PostMessageA(Item(d, IDC_GRAPHIC_LIST), BM_CLICK, 0, 0);
    });
    Expect("グラフィック", [&](HWND picker) {
        PostMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kPickerCell + 5, 2 * kPickerCell + 5));
    });
    Expect("グラフィックの変更", [&](HWND d) {
        auto* dlg = dynamic_cast<cCmdGraphicDlg*>(cDialog::FromWindow(d));
        auto state = [&] {
            shown.push_back(Text(d, IDC_GRAPHIC_KIND) + " " + Text(d, IDC_GRAPHIC_NO) + " " + Text(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_LIST));
            if (dlg) centre.push_back(GetPixel(dlg->m_Preview.m_Ctrl.Back().Dc(), 16, 16));
        };
        shown.push_back(Text(d, IDC_GRAPHIC_NO));
        Type(d, IDC_GRAPHIC_FRAME, "15");
        Type(d, IDC_GRAPHIC_NO, "100");
        Choose(d, IDC_GRAPHIC_KIND, 4);  // 専用bmp: the cell clamped to 3 at once
        state();
        Choose(d, IDC_GRAPHIC_KIND, 1);
        Choose(d, IDC_GRAPHIC_KIND, 0);  // ブロック: the offset disabled, its 15 kept
        state();
        vxtest::SaveScreenshot(d, "command_graphic");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"キャラ 1 0", "17", "専用bmp 3 15", "ブロック 3 15"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false, true}));
    ASSERT_EQ(centre.size(), 3u);
    EXPECT_EQ(centre[0], RGB(200, 0, 0));
    EXPECT_EQ(centre[2], RGB(0, 0, 200));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{0, 3, 15}));
    EXPECT_EQ(c.m_Time, 0);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
    CommonGraphics[kGraphicBlock] = savedBlock;
    CommonGraphics[kGraphicChara] = savedChara;
    CommonGraphics[kGraphicChara + 1] = savedMirror;
    Database.m_BmpCharaExc = savedBmps;
    Database.m_AnimeSet = savedSets;
    SetCellSheets(savedSheets);
}

TEST_F(CommandDialogs, AnimeSetRowsStartAtEntryZeroAndAnimeRowsAtEntryOne) {
    const CheckedVector<cEdAnimeSet> savedSets = Database.m_AnimeSet;
    const CheckedVector<cEdAnime> savedAnimes = Database.m_Anime;
    Database.m_AnimeSet.Resize(3);
    Database.m_Anime.Resize(3);
    for (int i = 0; i < 3; ++i) {
        Database.m_AnimeSet.At(i).m_Name = "set" + std::to_string(i);
        Database.m_Anime.At(i).m_Name = "anime" + std::to_string(i);
    }
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> sets, animes;
    auto rows = [](HWND d, int id) {
        std::vector<std::string> out;
        HWND combo = Item(d, id);
        for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
            char buf[256] = {0};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        out.push_back("shown " + Text(d, id));
        return out;
    };
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdAnimeSet].buttonId); });
    Expect("基本アニメセットの変更", [&](HWND d) {
        sets = rows(d, IDC_CMD_ANIME_SET);
        vxtest::SaveScreenshot(d, "command_anime_set");
        Choose(d, IDC_CMD_ANIME_SET, 2);
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdAnime].buttonId); });
    Expect("アニメの実行", [&](HWND d) {
        animes = rows(d, IDC_CMD_ANIME);
        vxtest::SaveScreenshot(d, "command_anime");
        Choose(d, IDC_CMD_ANIME, 1);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(sets, (std::vector<std::string>{"001 set0", "002 set1", "003 set2", "shown 001 set0"}));
    EXPECT_EQ(animes, (std::vector<std::string>{"001 anime1", "002 anime2", "shown 001 anime1"}));
    ASSERT_EQ(Commands(page).Size(), 2u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Commands(page).At(1).m_Params.Std(), (std::vector<int32_t>{2}));
    const std::vector<std::string> shownRows = Rows(page);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(shownRows[static_cast<size_t>(r)], RowOf(Commands(page).At(r)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
    Database.m_AnimeSet = savedSets;
    Database.m_Anime = savedAnimes;
}

// The sound combo service over a dialog's combos: nothing for "なし" or past the table, success
// without a file, and "読み込み失敗！" when the file does not play.
class cSoundProbeDlg : public cDialog {
public:
    cSoundProbeDlg() : cDialog(IDD_CMD_LINE_MOVE, nullptr, kWindowKindDialog, nullptr) {
        SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        FillNumberedNames(m_Rows, Database.m_Sound, "なし", 0, 2, 0);
        m_Short.Resize(1);
        m_Short.At(0).m_Desc.Init(IDC_CMD_ANIME, &m_Value16, &m_Rows, 0);
        m_Long.Resize(1);
        m_Long.At(0).m_Desc.Init(IDC_MOVE_DIR_MODE, &m_Value32, &m_Rows, 0);
    }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnInitDialog(wParam, lParam);
        AttachCtrls(m_Short);
        AttachCtrls(m_Long);
        m_bReady = 1;
    }
    std::vector<std::string> m_Rows;
    int16_t m_Value16 = 0;
    int32_t m_Value32 = 0;
    CheckedVector<cCtrlComboEntry<int16_t>> m_Short;
    CheckedVector<cCtrlComboEntry<int32_t>> m_Long;
};

TEST_F(CommandDialogs, SelectedSoundPlaysOrReportsItsFailure) {
    const CheckedVector<cEdSound> saved = Database.m_Sound;
    Database.m_Sound.Clear();
    for (const char* path : {"", "", "wave\\missing.wav", "wave\\notes.txt"}) {
        cEdSound s;
        s.m_Name = "se";
        s.m_Path = path;
        Database.m_Sound.PushBack(s);
    }
    MciPlayer.Init();
    {
        cSoundProbeDlg dialog;
        ASSERT_TRUE(dialog.Create(0, 1));
        vxtest::BoxRecorder boxes;
        struct Case {
            int position;
            int result;
            bool box;
        } cases[] = {{0, 0, false}, {1, 1, false}, {2, 0, true}, {3, 0, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.position);
            boxes.calls.clear();
            dialog.m_Short.At(0).m_Ctrl.SetCurData(c.position);
            EXPECT_EQ(PlaySelectedSound(dialog.m_hWnd, dialog.m_Short, IDC_CMD_ANIME), c.result);
            dialog.m_Long.At(0).m_Ctrl.SetCurData(c.position);
            EXPECT_EQ(PlaySelectedSound(dialog.m_hWnd, dialog.m_Long, IDC_MOVE_DIR_MODE), c.result);
            EXPECT_EQ(boxes.calls.size(), c.box ? 2u : 0u);
            for (const MessageBoxCall& call : boxes.calls) EXPECT_EQ(call.text, "読み込み失敗！");
        }
        // No choice, or an entry past the table, plays nothing and says nothing.
        boxes.calls.clear();
        SendMessageA(dialog.m_Short.At(0).m_Ctrl.m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        EXPECT_EQ(PlaySelectedSound(dialog.m_hWnd, dialog.m_Short, IDC_CMD_ANIME), 0);
        EXPECT_EQ(PlaySoundEntry(dialog.m_hWnd, 4), 0);
        EXPECT_TRUE(boxes.calls.empty());
        dialog.Destroy();
    }
    MciPlayer.Shutdown();
    Database.m_Sound = saved;
}

TEST_F(CommandDialogs, ParametersAreSizedByTheTableOfTheCommandsFlag) {
    // An item command of item kind 1 ("フローの変更") gets the item table's two parameters; a main
    // command of kind 19 its ten, the stored ones kept; neither list shrinks before OK.
    struct Case {
        int flag, kind;
        std::vector<int32_t> stored, opened;
    } cases[] = {
        {1, kItemCmdFlowChange, {}, {0, 0}},
        {0, kCmdMessage, {4, 5, 6}, {4, 5, 6, 0, 0, 0, 0, 0, 0, 0}},
        {0, kCmdWait, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cEdCommand command;
        command.m_bItemTable = static_cast<uint8_t>(c.flag);
        command.m_Kind = static_cast<uint8_t>(c.kind);
        command.m_Params.Std() = c.stored;
        EditCtx ctx;
        ctx.record = &command;
        cCmdWaitDlg dialog(IDD_CMD_WAIT, nullptr, 1, &ctx, &WindowManager, nullptr, 0);
        EXPECT_EQ(command.m_Params.Std(), c.opened);
    }
}

// Inserts one command of a kind through the chooser and runs `steps` on its dialog; the command
// list afterwards.
void InsertKind(cFlowPage* page, int kind, const char* caption, std::function<void(HWND)> steps) {
    Expect("コマンド", [kind](HWND chooser) { RealClick(chooser, CommandKindDialogs[kind].buttonId); });
    Expect(caption, std::move(steps));
    SendMessageA(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_INSERT), BM_CLICK, 0, 0);
    Pump(WindowManager, 5, 300);
}

// Types characters into an edit as the keyboard gives them.
void TypeChars(HWND dialog, int id, const std::string& chars) {
    HWND edit = Item(dialog, id);
    SetFocus(edit);
    for (char ch : chars) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(ch), 0);
}

TEST_F(CommandDialogs, MessageTimeRulesDecidePauseAndParallel) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        int timeType;
        bool clearPause;  // with the box enabled, the user clears it first
        bool showBefore;  // the box's state shown before the time type is chosen
        int32_t p8;
        uint8_t parallel;
        bool timeEnabled;
    };
    const Case cases[] = {
        {"until the stage ends", 1, false, true, 0, 1, false},
        {"until the key, after a cleared box", 0, true, false, 1, 0, false},
        {"by time, box cleared", 2, true, false, 0, 1, true},
        {"by time, box kept", 2, false, true, 1, 0, true},
    };
    int row = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bool pauseEnabled = false, timeEnabled = false, shownBefore = false;
        InsertKind(page, kCmdMessage, "メッセージ", [&](HWND d) {
            if (k.clearPause) {
                Choose(d, IDC_MSG_TIME_TYPE, 2);
                Click(d, IDC_MSG_PAUSE);
            }
            shownBefore = Checked(d, IDC_MSG_PAUSE);
            Choose(d, IDC_MSG_TIME_TYPE, k.timeType);
            pauseEnabled = Enabled(d, IDC_MSG_PAUSE);
            timeEnabled = Enabled(d, IDC_CMD_TIME);
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        const cEdCommand& c = Commands(page).At(row);
        EXPECT_EQ(shownBefore, k.showBefore);
        EXPECT_EQ(pauseEnabled, k.timeEnabled);
        EXPECT_EQ(timeEnabled, k.timeEnabled);
        EXPECT_EQ(c.Param(6), k.timeType);
        EXPECT_EQ(c.Param(8), k.p8);
        EXPECT_EQ(c.m_bParallel, k.parallel);
        PickRow(page, row + 1);
        ++row;
    }
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, MessageTextLimitsAndPositions) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<bool> coords;
    std::string firstLine;
    InsertKind(page, kCmdMessage, "メッセージ", [&](HWND d) {
        coords.push_back(Enabled(d, IDC_MSG_X));  // "画面中央に表示"
        Type(d, IDC_MSG_X, "7");
        Type(d, IDC_MSG_Y, "99");  // beyond 15
        Choose(d, IDC_MSG_POSITION, 7);
        coords.push_back(Enabled(d, IDC_MSG_X) && Enabled(d, IDC_MSG_Y));
        Choose(d, IDC_MSG_POSITION, 8);
        coords.push_back(Enabled(d, IDC_MSG_X));
        Choose(d, IDC_MSG_POSITION, 4);
        coords.push_back(Enabled(d, IDC_MSG_X) || Enabled(d, IDC_MSG_Y));
        coords.push_back(Enabled(d, IDC_MSG_OFFSET_X) && Enabled(d, IDC_MSG_OFFSET_Y));
        // A 40th character on a line and a 30th line are refused.
        TypeChars(d, IDC_MSG_TEXT, std::string(45, 'a'));
        for (int i = 0; i < 31; ++i) TypeChars(d, IDC_MSG_TEXT, "\rb");
        vxtest::SaveScreenshot(d, "command_message");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(coords, (std::vector<bool>{false, true, true, false, true}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // Disabled coordinates keep their values and are stored.
    EXPECT_EQ(c.Param(0), 4);
    EXPECT_EQ(c.Param(1), 7);
    EXPECT_EQ(c.Param(2), 15);
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        const size_t at = c.m_Text.find("\r\n", from);
        lines.push_back(c.m_Text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], std::string(39, 'a'));
    EXPECT_EQ(lines[28].find_first_not_of('b'), std::string::npos) << lines[28];
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, StoredMessageWithFewParametersCancelledKeepsThemAndGrowsToTen) {
    CommonPalette.m_Charas.At(2).m_Flows.At(0).m_Commands.At(0) = Existing(kCmdMessage, {8, 3, 2}, false);
    cFlowPage* page = OpenFlows(2);
    ASSERT_NE(page, nullptr);
    std::string x;
    Expect("メッセージ", [&](HWND d) {
        x = Text(d, IDC_MSG_X);
        Type(d, IDC_MSG_X, "9");
        Click(d, IDC_CMD_CANCEL);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(x, "3");
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{8, 3, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Commands(page).At(0).m_Time, 20);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, SoundPlaysEachChoiceAndStoresTheEntry) {
    if (!MciPlayer.IsInitialised()) MciPlayer.Init();
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    std::vector<std::string> rows;
    size_t boxesAfterFirst = 0;
    InsertKind(page, kCmdSound, "効果音の再生", [&](HWND d) {
        HWND combo = Item(d, IDC_CMD_SOUND);
        for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
            char buf[128] = {0};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        Choose(d, IDC_CMD_SOUND, 0);  // no file: nothing plays, nothing said
        boxesAfterFirst = boxes.calls.size();
        Choose(d, IDC_CMD_SOUND, 1);  // a missing file is reported
        Click(d, IDC_SOUND_OFFSCREEN);
        vxtest::SaveScreenshot(d, "command_sound");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(rows, (std::vector<std::string>{"001 Jump", "002 Lost"}));
    EXPECT_EQ(boxesAfterFirst, 0u);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).Param(0), 2);
    EXPECT_EQ(Commands(page).At(0).m_bSilentOffScreen, 0);
    EXPECT_EQ(Commands(page).At(0).m_bParallel, 1);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, MusicPreviewStopsOnEveryWayOut) {
    ASSERT_TRUE(BgmManager.IsInitialised());
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
        unsigned commands;  // in the list afterwards
    };
    const Way ways[] = {
        {"OK", [](HWND d) { Click(d, IDC_CMD_OK); }, 1},
        {"ｷｬﾝｾﾙ", [](HWND d) { Click(d, IDC_CMD_CANCEL); }, 1},
        {"close box", [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }, 1},
    };
    std::vector<std::string> rows;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        int playing = -2, stopRow = -2;
        InsertKind(page, kCmdBgm, "BGMの再生", [&](HWND d) {
            if (rows.empty()) {
                HWND combo = Item(d, IDC_BGM_ENTRY);
                for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                    char buf[128] = {0};
                    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
                    rows.push_back(buf);
                }
            }
            Choose(d, IDC_BGM_ENTRY, 0);
            Click(d, IDC_BGM_PLAY);  // "BGMの停止": nothing plays
            stopRow = BgmManager.CurrentSlot();
            Choose(d, IDC_BGM_ENTRY, 3);
            Click(d, IDC_BGM_LOOP);
            Click(d, IDC_BGM_PLAY);
            playing = BgmManager.CurrentSlot();
            vxtest::SaveScreenshot(d, "command_bgm");
            way.close(d);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(stopRow, -1);
        EXPECT_EQ(playing, 0) << "the preview plays";
        EXPECT_EQ(BgmManager.CurrentSlot(), -1) << "the preview stopped";
        ASSERT_EQ(Commands(page).Size(), way.commands);
        const cEdCommand& c = Commands(page).At(0);
        EXPECT_EQ(c.Param(0), 3);  // the first (OK) run stored it; the others changed nothing
        EXPECT_EQ(c.Param(1), 1);
        PickRow(page, 0);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"BGMの停止", "001 Jump", "002 Lost", "003 Tone"}));
    EXPECT_TRUE(boxes.calls.empty());

    // A missing file is reported and leaves nothing playing.
    InsertKind(page, kCmdBgm, "BGMの再生", [&](HWND d) {
        Choose(d, IDC_BGM_ENTRY, 2);
        Click(d, IDC_BGM_PLAY);
        Click(d, IDC_CMD_CANCEL);
    });
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_EQ(BgmManager.CurrentSlot(), -1);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, CodeLineIsStoredOnlyWhenTheCheckerAcceptsIt) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> messages;
    CodeChecker().SetReporter([&](const std::string& m) { messages.push_back(m); });
    bool openAfterRefusal = false;
    size_t messagesAtRefusal = 0;
    std::string longLine, wideAtEnd;
    InsertKind(page, kCmdCode, "コードの実行", [&](HWND d) {
        // At most 100 bytes: a 101st byte, or a double-byte character from byte 100 on, is refused.
        TypeChars(d, IDC_CODE_TEXT, std::string(101, '1'));
        longLine = Text(d, IDC_CODE_TEXT);
        SetWindowTextA(Item(d, IDC_CODE_TEXT), "");
        TypeChars(d, IDC_CODE_TEXT, std::string(99, '2'));
        SendMessageW(Item(d, IDC_CODE_TEXT), WM_CHAR, 0x3042, 0);  // "あ"
        wideAtEnd = Text(d, IDC_CODE_TEXT);
        SetWindowTextA(Item(d, IDC_CODE_TEXT), "");
        TypeChars(d, IDC_CODE_TEXT, "C1 = (2");
        Click(d, IDC_CMD_OK);
        openAfterRefusal = IsWindow(d) && IsWindowVisible(d);
        messagesAtRefusal = messages.size();
        vxtest::SaveScreenshot(d, "command_code");
        TypeChars(d, IDC_CODE_TEXT, ")");
        Click(d, IDC_CMD_OK);
    });
    CodeChecker().SetReporter(nullptr);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(longLine, std::string(100, '1'));
    EXPECT_EQ(wideAtEnd, std::string(99, '2'));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_GE(messagesAtRefusal, 1u);
    EXPECT_EQ(messages.size(), messagesAtRefusal) << "the corrected line gave no message";
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_Text, "C1 = (2)");

    // A stored line refused again: the command stays as it was; "ｷｬﾝｾﾙ" never checks.
    const std::vector<unsigned char> before = Bytes(Commands(page).At(0));
    messages.clear();
    CodeChecker().SetReporter([&](const std::string& m) { messages.push_back(m); });
    Expect("コードの実行", [&](HWND d) {
        Type(d, IDC_CODE_TEXT, "C1 = (2");
        Click(d, IDC_CMD_OK);
        const size_t refused = messages.size();
        Click(d, IDC_CMD_CANCEL);
        EXPECT_EQ(messages.size(), refused);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    CodeChecker().SetReporter(nullptr);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(Bytes(Commands(page).At(0)), before);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, MessageRenamesAStageVariableThroughItsPanel) {
    CheckedVector<cEdVarName>* names = VarNamesOfScope(kVarScopeStage);
    ASSERT_TRUE(names && names->Size() > 3);
    StageDoc.m_bModified = 0;
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::string rowAfter;
    Expect("コマンド", [](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdMessage].buttonId); });
    Expect("メッセージ", [&](HWND d) {
        Choose(d, IDC_MSG_STAGE_VAR, 2);  // variable 3
        // Posted: the step ends and the input dialog's own loop runs the next step.
        PostMessageA(Item(d, IDC_MSG_STAGE_RENAME), BM_CLICK, 0, 0);
    });
    Expect("変数名の入力", [&](HWND d) {
        SetDlgItemTextA(d, IDC_INPUT_EDIT, "Door");
        Click(d, IDC_INPUT_OK);
    });
    Expect("メッセージ", [&](HWND d) {
        rowAfter = Text(d, IDC_MSG_STAGE_VAR);
        Click(d, IDC_CMD_CANCEL);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(names->At(3).m_Name, "Door");
    EXPECT_EQ(rowAfter, "003 Door");  // the rows rebuilt, the same variable chosen
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(Commands(page).Size(), 0u);  // the cancelled new message is taken out
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, BackgroundNumberIsKeptInItsRangeAndStoredWithTheAction) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> actions;
    InsertKind(page, kCmdBack, "背景の変更", [&](HWND d) {
        for (int i = 0; i < SendMessageA(Item(d, IDC_BACK_SHOW), CB_GETCOUNT, 0, 0); ++i) {
            char buf[128] = {0};
            SendMessageA(Item(d, IDC_BACK_SHOW), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            actions.push_back(buf);
        }
        Type(d, IDC_BACK_NUMBER, "12");  // beyond 8
        Choose(d, IDC_BACK_SHOW, 2);
        vxtest::SaveScreenshot(d, "command_back");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(actions, (std::vector<std::string>{"表示", "非表示", "反転(表示⇔非表示)"}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{8, 2}));
    EXPECT_EQ(Commands(page).At(0).m_bParallel, 1);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

// --- Item effect commands: the item command picker and the kinds' dialogs --------------------

cEdCommand ExistingItem(int kind, std::vector<int32_t> params) {
    cEdCommand c;
    c.m_bItemTable = 1;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Time = 20;
    for (int32_t p : params) c.m_Params.PushBack(p);
    return c;
}

cEdItem ItemWith(const char* name, std::vector<cEdCommand> commands) {
    cEdItem i;
    i.m_Name = name;
    i.m_Graphic = 1;
    for (const cEdCommand& c : commands) i.m_Commands.PushBack(c);
    return i;
}

// The common item entry's window on its effect page.
cItemEffectPage* OpenEffects(int entry) {
    OpenEntryDataWindow(kEntryItem, kDataWindowCommonPalette, nullptr, entry);
    Pump(WindowManager, 10, 1000);
    if (!StageDoc.m_lpItemWindow) return nullptr;
    SendMessageA(StageDoc.m_lpItemWindow->m_hWnd, PSM_SETCURSEL, 1, 0);
    Pump(WindowManager, 5, 500);
    return StageDoc.m_lpItemWindow->m_lpEffect;
}
void CloseItemWindow(int button) {
    if (!StageDoc.m_lpItemWindow) return;
    SendMessageA(StageDoc.m_lpItemWindow->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump(WindowManager, 20, 2000);
}
std::vector<std::string> EffectRows(cItemEffectPage* page) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(page->m_hWnd, IDC_ITEM_EFFECT_LIST);
    const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[512] = {0};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        rows.push_back(buf);
    }
    return rows;
}
CheckedVector<cEdCommand>& Effects(cItemEffectPage* page) { return *page->CommandList().Model().Working(); }
void PickEffect(cItemEffectPage* page, int row) {
    HWND list = GetDlgItem(page->m_hWnd, IDC_ITEM_EFFECT_LIST);
    SetFocus(list);
    Pump(WindowManager, 5, 100);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ITEM_EFFECT_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Pump(WindowManager, 5, 300);
}
void PressOn(cDialog* page, int id) {
    SendMessageA(GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0);
    Pump(WindowManager, 5, 300);
}
std::string ItemRowOf(const cEdCommand& command) {
    std::string row;
    ItemCommandRow(&row, 0, const_cast<cEdCommand*>(&command));
    return row;
}

// Item kinds 2..21 are edited with the dialogs of main kinds 17..36: their cases are the main
// kinds' rows of kKinds (caption, dialog, the values written at OK), so a main kind's row there
// covers its item kind as well once its dialog exists. Item kind 1 is the flow-change dialog.
struct ItemKindCase {
    int kind;
    const char* caption;
    int dialogId;
    std::function<void(cEdCommand&)> clamps;
};
std::vector<ItemKindCase> ItemKindCases() {
    std::vector<ItemKindCase> cases = {{kItemCmdFlowChange, "フローの変更", IDD_FLOW_CHANGE, nullptr}};
    for (int kind = 2; kind < kItemCommandKinds; ++kind) {
        if (!ItemCommandKindDialog(kind).open) continue;
        for (const KindCase& k : kKinds)
            if (k.kind == kind + kItemKindToMain) cases.push_back({kind, k.caption, k.dialogId, k.clamps});
    }
    return cases;
}

TEST_F(CommandDialogs, EveryItemKindIsInsertedPickedConfirmedAndReopenedDirectly) {
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("empty", {})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(EffectRows(page).size(), 1u);
    const std::vector<ItemKindCase> cases = ItemKindCases();
    std::string covered;
    for (const ItemKindCase& k : cases) covered += std::to_string(k.kind) + " ";
    std::printf("item kinds covered: %s\n", covered.c_str());
    EXPECT_GE(cases.size(), 6u);  // 1 and the item kinds of main kinds 17, 18, 20, 21 and 24
    int row = 0;
    for (const ItemKindCase& k : cases) {
        SCOPED_TRACE(k.caption);
        int shownId = 0;
        Expect("コマンド", [&](HWND picker) {
            if (row == 0) vxtest::SaveScreenshot(picker, "item_command_picker");
            RealClick(picker, 1266 + k.kind);
        });
        Expect(k.caption, [&](HWND dialog) {
            shownId = DialogId(dialog);
            vxtest::SaveScreenshot(dialog, std::string("item_kind_") + std::to_string(k.kind));
            Click(dialog, IDC_CMD_OK);
        });
        PressOn(page, IDC_ITEM_EFFECT_INSERT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(shownId, k.dialogId);
        ASSERT_EQ(Effects(page).Size(), static_cast<unsigned>(row + 1));
        cEdCommand want;
        want.InitNew(1, k.kind);
        if (k.clamps) k.clamps(want);
        const cEdCommand& got = Effects(page).At(row);
        EXPECT_EQ(got.m_bItemTable, 1);
        EXPECT_TRUE(got == want);
        EXPECT_EQ(Bytes(got), Bytes(want));
        const std::vector<std::string> rows = EffectRows(page);
        ASSERT_EQ(rows.size(), static_cast<size_t>(row + 2));
        EXPECT_EQ(rows[static_cast<size_t>(row)], ItemRowOf(want));
        EXPECT_NE(rows[static_cast<size_t>(row)].find(ItemCommandKindTable[k.kind].name), std::string::npos);
        EXPECT_EQ(page->CommandList().GetCurSel(), row + 1);

        // Reopened: the kind's dialog at once; a cancelled change and an OK without one leave the
        // command byte for byte.
        const std::vector<unsigned char> before = Bytes(got);
        g_ChooserSeen = false;
        Expect(k.caption, [&](HWND dialog) {
            MakeAChange(dialog);
            Click(dialog, IDC_CMD_CANCEL);
        });
        PickEffect(page, row);
        PressOn(page, IDC_ITEM_EFFECT_EDIT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Effects(page).At(row)), before);
        Expect(k.caption, [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ITEM_EFFECT_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, IDC_ITEM_EFFECT_LIST)));
        Pump(WindowManager, 5, 300);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Effects(page).At(row)), before);
        EXPECT_FALSE(g_ChooserSeen);
        PickEffect(page, row + 1);
        ++row;
    }
    CloseItemWindow(PSBTN_OK);
    const cEdItem& item = CommonPalette.m_Items.At(1);
    ASSERT_EQ(item.m_Commands.Size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(item.m_Commands.At(static_cast<int>(i)).m_Kind, cases[i].kind);
        EXPECT_EQ(item.m_Commands.At(static_cast<int>(i)).m_bItemTable, 1);
    }
}

TEST_F(CommandDialogs, ItemPickerShowsTheItemKindsAndClosingItTakesTheNewRowOut) {
    const cEdCommand message = ExistingItem(4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const cEdCommand clear = ExistingItem(2, {1, 3, 0, 0, 0});
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("empty", {}), ItemWith("stored", {message, clear})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> captions;
    std::vector<int> hidden;
    Expect("コマンド", [&](HWND picker) {
        for (int id = 1267; id <= 1287; ++id) {
            EXPECT_TRUE(IsWindowVisible(Item(picker, id))) << id;
            captions.push_back(Text(picker, id));
        }
        for (int id = 1288; id <= 1312; ++id)
            if (Item(picker, id) && !IsWindowVisible(Item(picker, id))) hidden.push_back(id);
        SendMessageA(picker, WM_CLOSE, 0, 0);
    });
    PressOn(page, IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    ASSERT_EQ(captions.size(), 21u);
    for (int kind = 1; kind < kItemCommandKinds; ++kind) EXPECT_EQ(captions[kind - 1], ItemCommandKindTable[kind].name);
    EXPECT_EQ(hidden.size(), 24u);
    EXPECT_EQ(Effects(page).Size(), 0u);
    EXPECT_EQ(EffectRows(page).size(), 1u);

    // "ｷｬﾝｾﾙ" in the kind's dialog takes the new row out as well.
    Expect("コマンド", [&](HWND picker) { RealClick(picker, 1268); });
    Expect("ステージクリア", [&](HWND dialog) { Click(dialog, IDC_CMD_CANCEL); });
    PressOn(page, IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Effects(page).Size(), 0u);
    CloseItemWindow(PSBTN_CANCEL);

    // Existing rows open their kind's dialog at once: "ステージクリア" 245, and "メッセージ" 239 once
    // that dialog is there (until then the row is left as it is).
    page = OpenEffects(2);
    ASSERT_NE(page, nullptr);
    int shownId = 0;
    g_ChooserSeen = false;
    Expect("ステージクリア", [&](HWND dialog) {
        shownId = DialogId(dialog);
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickEffect(page, 1);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shownId, IDD_CMD_STAGE_CLEAR);
    const std::vector<unsigned char> messageBefore = Bytes(Effects(page).At(0));
    if (ItemCommandKindDialog(4).open) {
        shownId = 0;
        Expect("メッセージ", [&](HWND dialog) {
            shownId = DialogId(dialog);
            Click(dialog, IDC_CMD_CANCEL);
        });
    }
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    Pump(WindowManager, 100, 400);
    EXPECT_TRUE(g_Steps.empty());
    if (ItemCommandKindDialog(4).open) EXPECT_EQ(shownId, IDD_CMD_MESSAGE);
    EXPECT_FALSE(g_ChooserSeen);
    EXPECT_EQ(Bytes(Effects(page).At(0)), messageBefore);
    CloseItemWindow(PSBTN_CANCEL);

    // Without an item data window the openers run nothing and leave the command alone.
    ASSERT_EQ(StageDoc.m_lpItemWindow, nullptr);
    cEdCommand loose;
    EditCtx ctx;
    ctx.record = &loose;
    ctx.isNew = 1;
    for (int kind : {1, 2, 3}) EXPECT_EQ(OpenItemCommandDialog(kind, nullptr, ctx, &WindowManager, nullptr), 0);
    EXPECT_EQ(Bytes(loose), Bytes(cEdCommand()));
}

std::vector<unsigned char> Bytes(const CheckedVector<cEdFlow>& flows) {
    cDataWriter out;
    for (const cEdFlow& f : flows.Std()) const_cast<cEdFlow&>(f).Write(out);
    return out.Data();
}

cEdFlow FlowWithId(int id, int commands) {
    cEdFlow f;
    f.m_Id = static_cast<uint8_t>(id);
    for (int i = 0; i < commands; ++i) f.m_Commands.PushBack(Existing(kCmdWait, {}, false));
    return f;
}

TEST_F(CommandDialogs, FlowChangeEditsACopyOfTheFlowsByRealInput) {
    cEdCommand stored = ExistingItem(1, {1, 2});
    stored.m_Flows.Std() = {FlowWithId(2, 1), FlowWithId(5, 2)};
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("empty", {}), ItemWith("stored", {stored})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);

    // A new command: "追加" greys the ID; "削除" greys "フローの設定" and offers the ID; back to
    // "追加", OK still stores the ID chosen.
    std::vector<bool> states;
    std::string caption;
    auto note = [&](HWND d) {
        states.push_back(Enabled(d, IDC_FLOWCHG_ID));
        states.push_back(Enabled(d, IDC_FLOWCHG_FLOWS));
    };
    Expect("コマンド", [&](HWND picker) { RealClick(picker, 1267); });
    Expect("フローの変更", [&](HWND d) {
        caption = GetWindowString(d);
        vxtest::SaveScreenshot(d, "flow_change_dialog");
        note(d);
        RealInput(ChooseBy(d, IDC_FLOWCHG_OPERATION, 2));
    });
    Expect("フローの変更", [&](HWND d) {
        note(d);
        RealInput(ChooseBy(d, IDC_FLOWCHG_ID, 3));
    });
    Expect("フローの変更", [&](HWND d) { RealInput(ChooseBy(d, IDC_FLOWCHG_OPERATION, 0)); });
    Expect("フローの変更", [&](HWND d) {
        note(d);
        RealClick(d, IDC_CMD_OK);
    });
    PressOn(page, IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(caption, "フローの変更");
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, false, false, true}));
    ASSERT_EQ(Effects(page).Size(), 1u);
    EXPECT_EQ(Effects(page).At(0).m_Params.Std(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(Effects(page).At(0).m_Flows.Size(), 0u);

    // "フローの設定" on a command without flows: one default flow; the page's OK, then the
    // dialog's "ｷｬﾝｾﾙ": the command keeps no flows.
    std::vector<std::string> flowRows;
    bool idEnabled = false;
    std::string pageCaption;
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) {
        pageCaption = GetWindowString(f);
        vxtest::SaveScreenshot(f, "flow_page_stand_alone");
        HWND list = Item(f, IDC_FLOW_LIST);
        for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char buf[256] = {0};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            flowRows.push_back(buf);
        }
        idEnabled = Enabled(f, IDC_FLOW_ID);
        EXPECT_FALSE(IsWindowVisible(Item(f, IDC_FLOW_INHERIT)));
        EXPECT_FALSE(IsWindowVisible(Item(f, IDC_ENTRY_PREV)));
        RealInput(ChooseBy(f, IDC_FLOW_ID, 1));
    });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_OK); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_CANCEL); });
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(pageCaption, "フローデータ");
    ASSERT_GE(flowRows.size(), 1u);
    EXPECT_EQ(flowRows.size(), 2u);  // the default flow and the end row
    EXPECT_NE(flowRows[0].find("×0 - -"), std::string::npos) << flowRows[0];
    EXPECT_TRUE(idEnabled);
    EXPECT_EQ(Effects(page).At(0).m_Flows.Size(), 0u);
    CloseItemWindow(PSBTN_CANCEL);

    // A stored command: the page's OK then the dialog's "ｷｬﾝｾﾙ" leaves its flows byte for byte;
    // the page's "ｷｬﾝｾﾙ" then OK changes nothing; the page's OK then OK replaces them. Under "変更"
    // the page's ID combo is disabled and shows each flow's own ID.
    page = OpenEffects(2);
    ASSERT_NE(page, nullptr);
    const std::vector<unsigned char> before = Bytes(Effects(page).At(0).m_Flows);
    std::string shownId;
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) {
        idEnabled = Enabled(f, IDC_FLOW_ID);
        shownId = Text(f, IDC_FLOW_ID);
        RealClick(f, IDC_FLOW_INSERT);
    });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_OK); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_CANCEL); });
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_FALSE(idEnabled);
    EXPECT_EQ(shownId, "B");
    EXPECT_EQ(Bytes(Effects(page).At(0).m_Flows), before);

    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_INSERT); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_CANCEL); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_OK); });
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Bytes(Effects(page).At(0).m_Flows), before);

    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_INSERT); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_OK); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_OK); });
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    const CheckedVector<cEdFlow>& flows = Effects(page).At(0).m_Flows;
    ASSERT_EQ(flows.Size(), 3u);
    EXPECT_EQ(flows.At(0).m_Id, 0);  // the new flow, inserted at the first row
    EXPECT_EQ(flows.At(1).m_Id, 2);
    EXPECT_EQ(flows.At(2).m_Id, 5);
    EXPECT_EQ(flows.At(2).m_Commands.Size(), 2u);
    EXPECT_EQ(Effects(page).At(0).m_Params.Std(), (std::vector<int32_t>{1, 2}));
    CloseItemWindow(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Items.At(2).m_Commands.At(0).m_Flows.Size(), 3u);
}

TEST_F(CommandDialogs, ACommandAddedInTheStandAloneFlowPageReachesTheItemsFlowChange) {
    cEdCommand stored = ExistingItem(1, {0, 0});
    stored.m_Flows.Std() = {FlowWithId(1, 0), FlowWithId(4, 0)};
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("flows", {stored})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> ids;
    size_t commandRows = 0;
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) {
        ids.push_back(Text(f, IDC_FLOW_ID));
        // The second flow: its own ID shows.
        HWND list = Item(f, IDC_FLOW_LIST);
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, 1);
        SendMessageA(list, LB_SETCARETINDEX, 1, 0);
        SendMessageA(f, WM_COMMAND, MAKEWPARAM(IDC_FLOW_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ids.push_back(Text(f, IDC_FLOW_ID));
        // "挿入" under the commands: the chooser runs in the page's own loop.
        PostMessageA(Item(f, IDC_FLOW_CMD_INSERT), BM_CLICK, 0, 0);
    });
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdWait].buttonId); });
    Expect("ウエイト", [&](HWND d) {
        Type(d, IDC_CMD_TIME, "12");
        Click(d, IDC_CMD_OK);
    });
    Expect("フローデータ", [&](HWND f) {
        commandRows = static_cast<size_t>(SendMessageA(Item(f, IDC_FLOW_CMD_LIST), LB_GETCOUNT, 0, 0));
        RealClick(f, IDC_FLOW_OK);
    });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_OK); });
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(commandRows, 2u);  // the new command and the end row
    const CheckedVector<cEdFlow>& flows = Effects(page).At(0).m_Flows;
    ASSERT_EQ(flows.Size(), 2u);
    EXPECT_EQ(flows.At(0).m_Commands.Size(), 0u);
    ASSERT_EQ(flows.At(1).m_Commands.Size(), 1u);
    const cEdCommand& wait = flows.At(1).m_Commands.At(0);
    EXPECT_EQ(wait.m_bItemTable, 0);
    EXPECT_EQ(wait.m_Kind, kCmdWait);
    EXPECT_EQ(wait.m_Time, 12);
    EXPECT_EQ(flows.At(1).m_Id, 4);
    CloseItemWindow(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_Commands.At(0).m_Flows.At(1).m_Commands.Size(), 1u);
}

// --- status operations, effects, pictures and the screen colour -----------------------------

std::vector<std::string> ComboRows(HWND dialog, int id) {
    std::vector<std::string> rows;
    HWND combo = Item(dialog, id);
    for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
        char buf[256] = {0};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        rows.push_back(buf);
    }
    return rows;
}
std::pair<int, int> SpinRange(HWND dialog, int spinId) {
    int low = 0, high = 0;
    SendMessageA(Item(dialog, spinId), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    return {low, high};
}
void CloseSheet() {
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, StatusOperationLeftStatusDecidesRangesAndPercent) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Shown {
        bool percent, calc, bar;
        bool operator==(const Shown& o) const { return percent == o.percent && calc == o.calc && bar == o.bar; }
    };
    auto shown = [](HWND d) {
        return Shown{Enabled(d, IDC_SOP_PERCENT), Enabled(d, IDC_SOP_CALC_MODE), Enabled(d, IDC_SOP_BAR)};
    };
    Shown charaVar{}, hp{}, charaId{}, systemSpeed{};
    std::pair<int, int> constantForId, randomForZ, constantForZ, randomForSystem;
    std::vector<std::string> subjects, systemRows;
    bool invincibleForChara = false, invincibleForSystem = true;
    InsertKind(page, kCmdStatus, "ステータスの操作", [&](HWND d) {
        subjects = ComboRows(d, IDC_SOP_SUBJECT);
        invincibleForChara = Enabled(d, IDC_SOP_INVINCIBLE);
        charaVar = shown(d);
        Choose(d, IDC_SOP_STATUS, 1);  // HP
        hp = shown(d);
        Choose(d, IDC_SOP_STATUS, 5);  // キャラID
        charaId = shown(d);
        constantForId = SpinRange(d, IDC_SOP_VALUE_SPIN);
        Type(d, IDC_SOP_VALUE, "500");
        // A random right side takes the range of the status chosen after it; the constant keeps its own.
        Choose(d, IDC_SOP_RIGHT_KIND, 1);
        Choose(d, IDC_SOP_STATUS, 6);  // Z座標
        randomForZ = SpinRange(d, IDC_SOP_FROM_SPIN);
        constantForZ = SpinRange(d, IDC_SOP_VALUE_SPIN);
        Type(d, IDC_SOP_FROM, "-50");
        Type(d, IDC_SOP_TO, "50");
        vxtest::SaveScreenshot(d, "command_status");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(subjects, (std::vector<std::string>{"自分", "ターゲット", "システム"}));
    EXPECT_TRUE(invincibleForChara);
    EXPECT_TRUE(charaVar == (Shown{true, false, false}));
    EXPECT_TRUE(hp == (Shown{false, true, true}));
    EXPECT_TRUE(charaId == (Shown{false, false, false}));
    EXPECT_EQ(constantForId, std::make_pair(-99, 99));
    EXPECT_EQ(randomForZ, std::make_pair(-8, 8));
    EXPECT_EQ(constantForZ, std::make_pair(-99, 99));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    EXPECT_EQ(c.Param(3), 0);
    EXPECT_EQ(c.Param(4), 6);
    EXPECT_EQ(c.Param(6), 1);
    EXPECT_EQ(c.Param(7), 99);
    EXPECT_EQ(c.Param(8), -8);
    EXPECT_EQ(c.Param(9), 8);
    EXPECT_EQ(c.Param(16), 1);  // the bar box disabled, its value kept
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(c.m_Time, 0);

    // The system's statuses: their own names, operand ranges and percentage; no invincibility.
    PickRow(page, 1);
    InsertKind(page, kCmdStatus, "ステータスの操作", [&](HWND d) {
        Choose(d, IDC_SOP_RIGHT_KIND, 1);
        Choose(d, IDC_SOP_SUBJECT, 2);
        systemRows = ComboRows(d, IDC_SOP_STATUS);
        invincibleForSystem = Enabled(d, IDC_SOP_INVINCIBLE);
        Choose(d, IDC_SOP_STATUS, 1);  // 横スクロール速度
        systemSpeed = shown(d);
        randomForSystem = SpinRange(d, IDC_SOP_TO_SPIN);
        Click(d, IDC_CMD_OK);
    });
    EXPECT_EQ(systemRows, (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
    EXPECT_FALSE(invincibleForSystem);
    EXPECT_TRUE(systemSpeed == (Shown{true, false, false}));
    EXPECT_EQ(randomForSystem, std::make_pair(-480, 480));
    ASSERT_EQ(Commands(page).Size(), 2u);
    EXPECT_EQ(Commands(page).At(1).Param(3), 2);
    EXPECT_EQ(Commands(page).At(1).Param(4), 1);
    CloseSheet();
}

TEST_F(CommandDialogs, StatusOperationSideTypesEnableTheirItems) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    const int rightItems[] = {IDC_SOP_VALUE,         IDC_SOP_FROM,        IDC_SOP_TO,       IDC_SOP_RIGHT_SUBJECT,
                              IDC_SOP_RIGHT_STATUS, IDC_SOP_RIGHT_SCOPE, IDC_SOP_RIGHT_VAR, IDC_SOP_RIGHT_RENAME};
    // Per right type, the right-side items enabled (in the order above).
    const std::vector<bool> want[] = {
        {true, false, false, false, false, false, false, false},  // 定数
        {false, true, true, false, false, false, false, false},   // 乱数
        {false, false, false, true, true, false, true, false},    // ステータス: キャラ変数 by number
        {false, false, false, false, false, true, true, true},    // 変数
    };
    std::vector<bool> got[4];
    std::vector<std::string> rightVarRowsForStatus, leftVarRows;
    bool leftSubject = true, leftStatus = true, leftScope = false, leftVar = false, leftRename = false;
    bool rightVarForHp = true;
    InsertKind(page, kCmdStatus, "ステータスの操作", [&](HWND d) {
        for (int type = 0; type < 4; ++type) {
            Choose(d, IDC_SOP_RIGHT_KIND, type);
            for (int id : rightItems) got[type].push_back(Enabled(d, id));
            if (type == 2) {
                rightVarRowsForStatus = ComboRows(d, IDC_SOP_RIGHT_VAR);
                Choose(d, IDC_SOP_RIGHT_STATUS, 1);  // HP: no variable number
                rightVarForHp = Enabled(d, IDC_SOP_RIGHT_VAR);
            }
        }
        Choose(d, IDC_SOP_LEFT_KIND, 1);
        Choose(d, IDC_SOP_SCOPE, 1);
        leftSubject = Enabled(d, IDC_SOP_SUBJECT);
        leftStatus = Enabled(d, IDC_SOP_STATUS);
        leftScope = Enabled(d, IDC_SOP_SCOPE);
        leftVar = Enabled(d, IDC_SOP_VAR);
        leftRename = Enabled(d, IDC_SOP_RENAME);
        leftVarRows = ComboRows(d, IDC_SOP_VAR);
        Click(d, IDC_CMD_CANCEL);
    });
    EXPECT_TRUE(g_Steps.empty());
    for (int type = 0; type < 4; ++type) EXPECT_EQ(got[type], want[type]) << "right type " << type;
    ASSERT_FALSE(rightVarRowsForStatus.empty());
    EXPECT_EQ(rightVarRowsForStatus.front(), CharaVarWords[0]);
    EXPECT_EQ(rightVarRowsForStatus.size(), 8u);
    EXPECT_FALSE(rightVarForHp);
    EXPECT_FALSE(leftSubject);
    EXPECT_FALSE(leftStatus);
    EXPECT_TRUE(leftScope);
    EXPECT_TRUE(leftVar);
    EXPECT_TRUE(leftRename);
    std::vector<std::string> stageRows;
    MakeVarNameRows(stageRows, kVarScopeStage);
    EXPECT_EQ(leftVarRows, stageRows);
    EXPECT_EQ(Commands(page).Size(), 0u);
    CloseSheet();
}

// A project folder of its own for the renames that write data\GValInfo.dat.
class NameFileFolder {
public:
    NameFileFolder() {
        char cwd[MAX_PATH] = {0};
        GetCurrentDirectoryA(MAX_PATH, cwd);
        m_Old = cwd;
        m_Dir = m_Old + "\\cmd_rename_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_Dir.c_str(), nullptr);
        CreateDirectoryA((m_Dir + "\\data").c_str(), nullptr);
        SetCurrentDirectoryA(m_Dir.c_str());
    }
    ~NameFileFolder() {
        DeleteFileA("data\\GValInfo.dat");
        DeleteFileA("expected.dat");
        SetCurrentDirectoryA(m_Old.c_str());
        RemoveDirectoryA((m_Dir + "\\data").c_str());
        RemoveDirectoryA(m_Dir.c_str());
    }

private:
    std::string m_Old, m_Dir;
};
std::vector<unsigned char> BytesOfFile(const char* path) {
    std::vector<unsigned char> bytes;
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    unsigned char buf[4096];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) bytes.insert(bytes.end(), buf, buf + got);
    CloseHandle(f);
    return bytes;
}

TEST_F(CommandDialogs, StatusOperationRenamesCommonAndStageVariables) {
    NameFileFolder folder;
    const CheckedVector<cEdVarName> savedCommon = CommonVarNames;
    CommonVarNames.Std().assign(kCommonVarNameCount, cEdVarName());
    for (int i = 1; i < kCommonVarNameCount; ++i) CommonVarNames.At(i).m_Name = "common" + std::to_string(i);
    CheckedVector<cEdVarName>* stageNames = VarNamesOfScope(kVarScopeStage);
    ASSERT_TRUE(stageNames && stageNames->Size() > 3);
    StageDoc.m_bModified = 0;
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::string rightRow, leftRow;
    std::vector<unsigned char> writtenBeforeClose;
    Expect("コマンド", [](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdStatus].buttonId); });
    Expect("ステータスの操作", [&](HWND d) {
        Choose(d, IDC_SOP_RIGHT_KIND, 3);
        Choose(d, IDC_SOP_RIGHT_VAR, 1);  // common variable 2
        PostMessageA(Item(d, IDC_SOP_RIGHT_RENAME), BM_CLICK, 0, 0);
    });
    Expect("変数名の入力", [](HWND d) {
        SetDlgItemTextA(d, IDC_INPUT_EDIT, "Gate");
        Click(d, IDC_INPUT_OK);
    });
    Expect("ステータスの操作", [&](HWND d) {
        rightRow = Text(d, IDC_SOP_RIGHT_VAR);
        writtenBeforeClose = BytesOfFile("data\\GValInfo.dat");
        Choose(d, IDC_SOP_LEFT_KIND, 1);
        Choose(d, IDC_SOP_SCOPE, 1);
        Choose(d, IDC_SOP_VAR, 2);  // stage variable 3
        PostMessageA(Item(d, IDC_SOP_RENAME), BM_CLICK, 0, 0);
    });
    Expect("変数名の入力", [](HWND d) {
        SetDlgItemTextA(d, IDC_INPUT_EDIT, "Door");
        Click(d, IDC_INPUT_OK);
    });
    Expect("ステータスの操作", [&](HWND d) {
        leftRow = Text(d, IDC_SOP_VAR);
        Click(d, IDC_CMD_CANCEL);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(CommonVarNames.At(2).m_Name, "Gate");
    EXPECT_EQ(rightRow, "002 Gate");
    SaveVarNameFile(CommonVarNames, "expected.dat");
    EXPECT_EQ(writtenBeforeClose, BytesOfFile("expected.dat"));  // written at once, before the dialog ends
    EXPECT_EQ(stageNames->At(3).m_Name, "Door");
    EXPECT_EQ(leftRow, "003 Door");
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(Commands(page).Size(), 0u);  // the renames stay, the cancelled command does not
    CloseSheet();
    CommonVarNames = savedCommon;
}

TEST_F(CommandDialogs, StatusOperation2ValuesFollowTheState) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        int subject;
        int state;
        int valuePos;
        std::vector<std::string> values;  // the value rows shown for the state
        int32_t stored;
    };
    const std::vector<std::string> giant = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"};
    const std::vector<std::string> onOff = {"OFF", "ON"};
    const Case cases[] = {
        {"giant, not", 0, 5, 0, giant, 1},
        {"giant, x100", 0, 5, 9, giant, 10},
        {"transparent, on", 1, 1, 1, onOff, 1},
        {"transparent, off", 0, 1, 0, onOff, 0},
        {"system, vertical scroll", 2, 1, 1, SystemStateTable[1].valueNames, 1},
    };
    int row = 0;
    std::string note;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> values, states;
        InsertKind(page, kCmdStatus2, "ステータスの操作2", [&](HWND d) {
            Choose(d, IDC_SOP2_SUBJECT, k.subject);
            // From another state with more values, so the rows must change with the choice.
            Choose(d, IDC_SOP2_STATE, k.subject == 2 ? 0 : 3);
            Choose(d, IDC_SOP2_STATE, k.state);
            states = ComboRows(d, IDC_SOP2_STATE);
            values = ComboRows(d, IDC_SOP2_VALUE);
            Choose(d, IDC_SOP2_VALUE, k.valuePos);
            if (row == 0) vxtest::SaveScreenshot(d, "command_status2");
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(values, k.values);
        EXPECT_EQ(states.size(), k.subject == 2 ? 2u : 7u);
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        const cEdCommand& c = Commands(page).At(row);
        EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{k.subject, k.state, k.stored}));
        EXPECT_EQ(c.m_bParallel, 1);
        PickRow(page, row + 1);
        ++row;
    }
    CloseSheet();
}

TEST_F(CommandDialogs, EffectEraseDisablesTheRestAndKeepsTheirValues) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> rows;
    bool coordsAtCentre = true, coordsByStage = false;
    std::vector<bool> afterErase;
    InsertKind(page, kCmdEffect, "エフェクトの実行", [&](HWND d) {
        rows = ComboRows(d, IDC_FX_EFFECT);
        coordsAtCentre = Enabled(d, IDC_FX_X) || Enabled(d, IDC_FX_Y);
        Choose(d, IDC_FX_POSITION, 4);
        coordsByStage = Enabled(d, IDC_FX_X) && Enabled(d, IDC_FX_Y);
        Type(d, IDC_FX_X, "20");
        Type(d, IDC_FX_SCALE, "250");
        Click(d, IDC_FX_PAUSE);
        vxtest::SaveScreenshot(d, "command_effect");
        Choose(d, IDC_FX_EFFECT, 0);
        for (int id : {IDC_FX_POSITION, IDC_FX_X, IDC_FX_Y, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_SCALE, IDC_FX_PAUSE})
            afterErase.push_back(Enabled(d, id));
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(rows, (std::vector<std::string>{"エフェクトの消去", "001 Spark", "002 Smoke"}));
    EXPECT_FALSE(coordsAtCentre);
    EXPECT_TRUE(coordsByStage);
    EXPECT_EQ(afterErase, std::vector<bool>(7, false));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{0, 4, 20, 0, 0, 0, 250, 1}));
    EXPECT_EQ(c.m_bParallel, 0);  // the ticked pause still decides
    CloseSheet();
}

TEST_F(CommandDialogs, PictureTimeTypeDecidesPauseAndParallel) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        std::function<void(HWND)> steps;
        int32_t entry, timeType, pause;
        uint8_t parallel;
        bool timeEnabled;
    };
    const Case cases[] = {
        {"new, confirmed at once", [](HWND) {}, 1, 0, 1, 0, false},
        {"until the stage ends", [](HWND d) { Choose(d, IDC_FX_TIME_TYPE, 1); }, 1, 1, 0, 1, false},
        {"by time, box cleared",
         [](HWND d) {
             Choose(d, IDC_FX_TIME_TYPE, 2);
             Click(d, IDC_FX_PAUSE);
         },
         1, 2, 0, 1, true},
        {"until the key after a cleared box",
         [](HWND d) {
             Choose(d, IDC_FX_TIME_TYPE, 2);
             Click(d, IDC_FX_PAUSE);
             Choose(d, IDC_FX_TIME_TYPE, 0);
         },
         1, 0, 1, 0, false},
        {"erased with the box ticked",
         [](HWND d) {
             Choose(d, IDC_FX_TIME_TYPE, 2);
             Choose(d, IDC_FX_PICTURE, 0);
         },
         0, 2, 1, 0, false},
    };
    int row = 0;
    std::vector<std::string> rows, times;
    std::vector<bool> erased;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bool timeEnabled = false, pauseEnabled = false;
        InsertKind(page, kCmdPicture, "ピクチャーの表示", [&](HWND d) {
            if (row == 0) {
                rows = ComboRows(d, IDC_FX_PICTURE);
                times = ComboRows(d, IDC_FX_TIME_TYPE);
                vxtest::SaveScreenshot(d, "command_picture");
            }
            k.steps(d);
            timeEnabled = Enabled(d, IDC_CMD_TIME);
            pauseEnabled = Enabled(d, IDC_FX_PAUSE);
            if (k.entry == 0)
                for (int id : {IDC_FX_POSITION, IDC_FX_X, IDC_FX_Y, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_FRONT,
                               IDC_FX_SCALE, IDC_FX_TIME_TYPE})
                    erased.push_back(Enabled(d, id));
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(timeEnabled, k.timeEnabled);
        EXPECT_EQ(pauseEnabled, k.timeEnabled);
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        const cEdCommand& c = Commands(page).At(row);
        EXPECT_EQ(c.Param(0), k.entry);
        EXPECT_EQ(c.Param(6), 1);    // in front of the charas
        EXPECT_EQ(c.Param(7), 100);  // scale
        EXPECT_EQ(c.Param(8), k.timeType);
        EXPECT_EQ(c.Param(9), 10);
        EXPECT_EQ(c.Param(10), k.pause);
        EXPECT_EQ(c.m_bParallel, k.parallel);
        PickRow(page, row + 1);
        ++row;
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"ピクチャーの消去", "001 Spark", "002 Smoke"}));
    EXPECT_EQ(times, (std::vector<std::string>{"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"}));
    EXPECT_EQ(erased, std::vector<bool>(8, false));
    CloseSheet();
}

TEST_F(CommandDialogs, CharaAndScreenEffectsStoreEntryModeAndLoop) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        int kind;
        const char* caption;
        int entryId;
        const char* shot;
    };
    const Case cases[] = {
        {kCmdCharaEffect, "キャラエフェクトの実行", IDC_FX_CHARA_EFFECT, "command_chara_effect"},
        {kCmdScrEffect, "画面エフェクトの実行", IDC_FX_SCREEN_EFFECT, "command_screen_effect"},
    };
    int row = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        std::vector<std::string> entries, modes;
        InsertKind(page, k.kind, k.caption, [&](HWND d) {
            entries = ComboRows(d, k.entryId);
            modes = ComboRows(d, IDC_FX_PLAY_MODE);
            vxtest::SaveScreenshot(d, k.shot);
            Choose(d, k.entryId, 2);
            Choose(d, IDC_FX_PLAY_MODE, 2);
            Click(d, IDC_FX_LOOP);
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(entries, (std::vector<std::string>{"なし", "001 Spark", "002 Smoke"}));
        EXPECT_EQ(modes, (std::vector<std::string>{"通常実行", "反転実行", "往復実行"}));
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        EXPECT_EQ(Commands(page).At(row).m_Params.Std(), (std::vector<int32_t>{2, 2, 1}));
        PickRow(page, row + 1);
        ++row;
    }
    CloseSheet();
}

COLORREF SwatchPixel(HWND dialog) {
    HWND swatch = Item(dialog, IDC_SCOL_SWATCH);
    HDC dc = GetDC(swatch);
    const COLORREF c = GetPixel(dc, 10, 10);
    ReleaseDC(swatch, dc);
    return c;
}
// The key a user presses on a focused trackbar: End moves the thumb to the maximum.
void TrackbarToEnd(HWND dialog, int id) {
    SendMessageA(Item(dialog, id), WM_KEYDOWN, VK_END, 0);
    SendMessageA(Item(dialog, id), WM_KEYUP, VK_END, 0);
}

TEST_F(CommandDialogs, ScreenColourSwatchAndFlashRules) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    COLORREF atStart = 1, red = 0, redWithStrength = 0;
    std::string redShown, strengthShown;
    bool flashCount = false, restoreFlash = true, restoreFlashEnabled = true, restoreCount = true,
         restoreTrack = true, afterFlash = true, afterFlashEnabled = false, afterCount = true;
    InsertKind(page, kCmdScreenColor, "画面の色を変更", [&](HWND d) {
        atStart = SwatchPixel(d);
        TrackbarToEnd(d, IDC_SCOL_RED);
        redShown = Text(d, IDC_SCOL_RED_EDIT);
        red = SwatchPixel(d);
        TrackbarToEnd(d, IDC_SCOL_STRENGTH);
        strengthShown = Text(d, IDC_SCOL_STRENGTH_EDIT);
        redWithStrength = SwatchPixel(d);
        vxtest::SaveScreenshot(d, "command_screen_color");
        Click(d, IDC_SCOL_FLASH);
        flashCount = Enabled(d, IDC_SCOL_FLASH_COUNT);
        Click(d, IDC_SCOL_RESTORE);
        restoreFlash = Checked(d, IDC_SCOL_FLASH);
        restoreFlashEnabled = Enabled(d, IDC_SCOL_FLASH);
        restoreCount = Enabled(d, IDC_SCOL_FLASH_COUNT);
        restoreTrack = Enabled(d, IDC_SCOL_RED) || Enabled(d, IDC_SCOL_STRENGTH);
        Click(d, IDC_SCOL_RESTORE);
        afterFlash = Checked(d, IDC_SCOL_FLASH);
        afterFlashEnabled = Enabled(d, IDC_SCOL_FLASH);
        afterCount = Enabled(d, IDC_SCOL_FLASH_COUNT);
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(atStart, RGB(0, 0, 0));
    EXPECT_EQ(redShown, "255");
    EXPECT_EQ(red, static_cast<COLORREF>(0x000000FF));
    EXPECT_EQ(strengthShown, "100");
    EXPECT_EQ(redWithStrength, static_cast<COLORREF>(0x000000FF));
    EXPECT_TRUE(flashCount);
    EXPECT_FALSE(restoreFlash);
    EXPECT_FALSE(restoreFlashEnabled);
    EXPECT_FALSE(restoreCount);
    EXPECT_FALSE(restoreTrack);
    EXPECT_FALSE(afterFlash);
    EXPECT_TRUE(afterFlashEnabled);
    EXPECT_FALSE(afterCount);
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{255, 0, 0, 100, 0, 0, 0, 1}));
    EXPECT_EQ(Commands(page).At(0).m_bParallel, 1);
    CloseSheet();
}

TEST_F(CommandDialogs, MusicPreviewStopsWhenTheDialogIsDestroyed) {
    ASSERT_TRUE(BgmManager.IsInitialised());
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    int playing = -2;
    InsertKind(page, kCmdBgm, "BGMの再生", [&](HWND d) {
        Choose(d, IDC_BGM_ENTRY, 3);
        Click(d, IDC_BGM_PLAY);
        playing = BgmManager.CurrentSlot();
        // As when its owner goes away: the window destroyed without OK, Cancel or the close box.
        DestroyWindow(d);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(playing, 0);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(BgmManager.CurrentSlot(), -1);
    EXPECT_EQ(Commands(page).Size(), 0u);
    CloseSheet();
}

}  // namespace
