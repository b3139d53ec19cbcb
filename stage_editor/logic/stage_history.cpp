#include "stage_editor/logic/stage_history.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {
constexpr uint64_t kSnapshotCellBytes = 459 + 1361 + 453;

template <class T>
void ReleaseChanges(cLayerChanges<T>& c) {
    std::vector<uint32_t>().swap(c.cells);
    std::vector<T>().swap(c.records);
    std::vector<cCellPlace>().swap(c.places);
    c.live = 0;
}
}  // namespace

uint64_t cStageHistory::SnapshotBytes(int pitch, int height) {
    if (pitch <= 0 || height <= 0) return 0;
    uint64_t p = 1;
    while (p < static_cast<uint64_t>(pitch)) p <<= 1;
    return static_cast<uint64_t>(height) * p * kSnapshotCellBytes;
}

int cStageHistory::FitLevels(int levels, uint64_t s, uint64_t freeBytes) {
    if (levels <= 0) return 0;
    if (s == 0) return levels;
    // S + 2 N S without overflow: N <= 9 in practice, but any int must be safe.
    const uint64_t perLevel = 2 * s;
    if (freeBytes > s && (freeBytes - s) / perLevel >= static_cast<uint64_t>(levels)) return levels;
    if (freeBytes <= s) return 0;
    return static_cast<int>((freeBytes - s) / perLevel);
}

void cStageHistory::Setup(int levels, size_t cells) {
    Clear();
    if (levels <= 0) return;
    try {
        for (auto& stamp : m_Stamp) stamp.assign(cells, 0u);
    } catch (const std::bad_alloc&) {
        // Not even the cell stamps fit: the stage has no history.
        Clear();
        return;
    }
    m_Levels = levels;
    m_Serial = 0;
}

void cStageHistory::Clear() {
    cLevelStack().swap(m_Undo);
    cLevelStack().swap(m_Redo);
    for (auto& stamp : m_Stamp) std::vector<uint32_t>().swap(stamp);
    m_Levels = 0;
    m_bOpen = false;
    m_Bytes = 0;
}

void cStageHistory::PushUndo(int mask) {
    Close();
    if (m_Levels <= 0 || Suspended()) return;
    for (;;) {
        try {
            if (static_cast<int>(m_Undo.size()) >= m_Levels) {
                // A full stack: the oldest level goes, and its memory serves the new one.
                std::unique_ptr<cHistoryLevel> level = std::move(m_Undo.back());
                m_Undo.pop_back();
                m_Bytes -= level->bytes;
                level->Reuse(mask);
                m_Undo.push_front(std::move(level));
            } else {
                std::unique_ptr<cHistoryLevel> level(new cHistoryLevel);
                level->mask = mask;
                m_Undo.push_front(std::move(level));
            }
            break;
        } catch (const std::bad_alloc&) {
            if (!DropOldest()) return;  // nothing left to give: this push is not recorded
        }
    }
    Trim(m_Undo);
    if (++m_Serial == 0) {
        // After 2^32 pushes the stamps start again from a clean slate.
        for (auto& stamp : m_Stamp) std::fill(stamp.begin(), stamp.end(), 0u);
        m_Serial = 1;
    }
    m_bOpen = true;
}

void cStageHistory::PushEdit(int mask) {
    PushUndo(mask);
    if (m_Levels > 0 && !Suspended()) ClearRedo();
}

void cStageHistory::ClearRedo() {
    for (const auto& level : m_Redo) m_Bytes -= level->bytes;
    m_Redo.clear();
}

void cStageHistory::Trim(cLevelStack& stack) {
    while (static_cast<int>(stack.size()) > m_Levels) {
        m_Bytes -= stack.back()->bytes;
        stack.pop_back();
    }
}

bool cStageHistory::DropOldest() {
    // The redo stack goes first (it is the older future), then the oldest undo levels.
    if (!m_Redo.empty()) {
        m_Bytes -= m_Redo.back()->bytes;
        m_Redo.pop_back();
        return true;
    }
    if (m_Undo.size() > (m_bOpen ? 1u : 0u)) {
        m_Bytes -= m_Undo.back()->bytes;
        m_Undo.pop_back();
        return true;
    }
    return false;
}

