// The table of every command kind with a dialog: its caption, its dialog, what its items write at
// OK beyond a new command's values, and a change made before "ｷｬﾝｾﾙ". The item kinds that use a
// main kind's dialog take their cases from its row.
#pragma once

#include "tests/flow_editors/command_dialogs_fixture.h"

namespace cmdtest {

struct KindCase {
    int kind;
    const char* caption;
    int dialogId;
    // The values the dialog's items write at OK beyond InitNew (a range's nearest bound).
    std::function<void(cEdCommand&)> clamps;
    // Changes the kind's own items before "ｷｬﾝｾﾙ" (the parallel box is clicked for every kind).
    std::function<void(HWND)> change = nullptr;
};
inline void DistanceAtLeastOne(cEdCommand& c) { c.m_lpMove->m_Distance = 1; }
// The sword's time is its sword type's total display time (at least the edit's minimum 1).
inline void SwordTimeOfTypeZero(cEdCommand& c) {
    const int time = Database.m_SwordType.Size() ? Database.GetSwordTime(0) : c.m_Time;
    c.m_Time = static_cast<int16_t>(time < 1 ? 1 : time);
}
// A summon's count starts below its range and is stored as the minimum.
inline void SummonMinimums(cEdCommand& c) { c.m_lpShot->m_Count = 1; }
// Count, life and vanish value start below their ranges and are stored as the minimum.
inline void ShotMinimums(cEdCommand& c) {
    c.m_lpShot->m_Count = 1;
    c.m_lpShot->m_Life = 1;
    c.m_lpShot->m_VanishValue = 1;
}
inline const KindCase kKinds[] = {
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

}  // namespace cmdtest
