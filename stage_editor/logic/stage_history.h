// cStageHistory: the undo and redo history of the three cell layers of the current stage.
//
// It keeps changes, not copies of whole layers. A push opens a new newest undo level with a layer
// mask (1 blocks, 2 charas, 4 items); from then on, until the next push, undo, redo or clear,
// the first write of each cell of a masked layer keeps that cell's record as it was before (for
// an empty cell, one without a graphic, only that it was empty). Writers tell the history before
// they change a cell (Note). Undo and redo exchange exactly the kept cells with the stage's
// present ones, re-apply their inheritance and move the level to the other stack; a restored
// empty cell gets graphic 0 and keeps its other fields.
//
// Each stack holds at most N levels (the stage's undo-level count); a push onto a full stack
// drops the oldest level. A failed allocation (or the byte budget a test sets) drops the oldest
// levels instead of ending the program. Changes written without a push before them are not
// part of any level and are never reverted.
//
// Win32-free: built in both builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "common/core/checked_vector.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

// The three layers the history works on (the stage's m_BlockLayer, m_CharaLayer, m_ItemLayer).
struct cStageLayers {
    CheckedVector<cEdBlock>* blocks = nullptr;
    CheckedVector<cEdChara>* charas = nullptr;
    CheckedVector<cEdItem>* items = nullptr;
};

// Where a placed cell stands, as the stage writer stamps it into the record: its column and row
// and, for a chara, the ordinal of the item it holds.
struct cCellPlace {
    int16_t x = 0, y = 0;
    int32_t linked = 0;
};

// The cells of one layer a level keeps: each index with its record before the change, or only
// that the cell was empty, or that its record is the same as the one kept last (a cell of a
// filled region: the whole region keeps one record), perhaps but for its place (a region saved
// since: the writer stamps each cell's place into it).
// A level taken over from the oldest one keeps a few records of it as spares, so that a press
// of the pen copies into a record that is already there instead of building a new one.
template <class T>
struct cLayerChanges {
    static constexpr uint32_t kEmpty = 0x80000000u;   // set on an index whose cell was empty
    static constexpr uint32_t kAgain = 0x40000000u;   // the record is the last kept one again
    static constexpr uint32_t kPlace = 0x20000000u;   // with kAgain: in a place of its own
    static constexpr uint32_t kIndex = 0x1FFFFFFFu;   // the cell index
    static constexpr size_t kSpares = 64;             // records a reused level may keep
    std::vector<uint32_t> cells;  // cell index | kEmpty, kAgain, kAgain | kPlace
    std::vector<T> records;       // the records of the cells that were not empty, in order, each
                                  // once for a row of kAgain entries after it;
    size_t live = 0;              // the first `live` of them; the rest are spares
    std::vector<cCellPlace> places;  // the places of the kPlace entries, in order
    size_t Count() const { return cells.size(); }
    // Keeps `cell` as the next record (in a spare when there is one).
    template <class U>
    void Keep(U&& cell) {
        if (live < records.size())
            records[live] = std::forward<U>(cell);
        else
            records.push_back(std::forward<U>(cell));
        ++live;
    }
    // Takes `cell` as the next record: it moves there (into a spare's place when there is one),
    // since the cell is about to be replaced whole. (Exchanging it with the spare, so that the
    // cell would keep the spare's memory, costs three moves of a record instead of one and
    // measured slower.)
    void Take(T& cell) {
        if (live < records.size()) {
            records[live] = std::move(cell);
        } else {
            records.push_back(std::move(cell));
        }
        ++live;
    }
    // Empty again; small vectors keep their memory for the next level, large ones give it back.
    void Reuse() {
        cells.clear();
        places.clear();
        live = 0;
        if (records.size() > kSpares || cells.capacity() > 16 * kSpares) {
            std::vector<uint32_t>().swap(cells);
            std::vector<T>().swap(records);
        }
    }
};

struct cHistoryLevel {
    int mask = 0;
    cLayerChanges<cEdBlock> blocks;
    cLayerChanges<cEdChara> charas;
    cLayerChanges<cEdItem> items;
    uint64_t bytes = 0;  // what the kept cells take
    size_t Cells() const { return blocks.Count() + charas.Count() + items.Count(); }
    // A new level for `newMask` in this one's memory.
    void Reuse(int newMask) {
        mask = newMask;
        blocks.Reuse();
        charas.Reuse();
        items.Reuse();
        bytes = 0;
    }
};

class cStageHistory {
public:
    // The estimate of one copy of the three layers that the free-memory check uses: for each of
    // `height` rows and each of P columns (P the power of two at or above `pitch`), 459 + 1361 +
    // 453 bytes. 64-bit throughout; 0 for a size that is not positive.
    static uint64_t SnapshotBytes(int pitch, int height);
    // The number of levels that fit: `levels` when free >= S + 2 * levels * S, else
    // (free - S) / (2 S) truncated, 0 when free is not above S (S = snapshotBytes).
    static int FitLevels(int levels, uint64_t snapshotBytes, uint64_t freeBytes);

