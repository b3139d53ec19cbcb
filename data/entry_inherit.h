// What blocks, charas and items share: the inherit source checks, ApplyInherit over a copy table,
// SetInheritSource and the shape of their Read. Used by the three record files only.
#pragma once

#include <cstdint>

#include "common/core/report_log.h"
#include "data/data_context.h"

namespace vx_entry {

// The source palette an entry names, or null when it names none, one of another kind or an
// unknown palette.
template <class E>
const CheckedVector<E>* SourcePalette(const E& e, const cDataContext& ctx) {
    return ctx.Palette<E>(e.m_InheritKind, &e);
}

// Source kind 1 or 2 with an index outside a known palette: kind and index become 0.
template <class E>
void ValidateSource(E& e, const cDataContext& ctx) {
    if (e.m_InheritKind != 1 && e.m_InheritKind != 2) return;
    const CheckedVector<E>* palette = SourcePalette(e, ctx);
    if (palette && OutsideTable(e.m_InheritIndex, palette->Size())) {
        e.m_InheritKind = 0;
        e.m_InheritIndex = 0;
    }
}

template <class E, class Fn>
void ApplyInherit(E& e, const cDataContext& ctx, const Fn* table, int tableSize) {
    if (!ctx.inherit || e.m_InheritIndex == 0 || e.m_InheritKind == 0) return;
    const CheckedVector<E>* palette = SourcePalette(e, ctx);
    if (!palette) return;
    if (OutsideTable(e.m_InheritIndex, palette->Size())) {
        e.m_InheritKind = 0;
        return;
    }
    const E& src = palette->At(e.m_InheritIndex);
    const int n = static_cast<int>(e.m_bbInherit.Size()) < tableSize ? static_cast<int>(e.m_bbInherit.Size()) : tableSize;
    for (int i = 0; i < n; ++i)
        if (e.m_bbInherit.At(i)) table[i](e, src);
}

// The author picks source palette `kind` (1 common, 2 stage) for an entry: the kind is kept, and
// an entry number outside that palette's entries (1..count-1) moves to the nearer end, so that the
// entry names one of them and ApplyInherit keeps the palette. A new stage entry names its own
// number, which the common palette may not reach; picking the common palette then still holds.
// Any other kind, and a palette that is unknown (the common palette while it stands in) or has no
// entry past 0, leave the number as it is.
template <class E>
void PickSourcePalette(E& e, int kind, const cDataContext& ctx) {
    e.m_InheritKind = static_cast<uint8_t>(kind);
    const CheckedVector<E>* palette = SourcePalette(e, ctx);
    if (!palette || palette->Size() < 2) return;
    const int last = static_cast<int>(palette->Size()) - 1;
    if (e.m_InheritIndex < 1) e.m_InheritIndex = 1;
    else if (e.m_InheritIndex > last) e.m_InheritIndex = static_cast<int16_t>(last);
}

template <class E>
void SetInheritSource(E& e, int sourceKind, int sourceIndex, const CheckedVector<uint8_t>& flags,
                      const cDataContext& ctx) {
    const int16_t index = static_cast<int16_t>(sourceIndex);
    bool detach = false;
    if (sourceKind == 1 || sourceKind == 2) {
        const CheckedVector<E>* palette = ctx.Palette<E>(sourceKind, &e);
        detach = palette && OutsideTable(index, palette->Size());
    }
    if (detach) {
        e.m_InheritKind = 0;
        e.m_InheritIndex = 0;
        e.m_bbInherit.Resize(E::kInheritFlags, 0);
        e.m_bbInherit.Fill(0);
    } else {
        e.m_InheritKind = static_cast<uint8_t>(sourceKind);
        e.m_InheritIndex = index;
        if (flags.Size() != static_cast<unsigned>(E::kInheritFlags))
            TracePrintf("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
        e.m_bbInherit = flags;
        e.m_bbInherit.Resize(E::kInheritFlags, 0);
    }
    e.ApplyInherit(ctx);
}

// Runs `f` with `ctx` as the thread's current context, so that what the entry's flows and
// commands check against (they take the current context) is the entry's own.
template <class F>
void WithContext(const cDataContext& ctx, F f) {
    if (&ctx == &CurrentDataContext()) {
        f();
    } else {
        cDataContextScope scope(ctx);
        f();
    }
}

// Removes every flag past the table and pads a short list with zeros.
template <class E>
void FixFlagCount(E& e) {
    e.m_bbInherit.Resize(E::kInheritFlags, 0);
}

// Inserts a flag at i: the list takes the full length, flags i.. move up one place (the last is
// dropped) and flag i becomes 1, so the new setting is inherited.
template <class E>
void InsertFlag(E& e, int i) {
    auto& f = e.m_bbInherit;
    f.Resize(E::kInheritFlags, 0);
    for (int k = E::kInheritFlags - 1; k > i; --k) f.At(k) = f.At(k - 1);
    f.At(i) = 1;
}

// The graphic of the shot sheet moved one cell on in version 219.
template <class E>
void UpgradeShotGraphic(E& e) {
    if (e.m_GraphicKind == 3) {
        int g = e.m_Graphic + 1;
        if (g > 119) g = 119;
        e.m_Graphic = static_cast<int16_t>(g);
    }
}

}  // namespace vx_entry
