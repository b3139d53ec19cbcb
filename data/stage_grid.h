// The cell grid of a stage: three layers of records, one per cell, pitch x height records each,
// the cell at column x, row y at index (y << shift) + x. Columns from width to pitch - 1 are
// spare: they always hold empty records and are never written.
//
// The operations here are independent of the cell class; cEdStage instantiates them for its
// block, chara and item layers. A cell class gives:
//   bool IsEmptyCell(const T&)   the cell holds nothing (graphic index 0)
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/core/record.h"

struct cStageGridShape {
    int width = 0;
    int height = 0;
    int shift = 0;
    int Pitch() const { return 1 << shift; }
    size_t Cells() const { return static_cast<size_t>(Pitch()) * static_cast<size_t>(height); }
    int Index(int x, int y) const { return (y << shift) + x; }
    // An index of a real cell: inside the layer and not in a spare column.
    bool IsCell(uint32_t index) const {
        if (index >= Cells()) return false;
        return static_cast<int>(index & static_cast<uint32_t>(Pitch() - 1)) < width;
    }
};

// Checked every so many cells by the long loops, so a load can be abandoned promptly.
constexpr unsigned kStageCancelStride = 4096;
inline bool StageCancelled(const std::atomic<int>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed) != 0;
}

// Rebuilds one layer for a new grid: every cell a new default record built in place, then the
// cells the two grids share moved over. Growing with extendLeft (extendUp) adds the new columns (rows) on the
// left (top), shrinking with it removes the leftmost columns (top rows); without it columns
// (rows) come and go on the right (bottom).
template <class T>
void RebuildLayer(CheckedVector<T>& layer, const cStageGridShape& from, const cStageGridShape& to, int extendLeft,
                  int extendUp) {
    std::vector<T> old = std::move(layer.Std());
    layer.Std().clear();
    layer.Std().resize(to.Cells());
    int srcRow = 0, dstRow = 0, srcCol = 0, dstCol = 0;
    if (extendUp) {
        if (to.height > from.height)
            dstRow = to.height - from.height;
        else
            srcRow = from.height - to.height;
    }
    if (extendLeft) {
        if (to.width > from.width)
            dstCol = to.width - from.width;
        else
            srcCol = from.width - to.width;
    }
    const int rows = from.height < to.height ? from.height : to.height;
    const int cols = from.width < to.width ? from.width : to.width;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const size_t s = static_cast<size_t>(from.Index(srcCol + j, srcRow + i));
            const size_t d = static_cast<size_t>(to.Index(dstCol + j, dstRow + i));
            if (s < old.size() && d < layer.Std().size()) layer.Std()[d] = std::move(old[s]);
        }
    }
}

// Where a cell of the old grid lands in the new one (RebuildLayer's mapping), or false when it
// is cut away.
inline bool MapCell(const cStageGridShape& from, const cStageGridShape& to, int extendLeft, int extendUp, int x, int y,
                    int* nx, int* ny) {
    int dx = 0, dy = 0;
    if (extendLeft) dx = to.width - from.width;
    if (extendUp) dy = to.height - from.height;
    const int ax = x + dx, ay = y + dy;
    if (ax < 0 || ay < 0 || ax >= to.width || ay >= to.height) return false;
    if (x >= from.width || y >= from.height) return false;
    *nx = ax;
    *ny = ay;
    return true;
}

// The first cell in row order (top to bottom, left to right, inside width x height) for which
// pred holds; -1 when none does.
template <class T, class Pred>
int FindCell(const CheckedVector<T>& layer, const cStageGridShape& g, Pred pred) {
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const size_t i = static_cast<size_t>(g.Index(x, y));
            if (i < layer.Std().size() && pred(layer.Std()[i])) return static_cast<int>(i);
        }
    return -1;
}

// Reads one sparse cell list: u32 n, then n times a u32 cell index and the record at that index,
// read in place. A count the rest of the file cannot hold (each cell takes at least its index and
// `minRecordBytes`), or an index outside the grid or in a spare column, fails the read.
//
// The layer is built as the cells come: it holds the cells up to the highest index read so far,
// new default records built in place where the list has none (a layer larger than the grid fails the read).
// CompleteLayer adds the rest of the grid once the whole file has been read, so a file refused on
// the way never builds the grid its header names. A list that holds cells first takes room for
// the whole grid (its cells come in any order); an empty list, or a count the file cannot hold,
// takes none.
template <class T>
bool ReadCellList(cDataReader& file, CheckedVector<T>& layer, const cStageGridShape& g, size_t minRecordBytes,
                  const std::atomic<int>* cancel) {
    uint32_t n;
    if (!file.ReadCount(n, 4 + minRecordBytes)) return false;
    std::vector<T>& cells = layer.Std();
    if (cells.size() > g.Cells()) return file.Fail();
    if (n && cells.capacity() < g.Cells()) cells.reserve(g.Cells());
    for (uint32_t k = 0; k < n; ++k) {
        if ((k % kStageCancelStride) == 0 && StageCancelled(cancel)) return file.Fail();
        uint32_t index;
        if (!file.ReadUInt32(index)) return false;
        if (!g.IsCell(index)) return file.Fail();
        if (index >= cells.size()) cells.resize(static_cast<size_t>(index) + 1);
        if (!cells[index].Read(file)) return false;
    }
    return true;
}

// The rest of a layer that ReadCellList built: new default records up to the whole grid.
template <class T>
void CompleteLayer(CheckedVector<T>& layer, const cStageGridShape& g) {
    if (layer.Std().size() < g.Cells()) layer.Std().resize(g.Cells());
}

// Calls fn(cell, index) for every cell of the grid in row order (spare columns left out).
template <class T, class Fn>
void ForEachGridCell(CheckedVector<T>& layer, const cStageGridShape& g, Fn fn) {
    std::vector<T>& cells = layer.Std();
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const size_t i = static_cast<size_t>(g.Index(x, y));
            if (i < cells.size()) fn(cells[i], static_cast<int>(i));
        }
}

// Writes one sparse cell list from the indices of the cells to write (in row order): their
// number, then each one's index and record, after `stamp(cell, x, y, index)`.
template <class T, class Stamp>
void WriteCells(cDataWriter& file, CheckedVector<T>& layer, const std::vector<uint32_t>& written,
                const cStageGridShape& g, Stamp stamp) {
    std::vector<T>& cells = layer.Std();
    file.WriteUInt32(static_cast<uint32_t>(written.size()));
    const uint32_t mask = static_cast<uint32_t>(g.Pitch() - 1);
    for (uint32_t i : written) {
        stamp(cells[i], static_cast<int>(i & mask), static_cast<int>(i >> g.shift), static_cast<int>(i));
        file.WriteUInt32(i);
        cells[i].Write(file);
    }
}

// Writes one sparse cell list: the number of non-empty cells of the grid, then, in row order,
// each one's index and record, after `stamp(cell, x, y, index)`. The cells written are exactly
// those counted, whatever their own Write changes.
template <class T, class Empty, class Stamp>
void WriteCellList(cDataWriter& file, CheckedVector<T>& layer, const cStageGridShape& g, Empty isEmpty, Stamp stamp) {
    std::vector<uint32_t> written;
    written.reserve(g.Cells());
    ForEachGridCell(layer, g, [&](T& cell, int i) {
        if (!isEmpty(cell)) written.push_back(static_cast<uint32_t>(i));
    });
    WriteCells(file, layer, written, g, stamp);
}
