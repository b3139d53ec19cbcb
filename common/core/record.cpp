#include "common/core/record.h"

#include <algorithm>
#include <cstring>
#include <memory>

int32_t ScratchInt = 0;
int16_t ScratchShort = 0;
int8_t ScratchChar = 0;
double ScratchDouble = 0.0;
std::string ScratchString;

// A registration list borrowed from a per-thread pool for the length of one operation, filled
// with a record's fields for a version. Nested operations (a record's containers being read while
// its own list is in use) take the next list of the pool, so no list is allocated per record
// once the pool has grown to the nesting depth.
class cFieldLease {
public:
    cFieldLease(const cRecord& rec, int version) : m_List(Acquire()) {
        cRecord& r = const_cast<cRecord&>(rec);
        cFieldList* previous = r.m_lpSink;
        r.m_lpSink = &m_List;
        r.DeclareFields(version);
        r.m_lpSink = previous;
    }
    ~cFieldLease() { --Pool().depth; }
    cFieldLease(const cFieldLease&) = delete;
    cFieldLease& operator=(const cFieldLease&) = delete;

    cFieldList& List() { return m_List; }

private:
    struct ListPool {
        std::vector<std::unique_ptr<cFieldList>> lists;
        size_t depth = 0;
    };
    static ListPool& Pool() {
        thread_local ListPool pool;
        return pool;
    }
    static cFieldList& Acquire() {
        ListPool& pool = Pool();
        if (pool.depth == pool.lists.size()) pool.lists.emplace_back(new cFieldList);
        cFieldList& list = *pool.lists[pool.depth++];
        list.Clear();
        return list;
    }

    cFieldList& m_List;
};

void cRecord::ClearFields() {
    if (m_lpSink) m_lpSink->Clear();
}

void cRecord::GetFields(cFieldList& out, int version) const {
    cFieldLease lease(*this, version);
    out = lease.List();
    for (FieldDesc& d : out.m_Num) d.owner = const_cast<cRecord*>(this);
    for (StrDesc& d : out.m_Str) d.owner = const_cast<cRecord*>(this);
}

namespace {

size_t FieldBytes(const FieldDesc& d) { return static_cast<size_t>(d.width) * static_cast<size_t>(d.count); }

void RemoveCR(std::string& s) {
    size_t w = 0;
    for (size_t r = 0; r < s.size(); ++r)
        if (s[r] != '\r') s[w++] = s[r];
    s.resize(w);
}

}  // namespace

bool cRecord::Read(cDataReader& file) {
    if (file.Failed()) return false;
    if (file.Logging()) {
        // Reading into a live record: remember every value of the current version, so a failure
        // anywhere later in the file (or an upgrade step after it) can be undone.
        cFieldLease current(*this, CurrentVersion);
        for (const FieldDesc& d : current.List().m_Num) file.KeepBytes(d.data, FieldBytes(d));
        for (const StrDesc& d : current.List().m_Str) file.Keep(*d.data);
    }
    cFieldLease lease(*this, FileVersion);
    cFieldList& list = lease.List();
    const bool logging = file.Logging();

    int32_t n;
    if (!file.ReadInt32(n)) return false;
    if (n < 0 || static_cast<unsigned>(n) > list.m_Num.Size()) return file.Fail();
    for (int i = 0; i < n; ++i) {
        const FieldDesc& d = list.m_Num.LibAt(i);
        const size_t bytes = FieldBytes(d);
        if (bytes > file.Remaining()) return file.Fail();
        if (logging) file.KeepBytes(d.data, bytes);
        file.ReadRaw(d.data, bytes);
    }

    int32_t m;
    if (!file.ReadInt32(m)) return false;
    if (m < 0 || static_cast<unsigned>(m) > list.m_Str.Size()) return file.Fail();
    std::string text;
    for (int i = 0; i < m; ++i) {
        if (!file.ReadString(text)) return false;
        std::string& s = *list.m_Str.LibAt(i).data;
        if (logging) file.Keep(s);
        s.swap(text);
    }
    if (StripCREnabled)
        for (const StrDesc& d : list.m_Str) RemoveCR(*d.data);
    return true;
}

