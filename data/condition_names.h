// Names of condition values: comparisons, chara variables, condition kinds, judge types and the
// distance tests. Each table is ended by an empty string unless noted.
#pragma once

#include <string>

// 0 equal, 1 not equal, 2 at least, 3 at most, 4 greater, 5 less.
extern const std::string ComparisonNames[7];
// "1 キャラ変数-1" .. "8 キャラ変数-8": position + 1 is the chara variable number.
extern const std::string CharaVarNames[9];
// The same two tables under the names the flow editors use.
extern const std::string (&ComparisonWords)[7];
extern const std::string (&CharaVarWords)[9];
// The comparison of a status-3 condition: 0 the state holds, 1 it does not.
extern const std::string TruthWords[3];
// The operators of a status operation (p5 of "ステータスの操作").
extern const std::string ArithmeticWords[8];

// Indexed by condition kind 0..7; entry 0 is empty and there is no end entry.
extern const std::string CondKindNames[8];
// 0 all conditions true, 1 at least one true.
extern const std::string CondJudgeNames[3];
// How a distance condition measures the distance.
extern const std::string DistanceDirNames[8];
// 0 within, 1 outside.
extern const std::string DistanceRangeNames[3];
