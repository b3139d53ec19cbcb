// cStateStack: a small stack of fixed-size state entries whose top and the entry below it are
// always reachable. The map views keep their cursor cell in one (column, row and the pixel
// position inside the view); the world-map window pushes a copy before its popup menu and pops
// it back when a command chosen from the menu runs.
#pragma once

#include <cstdint>

#include "common/core/checked_vector.h"

// The cursor cell of a map view: the cell's column and row in the map and its pixel x and y
// inside the view (multiples of 32).
struct cCursorCell {
    int32_t col = 0;
    int32_t row = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const cCursorCell& o) const { return col == o.col && row == o.row && x == o.x && y == o.y; }
    bool operator!=(const cCursorCell& o) const { return !(*this == o); }
};

template <class T>
class cStateStack {
public:
    cStateStack() { Reset(); }
    // Copies would keep pointers into the other stack's list.
    cStateStack(const cStateStack& o) : m_Entries(o.m_Entries) { Relink(); }
    cStateStack& operator=(const cStateStack& o) {
        m_Entries = o.m_Entries;
        Relink();
        return *this;
    }

    // Exactly one entry of zeros; top = that entry, nothing below.
    void Reset() {
        m_Entries.Clear();
        m_Entries.PushBack(T());
        Relink();
    }

    // Appends an entry of zeros; with mode 1 it starts as a copy of the previous top.
    void Push(int mode) {
        m_Entries.PushBack(T());
        int n = static_cast<int>(m_Entries.Size());
        if (mode == 1 && n >= 2) m_Entries.LibAt(n - 1) = m_Entries.LibAt(n - 2);
        Relink();
    }

    // Removes the top unless it is the only entry. Mode 0 clears the new top, mode 2 gives it the
    // content the removed top had, any other mode leaves it as it was.
    void Pop(int mode) {
        int n = static_cast<int>(m_Entries.Size());
        if (n < 2) return;
        T saved = m_Entries.LibAt(n - 1);
        m_Entries.Erase(n - 1);
        T& top = m_Entries.LibAt(n - 2);
        if (mode == 0)
            top = T();
        else if (mode == 2)
            top = saved;
        Relink();
    }

    T* Top() { return m_lpTop; }
    const T* Top() const { return m_lpTop; }
    // Null while the stack holds one entry.
    T* Below() { return m_lpBelow; }
    const T* Below() const { return m_lpBelow; }
    unsigned Count() const { return m_Entries.Size(); }
    const CheckedVector<T>& Entries() const { return m_Entries; }

private:
    // The list may have moved: point top and below at the current last two entries.
    void Relink() {
        int n = static_cast<int>(m_Entries.Size());
        m_lpTop = n >= 1 ? &m_Entries.LibAt(n - 1) : nullptr;
        m_lpBelow = n >= 2 ? &m_Entries.LibAt(n - 2) : nullptr;
    }

    CheckedVector<T> m_Entries;
    T* m_lpTop = nullptr;
    T* m_lpBelow = nullptr;
};

using cCursorCellStack = cStateStack<cCursorCell>;