void cRecord::Write(cDataWriter& file) {
    cFieldLease lease(*this, CurrentVersion);
    cFieldList& list = lease.List();
    file.WriteCount(list.m_Num.Size());
    for (const FieldDesc& d : list.m_Num) file.WriteRaw(d.data, FieldBytes(d));
    file.WriteCount(list.m_Str.Size());
    for (const StrDesc& d : list.m_Str) {
        // A string is stored up to its first NUL, and the member keeps what the file holds.
        std::string& s = *d.data;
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
    for (const FieldDesc& d : lease.List().m_Num) std::memset(d.data, 0, FieldBytes(d));
    for (const StrDesc& d : lease.List().m_Str) d.data->clear();
}

void cRecord::CopyFrom(const cRecord& src) {
    if (&src == this) return;
    Prepare(CurrentVersion);
    const_cast<cRecord&>(src).Prepare(CurrentVersion);
    cFieldLease mine(*this, CurrentVersion);
    cFieldLease theirs(src, CurrentVersion);
    const cFieldList& a = mine.List();
    const cFieldList& b = theirs.List();
    // Records of the same class have the same lists; anything else copies only what both have.
    const unsigned nn = std::min(a.m_Num.Size(), b.m_Num.Size());
    for (unsigned i = 0; i < nn; ++i) {
        const FieldDesc& d = a.m_Num.LibAt(static_cast<int>(i));
        const FieldDesc& s = b.m_Num.LibAt(static_cast<int>(i));
        std::memmove(d.data, s.data, std::min(FieldBytes(d), FieldBytes(s)));
    }
    const unsigned ns = std::min(a.m_Str.Size(), b.m_Str.Size());
    for (unsigned i = 0; i < ns; ++i) *a.m_Str.LibAt(static_cast<int>(i)).data = *b.m_Str.LibAt(static_cast<int>(i)).data;
}

void cRecord::StripCR() {
    cFieldLease lease(*this, CurrentVersion);
    for (const StrDesc& d : lease.List().m_Str) RemoveCR(*d.data);
}

int RecordEquals(const cRecord& a, const cRecord& b) {
    const_cast<cRecord&>(a).Prepare(CurrentVersion);
    const_cast<cRecord&>(b).Prepare(CurrentVersion);
    cFieldLease la(a, CurrentVersion);
    cFieldLease lb(b, CurrentVersion);
    const cFieldList& x = la.List();
    const cFieldList& y = lb.List();
    if (x.m_Num.Size() != y.m_Num.Size() || x.m_Str.Size() != y.m_Str.Size()) return 0;
    for (unsigned i = 0; i < x.m_Num.Size(); ++i) {
        const FieldDesc& p = x.m_Num.LibAt(static_cast<int>(i));
        const FieldDesc& q = y.m_Num.LibAt(static_cast<int>(i));
        if (p.width != q.width || p.count != q.count) return 0;
        if (p.width == 8) {
            // Doubles compare as numbers (0.0 equals -0.0; NaN equals nothing).
            for (int k = 0; k < p.count; ++k) {
                double u, v;
                std::memcpy(&u, p.data + 8 * k, 8);
                std::memcpy(&v, q.data + 8 * k, 8);
                if (!(u == v)) return 0;
            }
        } else if (std::memcmp(p.data, q.data, FieldBytes(p)) != 0) {
            return 0;
        }
    }
    for (unsigned i = 0; i < x.m_Str.Size(); ++i)
        if (std::strcmp(x.m_Str.LibAt(static_cast<int>(i)).data->c_str(), y.m_Str.LibAt(static_cast<int>(i)).data->c_str()) != 0)
            return 0;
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
