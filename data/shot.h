// cEdShot: the parameters of the shot, sword and summon commands: what is fired or summoned, in
// which formation, how it moves, how strong it is and what it leaves behind. A command holds at
// most one of its own. Entry numbers (1..58) are those of the file order.
#pragma once

#include <cstdint>

#include <memory>

#include "common/core/record.h"

class cEdShot : public cRecord {
public:
    uint8_t m_Count = 0;             // 1 number fired or summoned
    uint8_t m_Formation = 0;         // 2 ShotFormationWords
    int16_t m_FormParam[3] = {};     // 3 FormationParamTable
    uint8_t m_Direction = 0;         // 4 MoveDirectionWords
    uint8_t m_bAim = 0;              // 5
    int16_t m_Angle = 0;             // 6
    int16_t m_AngleClone = 0;        // 7
    uint8_t m_bReverseRot = 1;       // 8 (from 158)
    int16_t m_Spread = 0;            // 9
    uint8_t m_bAnglePos = 0;         // 10
    uint8_t m_Clones = 0;            // 11
    int16_t m_OffsetX = 0;           // 12
    int16_t m_OffsetXClone = 0;      // 13
    int16_t m_OffsetY = 0;           // 14
    int16_t m_OffsetYClone = 0;      // 15
    uint8_t m_bFlipX = 1;            // 16
    uint8_t m_bFlipY = 0;            // 17
    int16_t m_Graphic = 0;           // 18
    uint8_t m_Z = 0;                 // 19
    uint8_t m_bTransparent = 0;      // 20
    uint8_t m_bSameFaction = 1;      // 21
    uint8_t m_Faction = 0;           // 22
    uint8_t m_Unused23 = 0;          // 23 kept, copied and compared
    uint8_t m_Giant = 1;             // 24 GiantSizeWords, value = position + 1
    uint8_t m_Unused25 = 0;          // 25
    uint8_t m_MoveType = 0;          // 26 ShotMoveTypeWords; sword: SwordType index
    int16_t m_MoveParam[3] = {};     // 27 ShotMoveParamTable
    uint8_t m_bAutoScrollSync = 0;   // 28 (from 211)
    int16_t m_Speed = 0;             // 29
    int16_t m_SpeedClone = 0;        // 30
    uint8_t m_bAccel = 0;            // 31 (from 213)
    int16_t m_Accel = 0;             // 32 (from 213)
    int16_t m_AccelClone = 0;        // 33 (from 213)
    int16_t m_Range = 0;             // 34 range; summons: lifetime
    uint8_t m_bRange = 0;            // 35
    int16_t m_RangeClone = 0;        // 36
    uint8_t m_bKeep = 0;             // 37
    uint8_t m_bLife = 0;             // 38
    int16_t m_Life = 0;              // 39
    int16_t m_LifeClone = 0;         // 40
    uint8_t m_bPierceBlock = 0;      // 41
    uint8_t m_bPierceChara = 0;      // 42
    uint8_t m_bVanishOnShot = 0;     // 43
    uint8_t m_VanishValue = 0;       // 44
    int32_t m_Power = 0;             // 45
    int16_t m_Unused46 = 0;          // 46
    int8_t m_Impact = 0;             // 47 (-20..20)
    int16_t m_Effect = 0;            // 48 Effect table index
    uint8_t m_ItemPalette = 0;       // 49 ItemSourceWords
    int16_t m_ItemIndex = 0;         // 50
    uint8_t m_BlockSummonMode = 0;   // 51 BlockSummonTypeWords
    uint8_t m_bFailIfHero = 0;       // 52
    uint8_t m_bFailIfEnemy = 0;      // 53 (from 197)
    uint8_t m_SummonPalette = 0;     // 54 PaletteSourceWords
    int16_t m_SummonIndex = 0;       // 55
    uint8_t m_SummonFaction = 0;     // 56 SummonFactionModeWords
    uint8_t m_bNoScore = 0;          // 57
    uint8_t m_bReverseDir = 0;       // 58

    static constexpr int kEntries = 58;

    cEdShot() { SetDefaults(); }
    void SetDefaults();
    void DeclareFields(int version) override;
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;
    // Enlargement 0 or less becomes 1; an effect outside the Effect table becomes 0.
    void Validate();
};
bool operator==(const cEdShot& a, const cEdShot& b);
inline bool operator!=(const cEdShot& a, const cEdShot& b) { return !(a == b); }

// Creates a new shot record with its defaults in `holder` (releasing what it held); 1.
int MakeShot(std::unique_ptr<cEdShot>& holder);
