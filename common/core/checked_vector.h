// CheckedVector: the list type of the whole program. Every element access is checked: a bad index
// writes "err V[%d] ( %d , %d )" to the logs, asks the program to close through the frame window
// and yields element 0, so the caller's operation finishes on a valid element.
#pragma once

#include <cstddef>
#include <vector>

namespace vx {

// How a bad index ends the program. The editors' windows and records destroy the frame at once;
// the common library posts WM_CLOSE so the exit question is asked first.
enum class IndexFailMode { DestroyFrame, PostClose };

// Installed by the Windows side (the frame window); natively it is empty and tests may set it.
using IndexFailAction = void (*)(IndexFailMode mode);
void SetIndexFailAction(IndexFailAction action);

// Logs the error line and runs the installed action. Shared by every element type.
void ReportIndexError(int index, size_t size, size_t elementSize, IndexFailMode mode);

}  // namespace vx

template <class T>
class CheckedVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    CheckedVector() = default;

    unsigned Size() const { return static_cast<unsigned>(m_v.size()); }
    bool Empty() const { return m_v.empty(); }

    // Editors' form: a bad index destroys the frame window.
    T& At(int index) { return Checked(index, vx::IndexFailMode::DestroyFrame); }
    const T& At(int index) const {
        return const_cast<CheckedVector*>(this)->Checked(index, vx::IndexFailMode::DestroyFrame);
    }
    // Common library's form: a bad index posts WM_CLOSE to the frame window.
    T& LibAt(int index) { return Checked(index, vx::IndexFailMode::PostClose); }
    const T& LibAt(int index) const {
        return const_cast<CheckedVector*>(this)->Checked(index, vx::IndexFailMode::PostClose);
    }
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < m_v.size(); }

    void Resize(unsigned n, const T& prototype) { m_v.resize(n, prototype); }
    void Resize(unsigned n) { m_v.resize(n); }
    void Clear() { m_v.clear(); }
    void PushBack(const T& value) { m_v.push_back(value); }
    void Fill(const T& value) {
        for (T& e : m_v) e = value;
    }
    void Insert(int index, const T& value) { m_v.insert(m_v.begin() + index, value); }
    void Erase(int index) { m_v.erase(m_v.begin() + index); }

    iterator begin() { return m_v.begin(); }
    iterator end() { return m_v.end(); }
    const_iterator begin() const { return m_v.begin(); }
    const_iterator end() const { return m_v.end(); }

    void Reserve(unsigned n) { m_v.reserve(n); }

    // Lists without duplicates (the bitmap tool's file list). Elements compare with ==, which for
    // texts is exact: letter case counts.
    bool Contains(const T& value) const {
        for (const T& e : m_v)
            if (e == value) return true;
        return false;
    }
    // Appends a copy unless an equal element is there already; true when appended.
    bool PushUnique(const T& value) {
        if (Contains(value)) return false;
        m_v.push_back(value);
        return true;
    }
    // Appends every element of `other` in order, duplicates included.
    void AppendAll(const CheckedVector& other) {
        std::vector<T> copy = other.m_v;  // `other` may be this list
        m_v.insert(m_v.end(), copy.begin(), copy.end());
    }
    // PushUnique of every element of `other` in order, each tested against the list as it has
    // grown; true when at least one was appended.
    bool AppendUnique(const CheckedVector& other) {
        std::vector<T> copy = other.m_v;
        bool any = false;
        for (const T& e : copy) any = PushUnique(e) || any;
        return any;
    }

    // Data-file containers (common/core/record.h): a vector of records, of 32-bit integers, of
    // bytes or of strings. Read leaves the list unchanged when the file is damaged.
    template <class Reader>
    bool Read(Reader& file) {
        return VxReadVector(file, *this);
    }
    template <class Writer>
    void Write(Writer& file) {
        VxWriteVector(file, *this);
    }

    std::vector<T>& Std() { return m_v; }
    const std::vector<T>& Std() const { return m_v; }

    bool operator==(const CheckedVector& o) const { return m_v == o.m_v; }
    bool operator!=(const CheckedVector& o) const { return m_v != o.m_v; }

private:
    T& Checked(int index, vx::IndexFailMode mode) {
        if (index >= 0 && static_cast<size_t>(index) < m_v.size()) return m_v[static_cast<size_t>(index)];
        vx::ReportIndexError(index, m_v.size(), sizeof(T), mode);
        if (!m_v.empty()) return m_v[0];
        // An empty list has no element 0: hand out a scratch element, never memory outside the list.
        static T scratch;
        scratch = T();
        return scratch;
    }

    std::vector<T> m_v;
};
