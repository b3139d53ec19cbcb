/*
 * Supplies the labels for stored values and inheritance flags as fixed arrays, each label found by
 * its position. Some names are only references to word tables defined elsewhere, so a change there
 * shows here too.
 */
#include "data/entry_names.h"

#include "data/command_names.h"
#include "data/database_records.h"
#include "data/flow_names.h"

const std::string GraphicKindNames[6] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const std::string OnOffNames[3] = {"OFF", "ON", ""};
const std::string MarkModeNames[4] = {"表示しない", "表示する", "エディターでのみ表示", ""};

const std::string BlockTypeNames[4] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// Shifted by one to make room for "なし": position 0 gives -1, which is 255 in a byte, and position
// 8 gives faction 7.
const std::string InvalidFactionNames[10] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const std::string BlockActionNames[7] = {
    "なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％", "左移動 X=移動速度", "右移動 X=移動速度", ""};
// The length is part of the reference's type, so a source table that gains an entry stops
// compiling here until this bound and the header's follow.
const std::string (&ItemPaletteNames)[4] = ItemSourceWords;
const std::string (&ItemPaletteNamesCommon)[3] = ItemSourceWordsCommon;

const std::string CharaControlNames[3] = {"プレイヤー", "コンピューター", ""};
const std::string PlayerNumberNames[2] = {"1", ""};
const std::string FlightModeNames[5] = {
    "OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)", ""};
const std::string InvincibleModeNames[4] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const std::string InvincibleEffectNames[11] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
const std::string (&EffectRunTypeNames)[4] = PlayModeWords;
const std::string (&GiantNames)[11] = GiantSizeWords;
const std::string (&GiantSizeNames)[10] = CharaGiantSizeNames;
const std::string SightModeNames[6] = {
    "画面内全て", "キャラを中心とした円形", "キャラの前方に円形", "キャラを中心とした正方形", "キャラの前方に正方形", ""};
const std::string BodyHitRangeNames[5] = {
    "キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲", "ショット対キャラの当たり判定範囲", "32×32", ""};
const std::string ActionRangeNames[5] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const std::string ActionJudgeNames[4] = {
    "範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立", "範囲とグループが偽なら成立", ""};

const std::string ItemTakeTypeNames[4] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};

const std::string InheritSourceNames[4] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const std::string InheritSourceNamesCommon[3] = {"継承しない", "コモンパレット", ""};
const std::string InheritSourceNamesNone[2] = {"継承しない", ""};
// The stage palette is at position 1 here but at 2 in InheritSourceNames, so positions of the two
// tables must not be mixed.
const std::string InheritSourceNamesStage[3] = {"継承しない", "ステージパレット", ""};

// Label i names flag i of m_bbInherit, the flag that makes ApplyInherit run entry i of its copy
// table. Labels, flags and copy table must therefore keep one order.
const std::string BlockInheritNames[12] = {
    "ブロック名", "出現条件", "グラフィック", "キャラより手前に表示", "透明", "マーク",
    "ブロックタイプ", "無効勢力", "アクション", "取得アイテム", "ブロック召喚を無効化", ""};

const std::string CharaInheritNames[38] = {
    "キャラ名", "操作", "勢力", "キャラID", "出現条件", "右向き", "分身数", "初期位置のズレX",
    "初期位置のズレY", "グラフィック", "アニメセット", "Z座標", "透明", "初期エフェクト", "死亡エフェクト",
    "マーク", "向き固定", "飛行", "無敵", "ブロック", "巨大化", "オートスクロールとシンクロ", "視界", "HP",
    "SP", "体当たりの当たり判定", "体当たりの威力", "体当たりの衝撃", "体当たりのエフェクト", "防御力",
    "衝撃耐性", "止まりやすさ", "行動条件", "グループ", "スコア", "アイテムを所持", "行動", ""};

// The three lists share labels but not positions: 透明 is flag 4 for blocks, 12 for charas and 6 for
// items.
const std::string ItemInheritNames[14] = {
    "アイテム名", "出現条件", "初期位置のズレX", "初期位置のズレY", "グラフィック", "Z座標", "透明",
    "マーク", "巨大化", "取得タイプ", "キャラの頭上にアイテム表示", "効果音", "効果", ""};
