// cEdMove: the parameters of a movement command ("直線移動" .. "移動の無効化", "ワープ"). A command
// holds at most one of its own; each kind's dialog edits the fields it needs.
#pragma once

#include <cstdint>

#include <memory>

#include "common/core/record.h"

class cEdMove : public cRecord {
public:
    uint8_t m_DirMode = 0;         // 1 setting type of the direction (warp: WarpModeWords)
    uint8_t m_Direction = 0;       // 2 MoveDirectionWords; circle: CircleRotationWords
    int16_t m_Angle = 0;           // 3 angle; circle: start angle
    int16_t m_AngleClone = 0;      // 4
    uint8_t m_bReverseRot = 1;     // 5 reverse rotation when placed facing right (from 158)
    uint8_t m_bTargetX = 1;        // 6
    uint8_t m_bTargetY = 1;        // 7
    int16_t m_TargetX = 0;         // 8 blocks
    int16_t m_TargetY = 0;         // 9
    int16_t m_TargetDotX = 0;      // 10
    int16_t m_TargetDotY = 0;      // 11
    uint8_t m_TargetType = 0;      // 12 MoveTargetTypeWords; warp: CoordinateTypeWords
    uint8_t m_bStopAtTarget = 1;   // 13
    uint8_t m_bNoHorz = 0;         // 14
    uint8_t m_bNoVert = 0;         // 15
    uint8_t m_bMirrorX = 1;        // 16
    uint8_t m_bMirrorY = 0;        // 17
    uint8_t m_bReverseSpeed = 1;   // 18
    uint8_t m_bNoJitter = 0;       // 19
    uint8_t m_bKeepFacing = 0;     // 20 (from 162)
    uint8_t m_TimeMode = 0;        // 21 MoveTimeModeWords; circle: CircleTimeModeWords
    int16_t m_Speed = 10;          // 22 speed; circle: angle step
    int16_t m_SpeedClone = 0;      // 23
    int16_t m_Distance = 0;        // 24 distance; circle: end angle
    int16_t m_DistanceClone = 0;   // 25
    uint8_t m_DistanceUnit = 0;    // 26 DistanceUnitWords (from 159)
    int16_t m_Radius = 0;          // 27 circle radius; homing inaccuracy
    int16_t m_RadiusClone = 0;     // 28
    uint8_t m_bInertia = 0;        // 29
    int16_t m_MaxSpeed = 0;        // 30
    double m_TurnFactor = 1.0;     // 31 speed correction on turning
    uint8_t m_bNoMoveAnime = 0;    // 32 (from 162)

    static constexpr int kFields = 32;

    cEdMove() {}  // the member initializers are the values SetDefaults gives
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
    void Validate() {}
};
bool operator==(const cEdMove& a, const cEdMove& b);
inline bool operator!=(const cEdMove& a, const cEdMove& b) { return !(a == b); }

// Creates a new movement record with its defaults in `holder` (releasing what it held); 1.
int MakeMove(std::unique_ptr<cEdMove>& holder);
