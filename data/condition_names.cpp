/*
 * Holds the Japanese wordings of condition settings, looked up by the stored number. Reordering a
 * table would therefore change what existing conditions appear to say; an added wording belongs
 * before the closing empty string, where there is one.
 */
#include "data/condition_names.h"

const std::string ComparisonNames[7] = {"である", "でない", "以上", "以下", "より上", "より下", ""};
const std::string CharaVarNames[9] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3",
                                      "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6",
                                      "7 キャラ変数-7", "8 キャラ変数-8", ""};
// References, so both names reach one array and cannot drift apart.
const std::string (&ComparisonWords)[7] = ComparisonNames;
const std::string (&CharaVarWords)[9] = CharaVarNames;
const std::string TruthWords[3] = {"なら", "でないなら", ""};
const std::string ArithmeticWords[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};

const std::string CondKindNames[8] = {"",         "コモン変数条件",  "ステージ変数条件", "キャラ変数条件",
                                      "ステータス条件", "ステータス条件2", "ステータス条件3",  "距離条件"};
const std::string CondJudgeNames[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
const std::string DistanceDirNames[8] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const std::string DistanceRangeNames[3] = {"以内", "外", ""};
