// The entry operations of a palette window, without the window: the palette clipboard of the
// stage document (copy, cut, paste), inserting a new or the copied entry, deleting an entry,
// resizing a palette, and the range operations of the data move. Each works on one palette
// vector (blocks, charas or items of the common palette or of the stage) and keeps the
// clipboard's source index and the picked entry pointing at the entries they named.
//
// References elsewhere (inheritance sources, placed cells, obtained items) name entries by
// number and are not renumbered; the caller re-applies the inheritance and validates afterwards.
//
// Entry 0 of a palette is reserved: nothing here pastes over it, inserts before it, deletes or
// moves it, and a palette never drops below two entries.
#pragma once

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <functional>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/logic/page_helpers.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/data_context.h"
#include "data/item.h"
#include "data/prj_option.h"
#include "stage_editor/logic/stage_doc.h"

// The palette an operation acts on: its entries and whether it is the stage's (1) or the common
// palette (0).
template <class T>
struct cPaletteRef {
    CheckedVector<T>* entries;
    int stage;
};

// The clipboard holder of a record kind, the project's default entry of a kind and the kind's
// number (0 block, 1 chara, 2 item).
boost::shared_ptr<cEdBlock>& ClipHolder(cStageDoc& doc, const cEdBlock*);
boost::shared_ptr<cEdChara>& ClipHolder(cStageDoc& doc, const cEdChara*);
boost::shared_ptr<cEdItem>& ClipHolder(cStageDoc& doc, const cEdItem*);
const cEdBlock& DefaultEntry(const cEdPrjOption& options, const cEdBlock*);
const cEdChara& DefaultEntry(const cEdPrjOption& options, const cEdChara*);
const cEdItem& DefaultEntry(const cEdPrjOption& options, const cEdItem*);
constexpr int EntryKindOf(const cEdBlock*) { return kEntryBlock; }
constexpr int EntryKindOf(const cEdChara*) { return kEntryChara; }
constexpr int EntryKindOf(const cEdItem*) { return kEntryItem; }
// Whether the clipboard holds an entry of the kind (0 block, 1 chara, 2 item); the held copy of
// the kind last cut or copied is the only one kept.
bool ClipHoldsKind(const cStageDoc& doc, int kind);
// Whether the clipboard holds an entry that came from this palette.
template <class T>
bool ClipFrom(const cStageDoc& doc, const cPaletteRef<T>& p) {
    return doc.m_bClipHasEntry && doc.m_ClipSourcePalette == p.stage && ClipHoldsKind(doc, EntryKindOf(static_cast<const T*>(nullptr)));
}

// What a deletion did.
enum EntryDeleteResult {
    kDeleteNothing = 0,    // index 0 or past the end: nothing changed
    kDeleteRefused = 1,    // the palette holds only two entries: nothing changed
    kDeleteDone = 2,       // removed; the picked entry is not this palette's
    kDeleteRebuildBrush = 3,  // removed; the picked entry is this palette's and follows: the brush must be rebuilt
};

// The clipboard holder of T := a private copy of entry index (nothing for a bad index); the
// holders of the other kinds are released.
template <class T>
void CopyEntryToClip(cStageDoc& doc, const cPaletteRef<T>& p, int index) {
    if (!p.entries->InRange(index)) return;
    boost::shared_ptr<T> copy(new T(p.entries->At(index)));
    doc.m_ClipBlock.reset();
    doc.m_ClipChara.reset();
    doc.m_ClipItem.reset();
    ClipHolder(doc, static_cast<const T*>(nullptr)) = copy;
}

// Cut (cut 1) or copy (cut 0) of entry index: the held copy and the clipboard's flags. Nothing for
// entry 0 or an index past the end. 1 when the clipboard took the entry.
template <class T>
int ClipEntry(cStageDoc& doc, const cPaletteRef<T>& p, int index, int cut) {
    if (index < 1 || !p.entries->InRange(index)) return 0;
    CopyEntryToClip(doc, p, index);
    doc.m_bClipHasEntry = 1;
    doc.m_ClipSource = index;
    doc.m_ClipSourcePalette = p.stage;
    doc.m_bClipCut = cut ? 1 : 0;
    return 1;
}

// Entry index (the last entry when index is past the end) := the held record; in the common
// palette it inherits nothing, in the stage palette a source in the stage palette is dropped.
// 0 when nothing is held or index is 0.
template <class T>
int PasteEntryFromClip(cStageDoc& doc, const cPaletteRef<T>& p, int index) {
    const boost::shared_ptr<T>& held = ClipHolder(doc, static_cast<const T*>(nullptr));
    if (!held || index < 1 || p.entries->Size() < 2) return 0;
    if (index >= static_cast<int>(p.entries->Size())) index = static_cast<int>(p.entries->Size()) - 1;
    T& entry = p.entries->At(index);
    entry = *held;
    if (!p.stage || entry.m_InheritKind == 2) entry.m_InheritKind = 0;
    return 1;
}

// Inserts the project's default entry before entry index (appended when index is at or past
// the end). A new stage entry inherits from the entry of its own number in the palette the
// project's "ステージ" defaults choose. A clipboard source in this palette at or after index
// moves up with its entry. Returns the new entry's index, -1 for index 0 or below.
template <class T>
int InsertNewEntry(cStageDoc& doc, const cPaletteRef<T>& p, int index, const cDataContext& ctx) {
    if (index < 1) return -1;
    const T* tag = nullptr;
    CheckedVector<T>& v = *p.entries;
    const int size = static_cast<int>(v.Size());
    const int at = index < size ? index : size;
    InsertAt(v, at, DefaultEntry(ctx.Options(), tag));
    if (p.stage) {
        const int kind = EntryKindOf(tag);
        v.At(at).SetInheritSource(ctx.Options().Source(kInheritNewStageEntry, kind), at,
                                  ctx.Options().DefaultFlags(kInheritNewStageEntry, kind), ctx);
    }
    if (ClipFrom(doc, p) && doc.m_ClipSource >= index) ++doc.m_ClipSource;
    return at;
}

