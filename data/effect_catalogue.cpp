/*
 * Holds the fixed descriptions of the chara and screen effects and two lookups into their
 * parameter tables. Name, note and parameter tables are separate arrays tied together only by
 * position, so a kind added, removed or moved in one needs the same change in the other two, one
 * row further on in the parameter table because its row 0 is "none". The lookups turn a kind and a
 * slot number into one flat index and hand out the shared empty slot for anything outside the
 * table, so a caller gets a usable reference for any pair of numbers.
 */
#include "data/effect_catalogue.h"

namespace {
// Stands above the tables because they copy it and kTime: objects in one source file are
// initialized from top to bottom. The lookups also return it by reference, so it has to live as
// long as the program.
const ParamSlot kNone = {"", 0, 0, 0};
// The unit is part of the label: a default of 5 is half a second, 10 is one second, and the limit
// 9999 is 999.9 seconds.
const std::string kTime = "実行時間(1/10s)";
}  // namespace

// The last entry stays empty as the end mark. A name left out would still compile: the array would
// only end in one more empty string, with the later names one kind too low.
const std::string CharaEffectKindNames[kCharaEffectKinds + 1] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転A",    "回転B", "回転（奥）",
    "円",   "拡大",       "レンズ",     "色変化",   "半透明",   "モザイク", "ぼかし", ""};

// Each note is two lines split by \n, the first for Direct3D on and the second for Direct3D off.
// Nothing after the colon means there is no remark for that mode.
const std::string CharaEffectKindNotes[kCharaEffectKinds + 1] = {
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：速い\nDirect3D無効時：速い",
    "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視",
    "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：遅い\nDirect3D無効時：遅い",
    "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→やや遅い",
    "Direct3D有効時：画面エフェクト実行中は遅い\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→遅過ぎ",
    "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上だと遅い",
    "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い",
    ""};

// Each row needs its full five slots, padded with kNone, because the lookup multiplies the kind by
// five; a row one short would shift all later kinds. Kind 2, slot 3 is 2 * 5 + 3 = 13: 分割数, from 2
// to 16, default 4.
const ParamSlot CharaEffectKindParams[(kCharaEffectKinds + 1) * kEffectParams] = {
    // 0: none
    kNone, kNone, kNone, kNone, kNone,
    // 1 破裂
    {kTime, 1, 9999, 5}, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, kNone, kNone,
    // 2 分割（横）
    {kTime, 1, 9999, 5}, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, kNone,
    // 3 分割（縦）
    {kTime, 1, 9999, 5}, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, kNone,
    // 4 波（横）
    {kTime, 1, 9999, 5}, {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
    {"波の粗さ(dot)", 1, 4, 2},
    // 5 波（縦）
    {kTime, 1, 9999, 5}, {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
    {"波の粗さ(dot)", 1, 4, 2},
    // 6 点滅
    {kTime, 1, 9999, 10}, {"点滅間隔(1/60s)", 1, 9999, 2}, kNone, kNone, kNone,
    // 7 回転A
    {kTime, 1, 9999, 10}, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kNone, kNone,
    // 8 回転B
    {kTime, 1, 9999, 10}, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kNone, kNone,
    // 9 回転（奥）
    {kTime, 1, 9999, 10}, {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, kNone, kNone,
    // 10 円
    {kTime, 1, 9999, 5}, {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, {"円の粗さ(dot)", 1, 4, 2}, kNone,
    // 11 拡大
    {kTime, 1, 9999, 10}, {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, kNone, kNone,
    // 12 レンズ
    {kTime, 1, 9999, 10}, {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0},
    {"ズレY(dot)", -16, 16, 0},
    // 13 色変化
    {kTime, 1, 9999, 10}, {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, kNone,
    // 14 半透明
    {kTime, 1, 9999, 10}, {"点滅間隔(1/60s)", 1, 9999, 9999}, kNone, kNone, kNone,
    // 15 モザイク
    {kTime, 1, 9999, 10}, {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, kNone, kNone,
    // 16 ぼかし
    {kTime, 1, 9999, 10}, {"開始強度", 1, 1, 1}, {"終了強度", 1, 4, 4}, kNone, kNone,
};

// Numbered apart from the chara kinds, so a kind number means nothing without its table: 点滅 is
// kind 6 for charas and 8 here, モザイク is 15 there and 13 here.
const std::string ScreenEffectKindNames[kScreenEffectKinds + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転",       "円",         "拡大",       "レンズ",     "モザイク", ""};

const std::string ScreenEffectKindNotes[kScreenEffectKinds + 1] = {
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：\nDirect3D無効時：",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：速い\nDirect3D無効時：速い",
    "Direct3D有効時：\nDirect3D無効時：遅い",
    "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い",
    "Direct3D有効時：\nDirect3D無効時：やや遅い",
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅過ぎ",
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ",
    ""};

// Same layout as the chara table but with ranges of its own, even for effects of the same name:
// the radius of 円 ends at 32 for charas and at 640 here.
const ParamSlot ScreenEffectKindParams[(kScreenEffectKinds + 1) * kEffectParams] = {
    // 0: none
    kNone, kNone, kNone, kNone, kNone,
    // 1 移動
    {kTime, 1, 9999, 10}, {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0},
    {"終了座標X(dot)", -640, 640, 640}, {"終了座標Y(dot)", -480, 480, 0},
    // 2 振動（横）
    {kTime, 1, 9999, 10}, {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, kNone, kNone,
    // 3 振動（縦）
    {kTime, 1, 9999, 10}, {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, kNone, kNone,
    // 4 分割（横）
    {kTime, 1, 9999, 10}, {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}, kNone,
    // 5 分割（縦）
    {kTime, 1, 9999, 10}, {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}, kNone,
    // 6 波（横）
    {kTime, 1, 9999, 10}, {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4},
    {"波の粗さ(dot)", 1, 48, 8},
    // 7 波（縦）
    {kTime, 1, 9999, 10}, {"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4},
    {"波の粗さ(dot)", 1, 64, 10},
    // 8 点滅
    {kTime, 1, 9999, 10}, {"点滅間隔(1/60s)", 1, 9999, 10}, kNone, kNone, kNone,
    // 9 回転
    {kTime, 1, 9999, 10}, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kNone, kNone,
    // 10 円
    {kTime, 1, 9999, 10}, {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, {"円の粗さ(dot)", 1, 48, 8},
    kNone,
    // 11 拡大
    {kTime, 1, 9999, 10}, {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, kNone, kNone,
    // 12 レンズ
    {kTime, 1, 9999, 10}, {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0},
    {"ズレY(dot)", -240, 240, 0},
    // 13 モザイク
    {kTime, 1, 9999, 10}, {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, kNone, kNone,
};

const ParamSlot& CharaEffectParam(int kind, int i) {
    // The kind may equal the count, since row 0 makes one row more than there are kinds; the
    // largest index is 16 * 5 + 4 = 84, the last of 85 slots. The slot number needs its own test:
    // slot 5 of kind 1 would land on 10, the first slot of kind 2.
    if (kind < 0 || kind > kCharaEffectKinds || i < 0 || i >= kEffectParams) return kNone;
    return CharaEffectKindParams[kind * kEffectParams + i];
}

const ParamSlot& ScreenEffectParam(int kind, int i) {
    // The limit is this table's own: kind 14 is valid for charas but gives the empty slot here.
    if (kind < 0 || kind > kScreenEffectKinds || i < 0 || i >= kEffectParams) return kNone;
    return ScreenEffectKindParams[kind * kEffectParams + i];
}
