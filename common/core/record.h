// cRecord: the base of every record kept in a data file.
//
// A record class lists its persistent plain members, in file order, in DeclareFields(version);
// the framework reads and writes the record body from that list alone. The class adds only its
// containers (vectors of records, of int32, of bytes, of strings; optional sub-records) after the
// base body, in its own Read and Write.
//
// How a record class is written:
//
//   class cEdThing : public cRecord {
//   public:
//       int32_t m_Kind = 0;
//       int16_t m_Pos[3] = {};
//       double m_Speed = 1.0;
//       std::string m_Name;
//       CheckedVector<cEdPart> m_Parts;           // a vector of records
//       CheckedVector<int32_t> m_Flags;           // a vector of int32
//       std::unique_ptr<cEdMove> m_lpMove;        // an optional sub-record
//
//       void DeclareFields(int version) override {
//           ClearFields();
//           AddInt(&m_Kind);
//           if (version < 120) AddShort(&ScratchShort);    // dropped in 120: read and thrown away
//           AddShort(m_Pos, 3);                            // an array member: pointer and count
//           if (version >= 55) AddDouble(&m_Speed);        // added in version 55
//           AddString(&m_Name);
//       }
//       bool Read(cDataReader& file) override {
//           if (!cRecord::Read(file)) return false;        // the base body first
//           if (!m_Parts.Read(file)) return false;         // then the containers, in file order
//           if (FileVersion >= 90 && !m_Flags.Read(file)) return false;
//           if (!ReadSharedRecord(file, m_lpMove)) return false;
//           if (FileVersion < 130) m_Kind = 1;             // upgrades last, after every read
//           return true;
//       }
//       void Write(cDataWriter& file) override {
//           cRecord::Write(file);
//           m_Parts.Write(file);
//           m_Flags.Write(file);
//           WriteSharedRecord(file, m_lpMove);
//       }
//   };
//
// Rules that keep a failed load from leaving a half-read record:
//  - In Read, return false at the first failed read; set or convert members only after every read
//    of the record has succeeded. Read containers only through their Read (they build the new
//    contents aside and swap them in, logged); never resize a member container yourself first.
//  - A member that Read must change before a later read can fail (rare) is protected with
//    file.Keep(member) before it is changed.
//  - Registrations designate the record's own members or the scratch targets below, and depend on
//    the version alone (never on a member's value). The framework calls DeclareFields once per
//    class and version and keeps the result as places within the record, so a class's defaulted
//    copy constructor and assignment are correct, and constructors need not call DeclareFields
//    (doing so is harmless). A class that registers anything else is declared afresh each time.
//  - Add* check the member's size at compile time: AddInt takes only 4-byte values (int32_t,
//    uint32_t, int, unsigned, float, 4-byte enums), never long.
//
// Loading and saving: rec.Load(path) / rec.Save(path); a top-level vector of records goes through
// LoadRecordVector / SaveRecordVector. Files with their own framing use LoadDataFile /
// SaveDataFile (record_io.h) with a lambda that reads or writes the parts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/core/record_io.h"

// Shared targets onto which fields that newer versions dropped are read and thrown away.
extern int32_t ScratchInt;
extern int16_t ScratchShort;
extern int8_t ScratchChar;
extern double ScratchDouble;
extern std::string ScratchString;

class cRecord;
namespace vx {
// Runs a record's DeclareFields for a version into `sink` (the framework's registration step).
void DeclareInto(cRecord& r, cFieldSink& sink, int version);
}  // namespace vx

class cRecord {
public:
    cRecord() = default;
    // Copies carry no registration state (the lists are built from the copy's own members).
    cRecord(const cRecord&) noexcept {}
    cRecord& operator=(const cRecord&) noexcept { return *this; }
    virtual ~cRecord() = default;

    // Does nothing in every record class; called before RecordEquals and CopyFrom use the lists.
    virtual void Prepare(int version) {}
    // Registers the fields of the given file version, in file order, starting with ClearFields.
    virtual void DeclareFields(int version) {}
    // The base body; classes with containers call it first, then read their containers.
    virtual bool Read(cDataReader& file);
    virtual void Write(cDataWriter& file);

    // Whole-file operations (the data-file layout: version word, then this record's body).
    int Load(const char* path);
    int Save(const char* path);
    // Loads the newest numbered variant of the path ("<base>.<extension>_NNN", 999 down to 000).
    int LoadNewest(const char* path, const char* extension);

