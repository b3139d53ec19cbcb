// Names of the values that flows, key conditions and command parameters store, with the status
// and state descriptors. Name lists are ended by an empty string; the stored value is the
// position unless a descriptor gives an offset.
#pragma once

#include <string>
#include <vector>

// Flows.
extern const std::string TriggerNames[21];       // the 20 triggers of a flow
extern const std::string FlowIdLetters[28];      // "-", "A" .. "Z"
extern const std::string FlowGroupLetters[28];   // "-", "a" .. "z"
extern const std::string FlowOpWords[7];         // p0 of "フローの操作"
extern const std::string FlowOpTargetWords[4];   // p1 of "フローの操作"
// The item command "フローの変更": p0 the operation, p1 the ID of the flows to delete
// ("全て削除", then "A" .. "Z").
extern const std::string FlowChangeOpWords[4];
extern const std::string FlowChangeIdWords[28];

// Key conditions.
extern const std::string KeyStateWords[4];       // "--", "押", "離"
extern const std::string KeyJudgeWords[4];
extern const std::string KeyNames[20];           // the 19 keys in key-state order

// Subjects: the "自分" lists while a chara (or an item's effect commands) is edited, the "主人公"
// lists while a block or an item's appearance conditions are; "Sys" lists offer "システム".
extern const std::string SubjectCharaWords[3];
extern const std::string SubjectCharaSysWords[4];
extern const std::string SubjectBlockWords[3];
extern const std::string SubjectBlockSysWords[4];

// Status operation and status condition.
extern const std::string LeftKindWords[3];       // p0 of "ステータスの操作"
extern const std::string OperandKindWords[5];    // p6
extern const std::string VarKindWords[3];        // p1 and p10
extern const std::string CalcModeWords[4];       // p15

// One status of a chara or of the system: its value range, the range of a constant or random
// operand, and where "％で指定" is offered.
struct StatusDesc {
    std::string name;
    int valueMin;
    int valueMax;
    int operandMin;
    int operandMax;
    int reserved;
    int percentInConditions;
    int percentInOperations;
};
extern const StatusDesc CharaStatusTable[15];
extern const StatusDesc SystemStatusTable[5];
constexpr int kCharaStatusCount = 15;
constexpr int kSystemStatusCount = 5;

// One state flag of a chara (or a scroll axis of the system): the value range, the value names
// and the value of the first name.
struct StateDesc {
    std::string name;
    int min;
    int max;
    std::vector<std::string> valueNames;
    int offset;
};
extern const StateDesc CharaStateTable[7];
extern StateDesc SystemStateTable[2];
constexpr int kCharaStateCount = 7;
constexpr int kSystemStateCount = 2;
// Sets the two scroll axes from the stage's scroll-mode names; called once at start-up. The
// table already holds the same values before the call, so no reader ever sees it empty.
void InitScrollAxisTable();

// The chara states tested by a status-3 condition.
extern const std::string CharaState3Words[5];

// Other command parameters.
extern const std::string StageTransitionWords[4];     // p0 of "ステージクリア"
extern const std::string MessagePositionWords[10];    // p0 of "メッセージ"
extern const std::string MessageTimeWords[4];         // p6 of "メッセージ"
extern const std::string TargetKindWords[5];          // p0 of "ターゲットの設定"
extern const std::string TargetRangeWords[4];         // p3 of "ターゲットの設定"
extern const std::string ItemGetPaletteWords[3];      // p0 of "アイテムの取得"
extern const std::string ItemGetPaletteWordsCommon[2];// the same for an entry of the common palette
extern const std::string DisplayPositionWords[6];     // p1 of "エフェクトの実行" and "ピクチャーの表示"
extern const std::string PictureTimeWords[4];         // p8 of "ピクチャーの表示"
extern const std::string PlayModeWords[4];            // p1 of the chara and screen effect commands
extern const std::string BackShowWords[4];            // p1 of "背景の変更"
