#include "common/core/record.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <typeinfo>

int32_t ScratchInt = 0;
int16_t ScratchShort = 0;
int8_t ScratchChar = 0;
double ScratchDouble = 0.0;
std::string ScratchString;

// ---------------------------------------------------------------------------------------------
// Field layouts: what DeclareFields registers for a class and a version, kept as offsets into the
// record, so the registration runs once per class and version rather than once per record.

namespace {

// A registered numeric field: its place in the record (or, for the shared scratch targets, its
// address), how many values and how wide each is.
struct LayoutNum {
    intptr_t where;
    uint32_t bytes;
    int32_t count;
    int32_t width;
    bool member;
};

struct LayoutStr {
    intptr_t where;
    bool member;
};

// Registrations beyond this distance from the record are not members (only the scratch targets
// are expected there); a class that registers one is declared afresh for every operation.
constexpr intptr_t kMaxRecordBytes = intptr_t(1) << 20;

bool IsScratch(const void* p) {
    return p == &ScratchInt || p == &ScratchShort || p == &ScratchChar || p == &ScratchDouble || p == &ScratchString;
}

}  // namespace

struct cFieldLayout {
    // Numeric fields that follow each other in the record as in the file, merged: a whole body
    // is copied in a few pieces rather than field by field.
    struct Run {
        intptr_t where;  // as LayoutNum::where
        size_t bytes;
        bool member;
        size_t first, end;  // the fields num[first] .. num[end - 1]
        bool doubles;       // one of them is a double
    };
    std::vector<LayoutNum> num;
    std::vector<LayoutStr> str;
    std::vector<size_t> prefix;  // prefix[i]: the bytes of the first i numeric fields
    std::vector<Run> runs;       // every numeric field, in order
    bool cacheable = true;

    unsigned char* At(const cRecord& r, const Run& run) const {
        return run.member ? reinterpret_cast<unsigned char*>(const_cast<cRecord*>(&r)) + run.where
                          : reinterpret_cast<unsigned char*>(run.where);
    }

    unsigned char* Num(const cRecord& r, size_t i) const {
        const LayoutNum& f = num[i];
        return f.member ? reinterpret_cast<unsigned char*>(const_cast<cRecord*>(&r)) + f.where
                        : reinterpret_cast<unsigned char*>(f.where);
    }
    std::string* Str(const cRecord& r, size_t i) const {
        const LayoutStr& f = str[i];
        return f.member ? reinterpret_cast<std::string*>(reinterpret_cast<unsigned char*>(const_cast<cRecord*>(&r)) + f.where)
                        : reinterpret_cast<std::string*>(f.where);
    }
};

namespace {

// Registers the record's fields for a version into a layout; members become offsets.
void BuildLayout(cFieldLayout& out, const cRecord& rec, int version, cFieldSink& sink) {
    cRecord& r = const_cast<cRecord&>(rec);
    const intptr_t base = reinterpret_cast<intptr_t>(&r);
    vx::DeclareInto(r, sink, version);
    out.num.reserve(sink.NumCount());
    out.prefix.reserve(sink.NumCount() + 1);
    out.prefix.push_back(0);
    for (const cFieldSink::Num* n = sink.NumBegin(); n != sink.NumEnd(); ++n) {
        const intptr_t at = reinterpret_cast<intptr_t>(n->data);
        const bool member = !IsScratch(n->data);
        if (member && (at < base || at - base >= kMaxRecordBytes)) out.cacheable = false;
        const LayoutNum f{member ? at - base : at, static_cast<uint32_t>(n->Bytes()), n->count, n->width, member};
        out.num.push_back(f);
        out.prefix.push_back(out.prefix.back() + n->Bytes());
        cFieldLayout::Run* last = out.runs.empty() ? nullptr : &out.runs.back();
        const size_t index = out.num.size() - 1;
        if (last && last->member && member && last->where + static_cast<intptr_t>(last->bytes) == f.where) {
            last->bytes += f.bytes;
            last->end = index + 1;
            last->doubles = last->doubles || f.width == 8;
        } else {
            out.runs.push_back(cFieldLayout::Run{f.where, f.bytes, member, index, index + 1, f.width == 8});
        }
    }
    out.str.reserve(sink.StrCount());
    for (std::string* const* t = sink.StrBegin(); t != sink.StrEnd(); ++t) {
        const intptr_t at = reinterpret_cast<intptr_t>(*t);
        const bool member = !IsScratch(*t);
        if (member && (at < base || at - base >= kMaxRecordBytes)) out.cacheable = false;
        out.str.push_back(LayoutStr{member ? at - base : at, member});
    }
}

// The layouts of one class, one per version, built when first asked for and kept for the run.
struct cClassLayouts {
    const std::type_info* type = nullptr;
    bool cacheable = true;
    std::atomic<const cFieldLayout*> byVersion[kMaxDataVersion + 1] = {};
};

constexpr size_t kClassSlots = 1024;  // open addressing over the classes' type descriptions
std::atomic<cClassLayouts*> g_Classes[kClassSlots];

std::mutex& LayoutMutex() {
    static std::mutex* m = new std::mutex;  // never destroyed: records may be used during exit
    return *m;
}

size_t SlotOf(const std::type_info* t) {
    uintptr_t h = reinterpret_cast<uintptr_t>(t);
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 40) & (kClassSlots - 1);
}

