/*
 * Reads, writes and compares condition records whose field list depends on the file version.
 * DeclareFields sets the layout, cRecord::Read fills it, and Read then brings kinds and statuses
 * from files older than version 511 to the current numbering.
 */
#include "data/condition.h"

void cEdCondition::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_Kind);
    AddInt(&m_Value);
    if (version >= 110) {
        AddInt(&m_RandomLow);
        AddInt(&m_RandomHigh);
        AddChar(&m_Subject);
        AddChar(&m_Status);
        AddChar(&m_LeftKind);
        AddChar(&m_VarScope);
        AddShort(&m_VarIndex);
        AddChar(&m_RightKind);
        AddChar(&m_RightSubject);
        AddChar(&m_RightStatus);
        AddChar(&m_RightScope);
        AddShort(&m_RightVarIndex);
    } else {
        // Two 16-bit values of older files, dropped.
        AddShort(&ScratchShort);
        AddShort(&ScratchShort);
    }
    AddChar(&m_Comparison);
    if (version >= 43) AddChar(&m_bPercent);
    AddChar(&m_Direction);
}

namespace {
inline int S8(uint8_t v) { return static_cast<int8_t>(v); }

// A status number of kind 4 whose table gained an entry at `from`: statuses from there move up.
void ShiftStatus(cEdCondition& c, int from) {
    if (c.m_LeftKind == 0 && c.m_Subject != 2 && S8(c.m_Status) >= from) ++c.m_Status;
    if (c.m_RightKind == 2 && c.m_RightSubject != 2 && S8(c.m_RightStatus) >= from) ++c.m_RightStatus;
}
}  // namespace

bool cEdCondition::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    const int v = FileVersion;
    if (v < 511) {
        // Kinds 5 and up move by two, so an old 5 becomes 7, the distance test. This comes first
        // because the steps below test the new kind numbers.
        if (v < 160 && S8(m_Kind) >= 5) m_Kind = static_cast<uint8_t>(m_Kind + 2);
        if (v < 161 && S8(m_Kind) == kStatus3 && S8(m_Status) == 2) m_Comparison ^= 1;
        // Shifting at 10 before 5 matters: an old status 9 stays 9, then becomes 10. In the
        // reverse order it would move twice, to 11.
        if (v < 168 && S8(m_Kind) == kStatus) ShiftStatus(*this, 10);
        if (v < 203 && S8(m_Kind) == kStatus) ShiftStatus(*this, 5);
        if (v < 210 && S8(m_Kind) == kState && m_Subject != 2 && S8(m_Status) >= 6) ++m_Status;
    }
    Validate();
    return true;
}

void cEdCondition::Write(cDataWriter& file) {
    Validate();
    cRecord::Write(file);
}

bool operator==(const cEdCondition& a, const cEdCondition& b) { return RecordEquals(a, b) != 0; }