template <class T>
void cStageHistory::NoteIn(int bit, int layerNo, const CheckedVector<T>& layer, int index,
                           cLayerChanges<T> cHistoryLevel::*member, bool take) {
    if (!m_bOpen || m_Undo.empty() || !(m_Undo.front()->mask & bit)) return;
    std::vector<uint32_t>& stamp = m_Stamp[layerNo];
    if (index < 0 || static_cast<size_t>(index) >= stamp.size() || static_cast<size_t>(index) >= layer.Std().size())
        return;
    // A level that has noted few cells of the layer (a press of the pen notes one) looks for the
    // cell in its own list: the stamp of a cell far from the others would be one more miss of
    // the cache on every press. From kListed cells on, the stamps say it.
    {
        const std::vector<uint32_t>& noted = ((*m_Undo.front()).*member).cells;
        if (noted.size() < kListed) {
            for (uint32_t entry : noted)
                if ((entry & cLayerChanges<T>::kIndex) == static_cast<uint32_t>(index)) return;
        } else if (stamp[index] == m_Serial) {
            return;
        }
    }
    const T& cell = layer.Std()[static_cast<size_t>(index)];
    const bool empty = cell.IsEmpty();
    const uint64_t need = sizeof(uint32_t) + (empty ? 0 : sizeof(T));
    for (;;) {
        cHistoryLevel& level = *m_Undo.front();
        cLayerChanges<T>& changes = level.*member;
        try {
            if (m_Bytes + need > m_ByteLimit) throw std::bad_alloc();
            if (!empty) {
                // The index first: a record kept without its index would shift the others.
                changes.cells.push_back(static_cast<uint32_t>(index));
                try {
                    if (take)
                        changes.Take(const_cast<T&>(cell));
                    else
                        changes.Keep(cell);
                } catch (...) {
                    changes.cells.pop_back();
                    throw;
                }
            } else {
                changes.cells.push_back(static_cast<uint32_t>(index) | cLayerChanges<T>::kEmpty);
            }
            level.bytes += need;
            m_Bytes += need;
            if (changes.cells.size() == kListed) {
                // The list is long enough now: from here on the stamps say which cells it holds.
                for (uint32_t entry : changes.cells) stamp[entry & cLayerChanges<T>::kIndex] = m_Serial;
            } else if (changes.cells.size() > kListed) {
                stamp[index] = m_Serial;
            }
            return;
        } catch (const std::bad_alloc&) {
            if (DropOldest()) continue;
            // Not even the open level can keep the cell: it goes, and with it the push.
            m_Bytes -= m_Undo.front()->bytes;
            m_Undo.pop_front();
            Close();
            return;
        }
    }
}

void cStageHistory::Note(const CheckedVector<cEdBlock>& layer, int index) {
    NoteIn(1, 0, layer, index, &cHistoryLevel::blocks, false);
}
void cStageHistory::Note(const CheckedVector<cEdChara>& layer, int index) {
    NoteIn(2, 1, layer, index, &cHistoryLevel::charas, false);
}
void cStageHistory::Note(const CheckedVector<cEdItem>& layer, int index) {
    NoteIn(4, 2, layer, index, &cHistoryLevel::items, false);
}

template <class T>
void cStageHistory::ReplaceIn(int bit, int layerNo, CheckedVector<T>& layer, int index,
                              cLayerChanges<T> cHistoryLevel::*member, const T& record) {
    // A record that is the cell itself stays where it is (nothing would be left to write).
    const bool self = index >= 0 && static_cast<size_t>(index) < layer.Std().size() &&
                      &layer.Std()[static_cast<size_t>(index)] == &record;
    NoteIn(bit, layerNo, layer, index, member, !self);
    if (!self) layer.At(index) = record;
}

void cStageHistory::NoteReplaced(CheckedVector<cEdBlock>& layer, int index) {
    NoteIn(1, 0, layer, index, &cHistoryLevel::blocks, true);
}
void cStageHistory::NoteReplaced(CheckedVector<cEdChara>& layer, int index) {
    NoteIn(2, 1, layer, index, &cHistoryLevel::charas, true);
}
void cStageHistory::NoteReplaced(CheckedVector<cEdItem>& layer, int index) {
    NoteIn(4, 2, layer, index, &cHistoryLevel::items, true);
}