    // Zeroes every numeric field and empties every string of the current version.
    void Clear();
    // Copies the registered values of a record of the same class; containers are not copied.
    void CopyFrom(const cRecord& src);
    // Removes every carriage return from every registered string.
    void StripCR();
    // Copy assignment of the base part; there is nothing to copy (kept for symmetry).
    void Assign(const cRecord& src) {}

    // The registration for a version (for tools and tests).
    void GetFields(cFieldList& out, int version) const;

protected:
    void ClearFields();
    template <class T>
    void AddChar(T* member, int count = 1) {
        static_assert(sizeof(T) == 1 && (std::is_arithmetic<T>::value || std::is_enum<T>::value), "AddChar: 1-byte value");
        Register(member, count, 1);
    }
    template <class T>
    void AddShort(T* member, int count = 1) {
        static_assert(sizeof(T) == 2 && (std::is_arithmetic<T>::value || std::is_enum<T>::value), "AddShort: 2-byte value");
        Register(member, count, 2);
    }
    template <class T>
    void AddInt(T* member, int count = 1) {
        static_assert(sizeof(T) == 4 && (std::is_arithmetic<T>::value || std::is_enum<T>::value), "AddInt: 4-byte value");
        Register(member, count, 4);
    }
    void AddDouble(double* member, int count = 1) { Register(member, count, 8); }
    void AddString(std::string* member) {
        if (cFieldSink* sink = SinkOfThis()) sink->AddStr(member);
    }

private:
    void Register(void* member, int count, int width) {
        if (count <= 0) return;
        if (cFieldSink* sink = SinkOfThis()) sink->AddNum(member, count, width);
    }
    // The list that DeclareFields fills while the framework registers this record (set by
    // vx::DeclareInto on the calling thread); null for any other record, so a record declared
    // from inside another's DeclareFields registers nothing.
    cFieldSink* SinkOfThis() const;
};

// 1 when every registered value of a and b is equal (all values of an array field; doubles by
// numeric equality unless a cExactRecordMatch is alive; strings whole, so that one record can
// stand for the other, as the undo history's cells share records), 0 otherwise. Containers are the classes' business.
int RecordEquals(const cRecord& a, const cRecord& b);

// While one is alive on a thread, RecordEquals there compares doubles bit for bit too (0.0 and
// -0.0 differ, as they do in a file), also in the lists a record's own comparison goes through:
// the undo history lets a cell share a record only with an exact copy of it.
class cExactRecordMatch {
public:
    cExactRecordMatch();
    ~cExactRecordMatch();
    cExactRecordMatch(const cExactRecordMatch&) = delete;
    cExactRecordMatch& operator=(const cExactRecordMatch&) = delete;
};

// ---------------------------------------------------------------------------------------------
// Containers. While a load is undo-logged, each Read builds the new contents aside (elements of a
// record vector start from a default element) and swaps them into the member only when
// everything was read. Without the log (new elements being read, or a record that its owner
// keeps whole) a vector of values is read in place.

namespace vx {
template <class T>
struct IsRecord : std::is_base_of<cRecord, T> {};
template <class T>
struct IsInt32 : std::integral_constant<bool, (std::is_integral<T>::value || std::is_enum<T>::value) && sizeof(T) == 4> {};
template <class T>
struct IsByte : std::integral_constant<bool, (std::is_integral<T>::value || std::is_enum<T>::value) && sizeof(T) == 1> {};
}  // namespace vx

// Vector of records: uint32 count, then each element's body.
template <class T>
bool ReadRecordVector(cDataReader& file, CheckedVector<T>& vec) {
    static_assert(vx::IsRecord<T>::value, "ReadRecordVector: a vector of records");
    uint32_t count;
    if (!file.ReadCount(count, 8)) return false;  // every body holds at least its two counts
    std::vector<T> fresh;
    if (count) {
        cDataReader::NoLog pause(file);
        // Room for the count, but never more than 64 MB ahead of the elements actually read.
        fresh.reserve(std::min<size_t>(count, std::max<size_t>(1, (size_t(64) << 20) / sizeof(T))));
        for (uint32_t i = 0; i < count; ++i) {
            fresh.emplace_back();  // a default element, read in place
            if (!fresh.back().Read(file)) return file.Fail();
        }
    }
    file.KeepByMove(vec.Std());
    vec.Std() = std::move(fresh);
    return true;
}

