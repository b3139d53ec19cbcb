// The two command kind tables: the main table of chara flows (37 kinds) and the item table of
// an item's effect commands (22 kinds). Entry 0 of both has an empty name and no parameters.
#pragma once

#include <string>

struct CommandKindInfo {
    std::string name;
    int count;  // the number of int parameters of the kind
};

constexpr int kMainCommandKinds = 37;
constexpr int kItemCommandKinds = 22;
extern const CommandKindInfo CommandKindTable[kMainCommandKinds];
extern const CommandKindInfo ItemCommandKindTable[kItemCommandKinds];

// Main kinds by name.
enum MainCommandKind {
    kCmdNone = 0,
    kCmdWait = 1,
    kCmdLineMove = 2,
    kCmdGroundMove = 3,
    kCmdCircleMove = 4,
    kCmdChargeMove = 5,
    kCmdHomingMove = 6,
    kCmdAvoidMove = 7,
    kCmdMoveOff = 8,
    kCmdTurn = 9,
    kCmdJump = 10,
    kCmdShot = 11,
    kCmdSword = 12,
    kCmdSummonBlock = 13,
    kCmdSummonChara = 14,
    kCmdSummonItem = 15,
    kCmdFlowOp = 16,
    kCmdStageClear = 17,
    kCmdGameWait = 18,
    kCmdMessage = 19,
    kCmdWarp = 20,
    kCmdTarget = 21,
    kCmdStatus = 22,
    kCmdStatus2 = 23,
    kCmdItemGet = 24,
    kCmdGraphic = 25,
    kCmdAnimeSet = 26,
    kCmdAnime = 27,
    kCmdEffect = 28,
    kCmdCharaEffect = 29,
    kCmdScrEffect = 30,
    kCmdPicture = 31,
    kCmdScreenColor = 32,
    kCmdBack = 33,
    kCmdSound = 34,
    kCmdBgm = 35,
    kCmdCode = 36,
};

// The item table's own kind; item kinds 2..21 are main kinds 17..36.
constexpr int kItemCmdFlowChange = 1;
constexpr int kItemKindToMain = 15;

// The entry of a kind in the table chosen by the table flag; null when the flag is not 0 or 1 or
// the kind lies outside its table.
const CommandKindInfo* FindCommandKind(int tableFlag, int kind);
// The main kind that a command of either table stands for: the kind itself for the main table,
// kind + 15 for item kinds 2..21; -1 for anything else (item kinds 0 and 1, unknown kinds).
int MainKindOf(int tableFlag, int kind);