void cStageHistory::Replace(CheckedVector<cEdBlock>& layer, int index, const cEdBlock& record) {
    ReplaceIn(1, 0, layer, index, &cHistoryLevel::blocks, record);
}
void cStageHistory::Replace(CheckedVector<cEdChara>& layer, int index, const cEdChara& record) {
    ReplaceIn(2, 1, layer, index, &cHistoryLevel::charas, record);
}
void cStageHistory::Replace(CheckedVector<cEdItem>& layer, int index, const cEdItem& record) {
    ReplaceIn(4, 2, layer, index, &cHistoryLevel::items, record);
}

template <class T>
void cStageHistory::ClearLayer(int bit, int layerNo, CheckedVector<T>& layer, cLayerChanges<T> cHistoryLevel::*member) {
    std::vector<T>& cells = layer.Std();
    if (m_bOpen && !m_Undo.empty() && (m_Undo.front()->mask & bit)) {
        // Room for every cell at once, so the kept records are not moved again while they grow
        // (a failure here only leaves the growing to the notes).
        size_t full = 0;
        for (const T& cell : cells) full += cell.IsEmpty() ? 0 : 1;
        cLayerChanges<T>& changes = (*m_Undo.front()).*member;
        try {
            changes.cells.reserve(changes.cells.size() + cells.size());
            changes.records.reserve(changes.live + full);
        } catch (const std::bad_alloc&) {
        }
    }
    const T blank;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The record moves into the open level (nothing to copy: the cell is replaced whole).
        NoteIn(bit, layerNo, layer, static_cast<int>(i), member, true);
        cells[i] = blank;
    }
}

void cStageHistory::ClearLayers(const cStageLayers& layers, int mask) {
    if ((mask & 1) && layers.blocks) ClearLayer(1, 0, *layers.blocks, &cHistoryLevel::blocks);
    if ((mask & 2) && layers.charas) ClearLayer(2, 1, *layers.charas, &cHistoryLevel::charas);
    if ((mask & 4) && layers.items) ClearLayer(4, 2, *layers.items, &cHistoryLevel::items);
}

void cStageHistory::NoteAll(const cStageLayers& layers, int mask) {
    if (!m_bOpen) return;
    if ((mask & 1) && layers.blocks)
        for (int i = 0, n = static_cast<int>(layers.blocks->Size()); i < n; ++i) Note(*layers.blocks, i);
    if ((mask & 2) && layers.charas)
        for (int i = 0, n = static_cast<int>(layers.charas->Size()); i < n; ++i) Note(*layers.charas, i);
    if ((mask & 4) && layers.items)
        for (int i = 0, n = static_cast<int>(layers.items->Size()); i < n; ++i) Note(*layers.items, i);
}

