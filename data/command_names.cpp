/*
 * Supplies the wording for the choices of movement, shot and summon commands, and the parameter
 * slots of shots. A choice is identified by its position in its list, so the order of words is
 * part of the data's meaning. The word arrays are one longer than their choices because of the
 * closing empty string; the two slot tables have no such end and are indexed by calculation.
 */
#include "data/command_names.h"

const std::string MoveDirectionModeWords[3] = {"方向で指定", "目標座標で指定", ""};
const std::string MoveDirectionWords[14] = {"前", "後", "左", "右", "前Y", "後Y", "上",
                                            "下", "左上", "左下", "右上", "右下", "入力方向", ""};
const std::string MoveTargetTypeWords[5] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
const std::string MoveTimeModeWords[4] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const std::string DistanceUnitWords[3] = {"(hbl)で指定", "(dot)で指定", ""};
const std::string CircleTimeModeWords[3] = {"時間を指定", "速度を指定", ""};
const std::string CircleRotationWords[5] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                            "左向きなら左回り、右向きなら右回り", ""};
const std::string TurnWords[7] = {"左を向く",
                                  "右を向く",
                                  "ターゲットがいる方を向く",
                                  "ターゲットがいる方の逆を向く",
                                  "最後にブロックが当たった方を向く",
                                  "最後にブロックが当たった方の逆を向く",
                                  ""};
const std::string JumpTypeWords[4] = {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                                      "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};
const std::string WarpModeWords[4] = {"方向と距離で指定", "ターゲットからの方向と距離で指定", "目標座標で指定", ""};
// Lacks the first entry of MoveTargetTypeWords, so the same word has a different position: 相対座標 is
// 0 here and 1 there.
const std::string CoordinateTypeWords[4] = {"相対座標", "絶対座標", "画面座標", ""};

const std::string ShotFormationWords[7] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
// The order must match the rows of ShotMoveParamTable. Types 5 and 7 both home in on a near chara
// and differ in what happens once the target dies.
const std::string ShotMoveTypeWords[11] = {"直進",
                                           "主人公を狙う",
                                           "近いキャラを狙う",
                                           "ターゲットを狙う",
                                           "主人公へ誘導",
                                           "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                           "ターゲットへ誘導",
                                           "近いキャラへ誘導（対象死亡時、対象を変更）",
                                           "ウェーブ",
                                           "落下",
                                           ""};

// 落雷 is formation 3, so its slots are 3 * 3 = 9 to 11, and it is the one formation that uses all
// three. Unused slots keep an empty name so that the rows stay three wide. In each slot the last
// number lies within the two before it.
const ParamSlot FormationParamTable[kShotFormationCount * 3] = {
    {"間隔(hbl)", 0, 40, 0},  {"", 0, 0, 0},          {"", 0, 0, 0},               // 直進A
    {"間隔(hbl)", 0, 40, 0},  {"", 0, 0, 0},          {"", 0, 0, 0},               // 直進B
    {"角度", 0, 180, 30},     {"", 0, 0, 0},          {"", 0, 0, 0},               // 拡散
    {"間隔(hbl)", 0, 40, 0},  {"列の数", 1, 50, 1},   {"列の間隔(hbl)", 0, 40, 0}, // 落雷
    {"", 0, 0, 0},            {"", 0, 0, 0},          {"", 0, 0, 0},               // 爆発
    {"距離(hbl)", 0, 40, 6},  {"", 0, 0, 0},          {"", 0, 0, 0},               // 包囲
};

// The same group of three per type: the wave, type 8, has slots 24 to 26. The faction slot is not
// at a fixed place: type 2 has it second (slot 7), types 5 and 7 have it third (slots 17 and 23).
const ParamSlot ShotMoveParamTable[kShotMoveTypeCount * 3] = {
    {"", 0, 0, 0},                {"", 0, 0, 0},                 {"", 0, 0, 0},
    {"軌道変更(hbl)", 0, 40, 0},  {"", 0, 0, 0},                 {"", 0, 0, 0},
    {"軌道変更(hbl)", 0, 40, 0},  {"対象勢力", 0, 7, 0},         {"", 0, 0, 0},
    {"軌道変更(hbl)", 0, 40, 0},  {"", 0, 0, 0},                 {"", 0, 0, 0},
    {"誘導開始(hbl)", 0, 40, 0},  {"誘導終了(hbl)", 0, 999, 999}, {"", 0, 0, 0},
    {"誘導開始(hbl)", 0, 40, 0},  {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0},
    {"誘導開始(hbl)", 0, 40, 0},  {"誘導終了(hbl)", 0, 999, 999}, {"", 0, 0, 0},
    {"誘導開始(hbl)", 0, 40, 0},  {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0},
    {"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4},       {"開始角度", 0, 359, 0},
    {"軌道変更(hbl)", 0, 40, 0},  {"", 0, 0, 0},                 {"", 0, 0, 0},
};

// The label is the square of the value: position 1 is value 2 and reads ×4, position 9 is value 10
// and reads ×100.
const std::string GiantSizeWords[11] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const std::string ItemSourceWords[4] = {"なし", "コモンパレット", "ステージパレット", ""};
const std::string ItemSourceWordsCommon[3] = {"なし", "コモンパレット", ""};
// Has no "none" entry, so the common palette is 0 here but 1 in ItemSourceWords; the two
// numberings can't be exchanged.
const std::string PaletteSourceWords[3] = {"コモンパレット", "ステージパレット", ""};
const std::string PaletteSourceWordsCommon[2] = {"コモンパレット", ""};
const std::string BlockSummonTypeWords[4] = {"ブロックを召喚", "ブロックを消す",
                                             "ブロックがなければ召喚、ブロックがあれば消す", ""};
const std::string SummonFactionModeWords[4] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};
