#include "common/core/record.h"

#include <algorithm>
#include <cstring>
#include <memory>

int32_t ScratchInt = 0;
int16_t ScratchShort = 0;
int8_t ScratchChar = 0;
double ScratchDouble = 0.0;
std::string ScratchString;

// A registration buffer borrowed from a pool for the length of one operation, filled with a
// record's fields for a version. Reading and writing use the pool of their reader or writer;
// the other operations use a per-thread pool.
class cFieldLease {
public:
    cFieldLease(cFieldPool& pool, const cRecord& rec, int version) : m_Pool(pool), m_Sink(pool.Acquire()) {
        cRecord& r = const_cast<cRecord&>(rec);
        cFieldSink* previous = r.m_lpSink;
        r.m_lpSink = &m_Sink;
        r.DeclareFields(version);
        r.m_lpSink = previous;
    }
    cFieldLease(const cRecord& rec, int version) : cFieldLease(ThreadPool(), rec, version) {}
    ~cFieldLease() { m_Pool.Release(); }
    cFieldLease(const cFieldLease&) = delete;
    cFieldLease& operator=(const cFieldLease&) = delete;

    const cFieldSink& Sink() const { return m_Sink; }

private:
    static cFieldPool& ThreadPool() {
        thread_local cFieldPool pool;
        return pool;
    }

    cFieldPool& m_Pool;
    cFieldSink& m_Sink;
};

using Num = cFieldSink::Num;

void cRecord::ClearFields() {
    if (m_lpSink) m_lpSink->Clear();
}

void cRecord::GetFields(cFieldList& out, int version) const {
    cFieldLease lease(*this, version);
    const cFieldSink& sink = lease.Sink();
    cRecord* self = const_cast<cRecord*>(this);
    out.Clear();
    for (const Num* n = sink.NumBegin(); n != sink.NumEnd(); ++n)
        out.m_Num.PushBack(FieldDesc{self, n->data, n->count, static_cast<int8_t>(n->width)});
    for (std::string* const* t = sink.StrBegin(); t != sink.StrEnd(); ++t) out.m_Str.PushBack(StrDesc{self, *t});
}

namespace {

// Most fields are one value: copy it with a fixed size.
inline void CopyValue(unsigned char* dst, const unsigned char* src, size_t n) {
    switch (n) {
    case 4: std::memcpy(dst, src, 4); break;
    case 8: std::memcpy(dst, src, 8); break;
    case 2: std::memcpy(dst, src, 2); break;
    case 1: *dst = *src; break;
    default: std::memcpy(dst, src, n); break;
    }
}

// Clearing runs for every record constructed: single values are zeroed with fixed-size stores.
inline void ZeroValue(unsigned char* dst, size_t n) {
    static const unsigned char zeros[8] = {};
    switch (n) {
    case 4: std::memcpy(dst, zeros, 4); break;
    case 8: std::memcpy(dst, zeros, 8); break;
    case 2: std::memcpy(dst, zeros, 2); break;
    case 1: *dst = 0; break;
    default: std::memset(dst, 0, n); break;
    }
}

inline void WriteValue(cDataWriter& file, const unsigned char* src, size_t n) {
    switch (n) {
    case 4: file.WriteFixed<4>(src); break;
    case 8: file.WriteFixed<8>(src); break;
    case 2: file.WriteFixed<2>(src); break;
    case 1: file.WriteFixed<1>(src); break;
    default: file.WriteRaw(src, n); break;
    }
}

void RemoveCR(std::string& s) {
    size_t w = 0;
    for (size_t r = 0; r < s.size(); ++r)
        if (s[r] != '\r') s[w++] = s[r];
    s.resize(w);
}

}  // namespace

bool cRecord::Read(cDataReader& file) {
    if (file.Failed()) return false;
    const bool logging = file.Logging();
    if (logging) {
        // Reading into a live record: remember every value of the current version, so a failure
        // anywhere later in the file (or an upgrade step after it) can be undone.
        cFieldLease current(file.FieldPool(), *this, CurrentVersion);
        const cFieldSink& c = current.Sink();
        for (const Num* n = c.NumBegin(); n != c.NumEnd(); ++n) file.KeepBytes(n->data, n->Bytes());
        for (std::string* const* t = c.StrBegin(); t != c.StrEnd(); ++t) file.Keep(**t);
    }
    cFieldLease lease(file.FieldPool(), *this, FileVersion);
    const cFieldSink& sink = lease.Sink();

    int32_t n;
    if (!file.ReadInt32(n)) return false;
    if (n < 0 || static_cast<size_t>(n) > sink.NumCount()) return file.Fail();
    for (int i = 0; i < n; ++i) {
        const Num& d = sink.NumAt(static_cast<size_t>(i));
        const size_t bytes = d.Bytes();
        if (logging) file.KeepBytes(d.data, bytes);
        if (const unsigned char* p = file.Take(bytes))
            CopyValue(d.data, p, bytes);
        else if (!file.ReadRaw(d.data, bytes))
            return false;
    }

    int32_t m;
    if (!file.ReadInt32(m)) return false;
    if (m < 0 || static_cast<size_t>(m) > sink.StrCount()) return file.Fail();
    std::string text;
    for (int i = 0; i < m; ++i) {
        if (!file.ReadString(text)) return false;
        std::string& s = *sink.StrAt(static_cast<size_t>(i));
        if (logging) file.Keep(s);
        s.swap(text);
    }
    if (StripCREnabled)
        for (std::string* const* t = sink.StrBegin(); t != sink.StrEnd(); ++t) RemoveCR(**t);
    return true;
}

