// cEdChara: the definition of one chara with its flows: a common or stage palette entry, a placed
// cell of a stage's chara layer, or the project's default chara.
//
// A chara whose graphic index is 0 is empty. Settings may be inherited group by group from an
// entry of the common palette (source kind 1) or of the stage's palette (source kind 2); the
// flags in m_bbInherit say which groups (CharaInheritNames order; flag 36 copies the flows).
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"
#include "data/condition.h"
#include "data/data_context.h"
#include "data/flag_list.h"
#include "data/flow.h"

class cEdChara : public cRecord {
public:
    static constexpr int kInheritFlags = 37;

    int16_t m_CellX = 0;             // position of a placed cell (not a registered field)
    int16_t m_CellY = 0;
    int32_t m_LinkedItem = 0;        // ordinal of the held item cell, stamped by the stage writer
    uint8_t m_InheritKind = 0;       // 0 none, 1 common palette, 2 stage palette
    int16_t m_InheritIndex = 0;
    cFlagList<kInheritFlags> m_bbInherit;
    std::string m_Name;              // "キャラ名"
    CheckedVector<cEdCondition> m_Conds;
    uint8_t m_CondJudge = 0;         // CondJudgeNames
    uint8_t m_bLatch = 0;
    int8_t m_bFaceRight = 0;         // "右向き"
    uint8_t m_CloneCount = 0;        // "分身数" 0..32
    int16_t m_OffsetX = 0;           // "初期位置のズレX(dot)"
    int16_t m_OffsetXClone = 0;      // added once per clone value
    int16_t m_OffsetY = 0;
    int16_t m_OffsetYClone = 0;
    uint8_t m_bMirrorX = 0;          // mirror the X offset when facing right
    uint8_t m_bMirrorY = 0;
    int16_t m_Graphic = 0;           // sheet cell 1..119 or Bmp_CharaExc entry (kind 4); 0 empty
    uint8_t m_GraphicKind = 1;       // GraphicKindNames
    int16_t m_GraphicShift = 0;      // "ズレ"
    int16_t m_AnimeSet = 0;          // AnimeSet table
    uint8_t m_Z = 3;                 // 0..7
    uint8_t m_bTransparent = 0;
    int16_t m_StartEffect = 0;       // CharaEffect table
    uint8_t m_StartEffectRun = 0;    // EffectRunTypeNames (from version 196)
    uint8_t m_bStartEffectLoop = 1;
    int16_t m_DeathEffect = 0;       // CharaEffect table
    uint8_t m_DeathEffectRun = 0;    // (from version 196)
    uint8_t m_MarkMode = 0;          // MarkModeNames
    int16_t m_MarkNo = 0;
    uint8_t m_Control = 1;           // CharaControlNames
    uint8_t m_PlayerNo = 0;          // PlayerNumberNames
    uint8_t m_Faction = 1;           // 0..7
    uint8_t m_CharaId = 0;           // 0..99
    int8_t m_Flight = 0;             // FlightModeNames
    uint8_t m_bFixedFacing = 1;
    int8_t m_Invincible = 0;         // InvincibleModeNames
    uint8_t m_InvincibleEffect = 0;  // InvincibleEffectNames (from version 285)
    int8_t m_bBlock = 0;             // "ブロック"
    uint8_t m_Giant = 1;             // GiantNames, value = position + 1
    uint8_t m_bAutoScrollSync = 0;   // (from version 210)
    uint8_t m_SightShape = 0;        // SightModeNames
    uint8_t m_SightRange = 0;        // half blocks 0..40
    int32_t m_Hp = 10;
    int32_t m_Sp = 0;
    int16_t m_StopEase = 10;         // "慣性移動時の止まりやすさ"
    uint8_t m_BodyHitRange = 0;      // BodyHitRangeNames (from version 201)
    int32_t m_BodyPower = 0;
    int8_t m_BodyImpact = 0;         // half blocks -20..20
    int16_t m_BodyEffect = 0;        // Effect table
    int32_t m_Defence = 0;           // (from version 168)
    uint8_t m_ImpactResist = 0;
    int32_t m_Score = 0;
    uint8_t m_bHoldItem = 1;         // holds the item of its cell
    uint8_t m_bInGroup = 0;
    int16_t m_GroupNo = 0;           // 0..59
    uint8_t m_ActionRange = 0;       // ActionRangeNames
    uint8_t m_ActionJudge = 0;       // ActionJudgeNames
    CheckedVector<cEdFlow> m_Flows;

    cEdChara();
    // The linked-item ordinal 0, every registered field cleared, then the defaults; the flags
    // become 37 zeros. The cell position, the conditions and the flows are left as they are.
    void SetDefaults();
    // An emptied placed cell: a new record's defaults with graphic 0; the cell position is kept.
    void Clear();
    // The facing toggled (right <-> left).
    void FlipFacing() { m_bFaceRight = m_bFaceRight ? 0 : 1; }

    void DeclareFields(int version) override;
    // The body, cell position, linked-item ordinal, flags, conditions and flows; the upgrades of
    // old files; the flags padded or cut to 37; then ApplyInherit and Validate.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    // Repairs the inherit source and the database references, validates the conditions and the
    // flows and removes the flows that hold nothing.
    void Validate() { Validate(CurrentDataContext()); }
    void Validate(const cDataContext& ctx);
    // Repairs palette references inside the flows' commands (the palette-wide checks call it).
    void ValidateFlowRefs() { ValidateFlowRefs(CurrentDataContext()); }
    void ValidateFlowRefs(const cDataContext& ctx);

    void ApplyInherit() { ApplyInherit(CurrentDataContext()); }
    void ApplyInherit(const cDataContext& ctx);
    // The source palette the author picks: kept, with the source entry brought into its
    // entries (the nearer end) when it lies outside them (vx_entry::PickSourcePalette).
    void PickSourcePalette(int kind) { PickSourcePalette(kind, CurrentDataContext()); }
    void PickSourcePalette(int kind, const cDataContext& ctx);
    void SetInheritSource(int sourceKind, int sourceIndex, CheckedVector<uint8_t> flags) {
        SetInheritSource(sourceKind, sourceIndex, flags, CurrentDataContext());
    }
    void SetInheritSource(int sourceKind, int sourceIndex, const CheckedVector<uint8_t>& flags, const cDataContext& ctx);

    bool IsEmpty() const { return m_Graphic == 0; }
};

// Two empty charas are equal whatever else they hold; otherwise the registered fields, the
// flags, the conditions and the flows (in order) must match. Cell position and linked-item
// ordinal are not compared.
bool operator==(const cEdChara& a, const cEdChara& b);
inline bool operator!=(const cEdChara& a, const cEdChara& b) { return !(a == b); }

using CharaCopyFn = void (*)(cEdChara& dst, const cEdChara& src);
extern const CharaCopyFn CharaCopyTable[cEdChara::kInheritFlags];
