/*
 * Defines how one chara is read, repaired, written, compared and given inherited settings. Read
 * takes the registered fields, cell position, linked item, flags, conditions and flows, upgrades
 * old layouts, brings the flag list to 37, copies inherited groups and then validates. Write
 * validates first and stores in the same order. CharaCopyTable ties a flag's position to the
 * function that copies its group, so the table, the flag inserts in Read and the stored flags must
 * agree.
 */
#include "data/chara.h"

#include "data/database.h"
#include "data/entry_inherit.h"

namespace {

// The chara's own checks and the removal of the flows that hold nothing; with `flowsToo` the
// flows are validated as well (a read or write leaves that to the flows, which validate
// themselves as they are read or written).
void ValidateChara(cEdChara& e, const cDataContext& ctx, bool flowsToo) {
    vx_entry::ValidateSource(e, ctx);
    const unsigned bmps = ctx.TableBound(kTableBmpCharaExc), sets = ctx.TableBound(kTableAnimeSet);
    // The graphic is checked against the bitmap table for kind 4 alone; with other kinds it passes
    // here unchanged. Graphic and anime set fall back to what RepairToOne gives, while the three
    // effects below fall back to 0.
    if (e.m_GraphicKind == 4 && OutsideTable(e.m_Graphic, bmps)) e.m_Graphic = static_cast<int16_t>(RepairToOne(bmps));
    // The byte is judged as signed, so 0 and 128..255 all become 1: a stored 200 counts as -56 and
    // is reset.
    if (static_cast<int8_t>(e.m_Giant) <= 0) e.m_Giant = 1;
    if (OutsideTable(e.m_AnimeSet, sets)) e.m_AnimeSet = static_cast<int16_t>(RepairToOne(sets));
    const unsigned charaEffects = ctx.TableBound(kTableCharaEffect);
    if (OutsideTable(e.m_StartEffect, charaEffects)) e.m_StartEffect = 0;
    if (OutsideTable(e.m_DeathEffect, charaEffects)) e.m_DeathEffect = 0;
    if (OutsideTable(e.m_BodyEffect, ctx.TableBound(kTableEffect))) e.m_BodyEffect = 0;
    for (cEdCondition& c : e.m_Conds) c.Validate();
    // The index moves on only when a flow is kept. With flows A, empty, B, erasing position 1
    // brings B to position 1, and the next turn checks it there; stepping on regardless would skip
    // B.
    auto flows = [&e, flowsToo] {
        std::vector<cEdFlow>& list = e.m_Flows.Std();
        for (size_t i = 0; i < list.size();) {
            cEdFlow& f = list[i];
            if (flowsToo) f.Validate();
            if (f.m_Conds.Empty() && f.m_KeyConds.Empty() && f.m_Commands.Empty())
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    };
    // The flows' Validate takes no context argument, so ctx is put in force around the pass.
    // Without flowsToo the pass only tests for emptiness and needs no context.
    if (flowsToo)
        vx_entry::WithContext(ctx, flows);
    else
        flows();
}

}  // namespace

// The member initializers are the values SetDefaults gives: a new record (every cell of a new
// grid) is built without going through the field list.
cEdChara::cEdChara() { m_bbInherit.Resize(kInheritFlags, 0); }

void cEdChara::SetDefaults() {
    m_LinkedItem = 0;
    // The base class is named on purpose: a plain Clear() would call cEdChara::Clear, which
    // replaces the whole object and so loses the conditions and flows that must survive here.
    cRecord::Clear();  // every registered field 0
    m_bbInherit.Resize(kInheritFlags, 0);
    m_bbInherit.Fill(0);
    // The non-zero defaults have to follow the clearing above, which would set them back to 0.
    m_Control = 1;
    m_Faction = 1;
    m_Z = 3;
    m_bStartEffectLoop = 1;
    m_Hp = 10;
    m_Defence = 0;
    m_GraphicKind = 1;
    m_Graphic = 0;
    m_Giant = 1;
    m_StopEase = 10;
    m_bFixedFacing = 1;
    m_bHoldItem = 1;
}

// The order of the calls is the order of the fields in the record, so a field moved here changes
// the layout. A field newer than the given version is not registered: version 200 has both effect
// run fields but neither m_BodyHitRange nor m_bAutoScrollSync. Read must then supply a value for
// each one left out.
void cEdChara::DeclareFields(int version) {
    ClearFields();
    AddChar(&m_InheritKind);
    AddShort(&m_InheritIndex);
    AddString(&m_Name);
    AddChar(&m_CondJudge);
    AddChar(&m_bLatch);
    AddChar(&m_bFaceRight);
    AddChar(&m_CloneCount);
    AddShort(&m_OffsetX);
    AddShort(&m_OffsetXClone);
    AddShort(&m_OffsetY);
    AddShort(&m_OffsetYClone);
    AddChar(&m_bMirrorX);
    AddChar(&m_bMirrorY);
    AddShort(&m_Graphic);
    AddChar(&m_GraphicKind);
    AddShort(&m_GraphicShift);
    AddShort(&m_AnimeSet);
    AddChar(&m_Z);
    AddChar(&m_bTransparent);
    AddShort(&m_StartEffect);
    if (version >= 196) AddChar(&m_StartEffectRun);
    AddChar(&m_bStartEffectLoop);
    AddShort(&m_DeathEffect);
    if (version >= 196) AddChar(&m_DeathEffectRun);
    AddChar(&m_MarkMode);
    AddShort(&m_MarkNo);
    AddChar(&m_Control);
    AddChar(&m_PlayerNo);
    AddChar(&m_Faction);
    AddChar(&m_CharaId);
    AddChar(&m_Flight);
    AddChar(&m_bFixedFacing);
    AddChar(&m_Invincible);
    if (version >= 285) AddChar(&m_InvincibleEffect);
    AddChar(&m_bBlock);
    AddChar(&m_Giant);
    if (version >= 210) AddChar(&m_bAutoScrollSync);
    AddChar(&m_SightShape);
    AddChar(&m_SightRange);
    AddInt(&m_Hp);
    AddInt(&m_Sp);
    AddShort(&m_StopEase);
    if (version >= 201) AddChar(&m_BodyHitRange);
    AddInt(&m_BodyPower);
    AddChar(&m_BodyImpact);
    AddShort(&m_BodyEffect);
    if (version >= 168) AddInt(&m_Defence);
    AddChar(&m_ImpactResist);
    AddInt(&m_Score);
    AddChar(&m_bHoldItem);
    AddChar(&m_bInGroup);
    AddShort(&m_GroupNo);
    AddChar(&m_ActionRange);
    AddChar(&m_ActionJudge);
}

bool cEdChara::Read(cDataReader& file) {
    file.Keep(*this);
    cDataReader::NoLog pause(file);
    if (!cRecord::Read(file)) return false;
    // Position and ordinal wait in locals and reach the members only after the flags, conditions
    // and flows have been read, so a failure before that leaves these three members as they were.
    int16_t cell[2];
    int32_t linked;
    if (!file.ReadRaw(cell, sizeof cell) || !file.ReadInt32(linked)) return false;
    if (!m_bbInherit.Read(file)) return false;
    if (!m_Conds.Read(file)) return false;
    if (!m_Flows.Read(file)) return false;
    m_CellX = cell[0];
    m_CellY = cell[1];
    m_LinkedItem = linked;

    const int v = FileVersion;
    // The steps run from the oldest change to the newest, and one file may pass through several.
    // Files of version 511 or later skip them all.
    if (v < 511) {
        if (v < 168) {
            m_Defence = 0;
            // The position is the one valid at that version, not the final one. The later inserts
            // at 24 and 21 each push this flag up by one, so 27 ends as 29, where the copy table
            // has CopyDefence. In the same way 24 ends as 25, CopyBodyHitRange. Running the
            // inserts in another order would attach flags to the wrong groups.
            vx_entry::InsertFlag(*this, 27);
        }
        if (v < 196) {
            m_StartEffectRun = 0;
            m_DeathEffectRun = 0;
        }
        if (v < 201) {
            m_BodyHitRange = 0;
            vx_entry::InsertFlag(*this, 24);
        }
        // Makes room for a new value 2: a stored 2 becomes 3 and 3 becomes 4, while 0 and 1 stay.
        // Files before 201 were just given 0 and are unaffected.
        if (v < 206 && static_cast<int8_t>(m_BodyHitRange) >= 2) ++m_BodyHitRange;
        if (v < 210) {
            m_bAutoScrollSync = 0;
            vx_entry::InsertFlag(*this, 21);
        }
        if (v < 219) vx_entry::UpgradeShotGraphic(*this);
        // Old files get 1 here, whereas a new record starts with 0.
        if (v < 285) m_InvincibleEffect = 1;
    }
    // Must follow the inserts, which lengthen the list: 34 stored flags from before version 168
    // gain three and reach 37. The test of the last flag below also relies on the full length.
    vx_entry::FixFlagCount(*this);
    // The flows read validated themselves; flows the source hands over are validated here.
    const bool flowsFromSource = m_InheritKind != 0 && m_bbInherit.At(kInheritFlags - 1) != 0;
    // Copying comes before validation so that values taken from the source are checked as well.
    ApplyInherit();
    ValidateChara(*this, CurrentDataContext(), flowsFromSource);
    return true;
}

void cEdChara::Write(cDataWriter& file) {
    // Writing can change the chara in memory: bad references are repaired in place and flows that
    // hold nothing are removed before they are stored.
    ValidateChara(*this, CurrentDataContext(), false);
    cRecord::Write(file);
    // Two bytes each, X first; Read takes both back as one block of two 16-bit values.
    file.WriteRaw(&m_CellX, 2);
    file.WriteRaw(&m_CellY, 2);
    file.WriteInt32(m_LinkedItem);
    m_bbInherit.Write(file);
    m_Conds.Write(file);
    m_Flows.Write(file);
}

void cEdChara::Validate(const cDataContext& ctx) { ValidateChara(*this, ctx, true); }

// Validate does not do this step; the caller asks for it separately. The palette counts are
// fetched once and shared by all flows.
void cEdChara::ValidateFlowRefs(const cDataContext& ctx) {
    const cPaletteCounts counts = ctx.Counts();
    for (cEdFlow& f : m_Flows) f.ValidateRefs(counts);
}

// Flag i selects entry i of CharaCopyTable, so the table and the count of 37 are handed over
// together.
void cEdChara::ApplyInherit(const cDataContext& ctx) { vx_entry::ApplyInherit(*this, ctx, CharaCopyTable, kInheritFlags); }

void cEdChara::PickSourcePalette(int kind, const cDataContext& ctx) { vx_entry::PickSourcePalette(*this, kind, ctx); }

void cEdChara::SetInheritSource(int sourceKind, int sourceIndex, const CheckedVector<uint8_t>& flags,
                                const cDataContext& ctx) {
    vx_entry::SetInheritSource(*this, sourceKind, sourceIndex, flags, ctx);
}

bool operator==(const cEdChara& a, const cEdChara& b) {
    // If just one of the two is empty, m_Graphic itself differs, for example 0 against 5, and the
    // field comparison below settles it.
    if (a.m_Graphic == 0 && b.m_Graphic == 0) return true;
    return RecordEquals(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_Conds == b.m_Conds && a.m_Flows == b.m_Flows;
}

namespace {

using C = cEdChara;

void CopyName(C& d, const C& s) { d.m_Name = s.m_Name; }
void CopyControl(C& d, const C& s) {
    d.m_Control = s.m_Control;
    d.m_PlayerNo = s.m_PlayerNo;
}
void CopyFaction(C& d, const C& s) { d.m_Faction = s.m_Faction; }
void CopyCharaId(C& d, const C& s) { d.m_CharaId = s.m_CharaId; }
// The judge and latch settings travel with the conditions, under the one flag.
void CopyConds(C& d, const C& s) {
    d.m_Conds = s.m_Conds;
    d.m_CondJudge = s.m_CondJudge;
    d.m_bLatch = s.m_bLatch;
}
void CopyFacing(C& d, const C& s) { d.m_bFaceRight = s.m_bFaceRight; }
void CopyClones(C& d, const C& s) { d.m_CloneCount = s.m_CloneCount; }
void CopyOffsetX(C& d, const C& s) {
    d.m_OffsetX = s.m_OffsetX;
    d.m_OffsetXClone = s.m_OffsetXClone;
    d.m_bMirrorX = s.m_bMirrorX;
}
void CopyOffsetY(C& d, const C& s) {
    d.m_OffsetY = s.m_OffsetY;
    d.m_OffsetYClone = s.m_OffsetYClone;
    d.m_bMirrorY = s.m_bMirrorY;
}
// Kind and index must be copied together, since the kind decides which table the index refers to.
// Copying a graphic of 0 makes the destination empty.
void CopyGraphic(C& d, const C& s) {
    d.m_GraphicKind = s.m_GraphicKind;
    d.m_Graphic = s.m_Graphic;
    d.m_GraphicShift = s.m_GraphicShift;
}
void CopyAnimeSet(C& d, const C& s) { d.m_AnimeSet = s.m_AnimeSet; }
void CopyZ(C& d, const C& s) { d.m_Z = s.m_Z; }
void CopyTransparent(C& d, const C& s) { d.m_bTransparent = s.m_bTransparent; }
void CopyStartEffect(C& d, const C& s) {
    d.m_StartEffect = s.m_StartEffect;
    d.m_StartEffectRun = s.m_StartEffectRun;
    d.m_bStartEffectLoop = s.m_bStartEffectLoop;
}
void CopyDeathEffect(C& d, const C& s) {
    d.m_DeathEffect = s.m_DeathEffect;
    d.m_DeathEffectRun = s.m_DeathEffectRun;
}
void CopyMark(C& d, const C& s) {
    d.m_MarkMode = s.m_MarkMode;
    d.m_MarkNo = s.m_MarkNo;
}
void CopyFixedFacing(C& d, const C& s) { d.m_bFixedFacing = s.m_bFixedFacing; }
void CopyFlight(C& d, const C& s) { d.m_Flight = s.m_Flight; }
void CopyInvincible(C& d, const C& s) {
    d.m_Invincible = s.m_Invincible;
    d.m_InvincibleEffect = s.m_InvincibleEffect;
}
void CopyBlock(C& d, const C& s) { d.m_bBlock = s.m_bBlock; }
void CopyGiant(C& d, const C& s) { d.m_Giant = s.m_Giant; }
void CopyAutoScroll(C& d, const C& s) { d.m_bAutoScrollSync = s.m_bAutoScrollSync; }
void CopySight(C& d, const C& s) {
    d.m_SightShape = s.m_SightShape;
    d.m_SightRange = s.m_SightRange;
}
void CopyHp(C& d, const C& s) { d.m_Hp = s.m_Hp; }
void CopySp(C& d, const C& s) { d.m_Sp = s.m_Sp; }
void CopyBodyHitRange(C& d, const C& s) { d.m_BodyHitRange = s.m_BodyHitRange; }
void CopyBodyPower(C& d, const C& s) { d.m_BodyPower = s.m_BodyPower; }
void CopyBodyImpact(C& d, const C& s) { d.m_BodyImpact = s.m_BodyImpact; }
void CopyBodyEffect(C& d, const C& s) { d.m_BodyEffect = s.m_BodyEffect; }
void CopyDefence(C& d, const C& s) { d.m_Defence = s.m_Defence; }
void CopyImpactResist(C& d, const C& s) { d.m_ImpactResist = s.m_ImpactResist; }
void CopyStopEase(C& d, const C& s) { d.m_StopEase = s.m_StopEase; }
void CopyAction(C& d, const C& s) {
    d.m_ActionRange = s.m_ActionRange;
    d.m_ActionJudge = s.m_ActionJudge;
}
void CopyGroup(C& d, const C& s) {
    d.m_GroupNo = s.m_GroupNo;
    d.m_bInGroup = s.m_bInGroup;
}
void CopyScore(C& d, const C& s) { d.m_Score = s.m_Score; }
void CopyHoldItem(C& d, const C& s) { d.m_bHoldItem = s.m_bHoldItem; }
void CopyFlows(C& d, const C& s) {
    // Copying onto itself must change nothing; without this a chara that has no flows would gain
    // one below.
    if (&d == &s) return;
    d.m_Flows = s.m_Flows;
    // A source without flows leaves the destination with one default flow instead of an empty
    // list. A later ValidateChara removes it again if it holds nothing.
    if (d.m_Flows.Empty()) d.m_Flows.PushBack(cEdFlow());
}

}  // namespace

// Positions are the stored flag numbers, so entries can't be reordered freely. A group added in
// the middle shifts the flags after it, and older files then need a matching InsertFlag in Read.
const CharaCopyFn CharaCopyTable[cEdChara::kInheritFlags] = {
    CopyName,        CopyControl,      CopyFaction,      CopyCharaId,     CopyConds,      CopyFacing,
    CopyClones,      CopyOffsetX,      CopyOffsetY,      CopyGraphic,     CopyAnimeSet,   CopyZ,
    CopyTransparent, CopyStartEffect,  CopyDeathEffect,  CopyMark,        CopyFixedFacing, CopyFlight,
    CopyInvincible,  CopyBlock,        CopyGiant,        CopyAutoScroll,  CopySight,      CopyHp,
    CopySp,          CopyBodyHitRange, CopyBodyPower,    CopyBodyImpact,  CopyBodyEffect, CopyDefence,
    CopyImpactResist, CopyStopEase,    CopyAction,       CopyGroup,       CopyScore,      CopyHoldItem,
    CopyFlows};

void cEdChara::Clear() {
    // The assignment below resets every member, the position included, so it is saved first.
    // Unlike SetDefaults, this also drops the conditions and flows.
    const int16_t x = m_CellX, y = m_CellY;
    *this = cEdChara();
    m_Graphic = 0;
    m_CellX = x;
    m_CellY = y;
}
