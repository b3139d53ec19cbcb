// cEdItem: the definition of one item with its effect commands: a common or stage palette entry,
// a placed cell of a stage's item layer, or the project's default item.
//
// An item whose graphic index is 0 is empty. Settings may be inherited group by group from an
// entry of the common palette (source kind 1) or of the stage's palette (source kind 2); the
// flags in m_bbInherit say which groups (ItemInheritNames order; flag 12 copies the effect
// commands).
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"
#include "data/condition.h"
#include "data/data_context.h"
#include "data/flag_list.h"
#include "data/flow.h"

class cEdItem : public cRecord {
public:
    static constexpr int kInheritFlags = 13;

    int16_t m_CellX = 0;           // position of a placed cell (not a registered field)
    int16_t m_CellY = 0;
    uint8_t m_InheritKind = 0;     // 0 none, 1 common palette, 2 stage palette
    int16_t m_InheritIndex = 0;
    cFlagList<kInheritFlags> m_bbInherit;
    std::string m_Name;            // "アイテム名"
    CheckedVector<cEdCondition> m_Conds;
    uint8_t m_CondJudge = 0;       // CondJudgeNames
    uint8_t m_bLatch = 0;
    int16_t m_OffsetX = 0;         // "初期位置のズレX(dot)"
    int16_t m_OffsetY = 0;
    int16_t m_Graphic = 0;         // sheet cell 1..119; 0 empty
    uint8_t m_GraphicKind = 2;     // GraphicKindNames
    int16_t m_Frame = 0;           // "コマ"
    uint8_t m_Z = 6;               // 0..7
    uint8_t m_bTransparent = 0;
    uint8_t m_MarkMode = 0;        // MarkModeNames
    int16_t m_MarkNo = 0;
    uint8_t m_bAboveHead = 1;      // shown above the taker's head
    uint8_t m_TakeType = 0;        // ItemTakeTypeNames
    uint8_t m_Giant = 1;           // GiantNames, value = position + 1
    int16_t m_Sound = 0;           // Sound table
    CheckedVector<cEdCommand> m_Commands;  // effect commands, item kind table

    cEdItem();
    // Every registered field cleared, then the defaults; the flags become 13 zeros. The cell
    // position, the conditions and the effect commands are left as they are.
    void SetDefaults();
    // An emptied placed cell: a new record's defaults with graphic 0; the cell position is kept.
    void Clear();

    void DeclareFields(int version) override;
    // The body, cell position, flags, conditions and effect commands; the upgrade of old files;
    // the flags padded or cut to 13; then ApplyInherit and Validate.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    // Repairs the inherit source, the size and the sound, validates conditions and commands.
    void Validate() { Validate(CurrentDataContext()); }
    void Validate(const cDataContext& ctx);
    // Repairs palette references inside the effect commands (the palette-wide checks call it).
    void ValidateCommandRefs() { ValidateCommandRefs(CurrentDataContext()); }
    void ValidateCommandRefs(const cDataContext& ctx);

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

// Two empty items are equal whatever else they hold; otherwise the registered fields, the flags,
// the conditions and the effect commands (in order) must match. The cell position is not
// compared.
bool operator==(const cEdItem& a, const cEdItem& b);
inline bool operator!=(const cEdItem& a, const cEdItem& b) { return !(a == b); }

using ItemCopyFn = void (*)(cEdItem& dst, const cEdItem& src);
extern const ItemCopyFn ItemCopyTable[cEdItem::kInheritFlags];