// The slot of a class, added (under the lock) when missing; null when the table is full.
cClassLayouts* ClassOf(const std::type_info* t) {
    const size_t start = SlotOf(t);
    for (size_t k = 0; k < kClassSlots; ++k) {
        cClassLayouts* c = g_Classes[(start + k) & (kClassSlots - 1)].load(std::memory_order_acquire);
        if (!c) break;
        if (c->type == t) return c;
    }
    std::lock_guard<std::mutex> lock(LayoutMutex());
    for (size_t k = 0; k < kClassSlots; ++k) {
        std::atomic<cClassLayouts*>& slot = g_Classes[(start + k) & (kClassSlots - 1)];
        cClassLayouts* c = slot.load(std::memory_order_acquire);
        if (c && c->type == t) return c;
        if (!c) {
            c = new cClassLayouts;  // kept for the run, like the class itself
            c->type = t;
            slot.store(c, std::memory_order_release);
            return c;
        }
    }
    return nullptr;
}

// A record's layout for a version: the class's kept one, or one built for this call only (a
// class that registers something other than its members, or a version outside the file range).
// A reader's or writer's cache remembers the kept layouts it was given.
class cLayoutRef {
public:
    cLayoutRef(const cRecord& rec, int version, cLayoutCache* cache = nullptr) {
        const std::type_info* type = &typeid(rec);
        cLayoutCache::Entry* entry = cache ? &cache->For(type) : nullptr;
        if (entry && entry->type == type && entry->version == version) {
            m_lpLayout = static_cast<const cFieldLayout*>(entry->layout);
            return;
        }
        cClassLayouts* c = (version >= 0 && version <= kMaxDataVersion) ? ClassOf(type) : nullptr;
        if (c && c->cacheable) {
            std::atomic<const cFieldLayout*>& slot = c->byVersion[version];
            m_lpLayout = slot.load(std::memory_order_acquire);
            if (!m_lpLayout) m_lpLayout = Build(*c, slot, rec, version);
            if (m_lpLayout && entry) *entry = cLayoutCache::Entry{type, version, m_lpLayout};
            if (m_lpLayout) return;
        }
        cFieldSink sink;
        m_Own.reset(new cFieldLayout);
        BuildLayout(*m_Own, rec, version, sink);
        m_lpLayout = m_Own.get();
    }
    const cFieldLayout& operator*() const { return *m_lpLayout; }
    const cFieldLayout* operator->() const { return m_lpLayout; }

private:
    // The class's layout for the version, built and kept (under the lock) when first asked for;
    // null when the class turns out to register something other than its members.
    static const cFieldLayout* Build(cClassLayouts& c, std::atomic<const cFieldLayout*>& slot, const cRecord& rec,
                                     int version) {
        std::lock_guard<std::mutex> lock(LayoutMutex());
        if (const cFieldLayout* kept = slot.load(std::memory_order_acquire)) return kept;
        if (!c.cacheable) return nullptr;
        cFieldSink sink;
        std::unique_ptr<cFieldLayout> built(new cFieldLayout);
        BuildLayout(*built, rec, version, sink);
        if (!built->cacheable) {
            c.cacheable = false;
            return nullptr;
        }
        slot.store(built.get(), std::memory_order_release);
        return built.release();
    }

    const cFieldLayout* m_lpLayout = nullptr;
    std::unique_ptr<cFieldLayout> m_Own;
};