    // Empties both stacks and allows `levels` per stack for a layer of `cells` cells
    // (pitch x height). levels <= 0: no history.
    void Setup(int levels, size_t cells);
    // Empties both stacks, releases their memory, and allows no levels until the next Setup.
    void Clear();

    // Opens a new newest undo level for the layers in `mask`. Nothing while there is no history
    // or while pushing is suspended. The redo stack is left alone (PushEdit empties it).
    void PushUndo(int mask);
    // The editor's push before a change: PushUndo, then the redo stack emptied.
    void PushEdit(int mask);
    void ClearRedo();

    // The history's note: call before the cell at `index` of a layer is written. The first note of
    // a cell after a push keeps its present record in the open level when the level's mask holds
    // the layer; anything else (no open level, another layer, a second note, an index outside
    // the layer) is ignored.
    void Note(const CheckedVector<cEdBlock>& layer, int index);
    void Note(const CheckedVector<cEdChara>& layer, int index);
    void Note(const CheckedVector<cEdItem>& layer, int index);
    // The note for a cell about to be replaced whole: its record moves into the open level (when
    // the note keeps it) instead of being copied there, so assign the cell right after.
    void NoteReplaced(CheckedVector<cEdBlock>& layer, int index);
    void NoteReplaced(CheckedVector<cEdChara>& layer, int index);
    void NoteReplaced(CheckedVector<cEdItem>& layer, int index);
    // The note and the write of a cell replaced whole by `record` (NoteReplaced, then the write).
    void Replace(CheckedVector<cEdBlock>& layer, int index, const cEdBlock& record);
    void Replace(CheckedVector<cEdChara>& layer, int index, const cEdChara& record);
    void Replace(CheckedVector<cEdItem>& layer, int index, const cEdItem& record);
    // Notes every cell of the layers in `mask` (before a whole layer is cleared).
    void NoteAll(const cStageLayers& layers, int mask);
    // Every cell of the layers in `mask` := a default record (each layer keeps its size), the
    // cells noted first: their records move into the open level instead of being copied.
    void ClearLayers(const cStageLayers& layers, int mask);

    // 1 when a level was undone (redone), 0 when there was none.
    int Undo(const cStageLayers& layers);
    int Redo(const cStageLayers& layers);

    int Levels() const { return m_Levels; }
    int UndoDepth() const { return static_cast<int>(m_Undo.size()); }
    int RedoDepth() const { return static_cast<int>(m_Redo.size()); }
    // The mask of level i (0 the newest) of a stack; 0 outside the depth.
    int UndoMask(int i) const;
    int RedoMask(int i) const;
    // Level i (0 the newest) of a stack; i within the depth.
    const cHistoryLevel& UndoLevel(int i) const { return *m_Undo[static_cast<size_t>(i)]; }
    const cHistoryLevel& RedoLevel(int i) const { return *m_Redo[static_cast<size_t>(i)]; }
    // Whether the newest undo level still takes notes.
    bool Recording() const { return m_bOpen; }
    // What both stacks keep, in bytes, and the number of kept cells.
    uint64_t Bytes() const;
    size_t KeptCells() const;

    // While set, pushes are ignored (test play runs).
    const int* m_lpSuspended = nullptr;
    // Tests: a budget in bytes for the kept cells; going beyond it counts as a failed allocation.
    uint64_t m_ByteLimit = UINT64_MAX;

private:
    // take: the cell is about to be replaced whole, so its record may be moved instead of copied.
    template <class T>
    void NoteIn(int bit, int layerNo, const CheckedVector<T>& layer, int index, cLayerChanges<T> cHistoryLevel::*member,
                bool take);
    template <class T>
    void ReplaceIn(int bit, int layerNo, CheckedVector<T>& layer, int index, cLayerChanges<T> cHistoryLevel::*member,
                   const T& record);
    template <class T>
    void ClearLayer(int bit, int layerNo, CheckedVector<T>& layer, cLayerChanges<T> cHistoryLevel::*member);
    template <class T>
    static void Exchange(cLayerChanges<T>& from, cLayerChanges<T>& to, CheckedVector<T>* layer, uint64_t* toBytes);
    // A stack of levels, front the newest. The levels are held apart, so a push that drops the
    // oldest level and reuses its memory for the new one moves a pointer, not the level.
    using cLevelStack = std::deque<std::unique_ptr<cHistoryLevel>>;
    int Move(cLevelStack& from, cLevelStack& to, const cStageLayers& layers);
    void Trim(cLevelStack& stack);
    // Frees the oldest level that is not the open one; false when only the open level is left.
    bool DropOldest();
    void Close() { m_bOpen = false; }
    bool Suspended() const { return m_lpSuspended && *m_lpSuspended; }

    int m_Levels = 0;
    cLevelStack m_Undo;  // front: the newest level (level 0)
    cLevelStack m_Redo;
    bool m_bOpen = false;
    uint32_t m_Serial = 0;               // of the open level
    // Per layer and cell: the serial of the level that noted it, once the open level has noted
    // kListed cells of the layer; below that the level's own list of cells says it.
    static constexpr size_t kListed = 16;
    std::vector<uint32_t> m_Stamp[3];
    uint64_t m_Bytes = 0;
};
