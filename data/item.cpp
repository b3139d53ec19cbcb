/*
 * Implements the item record: defaults, reading and writing, repair, comparison and inheritance
 * from a source entry. Simple fields go through the list in DeclareFields, while the cell
 * position, inherit flags, conditions and commands are handled by hand in the same order by Read
 * and Write. Inheritance is left to the vx_entry helpers, which get ItemCopyTable to copy one
 * group of fields per flag.
 */
#include "data/item.h"

#include "data/database.h"
#include "data/entry_inherit.h"

// The member initializers are the values SetDefaults gives: a new record (every cell of a new
// grid) is built without going through the field list.
cEdItem::cEdItem() { m_bbInherit.Resize(kInheritFlags, 0); }

void cEdItem::SetDefaults() {
    // The base class must be named, since a plain Clear would call the item's own and replace the
    // whole record, lists included. The nonzero defaults have to follow it.
    cRecord::Clear();  // every registered field 0
    m_bbInherit.Resize(kInheritFlags, 0);
    m_bbInherit.Fill(0);
    m_GraphicKind = 2;
    m_Graphic = 0;
    m_bAboveHead = 1;
    m_Giant = 1;
    m_Z = 6;
}

// The list is the same for every version. A new member left out of it must be added by hand to
// Read, Write and, if it matters there, operator==.
void cEdItem::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_InheritKind);
    AddShort(&m_InheritIndex);
    AddString(&m_Name);
    AddChar(&m_CondJudge);
    AddChar(&m_bLatch);
    AddShort(&m_OffsetX);
    AddShort(&m_OffsetY);
    AddShort(&m_Graphic);
    AddChar(&m_GraphicKind);
    AddShort(&m_Frame);
    AddChar(&m_Z);
    AddChar(&m_bTransparent);
    AddChar(&m_MarkMode);
    AddShort(&m_MarkNo);
    AddChar(&m_bAboveHead);
    AddChar(&m_TakeType);
    AddChar(&m_Giant);
    AddShort(&m_Sound);
}

bool cEdItem::Read(cDataReader& file) {
    file.Keep(*this);
    cDataReader::NoLog pause(file);
    if (!cRecord::Read(file)) return false;
    // Held locally until both lists have been read, so a failed read does not set the cell
    // position from the file.
    int16_t cell[2];
    if (!file.ReadRaw(cell, sizeof cell)) return false;
    if (!m_bbInherit.Read(file)) return false;
    if (!m_Conds.Read(file)) return false;
    if (!m_Commands.Read(file)) return false;
    m_CellX = cell[0];
    m_CellY = cell[1];
    if (FileVersion < 219) vx_entry::UpgradeShotGraphic(*this);
    // ApplyInherit works with kInheritFlags flags, but the list just read has the file's own
    // count, so this comes first. Validate runs last to cover the inherited values too.
    vx_entry::FixFlagCount(*this);
    ApplyInherit();
    Validate();
    return true;
}

void cEdItem::Write(cDataWriter& file) {
    // Saving can change the item in memory, because repairs are made in place before anything is
    // written.
    Validate();
    cRecord::Write(file);
    file.WriteRaw(&m_CellX, 2);
    file.WriteRaw(&m_CellY, 2);
    m_bbInherit.Write(file);
    m_Conds.Write(file);
    m_Commands.Write(file);
}

void cEdItem::Validate(const cDataContext& ctx) {
    vx_entry::ValidateSource(*this, ctx);
    // The byte is judged as signed, so 0 and 128 to 255 become 1; 200, for example, reads as -56.
    if (static_cast<int8_t>(m_Giant) <= 0) m_Giant = 1;
    if (OutsideTable(m_Sound, ctx.TableBound(kTableSound))) m_Sound = 0;
    for (cEdCondition& c : m_Conds) c.Validate();
    // A command's Validate takes no context argument, so ctx has to be supplied around the loop.
    vx_entry::WithContext(ctx, [this] {
        for (cEdCommand& c : m_Commands) c.Validate();
    });
}

// A separate pass: Validate does not call it, so callers must run it when palette sizes matter.
void cEdItem::ValidateCommandRefs(const cDataContext& ctx) {
    const cPaletteCounts counts = ctx.Counts();
    for (cEdCommand& c : m_Commands) c.ValidateRefs(counts);
}

void cEdItem::ApplyInherit(const cDataContext& ctx) { vx_entry::ApplyInherit(*this, ctx, ItemCopyTable, kInheritFlags); }

void cEdItem::PickSourcePalette(int kind, const cDataContext& ctx) { vx_entry::PickSourcePalette(*this, kind, ctx); }

void cEdItem::SetInheritSource(int sourceKind, int sourceIndex, const CheckedVector<uint8_t>& flags,
                               const cDataContext& ctx) {
    vx_entry::SetInheritSource(*this, sourceKind, sourceIndex, flags, ctx);
}

bool operator==(const cEdItem& a, const cEdItem& b) {
    // Two items without a graphic are equal whatever their other contents. The cell position is
    // not compared in either case.
    if (a.m_Graphic == 0 && b.m_Graphic == 0) return true;
    return RecordEquals(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_Conds == b.m_Conds &&
           a.m_Commands == b.m_Commands;
}

namespace {

using I = cEdItem;

void CopyName(I& d, const I& s) { d.m_Name = s.m_Name; }
void CopyConds(I& d, const I& s) {
    d.m_Conds = s.m_Conds;
    d.m_CondJudge = s.m_CondJudge;
    d.m_bLatch = s.m_bLatch;
}
void CopyOffsetX(I& d, const I& s) { d.m_OffsetX = s.m_OffsetX; }
void CopyOffsetY(I& d, const I& s) { d.m_OffsetY = s.m_OffsetY; }
void CopyGraphic(I& d, const I& s) {
    d.m_GraphicKind = s.m_GraphicKind;
    d.m_Graphic = s.m_Graphic;
    d.m_Frame = s.m_Frame;
}
void CopyZ(I& d, const I& s) { d.m_Z = s.m_Z; }
void CopyTransparent(I& d, const I& s) { d.m_bTransparent = s.m_bTransparent; }
void CopyMark(I& d, const I& s) {
    d.m_MarkMode = s.m_MarkMode;
    d.m_MarkNo = s.m_MarkNo;
}
void CopyGiant(I& d, const I& s) { d.m_Giant = s.m_Giant; }
void CopyTakeType(I& d, const I& s) { d.m_TakeType = s.m_TakeType; }
void CopyAboveHead(I& d, const I& s) { d.m_bAboveHead = s.m_bAboveHead; }
void CopySound(I& d, const I& s) { d.m_Sound = s.m_Sound; }
void CopyCommands(I& d, const I& s) { d.m_Commands = s.m_Commands; }

}  // namespace

// The position is the flag number: flag 4 stands for CopyGraphic, which moves kind, index and
// frame together. Reordering would change the meaning of saved flags.
const ItemCopyFn ItemCopyTable[cEdItem::kInheritFlags] = {
    CopyName, CopyConds, CopyOffsetX, CopyOffsetY, CopyGraphic, CopyZ, CopyTransparent,
    CopyMark, CopyGiant, CopyTakeType, CopyAboveHead, CopySound, CopyCommands};

void cEdItem::Clear() {
    // Saved first because the assignment overwrites the position, which must survive as the item
    // stays in its grid cell.
    const int16_t x = m_CellX, y = m_CellY;
    *this = cEdItem();
    m_Graphic = 0;
    m_CellX = x;
    m_CellY = y;
}