// Removes entry index. The clipboard's source in this palette follows (emptied when it was this
// entry); when the picked entry belongs to this palette it follows too (0 when it was this
// entry).
template <class T>
EntryDeleteResult DeleteEntryAt(cStageDoc& doc, const cPaletteRef<T>& p, int index) {
    CheckedVector<T>& v = *p.entries;
    if (index < 1 || !v.InRange(index)) return kDeleteNothing;
    if (v.Size() <= 2) return kDeleteRefused;
    EraseAt(v, index);
    if (ClipFrom(doc, p)) {
        if (doc.m_ClipSource == index) {
            doc.m_bClipHasEntry = 0;
            doc.m_bClipCut = 0;
        } else if (doc.m_ClipSource > index) {
            --doc.m_ClipSource;
        }
    }
    if (doc.m_Picked >= 1 && doc.m_ActivePalette == p.stage) {
        if (doc.m_Picked == index) doc.m_Picked = 0;
        else if (doc.m_Picked > index) --doc.m_Picked;
        return kDeleteRebuildBrush;
    }
    return kDeleteDone;
}

// What inserting the copied entry did, for the caller's follow-up.
struct cInsertCopiedResult {
    int inserted = 0;                          // 1 when an entry was inserted
    EntryDeleteResult sourceDeleted = kDeleteNothing;  // the cut's source, when there was a cut
};

// Inserts a new entry before index and pastes the held record into it. A cut is completed by
// deleting its source entry through `deleteSource` (the window that shows the source palette, so
// that its own picked entry and brush follow), then the clipboard is emptied. When the source
// palette refuses (two entries left) the cut ends as a copy: the source stays and the clipboard
// holds the entry as copied.
template <class T>
cInsertCopiedResult InsertCopiedEntry(cStageDoc& doc, const cPaletteRef<T>& p, int index, const cDataContext& ctx,
                                      const std::function<EntryDeleteResult(int)>& deleteSource) {
    cInsertCopiedResult r;
    if (!doc.m_bClipHasEntry || !ClipHolder(doc, static_cast<const T*>(nullptr))) return r;
    const int at = InsertNewEntry(doc, p, index, ctx);
    if (at < 0) return r;
    PasteEntryFromClip(doc, p, at);
    r.inserted = 1;
    if (doc.m_bClipCut) {
        r.sourceDeleted = deleteSource ? deleteSource(doc.m_ClipSource) : kDeleteNothing;
        if (r.sourceDeleted == kDeleteRefused) {
            doc.m_bClipCut = 0;
        } else {
            doc.m_bClipHasEntry = 0;
            doc.m_bClipCut = 0;
        }
    }
    return r;
}

// Resizes the palette to n + 1 entries (n = the entries after entry 0, 1 or more): the last
// entries are dropped, or copies of the project's default entry appended; each entry i added to a
// stage palette inherits from entry i of the palette the "ステージ" defaults choose.
// 0 (and nothing changes) for n below 1.
template <class T>
int SetEntryCount(const cPaletteRef<T>& p, int n, const cDataContext& ctx) {
    if (n < 1) return 0;
    const T* tag = nullptr;
    CheckedVector<T>& v = *p.entries;
    const int old = static_cast<int>(v.Size());
    v.Resize(static_cast<unsigned>(n) + 1u, DefaultEntry(ctx.Options(), tag));
    if (p.stage) {
        const int kind = EntryKindOf(tag);
        for (int i = old; i <= n; ++i)
            v.At(i).SetInheritSource(ctx.Options().Source(kInheritNewStageEntry, kind), i,
                                     ctx.Options().DefaultFlags(kInheritNewStageEntry, kind), ctx);
    }
    return 1;
}

// The data move's operations.
enum RangeOperation { kRangeMove = 0, kRangeCopyInsert = 1, kRangeDelete = 2 };

// Whether the data move may run: the range within entries 1 .. size - 1 (to = from - 1 is an
// empty range), the destination within 1 .. size for a move or a copy, a move's destination not
// inside the range past its first entry, and a deletion leaving two entries at least.
bool RangeOperationAllowed(unsigned size, int from, int to, int destination, int operation);

// Moves, copies or deletes entries from .. to as the data move dialog chose (see
// RangeOperationAllowed; 0 and nothing changes when it refuses). A move to a destination before
// the range puts the range at destination; one after it puts the range just before the entry
// that had the number destination. A copy inserts the copies before entry destination.
template <class T>
int RunRangeOperation(CheckedVector<T>& v, int from, int to, int destination, int operation) {
    if (!RangeOperationAllowed(v.Size(), from, to, destination, operation)) return 0;
    const int n = to - from + 1;
    if (n <= 0) return 1;
    auto& s = v.Std();
    switch (operation) {
    case kRangeMove: {
        if (destination >= from && destination <= from + 1) return 1;
        // The range as one block: a rotation keeps every record in place in memory but moved.
        if (destination < from)
            std::rotate(s.begin() + destination, s.begin() + from, s.begin() + to + 1);
        else
            std::rotate(s.begin() + from, s.begin() + to + 1, s.begin() + destination);
        return 1;
    }
    case kRangeCopyInsert: {
        const std::vector<T> copies(s.begin() + from, s.begin() + to + 1);
        for (int i = 0; i < n; ++i) InsertAt(v, destination + i, copies[static_cast<size_t>(i)]);
        return 1;
    }
    case kRangeDelete:
        EraseRange(v, from, n);
        return 1;
    default:
        return 0;
    }
}
