// The mapping between a combo box position and the value it stands for: position 0 is the
// offset (and so on up), or, with a conversion table, the table's entry at that position.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/logic/kept_row.h"
#include "controls/logic/numeric.h"

// Items of a name table: the strings before the first empty one (a null table has none).
int CountTableItems(const std::string* table);

template <class T>
struct cComboMap {
    int offset = 0;
    const CheckedVector<T>* table = nullptr;  // conversion table, or null
    // A kept reference's row (kept_row.h): it is the last position, and the positions from it on
    // stand for nothing else.
    cKeptRow kept;

    // The position that shows v in a combo holding `itemCount` items (the kept row among them), or
    // -1: a value past the items selects nothing (the display would otherwise keep the choice it
    // had), and the kept row and the positions from it on show the kept value only.
    // A value the bound type cannot hold is in no table (its nearest value of the type may be).
    int DataToPos(long long v, int itemCount) const {
        if (kept.shown && v == kept.value) return kept.pos;
        long long pos = v - offset;
        if (table) {
            const T row = SaturateFromWide<T>(v);
            pos = static_cast<long long>(row) == v ? RowPos(row) : -1;
        }
        if (pos < 0 || pos >= itemCount) return -1;
        if (kept.shown && pos >= kept.pos) return -1;
        return static_cast<int>(pos);
    }
    // The position of v among the rows the combo was filled with (the kept row aside).
    int RowPos(T v) const {
        if (table) {
            const std::vector<T>& t = table->Std();
            for (size_t i = 0; i < t.size(); ++i)
                if (t[i] == v) return static_cast<int>(i);
            return -1;
        }
        long long pos = static_cast<long long>(v) - offset;
        return (pos < 0 || pos > INT_MAX) ? -1 : static_cast<int>(pos);
    }

    // The value a position stands for, as the combo reads it: no selection (-1) reads as
    // offset - 1; a position past the conversion table reads as -1 (and is reported by the caller).
    long long PosToValue(int pos) const {
        if (kept.shown && pos == kept.pos) return kept.value;
        if (!table || pos == -1) return static_cast<long long>(pos) + offset;
        if (pos < 0 || static_cast<size_t>(pos) >= table->Std().size()) return -1;
        return static_cast<long long>(table->Std()[static_cast<size_t>(pos)]);
    }
    bool PosPastTable(int pos) const {
        if (kept.shown && pos == kept.pos) return false;
        return table && pos != -1 && (pos < 0 || static_cast<size_t>(pos) >= table->Std().size());
    }

    // What storing the combo does to the bound value: false leaves it alone (nothing selected,
    // or a position the conversion table does not cover); the value never wraps into T.
    bool StoreValue(int pos, T* out) const {
        if (pos < 0 || PosPastTable(pos)) return false;
        *out = SaturateFromWide<T>(PosToValue(pos));
        return true;
    }

    // Keeping the selection inside the items (no conversion table): the value to select, or
    // false when the current one may stay. With no selection the current value reads below the
    // lowest, so the first item is chosen.
    bool AdjustTarget(long long current, int itemCount, long long* select) const {
        long long lowest = offset, highest = static_cast<long long>(offset) + itemCount - 1;
        if (current < lowest) {
            *select = lowest;
            return true;
        }
        if (current > highest) {
            *select = highest;
            return true;
        }
        return false;
    }
};
