// CheckedList: std::list with a checked positional access. A bad position writes
// "err L[%d] ( %d , %d )" to the logs, asks the program to end through the installed action
// and yields a default element, so the caller finishes on a valid element.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>

// Run after a bad position has been logged (the Windows side closes the frame window).
using CheckedListFailAction = void (*)();
void SetCheckedListFailAction(CheckedListFailAction action);
void ReportListIndexError(int index, size_t size, size_t elementSize);

template <class T>
class CheckedList {
public:
    int Size() const { return static_cast<int>(m_l.size()); }

    T& At(int index) {
        if (index >= 0 && static_cast<size_t>(index) < m_l.size()) {
            auto it = m_l.begin();
            std::advance(it, index);
            return *it;
        }
        ReportListIndexError(index, m_l.size(), sizeof(T));
        static T fallback;
        fallback = T();
        return fallback;
    }

    void Resize(int count, const T& prototype) {
        if (count < 0) count = 0;
        m_l.resize(static_cast<size_t>(count), prototype);
    }
    void Assign(const CheckedList& other) {
        if (&other == this) return;
        m_l.assign(other.m_l.begin(), other.m_l.end());
    }
    int Remove(const T& value) {
        for (auto it = m_l.begin(); it != m_l.end(); ++it) {
            if (*it == value) {
                m_l.erase(it);
                return 1;
            }
        }
        return 0;
    }
    void PushBack(const T& value) { m_l.push_back(value); }
    void PushFront(const T& value) { m_l.push_front(value); }
    void PopBack() {
        if (!m_l.empty()) m_l.pop_back();
    }
    void PopFront() {
        if (!m_l.empty()) m_l.pop_front();
    }
    void Clear() { m_l.clear(); }

    std::list<T>& Std() { return m_l; }
    const std::list<T>& Std() const { return m_l; }

private:
    std::list<T> m_l;
};
