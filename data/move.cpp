/*
 * Keeps a movement command's parameters as registered fields whose set depends on the file
 * version. Reading takes the fields the file holds, then sets fixed values for those an older file
 * lacks; writing stores the registered fields alone.
 */
#include "data/move.h"


void cEdMove::SetDefaults() {
    // Clear comes first, since it would erase the defaults set below.
    Clear();
    m_Speed = 10;
    m_bTargetX = 1;
    m_bTargetY = 1;
    m_bStopAtTarget = 1;
    m_bReverseRot = 1;
    m_bMirrorX = 1;
    m_bMirrorY = 0;
    m_TurnFactor = 1.0;
    m_bReverseSpeed = 1;
}

void cEdMove::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_DirMode);
    AddChar(&m_Direction);
    AddShort(&m_Angle);
    AddShort(&m_AngleClone);
    if (version >= 158) AddChar(&m_bReverseRot);
    AddChar(&m_bTargetX);
    AddChar(&m_bTargetY);
    AddShort(&m_TargetX);
    AddShort(&m_TargetY);
    AddShort(&m_TargetDotX);
    AddShort(&m_TargetDotY);
    AddChar(&m_TargetType);
    AddChar(&m_bStopAtTarget);
    AddChar(&m_bNoHorz);
    AddChar(&m_bNoVert);
    AddChar(&m_bMirrorX);
    AddChar(&m_bMirrorY);
    AddChar(&m_bReverseSpeed);
    AddChar(&m_bNoJitter);
    if (version >= 162) AddChar(&m_bKeepFacing);
    AddChar(&m_TimeMode);
    AddShort(&m_Speed);
    AddShort(&m_SpeedClone);
    AddShort(&m_Distance);
    AddShort(&m_DistanceClone);
    if (version >= 159) AddChar(&m_DistanceUnit);
    AddShort(&m_Radius);
    AddShort(&m_RadiusClone);
    AddChar(&m_bInertia);
    AddShort(&m_MaxSpeed);
    AddDouble(&m_TurnFactor);
    if (version >= 162) AddChar(&m_bNoMoveAnime);
}

bool cEdMove::Read(cDataReader& file) {
    if (!cRecord::Read(file)) return false;
    const int v = FileVersion;
    if (v <= 510) {
        // New records default to 1 here, but files up to version 157 get 0; from 158 the value
        // read stands.
        if (v < 158) m_bReverseRot = 0;
        if (v < 159) m_DistanceUnit = 0;
        if (v < 162) {
            m_bKeepFacing = 0;
            m_bNoMoveAnime = 0;
        }
    }
    Validate();
    return true;
}

void cEdMove::Write(cDataWriter& file) {
    Validate();
    cRecord::Write(file);
}

bool operator==(const cEdMove& a, const cEdMove& b) { return RecordEquals(a, b) != 0; }

// The new record is built before the old one is released, so a failed allocation leaves `holder`
// unchanged. Pointers to the old record become invalid.
int MakeMove(std::unique_ptr<cEdMove>& holder) {
    // Owned by the command alone (never shared): one allocation, no count beside it.
    holder.reset(new cEdMove());
    return 1;
}
