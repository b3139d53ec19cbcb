// cEdBlock: the definition of one block: a common or stage palette entry, a placed cell of a
// stage's block layer, or the project's default block.
//
// A block whose graphic index is 0 is empty. Settings may be inherited group by group from an
// entry of the common palette (source kind 1) or of the stage's palette (source kind 2); the
// flags in m_bbInherit say which groups (BlockInheritNames order).
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"
#include "data/condition.h"
#include "data/data_context.h"
#include "data/flag_list.h"

class cEdBlock : public cRecord {
public:
    static constexpr int kInheritFlags = 11;

    int16_t m_CellX = 0;          // position of a placed cell (not a registered field)
    int16_t m_CellY = 0;
    uint8_t m_InheritKind = 0;    // 0 none, 1 common palette, 2 stage palette
    int16_t m_InheritIndex = 0;   // entry of the source palette; 0 none
    cFlagList<kInheritFlags> m_bbInherit;
    std::string m_Name;           // "ブロック名"
    CheckedVector<cEdCondition> m_Conds;
    uint8_t m_CondJudge = 0;      // CondJudgeNames
    uint8_t m_bLatch = 0;         // once the conditions have held, they hold for good
    int16_t m_Graphic = 0;        // sheet cell 1..119; 0 = empty block
    uint8_t m_GraphicKind = 0;    // GraphicKindNames
    int16_t m_Frame = 0;          // "コマ"
    uint8_t m_bFront = 0;         // "キャラより手前に表示"
    uint8_t m_bTransparent = 0;   // "透明"
    uint8_t m_MarkMode = 0;       // MarkModeNames
    int16_t m_MarkNo = 0;
    uint8_t m_BlockType = 1;      // BlockTypeNames
    uint8_t m_InvalidFaction = 255;  // 0..7; 255 none
    uint8_t m_Action = 0;         // BlockActionNames
    int32_t m_ActionX = 0;
    uint8_t m_ItemPalette = 0;    // obtained item: ItemPaletteNames
    int16_t m_ItemIndex = 0;
    uint8_t m_bSummonLock = 0;    // "ブロック召喚を無効化"

    cEdBlock();
    // Every registered field cleared, then the defaults; the flags become 11 zeros. The cell
    // position and the conditions are left as they are.
    void SetDefaults();
    // An emptied placed cell: a new record's defaults with graphic 0; the cell position is kept.
    void Clear();

    void DeclareFields(int version) override;
    // The body, the cell position, the flags and the conditions; the upgrade of old files; the
    // flags padded or cut to 11; then ApplyInherit and Validate against the current context.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    // Repairs an inherit source outside its palette; an empty block is neither solid nor locked.
    void Validate() { Validate(CurrentDataContext()); }
    void Validate(const cDataContext& ctx);
    // Repairs an obtained item outside its item palette (the palette-wide checks call it).
    void ValidateItemRef() { ValidateItemRef(CurrentDataContext()); }
    void ValidateItemRef(const cDataContext& ctx);

    // Copies the flagged groups from the source entry; a source outside its palette sets the
    // source kind to 0 and copies nothing.
    void ApplyInherit() { ApplyInherit(CurrentDataContext()); }
    void ApplyInherit(const cDataContext& ctx);
    // The source palette the author picks: kept, with the source entry brought into its
    // entries (the nearer end) when it lies outside them (vx_entry::PickSourcePalette).
    void PickSourcePalette(int kind) { PickSourcePalette(kind, CurrentDataContext()); }
    void PickSourcePalette(int kind, const cDataContext& ctx);
    // Gives the entry a source and the flags of a default list, then applies the inheritance.
    // A source outside its palette detaches the entry (kind, index and every flag 0).
    void SetInheritSource(int sourceKind, int sourceIndex, CheckedVector<uint8_t> flags) {
        SetInheritSource(sourceKind, sourceIndex, flags, CurrentDataContext());
    }
    void SetInheritSource(int sourceKind, int sourceIndex, const CheckedVector<uint8_t>& flags, const cDataContext& ctx);

    bool IsEmpty() const { return m_Graphic == 0; }
};

// Two empty blocks are equal whatever else they hold; otherwise every registered field, the
// flags and the conditions must match. The cell position is not compared.
bool operator==(const cEdBlock& a, const cEdBlock& b);
inline bool operator!=(const cEdBlock& a, const cEdBlock& b) { return !(a == b); }

// One copy function per inheritance group, in flag order.
using BlockCopyFn = void (*)(cEdBlock& dst, const cEdBlock& src);
extern const BlockCopyFn BlockCopyTable[cEdBlock::kInheritFlags];
