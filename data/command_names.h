// Names of the movement and shot parameters of commands, with the parameter slots of the shot
// formations and movement types. Name lists are ended by an empty string.
#pragma once

#include <string>

#include "data/name_table.h"

// Movement.
extern const std::string MoveDirectionModeWords[3];  // "直線移動": how the direction is given
extern const std::string MoveDirectionWords[14];     // the 13 directions (movement and shot)
extern const std::string MoveTargetTypeWords[5];     // "直線移動": the target's coordinates
extern const std::string MoveTimeModeWords[4];       // time, speed and distance setting
extern const std::string DistanceUnitWords[3];
extern const std::string CircleTimeModeWords[3];     // "円移動": time or speed
extern const std::string CircleRotationWords[5];     // "円移動": rotations
extern const std::string TurnWords[7];               // the facing changes of "向き変更"
extern const std::string JumpTypeWords[4];           // the jump height modes of "ジャンプ"
extern const std::string WarpModeWords[4];           // "ワープ": how the place is given
extern const std::string CoordinateTypeWords[4];     // "ワープ": the target's coordinates

// Shots and summons.
extern const std::string ShotFormationWords[7];
extern const std::string ShotMoveTypeWords[11];
constexpr int kShotFormationCount = 6;
constexpr int kShotMoveTypeCount = 10;
// Three parameter slots per formation (formation * 3 + slot) and per movement type.
extern const ParamSlot FormationParamTable[kShotFormationCount * 3];
extern const ParamSlot ShotMoveParamTable[kShotMoveTypeCount * 3];
// Enlargement: value = position + 1 ("しない" = 1).
extern const std::string GiantSizeWords[11];
// The palette of an obtained item: 0 none, 1 common, 2 stage; the short form for common entries.
extern const std::string ItemSourceWords[4];
extern const std::string ItemSourceWordsCommon[3];
// The palette of a summoned entry: 0 common, 1 stage; the short form for common entries.
extern const std::string PaletteSourceWords[3];
extern const std::string PaletteSourceWordsCommon[2];
extern const std::string BlockSummonTypeWords[4];
extern const std::string SummonFactionModeWords[4];
