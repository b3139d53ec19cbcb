// cEdKeyCond: one key condition of a flow: a state for each of the 19 keys, the press-time range
// of a "押" input and how the key states combine.
#pragma once

#include <cstdint>

#include "common/core/record.h"

class cEdKeyCond : public cRecord {
public:
    uint8_t m_bFrontBack = 0;  // "→"/"←" read as front and back
    int16_t m_TimeFrom = 0;    // press time (1/60 s)
    int16_t m_TimeTo = 0;
    uint8_t m_bUnlimited = 0;  // "1～∞"
    uint8_t m_Judge = 0;       // KeyJudgeWords
    CheckedVector<uint8_t> m_Keys;  // KeyStateWords per key, in KeyNames order

    static constexpr unsigned kKeys = 19;

    cEdKeyCond() { SetDefaults(); }
    // Clears the fields and sizes the key states to 19, keeping the states already held.
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
    void Validate() {}
};
bool operator==(const cEdKeyCond& a, const cEdKeyCond& b);
inline bool operator!=(const cEdKeyCond& a, const cEdKeyCond& b) { return !(a == b); }
