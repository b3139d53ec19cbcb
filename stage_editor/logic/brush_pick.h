// The brush taken from a palette entry, and what the palette windows show of the pick: the
// framed entry and the status text. The pick (the document's active palette and picked entry) and
// the brush of the current layer must always agree, so that the entry the palette frames and
// names is the one the pen stamps; the palette windows and the editing window take the brush only
// through these.
//
// Win32-free.
#pragma once

#include <cstdio>
#include <string>

#include "common/core/checked_vector.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"
#include "data/prj_option.h"
#include "stage_editor/logic/stage_doc.h"

// The document's brush vector of a record kind.
inline CheckedVector<cEdBlock>& BrushOf(cStageDoc& doc, const cEdBlock*) { return doc.m_BrushBlocks; }
inline CheckedVector<cEdChara>& BrushOf(cStageDoc& doc, const cEdChara*) { return doc.m_BrushCharas; }
inline CheckedVector<cEdItem>& BrushOf(cStageDoc& doc, const cEdItem*) { return doc.m_BrushItems; }

// The brush's first record := a copy of entry `index` of a palette; with a context
// (kInheritCommonPlaced or kInheritStagePlaced) its inheritance source and flags are the
// project's for a cell placed from that palette, with `index` as the source entry; with -1 the
// copy keeps the entry's own. Nothing for an index outside the palette.
template <class T>
void TakeEntryAsBrush(CheckedVector<T>& brush, const CheckedVector<T>& palette, int index, int context, int kind,
                      const cEdPrjOption& options) {
    if (!palette.InRange(index)) return;
    if (brush.Empty()) brush.Resize(1);
    T entry = palette.At(index);
    if (context >= 0) entry.SetInheritSource(options.Source(context, kind), index, options.DefaultFlags(context, kind));
    brush.At(0) = entry;
}

// The document's picked entry of `palette` (the active palette, of the record kind `kind`) becomes
// the brush, 1 x 1: nothing while a map selection is the brush (picked -1); a picked entry past
// the end falls back to entry 0, copied without a source.
template <class T>
void PickBrush(cStageDoc& doc, const CheckedVector<T>& palette, int kind, const cEdPrjOption& options) {
    if (doc.m_Picked == -1) return;
    int index = doc.m_Picked;
    int context = doc.m_ActivePalette ? kInheritStagePlaced : kInheritCommonPlaced;
    if (index < 0 || index >= static_cast<int>(palette.Size())) {
        doc.m_Picked = index = 0;
        context = -1;
    }
    TakeEntryAsBrush(BrushOf(doc, static_cast<const T*>(nullptr)), palette, index, context, kind, options);
    doc.m_BrushW = doc.m_BrushH = 1;
}

// The entry a palette window (stage 0 common, 1 stage) frames: the picked entry when the window's
// palette is the active one, else -1.
inline int FramedEntry(const cStageDoc& doc, int stage) {
    return doc.m_ActivePalette == (stage ? 1 : 0) && doc.m_Picked != -1 ? doc.m_Picked : -1;
}

// A palette window's status text: "%d : %s" with the picked index and the entry's name when the
// window's palette is the active one and holds the picked entry, else empty.
template <class T>
std::string PaletteStatusText(const cStageDoc& doc, int stage, const CheckedVector<T>& palette) {
    const int picked = FramedEntry(doc, stage);
    if (picked < 0 || picked >= static_cast<int>(palette.Size())) return std::string();
    char text[1024];
    std::snprintf(text, sizeof text, "%d : %s", picked, palette.Std()[static_cast<size_t>(picked)].m_Name.c_str());
    return text;
}