namespace {

// The same record but for its place (cCellPlace): every registered value and the lists, bit for
// bit, also for cells without a graphic, which keep their other values. A cell that is the same
// as the record kept before it shares that record.
bool SameRecord(const cEdBlock& a, const cEdBlock& b) {
    const cExactRecordMatch exact;
    return a.m_Graphic == b.m_Graphic && RecordEquals(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_Conds == b.m_Conds;
}
bool SameRecord(const cEdChara& a, const cEdChara& b) {
    const cExactRecordMatch exact;
    return a.m_Graphic == b.m_Graphic && RecordEquals(a, b) && a.m_bbInherit == b.m_bbInherit &&
           a.m_Conds == b.m_Conds && a.m_Flows == b.m_Flows;
}
bool SameRecord(const cEdItem& a, const cEdItem& b) {
    const cExactRecordMatch exact;
    return a.m_Graphic == b.m_Graphic && RecordEquals(a, b) && a.m_bbInherit == b.m_bbInherit &&
           a.m_Conds == b.m_Conds && a.m_Commands == b.m_Commands;
}

cCellPlace PlaceOf(const cEdBlock& c) { return cCellPlace{c.m_CellX, c.m_CellY, 0}; }
cCellPlace PlaceOf(const cEdItem& c) { return cCellPlace{c.m_CellX, c.m_CellY, 0}; }
cCellPlace PlaceOf(const cEdChara& c) { return cCellPlace{c.m_CellX, c.m_CellY, c.m_LinkedItem}; }
template <class T>
void SetPlace(T& c, const cCellPlace& p) {
    c.m_CellX = p.x;
    c.m_CellY = p.y;
}
void SetPlace(cEdChara& c, const cCellPlace& p) {
    c.m_CellX = p.x;
    c.m_CellY = p.y;
    c.m_LinkedItem = p.linked;
}
bool SamePlace(const cCellPlace& a, const cCellPlace& b) { return a.x == b.x && a.y == b.y && a.linked == b.linked; }

}  // namespace

// Puts the kept cells of `from` back into the layer, keeping the layer's present cells in `to`,
// and re-applies the inheritance of every restored cell with a graphic.
//
// A whole filled layer must go back and forth as fast as it was filled: a present cell that is
// the same as the record `to` kept last is kept as that record again (an index, no copy), and a
// cell restored from a record already restored into another cell is assigned from that cell,
// whose inheritance is then the same, instead of being re-inherited. A level of many cells is
// gone through in the order of the cells, not in the order they were noted (a fill notes them
// in the order it spreads): the layer is then read front to back and neighbours share records.
template <class T>
void cStageHistory::Exchange(cLayerChanges<T>& from, cLayerChanges<T>& to, CheckedVector<T>* layer,
                             uint64_t* toBytes) {
    using C = cLayerChanges<T>;
    if (!layer || from.cells.empty()) return;
    std::vector<T>& cells = layer->Std();
    to.cells.reserve(from.cells.size());
    // One entry: the present cell kept in `to`, then the cell restored. `record` is null for a cell
    // that was empty; `restored` the cell that record went into already, if any; `place` the
    // cell's own place when it shares the record but not its place.
    auto exchange = [&](size_t index, T* record, T*& restored, const cCellPlace* place) {
        if (index >= cells.size()) return;
        T& cell = cells[index];
        if (cell.IsEmpty()) {
            to.cells.push_back(static_cast<uint32_t>(index) | C::kEmpty);
            *toBytes += sizeof(uint32_t);
        } else if (to.live > 0 && SameRecord(cell, to.records[to.live - 1])) {
            const cCellPlace own = PlaceOf(cell);
            if (SamePlace(own, PlaceOf(to.records[to.live - 1]))) {
                to.cells.push_back(static_cast<uint32_t>(index) | C::kAgain);
                *toBytes += sizeof(uint32_t);
            } else {
                to.places.push_back(own);
                to.cells.push_back(static_cast<uint32_t>(index) | C::kAgain | C::kPlace);
                *toBytes += sizeof(uint32_t) + sizeof(cCellPlace);
            }
        } else {
            to.Keep(cell);
            to.cells.push_back(static_cast<uint32_t>(index));
            *toBytes += sizeof(uint32_t) + sizeof(T);
        }
        if (!record) {
            cell.m_Graphic = 0;
            return;
        }
        if (restored) {
            cell = *restored;
        } else {
            cell = std::move(*record);  // `from` is released below; its place stays readable
            cell.ApplyInherit();
            restored = &cell;
        }
        // The cell restored first may have had a place of its own.
        SetPlace(cell, place ? *place : PlaceOf(*record));
    };
    // The cell order: for each cell 0 when the level does not hold it, 1 when it was empty, else
    // 2 + the number of its record. Worth its pass over the layer from a sixteenth of it on.
    // `place` per cell: 1 + the number of its own place, 0 for none.
    std::vector<uint32_t> slot, place;
    std::vector<T*> restoredInto;
    if (from.cells.size() >= 4096 && from.cells.size() * 16 >= cells.size()) {
        // Only records that several cells share need to remember where they went.
        bool shared = false;
        for (uint32_t entry : from.cells) shared = shared || (entry & C::kAgain) != 0;
        try {
            slot.assign(cells.size(), 0u);
            if (!from.places.empty()) place.assign(cells.size(), 0u);
            if (shared) restoredInto.assign(from.live, nullptr);
        } catch (const std::bad_alloc&) {
            slot.clear();  // noted order, which needs nothing more
        }
    }
    if (!slot.empty()) {
        size_t next = 0, places = 0;
        for (uint32_t entry : from.cells) {
            const size_t index = entry & C::kIndex;
            if (!(entry & (C::kEmpty | C::kAgain))) ++next;
            const size_t own = (entry & C::kPlace) && places < from.places.size() ? ++places : 0;
            if (index >= cells.size()) continue;
            if (entry & C::kEmpty)
                slot[index] = 1;
            else if (next > 0 && next <= from.live)
                slot[index] = static_cast<uint32_t>(1 + next);
            if (own) place[index] = static_cast<uint32_t>(own);
        }
        for (size_t index = 0; index < cells.size(); ++index) {
            const uint32_t s = slot[index];
            if (s == 0) continue;
            T* none = nullptr;
            const cCellPlace* own = !place.empty() && place[index] ? &from.places[place[index] - 1] : nullptr;
            if (s == 1)
                exchange(index, nullptr, none, nullptr);
            else
                exchange(index, &from.records[s - 2], restoredInto.empty() ? none : restoredInto[s - 2], own);
        }
    } else {
        size_t next = 0, places = 0;
        T* record = nullptr;
        T* restored = nullptr;
        for (uint32_t entry : from.cells) {
            if (!(entry & (C::kEmpty | C::kAgain)) && next < from.live) {
                record = &from.records[next++];
                restored = nullptr;
            }
            const cCellPlace* own =
                (entry & C::kPlace) && places < from.places.size() ? &from.places[places++] : nullptr;
            T* none = nullptr;
            if (entry & C::kEmpty)
                exchange(entry & C::kIndex, nullptr, none, nullptr);
            else
                exchange(entry & C::kIndex, record, restored, own);
        }
    }
    ReleaseChanges(from);
}

int cStageHistory::Move(cLevelStack& from, cLevelStack& to, const cStageLayers& layers) {
    if (m_Levels <= 0 || from.empty()) return 0;
    Close();
    std::unique_ptr<cHistoryLevel> level = std::move(from.front());
    from.pop_front();
    m_Bytes -= level->bytes;
    cHistoryLevel other;
    other.mask = level->mask;
    try {
        Exchange(level->blocks, other.blocks, layers.blocks, &other.bytes);
        Exchange(level->charas, other.charas, layers.charas, &other.bytes);
        Exchange(level->items, other.items, layers.items, &other.bytes);
    } catch (const std::bad_alloc&) {
        // The level is restored as far as it went; the present state could not be kept, so the
        // other stack gets nothing for it.
        return 1;
    }
    if (Suspended()) return 1;
    try {
        to.push_front(std::unique_ptr<cHistoryLevel>(new cHistoryLevel(std::move(other))));
    } catch (const std::bad_alloc&) {
        return 1;  // restored; the other stack cannot take the present state
    }
    m_Bytes += to.front()->bytes;
    Trim(to);
    while (m_Bytes > m_ByteLimit && DropOldest()) {
    }
    return 1;
}

int cStageHistory::Undo(const cStageLayers& layers) { return Move(m_Undo, m_Redo, layers); }
int cStageHistory::Redo(const cStageLayers& layers) { return Move(m_Redo, m_Undo, layers); }

int cStageHistory::UndoMask(int i) const {
    return i >= 0 && i < static_cast<int>(m_Undo.size()) ? m_Undo[static_cast<size_t>(i)]->mask : 0;
}
int cStageHistory::RedoMask(int i) const {
    return i >= 0 && i < static_cast<int>(m_Redo.size()) ? m_Redo[static_cast<size_t>(i)]->mask : 0;
}

uint64_t cStageHistory::Bytes() const { return m_Bytes; }

size_t cStageHistory::KeptCells() const {
    size_t n = 0;
    for (const auto& l : m_Undo) n += l->Cells();
    for (const auto& l : m_Redo) n += l->Cells();
    return n;
}
