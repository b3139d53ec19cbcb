/*
 * Loads, stores and repairs the common palette, three lists of blocks, charas and items. Read
 * fills the lists one after another, resets what common entries may not carry, then pads and
 * validates through Normalize; Write normalizes before storing. While entries are checked, the
 * data context points at this palette's own lists. The ValidateEntries and ApplyInheritAll
 * overloads work on whichever list and context the caller passes.
 */
#include "data/common_palette.h"

#include <vector>

#include "data/prj_option.h"

namespace {

// Least bytes of one stored entry (its counts and cell position): bounds a count before the
// entries are made.
constexpr size_t kMinBlockBytes = 4 + 4 + 4 + 4 + 4;
constexpr size_t kMinCharaBytes = 4 + 4 + 4 + 4 + 4 + 4 + 4;
constexpr size_t kMinItemBytes = 4 + 4 + 4 + 4 + 4 + 4;

// The overloads let the ReadList template pick the right pointer from the entry type.
void SetList(cPaletteRefs& r, const CheckedVector<cEdBlock>* list) { r.blocks = list; }
void SetList(cPaletteRefs& r, const CheckedVector<cEdChara>* list) { r.charas = list; }
void SetList(cPaletteRefs& r, const CheckedVector<cEdItem>* list) { r.items = list; }

// Reads one list in place: the entries exist (as defaults) before the first one reads, so each
// entry's source checks see the list's final size. Common entries inherit nothing.
template <class E>
bool ReadList(cDataReader& file, CheckedVector<E>& list, size_t minBytes, const cDataContext& outer) {
    uint32_t count;
    // With 28 bytes as the least for a chara, a count of 1000 calls for at least 28000 bytes. The
    // limit has to be applied before Resize allocates the entries.
    if (!file.ReadCount(count, minBytes)) return false;
    CheckedVector<E> fresh;
    fresh.Resize(count);
    cDataContext ctx = outer;
    ctx.inherit = false;
    SetList(ctx.common, &fresh);
    ctx.standIns &= ~StandInBit(kStandInCommonPalette);  // the list being read is the common palette
    // Declared after fresh, so it ends before fresh is destroyed and the context never outlives
    // the list it points to.
    cDataContextScope scope(ctx);
    {
        cDataReader::NoLog pause(file);
        for (E& e : fresh)
            if (!e.Read(file)) return false;
    }
    // Reached only when all entries have been read; a failure above returns with the list
    // untouched.
    file.KeepByMove(list.Std());
    list.Std().swap(fresh.Std());
    return true;
}

template <class E>
void ResetEntries(CheckedVector<E>& list) {
    // Entry 0 goes back to defaults, which for a chara means graphic 0, the empty entry. The flags
    // of all entries are then zeroed.
    if (!list.Empty()) list.At(0).SetDefaults();
    for (E& e : list) e.m_bbInherit.Fill(0);
}

// Guarantees an entry 1. A list of one keeps its entry 0 and gains a copy of def; a list of two or
// more is left alone.
template <class E>
void PadList(CheckedVector<E>& list, const E& def) {
    if (list.Size() >= 2) return;
    list.Resize(2);
    list.At(1) = def;
}

}  // namespace

cEdCommonPalette::cEdCommonPalette() { SetDefaults(); }

void cEdCommonPalette::SetDefaults() {
    Clear();
    m_Blocks.Clear();
    m_Blocks.PushBack(cEdBlock());
    m_Charas.Clear();
    m_Charas.PushBack(cEdChara());
    m_Items.Clear();
    m_Items.PushBack(cEdItem());
}

// The result holds pointers to this palette's lists, so it must not be used after the palette is
// gone.
cDataContext cEdCommonPalette::AsCommon(const cDataContext& ctx) const {
    cDataContext c = ctx;
    c.common.blocks = &m_Blocks;
    c.common.charas = &m_Charas;
    c.common.items = &m_Items;
    c.standIns &= ~StandInBit(kStandInCommonPalette);  // this palette is what its entries refer to
    return c;
}

bool cEdCommonPalette::Read(cDataReader& file) {
    const cDataContext& outer = CurrentDataContext();
    if (!cRecord::Read(file)) return false;
    if (!ReadList(file, m_Blocks, kMinBlockBytes, outer)) return false;
    if (!ReadList(file, m_Charas, kMinCharaBytes, outer)) return false;
    if (!ReadList(file, m_Items, kMinItemBytes, outer)) return false;
    // Nothing below can fail: the lists are committed.
    ResetEntries(m_Blocks);
    ResetEntries(m_Charas);
    ResetEntries(m_Items);
    Normalize(outer);
    return true;
}

void cEdCommonPalette::Write(cDataWriter& file) {
    // Changes the palette itself: a new one with a single entry per list is stored, and stays in
    // memory, with two.
    Normalize();
    cRecord::Write(file);
    m_Blocks.Write(file);
    m_Charas.Write(file);
    m_Items.Write(file);
}

// Padding comes first so that the added entries are validated too and references are checked
// against the final list sizes.
void cEdCommonPalette::Normalize(const cDataContext& ctx) {
    const cEdPrjOption& options = ctx.Options();
    PadList(m_Blocks, options.m_DefBlock);
    PadList(m_Charas, options.m_DefChara);
    PadList(m_Items, options.m_DefItem);
    ValidateAll(true, ctx);
}

void cEdCommonPalette::ValidateAll(bool refs, const cDataContext& ctx) {
    const cDataContext c = AsCommon(ctx);
    ValidateEntries(m_Blocks, refs, c);
    ValidateEntries(m_Charas, refs, c);
    ValidateEntries(m_Items, refs, c);
}

// With refs false, the references to other entries are left unchecked.
void ValidateEntries(CheckedVector<cEdBlock>& list, bool refs, const cDataContext& ctx) {
    for (cEdBlock& e : list) {
        e.Validate(ctx);
        if (refs) e.ValidateItemRef(ctx);
    }
}

void ValidateEntries(CheckedVector<cEdChara>& list, bool refs, const cDataContext& ctx) {
    for (cEdChara& e : list) {
        e.Validate(ctx);
        if (refs) e.ValidateFlowRefs(ctx);
    }
}

void ValidateEntries(CheckedVector<cEdItem>& list, bool refs, const cDataContext& ctx) {
    for (cEdItem& e : list) {
        e.Validate(ctx);
        if (refs) e.ValidateCommandRefs(ctx);
    }
}

// Source kind 0 takes every entry that isn't empty; kind 2 takes only those whose own source is
// the stage palette. Empty entries are passed over, so inheriting can't fill an empty slot.
template <class E>
static void ApplyAll(CheckedVector<E>& list, int sourceKind, const cDataContext& ctx) {
    for (E& e : list)
        if (!e.IsEmpty() && (sourceKind == 0 || e.m_InheritKind == sourceKind)) e.ApplyInherit(ctx);
}

void ApplyInheritAll(CheckedVector<cEdBlock>& list, int sourceKind, const cDataContext& ctx) {
    ApplyAll(list, sourceKind, ctx);
}
void ApplyInheritAll(CheckedVector<cEdChara>& list, int sourceKind, const cDataContext& ctx) {
    ApplyAll(list, sourceKind, ctx);
}
void ApplyInheritAll(CheckedVector<cEdItem>& list, int sourceKind, const cDataContext& ctx) {
    ApplyAll(list, sourceKind, ctx);
}
