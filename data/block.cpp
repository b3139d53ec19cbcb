/*
 * Keeps a block's registered fields, cell position, inheritance flags and conditions together
 * through defaults, file access, comparison and copying. Reading brings the raw values in, then
 * upgrades, inherits and validates them in that order; writing validates first. The inheritance
 * steps are passed on to the vx_entry helpers, with the copy table at the end of the file
 * supplying what each flag copies.
 */
#include "data/block.h"

#include "data/entry_inherit.h"
#include "data/item.h"

// The member initializers are the values SetDefaults gives: a new record (every cell of a new
// grid) is built without going through the field list.
cEdBlock::cEdBlock() { m_bbInherit.Resize(kInheritFlags, 0); }

// Clearing leaves 0 in m_InvalidFaction, which is a real faction, so the value for none, 255, has
// to be set afterwards.
void cEdBlock::SetDefaults() {
    cRecord::Clear();  // every registered field 0
    m_BlockType = 1;
    m_bbInherit.Resize(kInheritFlags, 0);
    m_bbInherit.Fill(0);
    m_InvalidFaction = 255;
    m_Graphic = 0;
}

// The list is the same for every version. The cell position, flags and conditions are not
// registered, so Read and Write handle them separately and in the same order; a new member of that
// sort needs a place in both, and in operator== if it should count as a difference.
void cEdBlock::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_InheritKind);
    AddShort(&m_InheritIndex);
    AddString(&m_Name);
    AddChar(&m_CondJudge);
    AddChar(&m_bLatch);
    AddShort(&m_Graphic);
    AddChar(&m_GraphicKind);
    AddShort(&m_Frame);
    AddChar(&m_bFront);
    AddChar(&m_bTransparent);
    AddChar(&m_MarkMode);
    AddShort(&m_MarkNo);
    AddChar(&m_BlockType);
    AddChar(&m_InvalidFaction);
    AddChar(&m_Action);
    AddInt(&m_ActionX);
    AddChar(&m_ItemPalette);
    AddShort(&m_ItemIndex);
    AddChar(&m_bSummonLock);
}

bool cEdBlock::Read(cDataReader& file) {
    // Read, upgrades, inheritance and validation change members as they go: a failure anywhere
    // later in the file puts the whole block back.
    file.Keep(*this);
    cDataReader::NoLog pause(file);
    if (!cRecord::Read(file)) return false;
    // Four bytes at once, matching the two 2-byte writes of x and then y in Write.
    int16_t cell[2];
    if (!file.ReadRaw(cell, sizeof cell)) return false;
    if (!m_bbInherit.Read(file)) return false;
    if (!m_Conds.Read(file)) return false;
    m_CellX = cell[0];
    m_CellY = cell[1];
    if (FileVersion < 219) vx_entry::UpgradeShotGraphic(*this);
    // The flag count has to be right before the flags select copy functions. Validation comes last
    // because inheritance can bring in graphic 0: a block read with type 1 that inherits an empty
    // graphic ends with type 0.
    vx_entry::FixFlagCount(*this);
    ApplyInherit();
    Validate();
    return true;
}

void cEdBlock::Write(cDataWriter& file) {
    // Writing can therefore change the block in memory as well as the file.
    Validate();
    cRecord::Write(file);
    file.WriteRaw(&m_CellX, 2);
    file.WriteRaw(&m_CellY, 2);
    m_bbInherit.Write(file);
    m_Conds.Write(file);
}

void cEdBlock::Validate(const cDataContext& ctx) {
    vx_entry::ValidateSource(*this, ctx);
    if (m_Graphic == 0) {
        m_BlockType = 0;
        m_bSummonLock = 0;
    }
}

void cEdBlock::ValidateItemRef(const cDataContext& ctx) {
    // A null palette leaves the reference as it is, since there is no table to check the index
    // against.
    const CheckedVector<cEdItem>* items = ctx.Palette<cEdItem>(m_ItemPalette);
    if (items && OutsideTable(m_ItemIndex, items->Size())) {
        m_ItemPalette = 0;
        m_ItemIndex = 0;
    }
}

void cEdBlock::ApplyInherit(const cDataContext& ctx) { vx_entry::ApplyInherit(*this, ctx, BlockCopyTable, kInheritFlags); }

void cEdBlock::PickSourcePalette(int kind, const cDataContext& ctx) { vx_entry::PickSourcePalette(*this, kind, ctx); }

void cEdBlock::SetInheritSource(int sourceKind, int sourceIndex, const CheckedVector<uint8_t>& flags,
                                const cDataContext& ctx) {
    vx_entry::SetInheritSource(*this, sourceKind, sourceIndex, flags, ctx);
}

bool operator==(const cEdBlock& a, const cEdBlock& b) {
    // Two blocks with graphic 0 match even if their names differ, while graphic 0 against graphic
    // 5 goes on to the full comparison and fails there.
    if (a.m_Graphic == 0 && b.m_Graphic == 0) return true;
    return RecordEquals(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_Conds == b.m_Conds;
}

namespace {

void CopyName(cEdBlock& d, const cEdBlock& s) { d.m_Name = s.m_Name; }
void CopyConds(cEdBlock& d, const cEdBlock& s) {
    d.m_Conds = s.m_Conds;
    d.m_CondJudge = s.m_CondJudge;
    d.m_bLatch = s.m_bLatch;
}
// The index is copied even when it is 0, so inheriting from an empty source empties this block
// too.
void CopyGraphic(cEdBlock& d, const cEdBlock& s) {
    d.m_GraphicKind = s.m_GraphicKind;
    d.m_Graphic = s.m_Graphic;
    d.m_Frame = s.m_Frame;
}
void CopyFront(cEdBlock& d, const cEdBlock& s) { d.m_bFront = s.m_bFront; }
void CopyTransparent(cEdBlock& d, const cEdBlock& s) { d.m_bTransparent = s.m_bTransparent; }
void CopyMark(cEdBlock& d, const cEdBlock& s) {
    d.m_MarkMode = s.m_MarkMode;
    d.m_MarkNo = s.m_MarkNo;
}
void CopyBlockType(cEdBlock& d, const cEdBlock& s) { d.m_BlockType = s.m_BlockType; }
void CopyInvalidFaction(cEdBlock& d, const cEdBlock& s) { d.m_InvalidFaction = s.m_InvalidFaction; }
void CopyAction(cEdBlock& d, const cEdBlock& s) {
    d.m_Action = s.m_Action;
    d.m_ActionX = s.m_ActionX;
}
void CopyItem(cEdBlock& d, const cEdBlock& s) {
    d.m_ItemPalette = s.m_ItemPalette;
    d.m_ItemIndex = s.m_ItemIndex;
}
void CopySummonLock(cEdBlock& d, const cEdBlock& s) { d.m_bSummonLock = s.m_bSummonLock; }

}  // namespace

// The position in the table is the flag number: flag 2 runs CopyGraphic. Reordering the entries
// would change what stored flags mean, and an entry too few would leave a null pointer at the end.
const BlockCopyFn BlockCopyTable[cEdBlock::kInheritFlags] = {
    CopyName, CopyConds, CopyGraphic, CopyFront, CopyTransparent, CopyMark,
    CopyBlockType, CopyInvalidFaction, CopyAction, CopyItem, CopySummonLock};

void cEdBlock::Clear() {
    // Saved first because assigning a new block over this one resets the position to 0, and also
    // drops the conditions, which SetDefaults keeps.
    const int16_t x = m_CellX, y = m_CellY;
    *this = cEdBlock();
    m_Graphic = 0;
    m_CellX = x;
    m_CellY = y;
}
