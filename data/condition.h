// cEdCondition: one condition of a block, chara or item's appearance, or of a flow: a variable,
// status, state or distance test with its operands and its comparison.
#pragma once

#include <cstdint>

#include "common/core/record.h"
#include "data/condition_names.h"

class cEdCondition : public cRecord {
public:
    uint8_t m_Kind = 0;          // 0 none, 1..7 (CondKindNames)
    int32_t m_Value = 0;         // constant operand; the distance (half blocks) of kind 7
    int32_t m_RandomLow = 0;     // kind 4, random right side (from version 110)
    int32_t m_RandomHigh = 0;
    uint8_t m_Subject = 0;       // kinds 4..6: 0 self or hero, 1 target, 2 system
    uint8_t m_Status = 0;        // kind 4 status, kind 5 state, kind 6 item number
    uint8_t m_LeftKind = 0;      // kind 4: 0 a status, 1 a variable
    uint8_t m_VarScope = 0;      // 0 common, 1 stage variable
    int16_t m_VarIndex = 0;      // the variable tested (or the value number of kind 5)
    uint8_t m_RightKind = 0;     // kind 4: 0 constant, 1 random, 2 status, 3 variable
    uint8_t m_RightSubject = 0;
    uint8_t m_RightStatus = 0;
    uint8_t m_RightScope = 0;
    int16_t m_RightVarIndex = 0;
    uint8_t m_Comparison = 0;    // ComparisonNames; kind 6 TruthWords; kind 7 DistanceRangeNames
    uint8_t m_bPercent = 0;      // kind 4: the right side is a percentage (from version 43)
    uint8_t m_Direction = 0;     // kind 7: DistanceDirNames

    enum Kind { kNone = 0, kCommonVar, kStageVar, kCharaVar, kStatus, kState, kStatus3, kDistance };

    cEdCondition() { Clear(); }
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
    void Validate() {}
};
bool operator==(const cEdCondition& a, const cEdCondition& b);
inline bool operator!=(const cEdCondition& a, const cEdCondition& b) { return !(a == b); }
