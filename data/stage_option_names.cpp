/*
 * Holds the Japanese labels offered for the coded stage settings, one table per setting, with a
 * label's position standing for the stored number. The order is therefore data: moving or
 * inserting a label changes what the numbers in existing stages mean.
 */
#include "data/stage_option_names.h"

const std::string ScrollModeNames[3] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const std::string HorzExtendNames[3] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）", ""};
const std::string VertExtendNames[3] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）", ""};
// Two runs of levels share this table: value 15 is position 14, the second "level 5".
// SetCollisionLevel splits the runs at 11 in the same way, so both must change together.
const std::string CollisionLevelNames[20] = {
    "レベル1 (速度制限=60)",   "レベル2 (速度制限=120)", "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)",  "レベル6 (速度制限=360)", "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)",  "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)",  "レベル4 (速度制限=600)", "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)",  "レベル8 (速度制限=600)", "レベル9 (速度制限=600)", ""};
const std::string ShotPrecisionNames[7] = {"最大 (当たり判定レベルと同じ)", "1 (対応速度=60)", "2 (対応速度=最大120)",
                                           "3 (対応速度=最大180)",          "4 (対応速度=最大240)", "5 (対応速度=最大300)",
                                           ""};
const std::string BoxPositionNames[3] = {"中央", "下", ""};
const std::string BoxPositionShortNames[3] = {"中", "下", ""};
const std::string BoxDisplayNames[4] = {"表示しない", "表示する", "枠のみ表示", ""};
const std::string BoxColorNames[9] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const std::string OrientationNames[3] = {"水平方向", "垂直方向", ""};
const std::string NewStagePaletteWords[5] = {"上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー",
                                             "ステージパレットファイルからコピー", ""};