void cRecord::Write(cDataWriter& file) {
    cFieldLease lease(file.FieldPool(), *this, CurrentVersion);
    const cFieldSink& sink = lease.Sink();
    file.WriteCount(sink.NumCount());
    for (const Num* n = sink.NumBegin(); n != sink.NumEnd(); ++n) WriteValue(file, n->data, n->Bytes());
    file.WriteCount(sink.StrCount());
    for (std::string* const* t = sink.StrBegin(); t != sink.StrEnd(); ++t) {
        // A string is stored up to its first NUL, and the member keeps what the file holds.
        std::string& s = **t;
        size_t nul = s.find('\0');
        if (nul != std::string::npos) s.resize(nul);
        file.WriteString(s);
    }
}

int cRecord::Load(const char* path) {
    return LoadDataFile(path, [this](cDataReader& file) { return Read(file); });
}

int cRecord::Save(const char* path) {
    return SaveDataFile(path, [this](cDataWriter& file) { Write(file); });
}

int cRecord::LoadNewest(const char* path, const char* extension) {
    std::string newest;
    if (!vx::FindNewestNumbered(newest, path, extension)) return 0;
    return Load(newest.c_str());
}

void cRecord::Clear() {
    cFieldLease lease(*this, CurrentVersion);
    const cFieldSink& sink = lease.Sink();
    for (const Num* n = sink.NumBegin(); n != sink.NumEnd(); ++n) ZeroValue(n->data, n->Bytes());
    for (std::string* const* t = sink.StrBegin(); t != sink.StrEnd(); ++t) (*t)->clear();
}

void cRecord::CopyFrom(const cRecord& src) {
    if (&src == this) return;
    Prepare(CurrentVersion);
    const_cast<cRecord&>(src).Prepare(CurrentVersion);
    cFieldLease mine(*this, CurrentVersion);
    cFieldLease theirs(src, CurrentVersion);
    const cFieldSink& a = mine.Sink();
    const cFieldSink& b = theirs.Sink();
    // Records of the same class have the same lists; anything else copies only what both have.
    const size_t nn = std::min(a.NumCount(), b.NumCount());
    for (size_t i = 0; i < nn; ++i)
        std::memmove(a.NumAt(i).data, b.NumAt(i).data, std::min(a.NumAt(i).Bytes(), b.NumAt(i).Bytes()));
    const size_t ns = std::min(a.StrCount(), b.StrCount());
    for (size_t i = 0; i < ns; ++i) *a.StrAt(i) = *b.StrAt(i);
}

void cRecord::StripCR() {
    cFieldLease lease(*this, CurrentVersion);
    const cFieldSink& sink = lease.Sink();
    for (std::string* const* t = sink.StrBegin(); t != sink.StrEnd(); ++t) RemoveCR(**t);
}

int RecordEquals(const cRecord& a, const cRecord& b) {
    const_cast<cRecord&>(a).Prepare(CurrentVersion);
    const_cast<cRecord&>(b).Prepare(CurrentVersion);
    cFieldLease la(a, CurrentVersion);
    cFieldLease lb(b, CurrentVersion);
    const cFieldSink& x = la.Sink();
    const cFieldSink& y = lb.Sink();
    if (x.NumCount() != y.NumCount() || x.StrCount() != y.StrCount()) return 0;
    for (size_t i = 0; i < x.NumCount(); ++i) {
        const Num& p = x.NumAt(i);
        const Num& q = y.NumAt(i);
        if (p.width != q.width || p.count != q.count) return 0;
        if (p.width == 8) {
            // Doubles compare as numbers (0.0 equals -0.0; NaN equals nothing).
            for (int k = 0; k < p.count; ++k) {
                double u, v;
                std::memcpy(&u, p.data + 8 * k, 8);
                std::memcpy(&v, q.data + 8 * k, 8);
                if (!(u == v)) return 0;
            }
        } else if (std::memcmp(p.data, q.data, p.Bytes()) != 0) {
            return 0;
        }
    }
    for (size_t i = 0; i < x.StrCount(); ++i)
        if (std::strcmp(x.StrAt(i)->c_str(), y.StrAt(i)->c_str()) != 0) return 0;
    return 1;
}

bool ReadStringVector(cDataReader& file, CheckedVector<std::string>& vec) {
    uint32_t count;
    if (!file.ReadCount(count, 4)) return false;
    std::vector<std::string> fresh(count);
    for (std::string& s : fresh)
        if (!file.ReadString(s)) return false;
    file.KeepByMove(vec.Std());
    vec.Std() = std::move(fresh);
    return true;
}

void WriteStringVector(cDataWriter& file, const CheckedVector<std::string>& vec) {
    file.WriteCount(vec.Size());
    for (const std::string& s : vec.Std()) file.WriteString(s);
}