// The record being registered on this thread and the list it fills. Records keep no pointer of
// their own for it: a stage holds millions of records, and registration is rare.
thread_local const cRecord* t_Declaring = nullptr;
thread_local cFieldSink* t_Sink = nullptr;
}  // namespace

void vx::DeclareInto(cRecord& r, cFieldSink& sink, int version) {
    sink.Clear();
    const cRecord* previousRecord = t_Declaring;
    cFieldSink* previousSink = t_Sink;
    t_Declaring = &r;
    t_Sink = &sink;
    r.DeclareFields(version);
    t_Declaring = previousRecord;
    t_Sink = previousSink;
}

cFieldSink* cRecord::SinkOfThis() const { return t_Declaring == this ? t_Sink : nullptr; }

void cRecord::ClearFields() {
    if (cFieldSink* sink = SinkOfThis()) sink->Clear();
}

void cRecord::GetFields(cFieldList& out, int version) const {
    cLayoutRef lay(*this, version);
    cRecord* self = const_cast<cRecord*>(this);
    out.Clear();
    for (size_t i = 0; i < lay->num.size(); ++i)
        out.m_Num.PushBack(FieldDesc{self, lay->Num(*this, i), lay->num[i].count, static_cast<int8_t>(lay->num[i].width)});
    for (size_t i = 0; i < lay->str.size(); ++i) out.m_Str.PushBack(StrDesc{self, lay->Str(*this, i)});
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

// A run of fields: short ones with two fixed-size copies that may overlap.
inline void CopyRun(unsigned char* dst, const unsigned char* src, size_t n) {
    if (n <= 16) {
        if (n >= 8) {
            std::memcpy(dst, src, 8);
            std::memcpy(dst + n - 8, src + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(dst, src, 4);
            std::memcpy(dst + n - 4, src + n - 4, 4);
        } else if (n >= 2) {
            std::memcpy(dst, src, 2);
            std::memcpy(dst + n - 2, src + n - 2, 2);
        } else if (n) {
            *dst = *src;
        }
        return;
    }
    std::memcpy(dst, src, n);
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
        cLayoutRef current(*this, CurrentVersion);
        for (size_t i = 0; i < current->num.size(); ++i) file.KeepBytes(current->Num(*this, i), current->num[i].bytes);
        for (size_t i = 0; i < current->str.size(); ++i) file.Keep(*current->Str(*this, i));
    }
    cLayoutRef lay(*this, FileVersion, &file.Layouts());

    int32_t n;
    if (!file.ReadInt32(n)) return false;
    if (n < 0 || static_cast<size_t>(n) > lay->num.size()) return file.Fail();
    const size_t count = static_cast<size_t>(n);
    const unsigned char* body = logging ? nullptr : file.Take(lay->prefix[count]);
    if (body && count == lay->num.size()) {
        // The whole numeric part of this version at hand: straight from the buffer, in runs.
        for (const cFieldLayout::Run& run : lay->runs) {
            CopyRun(lay->At(*this, run), body, run.bytes);
            body += run.bytes;
        }
    } else if (body) {
        // Fewer fields than the version has (an old writer's): field by field.
        for (size_t i = 0; i < count; ++i) {
            const size_t bytes = lay->num[i].bytes;
            CopyValue(lay->Num(*this, i), body, bytes);
            body += bytes;
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            unsigned char* d = lay->Num(*this, i);
            const size_t bytes = lay->num[i].bytes;
            if (logging) file.KeepBytes(d, bytes);
            if (const unsigned char* p = file.Take(bytes))
                CopyValue(d, p, bytes);
            else if (!file.ReadRaw(d, bytes))
                return false;
        }
    }

    int32_t m;
    if (!file.ReadInt32(m)) return false;
    if (m < 0 || static_cast<size_t>(m) > lay->str.size()) return file.Fail();
    if (logging) {
        std::string text;
        for (int i = 0; i < m; ++i) {
            if (!file.ReadString(text)) return false;
            std::string& s = *lay->Str(*this, static_cast<size_t>(i));
            file.Keep(s);
            s.swap(text);
        }
    } else {
        for (int i = 0; i < m; ++i)
            if (!file.ReadString(*lay->Str(*this, static_cast<size_t>(i)))) return false;
    }
    if (StripCREnabled)
        for (size_t i = 0; i < lay->str.size(); ++i) RemoveCR(*lay->Str(*this, i));
    return true;
}

void cRecord::Write(cDataWriter& file) {
    cLayoutRef lay(*this, CurrentVersion, &file.Layouts());
    const size_t nn = lay->num.size();
    // The two counts and every number in one piece of the buffer.
    unsigned char* p = file.Extend(8 + lay->prefix[nn]);
    const uint32_t numCount = static_cast<uint32_t>(nn), strCount = static_cast<uint32_t>(lay->str.size());
    std::memcpy(p, &numCount, 4);
    p += 4;
    for (const cFieldLayout::Run& run : lay->runs) {
        CopyRun(p, lay->At(*this, run), run.bytes);
        p += run.bytes;
    }
    std::memcpy(p, &strCount, 4);
    for (size_t i = 0; i < strCount; ++i) {
        // A string is stored up to its first NUL, and the member keeps what the file holds.
        std::string& s = *lay->Str(*this, i);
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
    cLayoutRef lay(*this, CurrentVersion);
    for (const cFieldLayout::Run& run : lay->runs) ZeroValue(lay->At(*this, run), run.bytes);
    for (size_t i = 0; i < lay->str.size(); ++i) lay->Str(*this, i)->clear();
}

void cRecord::CopyFrom(const cRecord& src) {
    if (&src == this) return;
    Prepare(CurrentVersion);
    const_cast<cRecord&>(src).Prepare(CurrentVersion);
    cLayoutRef a(*this, CurrentVersion);
    cLayoutRef b(src, CurrentVersion);
    // Records of the same class have the same lists; anything else copies only what both have.
    const size_t nn = std::min(a->num.size(), b->num.size());
    for (size_t i = 0; i < nn; ++i)
        std::memmove(a->Num(*this, i), b->Num(src, i), std::min(a->num[i].bytes, b->num[i].bytes));
    const size_t ns = std::min(a->str.size(), b->str.size());
    for (size_t i = 0; i < ns; ++i) *a->Str(*this, i) = *b->Str(src, i);
}

void cRecord::StripCR() {
    cLayoutRef lay(*this, CurrentVersion);
    for (size_t i = 0; i < lay->str.size(); ++i) RemoveCR(*lay->Str(*this, i));
}

namespace {

thread_local int t_ExactMatches = 0;  // the cExactRecordMatch alive on this thread

// The values of one field of two records: doubles as numbers (0.0 equals -0.0; NaN equals
// nothing) unless an exact match is asked for, every other width byte for byte.
bool SameValues(const unsigned char* p, const unsigned char* q, const LayoutNum& f) {
    if (f.width != 8 || t_ExactMatches > 0) return std::memcmp(p, q, f.bytes) == 0;
    for (int k = 0; k < f.count; ++k) {
        double u, v;
        std::memcpy(&u, p + 8 * k, 8);
        std::memcpy(&v, q + 8 * k, 8);
        if (!(u == v)) return false;
    }
    return true;
}

}  // namespace

cExactRecordMatch::cExactRecordMatch() { ++t_ExactMatches; }
cExactRecordMatch::~cExactRecordMatch() { --t_ExactMatches; }

int RecordEquals(const cRecord& a, const cRecord& b) {
    const_cast<cRecord&>(a).Prepare(CurrentVersion);
    const_cast<cRecord&>(b).Prepare(CurrentVersion);
    cLayoutRef x(a, CurrentVersion);
    cLayoutRef y(b, CurrentVersion);
    if (x->num.size() != y->num.size() || x->str.size() != y->str.size()) return 0;
    if (&*x == &*y) {
        // Records of one class: whole runs of fields at once, field by field only where a run
        // holds a double compared as a number. The undo history compares every cell of a layer
        // this way.
        const bool exact = t_ExactMatches > 0;
        for (const cFieldLayout::Run& run : x->runs) {
            if (!run.doubles || exact) {
                if (std::memcmp(x->At(a, run), x->At(b, run), run.bytes) != 0) return 0;
                continue;
            }
            for (size_t i = run.first; i < run.end; ++i)
                if (!SameValues(x->Num(a, i), x->Num(b, i), x->num[i])) return 0;
        }
    } else {
        for (size_t i = 0; i < x->num.size(); ++i) {
            const LayoutNum& p = x->num[i];
            const LayoutNum& q = y->num[i];
            if (p.width != q.width || p.count != q.count) return 0;
            if (!SameValues(x->Num(a, i), y->Num(b, i), p)) return 0;
        }
    }
    for (size_t i = 0; i < x->str.size(); ++i)
        if (*x->Str(a, i) != *y->Str(b, i)) return 0;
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