template <class T>
void WriteRecordVector(cDataWriter& file, CheckedVector<T>& vec) {
    file.WriteCount(vec.Size());
    for (T& e : vec.Std()) e.Write(file);
}

// Vector of 32-bit integers or of bytes: count, then the raw values.
template <class T>
bool ReadValueVector(cDataReader& file, CheckedVector<T>& vec) {
    static_assert(vx::IsInt32<T>::value || vx::IsByte<T>::value, "ReadValueVector: int32 or bytes");
    uint32_t count;
    if (!file.ReadCount(count, sizeof(T))) return false;
    if (!file.Logging()) {
        // Nothing to undo (a new element being read, or a record kept whole by its owner): the
        // values go straight into the vector, which keeps its storage when it has room.
        vec.Std().resize(count);
        return !count || file.ReadRaw(vec.Std().data(), size_t(count) * sizeof(T));
    }
    std::vector<T> fresh(count);
    if (count && !file.ReadRaw(fresh.data(), size_t(count) * sizeof(T))) return false;
    file.KeepByMove(vec.Std());
    vec.Std() = std::move(fresh);
    return true;
}

template <class T>
void WriteValueVector(cDataWriter& file, const CheckedVector<T>& vec) {
    file.WriteCount(vec.Size());
    if (vec.Size()) file.WriteRaw(vec.Std().data(), size_t(vec.Size()) * sizeof(T));
}

// Vector of strings: count, then each as a length-prefixed string.
bool ReadStringVector(cDataReader& file, CheckedVector<std::string>& vec);
void WriteStringVector(cDataWriter& file, const CheckedVector<std::string>& vec);

// The container hooks of CheckedVector (vec.Read(file), vec.Write(file)) land here.
template <class T>
bool VxReadVector(cDataReader& file, CheckedVector<T>& vec) {
    if constexpr (vx::IsRecord<T>::value)
        return ReadRecordVector(file, vec);
    else if constexpr (std::is_same<T, std::string>::value)
        return ReadStringVector(file, vec);
    else
        return ReadValueVector(file, vec);
}
template <class T>
void VxWriteVector(cDataWriter& file, CheckedVector<T>& vec) {
    if constexpr (vx::IsRecord<T>::value)
        WriteRecordVector(file, vec);
    else if constexpr (std::is_same<T, std::string>::value)
        WriteStringVector(file, vec);
    else
        WriteValueVector(file, vec);
}

// Optional sub-record held through an owning pointer (unique or shared): int32 flag (any non-zero
// value = present), then the body. `make` creates the new default record (default: new T()).
template <class Ptr, class Make>
bool ReadSharedRecord(cDataReader& file, Ptr& holder, Make make) {
    int32_t flag;
    if (!file.ReadInt32(flag)) return false;
    Ptr fresh;
    if (flag != 0) {
        cDataReader::NoLog pause(file);
        fresh = make();
        if (!fresh || !fresh->Read(file)) return file.Fail();
    }
    file.KeepByMove(holder);
    holder = std::move(fresh);
    return true;
}
template <class Ptr>
bool ReadSharedRecord(cDataReader& file, Ptr& holder) {
    using T = typename Ptr::element_type;
    return ReadSharedRecord(file, holder, [] { return Ptr(new T()); });
}
template <class Ptr>
void WriteSharedRecord(cDataWriter& file, const Ptr& holder) {
    if (holder) {
        file.WriteInt32(1);
        holder->Write(file);
    } else {
        file.WriteInt32(0);
    }
}

// Files that hold a vector of records at top level (database tables, variable names): the
// version word, then the vector. Load leaves the vector unchanged on any failure; strings lose
// their carriage returns when StripCREnabled is set.
template <class T>
int LoadRecordVector(CheckedVector<T>& vec, const char* path) {
    return LoadDataFile(path, [&vec](cDataReader& file) {
        if (!ReadRecordVector(file, vec)) return false;
        if (StripCREnabled)
            for (T& e : vec.Std()) e.StripCR();
        return true;
    });
}
template <class T>
int SaveRecordVector(CheckedVector<T>& vec, const char* path) {
    return SaveDataFile(path, [&vec](cDataWriter& file) { WriteRecordVector(file, vec); });
}
