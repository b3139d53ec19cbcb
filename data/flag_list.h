// cFlagList<N>: the inherit flags of a palette entry (one byte a group), held inside the entry.
//
// Every entry carries exactly N flags once it is built or read, and a stage holds a chara entry
// for each placed chara: the flags stay in the record instead of a heap block of their own. A
// damaged or hand-made file may hold a longer list; such a list lives on the heap, its pointer
// kept in the inline bytes. The list reads and writes as a vector of bytes (count, then the
// bytes) and offers the checked element access of CheckedVector.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "common/core/checked_vector.h"
#include "common/core/record_io.h"

template <unsigned N>
class cFlagList {
    static_assert(N >= sizeof(uint8_t*), "a longer list keeps its heap pointer in the inline bytes");

public:
    cFlagList() = default;
    cFlagList(const cFlagList& o) { Assign(o.Data(), o.m_Size); }
    cFlagList(cFlagList&& o) noexcept : m_Size(o.m_Size) {
        std::memcpy(m_Bytes, o.m_Bytes, N);
        o.m_Size = 0;
    }
    cFlagList& operator=(const cFlagList& o) {
        if (this != &o) Assign(o.Data(), o.m_Size);
        return *this;
    }
    cFlagList& operator=(cFlagList&& o) noexcept {
        if (this != &o) {
            Free();
            m_Size = o.m_Size;
            std::memcpy(m_Bytes, o.m_Bytes, N);
            o.m_Size = 0;
        }
        return *this;
    }
    cFlagList& operator=(const CheckedVector<uint8_t>& v) {
        Assign(v.Std().data(), v.Size());
        return *this;
    }
    ~cFlagList() { Free(); }

    unsigned Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    bool InRange(int index) const { return index >= 0 && static_cast<unsigned>(index) < m_Size; }
    // A bad index is reported as CheckedVector reports it and yields flag 0 (or a scratch byte).
    uint8_t& At(int index) { return Checked(index); }
    const uint8_t& At(int index) const { return const_cast<cFlagList*>(this)->Checked(index); }

    uint8_t* Data() { return OnHeap() ? Heap() : m_Bytes; }
    const uint8_t* Data() const { return OnHeap() ? Heap() : m_Bytes; }
    uint8_t* begin() { return Data(); }
    uint8_t* end() { return Data() + m_Size; }
    const uint8_t* begin() const { return Data(); }
    const uint8_t* end() const { return Data() + m_Size; }

    // New flags take `value`; a shorter list keeps its first n flags.
    void Resize(unsigned n, uint8_t value = 0) {
        if (n == m_Size) return;
        if (n <= N && m_Size <= N) {
            if (n > m_Size) std::memset(m_Bytes + m_Size, value, n - m_Size);
            m_Size = n;
            return;
        }
        uint8_t local[N];
        uint8_t* dst = n > N ? new uint8_t[n] : local;
        const unsigned keep = n < m_Size ? n : m_Size;
        if (keep) std::memcpy(dst, Data(), keep);
        if (n > keep) std::memset(dst + keep, value, n - keep);
        Free();
        if (n > N)
            SetHeap(dst);
        else
            std::memcpy(m_Bytes, local, n);
        m_Size = n;
    }
    void Fill(uint8_t value) {
        if (m_Size) std::memset(Data(), value, m_Size);
    }
    void Clear() {
        Free();
        m_Size = 0;
    }

    // Count, then the bytes. A damaged file leaves the list as it was.
    bool Read(cDataReader& file) {
        uint32_t count;
        if (!file.ReadCount(count, 1)) return false;
        cFlagList fresh;
        fresh.Resize(count);
        if (count && !file.ReadRaw(fresh.Data(), count)) return false;
        file.KeepByMove(*this);
        *this = std::move(fresh);
        return true;
    }
    void Write(cDataWriter& file) const {
        file.WriteCount(m_Size);
        if (m_Size) file.WriteRaw(Data(), m_Size);
    }

    friend bool operator==(const cFlagList& a, const cFlagList& b) { return Same(a, b.Data(), b.m_Size); }
    friend bool operator!=(const cFlagList& a, const cFlagList& b) { return !(a == b); }
    friend bool operator==(const cFlagList& a, const CheckedVector<uint8_t>& b) { return Same(a, b.Std().data(), b.Size()); }
    friend bool operator==(const CheckedVector<uint8_t>& b, const cFlagList& a) { return a == b; }
    friend bool operator!=(const cFlagList& a, const CheckedVector<uint8_t>& b) { return !(a == b); }
    friend bool operator!=(const CheckedVector<uint8_t>& b, const cFlagList& a) { return !(a == b); }

private:
    static bool Same(const cFlagList& a, const uint8_t* bytes, unsigned n) {
        return a.m_Size == n && (n == 0 || std::memcmp(a.Data(), bytes, n) == 0);
    }
    bool OnHeap() const { return m_Size > N; }
    uint8_t* Heap() const {
        uint8_t* p;
        std::memcpy(&p, m_Bytes, sizeof p);
        return p;
    }
    void SetHeap(uint8_t* p) { std::memcpy(m_Bytes, &p, sizeof p); }
    void Free() {
        if (OnHeap()) delete[] Heap();
    }
    void Assign(const uint8_t* src, unsigned n) {
        if (n > N) {
            uint8_t* p = new uint8_t[n];
            std::memcpy(p, src, n);
            Free();
            SetHeap(p);
        } else {
            Free();
            if (n) std::memcpy(m_Bytes, src, n);
        }
        m_Size = n;
    }
    uint8_t& Checked(int index) {
        if (InRange(index)) return Data()[index];
        vx::ReportIndexError(index, m_Size, 1, vx::IndexFailMode::DestroyFrame);
        if (m_Size) return Data()[0];
        static uint8_t scratch;
        scratch = 0;
        return scratch;
    }

    uint32_t m_Size = 0;
    uint8_t m_Bytes[N] = {};
};
