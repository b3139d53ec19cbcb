/*
 * Stores a key condition as its registered fields followed by the list of key states, and reads
 * both back in that order.
 */
#include "data/key_cond.h"

void cEdKeyCond::SetDefaults() {
    Clear();
    // Entries added here become 0; a full list keeps its states.
    m_Keys.Resize(kKeys, 0);
}

void cEdKeyCond::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_bFrontBack);
    AddShort(&m_TimeFrom);
    AddShort(&m_TimeTo);
    AddChar(&m_bUnlimited);
    AddChar(&m_Judge);
}

bool cEdKeyCond::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    if (!m_Keys.Read(file)) return false;
    Validate();
    return true;
}

void cEdKeyCond::Write(cDataWriter& file) {
    Validate();
    cRecord::Write(file);
    m_Keys.Write(file);
}

bool operator==(const cEdKeyCond& a, const cEdKeyCond& b) { return RecordEquals(a, b) && a.m_Keys == b.m_Keys; }
