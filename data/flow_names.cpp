/*
 * Supplies the display text for numbers stored in flows, key conditions and command parameters, as
 * arrays looked up by the stored value, plus descriptor tables that add ranges to statuses and
 * states. Entry order is therefore part of the saved data: moving an entry changes what existing
 * values mean. Each string list counts its empty end mark in its size, while the descriptor tables
 * have no end mark and rely on the count constants in the header. SystemStateTable alone can
 * change at run time, through InitScrollAxisTable.
 */
#include "data/flow_names.h"

#include "data/stage_option_names.h"

// Value 0 is the constant trigger, the only one for which a flow's group applies. Value 19 names
// no event: such a flow is started by a flow operation command. Index 20 is the end mark, not a
// trigger.
const std::string TriggerNames[21] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
    ""};

const std::string FlowIdLetters[28] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                       "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
const std::string FlowGroupLetters[28] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", ""};
const std::string FlowOpWords[7] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const std::string FlowOpTargetWords[4] = {"このフロー", "このフロー以外全て", "IDで指定", ""};
const std::string FlowChangeOpWords[4] = {"追加", "変更", "削除", ""};
// Matches FlowIdLetters except at 0, which means all flows here and no ID there. An ID of 3 is "C"
// in both, so the two lists must stay aligned.
const std::string FlowChangeIdWords[28] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};

const std::string KeyStateWords[4] = {"--", "押", "離", ""};
const std::string KeyJudgeWords[4] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立",
                                      "1つだけキーが真なら成立", ""};
// Positions 0 to 9 are the direction keys and 10 to 18 the action keys, each group starting with
// its neutral entry.
const std::string KeyNames[20] = {"方向キーニュートラル", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓",
                                  "方向キーのいずれか", "アクションキーニュートラル", "Z", "X", "C", "V",
                                  "A", "S", "D", "F", ""};

const std::string SubjectCharaWords[3] = {"自分", "ターゲット", ""};
// The system entry comes last, so 0 and 1 mean the same with or without it.
const std::string SubjectCharaSysWords[4] = {"自分", "ターゲット", "システム", ""};
const std::string SubjectBlockWords[3] = {"主人公", "ターゲット", ""};
const std::string SubjectBlockSysWords[4] = {"主人公", "ターゲット", "システム", ""};

const std::string LeftKindWords[3] = {"ステータス", "変数", ""};
const std::string OperandKindWords[5] = {"定数", "乱数", "ステータス", "変数", ""};
const std::string VarKindWords[3] = {"コモン変数", "ステージ変数", ""};
const std::string CalcModeWords[4] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};

// Operand ranges reach below zero even where the value cannot, so that an operand can span the
// whole range either way: taking the Z coordinate from 8 to 0 needs -8. Only HP and SP offer
// percentages in conditions.
const StatusDesc CharaStatusTable[15] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"HP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"SP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"最大HP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"最大SP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, 999999, -999999, 999999, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"獲得スコア", -999999, 999999, -999999, 999999, 0, 0, 1},
};

const StatusDesc SystemStatusTable[5] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, 999999, -999999, 999999, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};

// A value's name is at value minus offset. Giant size starts at 1 with offset 1, so 3 gives index
// 2, "×9". The first state has a single choice, so its "ON" is stored as 0.
const StateDesc CharaStateTable[7] = {
    {"消滅", 0, 0, {"ON"}, 0},
    {"透明", 0, 1, {"OFF", "ON"}, 0},
    {"向き固定", 0, 1, {"OFF", "ON"}, 0},
    {"飛行", 0, 3, {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}, 0},
    {"無敵", 0, 2, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}, 0},
    {"巨大化", 1, 10, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}, 1},
    {"オートスクロールとシンクロ", 0, 1, {"OFF", "ON"}, 0},
};

StateDesc SystemStateTable[2] = {
    {"横スクロール", 0, 1, {"主人公の位置に合わせてスクロール", "オートスクロール"}, 0},
    {"縦スクロール", 0, 1, {"主人公の位置に合わせてスクロール", "オートスクロール"}, 0},
};

void InitScrollAxisTable() {
    static const char* const axisNames[2] = {"横スクロール", "縦スクロール"};
    for (int i = 0; i < 2; ++i) {
        StateDesc& d = SystemStateTable[i];
        d.name = axisNames[i];
        d.min = 0;
        // The maximum is fixed, not taken from the number of names copied below; a third scroll
        // mode would need a change here as well.
        d.max = 1;
        d.offset = 0;
        // Emptying the list first keeps the names from doubling, both with the initial ones and on
        // a repeated call.
        d.valueNames.clear();
        // Stops at the empty end mark of ScrollModeNames; without one it would run past the array.
        for (int k = 0; !ScrollModeNames[k].empty(); ++k) d.valueNames.push_back(ScrollModeNames[k]);
    }
}

const std::string CharaState3Words[5] = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる", ""};

const std::string StageTransitionWords[4] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
const std::string MessagePositionWords[10] = {"画面中央に表示",   "自分の上に表示",     "自分の下に表示",
                                              "自分の中心に表示", "主人公の上に表示",   "主人公の下に表示",
                                              "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", ""};
const std::string MessageTimeWords[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const std::string TargetKindWords[5] = {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const std::string TargetRangeWords[4] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};
const std::string ItemGetPaletteWords[3] = {"コモンパレット", "ステージパレット", ""};
// Cut short after the first entry of the list above, so a stored 0 reads the same in both.
const std::string ItemGetPaletteWordsCommon[2] = {"コモンパレット", ""};
// Numbered differently from MessagePositionWords: screen coordinates are 3 here but 7 there, so a
// value cannot be carried from one command to the other.
const std::string DisplayPositionWords[6] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                             "画面座標で指定", "ステージ座標で指定", ""};
const std::string PictureTimeWords[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const std::string PlayModeWords[4] = {"通常実行", "反転実行", "往復実行", ""};
const std::string BackShowWords[4] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
