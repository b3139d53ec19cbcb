/*
 * Keeps a shot command's parameters as registered fields whose set depends on the file version.
 * Reading derives values for fields an older file lacks and then repairs the size and the effect
 * number. Writing makes the same repairs before it stores the fields.
 */
#include "data/shot.h"

#include "data/data_context.h"
#include "data/database.h"

void cEdShot::SetDefaults() {
    Clear();
    m_bSameFaction = 1;
    m_bReverseRot = 1;
    m_bFlipX = 1;
    m_bFlipY = 0;
    m_Giant = 1;
}

void cEdShot::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_Count);
    AddChar(&m_Formation);
    AddShort(m_FormParam, 3);
    AddChar(&m_Direction);
    AddChar(&m_bAim);
    AddShort(&m_Angle);
    AddShort(&m_AngleClone);
    if (version >= 158) AddChar(&m_bReverseRot);
    AddShort(&m_Spread);
    AddChar(&m_bAnglePos);
    AddChar(&m_Clones);
    AddShort(&m_OffsetX);
    AddShort(&m_OffsetXClone);
    AddShort(&m_OffsetY);
    AddShort(&m_OffsetYClone);
    AddChar(&m_bFlipX);
    AddChar(&m_bFlipY);
    AddShort(&m_Graphic);
    AddChar(&m_Z);
    AddChar(&m_bTransparent);
    AddChar(&m_bSameFaction);
    AddChar(&m_Faction);
    // Unused fields still take their place in the file; without them the fields that follow would
    // be read from the wrong position.
    AddChar(&m_Unused23);
    AddChar(&m_Giant);
    AddChar(&m_Unused25);
    AddChar(&m_MoveType);
    AddShort(m_MoveParam, 3);
    // Version 211 files hold this field, but Read replaces it for them too; the stored value
    // counts from 212.
    if (version >= 211) AddChar(&m_bAutoScrollSync);
    AddShort(&m_Speed);
    AddShort(&m_SpeedClone);
    if (version >= 213) {
        AddChar(&m_bAccel);
        AddShort(&m_Accel);
        AddShort(&m_AccelClone);
    }
    AddShort(&m_Range);
    AddChar(&m_bRange);
    AddShort(&m_RangeClone);
    AddChar(&m_bKeep);
    AddChar(&m_bLife);
    AddShort(&m_Life);
    AddShort(&m_LifeClone);
    AddChar(&m_bPierceBlock);
    AddChar(&m_bPierceChara);
    AddChar(&m_bVanishOnShot);
    AddChar(&m_VanishValue);
    AddInt(&m_Power);
    AddShort(&m_Unused46);
    AddChar(&m_Impact);
    AddShort(&m_Effect);
    AddChar(&m_ItemPalette);
    AddShort(&m_ItemIndex);
    AddChar(&m_BlockSummonMode);
    AddChar(&m_bFailIfHero);
    if (version >= 197) AddChar(&m_bFailIfEnemy);
    AddChar(&m_SummonPalette);
    AddShort(&m_SummonIndex);
    AddChar(&m_SummonFaction);
    AddChar(&m_bNoScore);
    AddChar(&m_bReverseDir);
}

bool cEdShot::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    const int v = FileVersion;
    if (v <= 510) {
        if (v < 158) m_bReverseRot = 0;
        // Before 197 one flag covered both cases, so a version 196 record with m_bFailIfHero 1
        // gets 1 in both.
        if (v < 197) m_bFailIfEnemy = m_bFailIfHero;
        // Automatic-scroll synchronisation follows the movement type in files before 212: on for
        // the homing types (4..7), off for the others.
        if (v < 212) m_bAutoScrollSync = (m_MoveType >= 4 && m_MoveType <= 7) ? 1 : 0;
        if (v < 213) {
            m_bAccel = 0;
            m_Accel = 0;
            m_AccelClone = 0;
        }
    }
    Validate();
    return true;
}

void cEdShot::Write(cDataWriter& file) {
    // Repairs the record itself, not a copy, so saving can change the values in memory.
    Validate();
    cRecord::Write(file);
}

void cEdShot::Validate() {
    // Tested as a signed byte: 0 and 128..255 become 1, while 1..127 stay. For example, 200 reads
    // as -56 and is replaced.
    if (static_cast<int8_t>(m_Giant) <= 0) m_Giant = 1;
    // The bound comes from the data context current at the time of the call, so the same record
    // can keep its effect under one context and lose it under another.
    if (OutsideTable(m_Effect, CurrentDataContext().TableBound(kTableEffect))) m_Effect = 0;
}

bool operator==(const cEdShot& a, const cEdShot& b) { return RecordEquals(a, b) != 0; }

int MakeShot(std::unique_ptr<cEdShot>& holder) {
    // Owned by the command alone (never shared): one allocation, no count beside it.
    holder.reset(new cEdShot());
    return 1;
}
