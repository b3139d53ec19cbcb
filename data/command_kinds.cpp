/*
 * Holds the names and parameter counts of the command kinds and translates between the two
 * numberings. A kind is its position in its table; FindCommandKind looks up an entry after a range
 * check, and MainKindOf turns an item kind into the main kind.
 */
#include "data/command_kinds.h"

const CommandKindInfo CommandKindTable[kMainCommandKinds] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 3},
    {"ステージクリア", 5},
    {"ゲームウエイト", 1},
    {"メッセージ", 10},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 11},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
};

// From entry 2 on, this repeats the main table from entry 17 in the same order. A kind inserted
// into one table alone would break the fixed offset.
const CommandKindInfo ItemCommandKindTable[kItemCommandKinds] = {
    {"", 0},
    {"フローの変更", 2},
    {"ステージクリア", 5},
    {"ゲームウエイト", 1},
    {"メッセージ", 10},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 11},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
};

const CommandKindInfo* FindCommandKind(int tableFlag, int kind) {
    if (kind < 0) return nullptr;
    if (tableFlag == 0) return kind < kMainCommandKinds ? &CommandKindTable[kind] : nullptr;
    if (tableFlag == 1) return kind < kItemCommandKinds ? &ItemCommandKindTable[kind] : nullptr;
    return nullptr;
}

int MainKindOf(int tableFlag, int kind) {
    if (tableFlag == 0) return kind >= 0 && kind < kMainCommandKinds ? kind : -1;
    // Item kind 4, the message, gives 4 + 15 = 19, which is kCmdMessage. Kind 1 has no main
    // counterpart, so the range starts at 2.
    if (tableFlag == 1) return kind >= 2 && kind < kItemCommandKinds ? kind + kItemKindToMain : -1;
    return -1;
}
