// Bounded reading and writing of data files.
//
// A data file is read whole into memory and parsed through a cDataReader: every read checks the
// bytes left, so a damaged file ends in a clean failure, never a read past the end or an
// allocation larger than the file could hold. While a file is loaded the reader also keeps an undo
// log of every member it overwrites, so a failed load puts the record back exactly as it was.
//
// A data file is written into a cDataWriter (memory), then to a temporary file beside the target,
// which replaces the target only when every byte has been written.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/core/checked_vector.h"

class cRecord;

// One registered numeric field.
struct FieldDesc {
    cRecord* owner;        // the record that registered the field
    unsigned char* data;   // the first byte of the member
    int32_t count;         // consecutive values
    int8_t width;          // bytes per value: 1, 2, 4 or 8 (8 = IEEE-754 double)
};

// One registered string field.
struct StrDesc {
    cRecord* owner;
    std::string* data;
};

// The field layouts a reader or writer used last, by record class and version: records of a few
// classes come one after the other, and each would otherwise look its class up again.
struct cLayoutCache {
    struct Entry {
        const void* type = nullptr;    // the class (its type description)
        int version = -1;
        const void* layout = nullptr;  // the class's kept layout for that version
    };
    static constexpr size_t kEntries = 8;
    Entry entries[kEntries];
    Entry& For(const void* type) {
        const uintptr_t h = reinterpret_cast<uintptr_t>(type);
        return entries[((h >> 3) ^ (h >> 9)) & (kEntries - 1)];
    }
};

// The two registration lists of one record for one version (as GetFields gives them).
struct cFieldList {
    CheckedVector<FieldDesc> m_Num;
    CheckedVector<StrDesc> m_Str;
    void Clear() {
        m_Num.Std().clear();
        m_Str.Std().clear();
    }
};

// The registration buffer the framework fills through DeclareFields (once per record class and
// version: the framework keeps what it registered as places within the record).
class cFieldSink {
public:
    struct Num {
        unsigned char* data;
        int32_t count;
        int32_t width;
        size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(count); }
    };
    void Clear() {
        m_NumLen = 0;
        m_StrLen = 0;
    }
    void AddNum(void* data, int count, int width) {
        if (m_NumLen == m_Num.size()) m_Num.resize(m_Num.size() * 2 + 16);
        Num& n = m_Num[m_NumLen++];
        n.data = static_cast<unsigned char*>(data);
        n.count = count;
        n.width = width;
    }
    void AddStr(std::string* s) {
        if (m_StrLen == m_Str.size()) m_Str.resize(m_Str.size() * 2 + 8);
        m_Str[m_StrLen++] = s;
    }
    size_t NumCount() const { return m_NumLen; }
    size_t StrCount() const { return m_StrLen; }
    const Num& NumAt(size_t i) const { return m_Num[i]; }
    std::string* StrAt(size_t i) const { return m_Str[i]; }
    const Num* NumBegin() const { return m_Num.data(); }
    const Num* NumEnd() const { return m_Num.data() + m_NumLen; }
    std::string* const* StrBegin() const { return m_Str.data(); }
    std::string* const* StrEnd() const { return m_Str.data() + m_StrLen; }

private:
    std::vector<Num> m_Num;
    std::vector<std::string*> m_Str;
    size_t m_NumLen = 0;
    size_t m_StrLen = 0;
};

// Version word of the data file most recently opened for reading; record classes test it while
// and right after they read. A failed load puts back the value it had before.
extern int FileVersion;
// Version written into every data file and used for every registration outside a read (511).
extern int CurrentVersion;
// When set, strings read from data files lose their carriage returns (off in this program).
extern int StripCREnabled;
// The highest version word a data file may carry.
constexpr int kMaxDataVersion = 511;

void SetDataVersion(int version, int stripCR);

class cDataReader {
public:
    // Reads `size` bytes at `data` (the content after the version word). The bytes must outlive
    // the reader. Undo logging is off unless the loader turns it on.
    cDataReader(const void* data, size_t size);
    // Reads the next `size` bytes of an open file, in large pieces.
    cDataReader(std::FILE* file, size_t size);
    ~cDataReader();
    cDataReader(const cDataReader&) = delete;
    cDataReader& operator=(const cDataReader&) = delete;

    size_t Size() const { return m_Total; }
    size_t Position() const { return m_Base + m_Pos; }
    size_t Remaining() const { return m_Failed ? 0 : m_Total - m_Base - m_Pos; }
    bool AtEnd() const { return Remaining() == 0; }
    bool Failed() const { return m_Failed; }
    bool Ok() const { return !m_Failed; }
    // Marks the read as failed (sticky: every later read fails too). Returns false.
    bool Fail() {
        m_Failed = true;
        return false;
    }

    // Plain reads into a target; on failure the target is untouched and the reader has failed.
    // They are not undo-logged: read into locals or new containers, then commit with Keep.
    bool ReadRaw(void* dst, size_t n) {
        if (m_Failed || n > m_Total - m_Base - m_Pos) return Fail();
        if (n <= m_Len - m_Pos) {
            if (n) std::memcpy(dst, m_Data + m_Pos, n);
            m_Pos += n;
            return true;
        }
        return ReadSlow(static_cast<unsigned char*>(dst), n);
    }
    // n bytes straight from the piece at hand, or null when they are not contiguous there (or
    // not in the file at all); the caller then falls back to ReadRaw, which decides.
    const unsigned char* Take(size_t n) {
        if (m_Failed || n > m_Len - m_Pos) return nullptr;
        const unsigned char* p = m_Data + m_Pos;
        m_Pos += n;
        return p;
    }
    bool ReadInt32(int32_t& v) { return ReadRaw(&v, 4); }
    bool ReadUInt32(uint32_t& v) { return ReadRaw(&v, 4); }
    // A 32-bit count of items that each take at least `minItemBytes` bytes of the file: a count
    // the rest of the file could not hold is a failure.
    bool ReadCount(uint32_t& count, size_t minItemBytes);
    // One length-prefixed string (int32 length including the NUL, then the bytes; length 1 =
    // empty, nothing follows). A length below 1 or beyond the bytes left fails. The text is
    // taken up to the first NUL within its bytes, or all of them when the NUL is missing.
    bool ReadString(std::string& s);

    // The layouts of the record classes read last (cRecord::Read keeps them here).
    cLayoutCache& Layouts() { return m_Layouts; }

    // --- Undo log (active while a file is loaded into a live record) ---
    bool Logging() const { return m_LogDepth == 0 && m_bLogOn; }
    void SetLogging(bool on) { m_bLogOn = on; }
    // Remembers the current bytes of a plain member before it is overwritten.
    void KeepBytes(void* p, size_t n);
    // Remembers a copy of the current value of any member.
    template <class T>
    void Keep(const T& member);
    // Remembers the current value by moving it out (for containers about to be replaced: the
    // member is left valid but unspecified, so assign it right after).
    template <class T>
    void KeepByMove(T& member);
    // Puts back every kept value, newest first, and empties the log.
    void Rollback();
    // Forgets the log (the load succeeded).
    void Commit();

    // Pauses logging while new objects (container elements) are read: they are committed to the
    // record as a whole with Keep afterwards.
    class NoLog {
    public:
        explicit NoLog(cDataReader& r) : m_r(r) { ++m_r.m_LogDepth; }
        ~NoLog() { --m_r.m_LogDepth; }
        NoLog(const NoLog&) = delete;
        NoLog& operator=(const NoLog&) = delete;

    private:
        cDataReader& m_r;
    };

private:
    struct UndoItem {
        virtual ~UndoItem() = default;
        virtual void Restore() = 0;
    };
    template <class T>
    struct UndoValue final : UndoItem {
        T* addr;
        T old;
        UndoValue(T* a, T&& o) : addr(a), old(std::move(o)) {}
        void Restore() override { *addr = std::move(old); }
    };
    struct LogEntry {
        void* addr;           // bytes entry: where the bytes go back
        size_t size;          // bytes entry: how many
        size_t offset;        // bytes entry: where they wait in m_Bytes
        std::unique_ptr<UndoItem> item;  // object entry
    };

    bool ReadSlow(unsigned char* dst, size_t n);
    bool Refill();

    // The bytes at hand: the whole image, or the current piece of a file.
    const unsigned char* m_Data;
    size_t m_Len;             // bytes at m_Data
    size_t m_Pos = 0;         // read position within m_Data
    size_t m_Base = 0;        // position of m_Data[0] in the content
    size_t m_Total;           // bytes of the content
    std::FILE* m_File = nullptr;
    std::vector<unsigned char> m_Piece;
    bool m_Failed = false;
    bool m_bLogOn = false;
    int m_LogDepth = 0;
    std::vector<LogEntry> m_Log;
    std::vector<unsigned char> m_Bytes;
    cLayoutCache m_Layouts;
};

template <class T>
void cDataReader::Keep(const T& member) {
    if (!Logging()) return;
    T copy(member);
    T* addr = const_cast<T*>(&member);
    m_Log.push_back(LogEntry{nullptr, 0, 0, std::unique_ptr<UndoItem>(new UndoValue<T>(addr, std::move(copy)))});
}

template <class T>
void cDataReader::KeepByMove(T& member) {
    if (!Logging()) return;
    m_Log.push_back(LogEntry{nullptr, 0, 0, std::unique_ptr<UndoItem>(new UndoValue<T>(&member, std::move(member)))});
}

class cDataWriter {
public:
    // Collects the bytes in memory (Data()).
    cDataWriter() = default;
    // Streams the bytes to an open file in large pieces; Flush() writes what is left.
    explicit cDataWriter(std::FILE* file);
    ~cDataWriter();
    cDataWriter(const cDataWriter&) = delete;
    cDataWriter& operator=(const cDataWriter&) = delete;

    void WriteRaw(const void* p, size_t n) {
        if (n > m_Cap - m_Len) MakeRoom(n);
        if (n) std::memcpy(m_Buf + m_Len, p, n);
        m_Len += n;
    }
    // A value of 1, 2, 4 or 8 bytes (a fixed-size copy).
    template <size_t N>
    void WriteFixed(const void* p) {
        if (N > m_Cap - m_Len) MakeRoom(N);
        std::memcpy(m_Buf + m_Len, p, N);
        m_Len += N;
    }
    // Room for n bytes at the end, to be filled by the caller at once (a record's numbers).
    unsigned char* Extend(size_t n) {
        if (n > m_Cap - m_Len) MakeRoom(n);
        unsigned char* p = m_Buf + m_Len;
        m_Len += n;
        return p;
    }
    void WriteInt32(int32_t v) { WriteFixed<4>(&v); }
    void WriteUInt32(uint32_t v) { WriteFixed<4>(&v); }
    // A count of a container; a container too large for the 32-bit count fails the write.
    void WriteCount(size_t n) {
        if (n > 0xFFFFFFFFu) return WriteCountTooLarge();
        WriteUInt32(static_cast<uint32_t>(n));
    }
    // One length-prefixed string: length + 1, then the bytes and a NUL (nothing for "").
    void WriteString(const std::string& s);

    // A writer that failed (a count beyond 32 bits, a failed file write) is never saved.
    void Fail() { m_Failed = true; }
    bool Failed() const { return m_Failed; }
    // The C library's error number of the file write that failed (ENOSPC: the disk is full); 0
    // while none has.
    int WriteError() const { return m_WriteError; }
    // Writes the collected bytes to the file (file writers only).
    bool Flush();

    // Set while the records being written were validated just before, with nothing changed since:
    // their Write then does not validate them again.
    void SetValidated(bool validated) { m_Validated = validated; }
    bool Validated() const { return m_Validated; }

    // The layouts of the record classes written last (cRecord::Write keeps them here).
    cLayoutCache& Layouts() { return m_Layouts; }

    // The bytes written so far (memory writers).
    std::vector<unsigned char> Data() const { return std::vector<unsigned char>(m_Buf, m_Buf + m_Len); }
    const unsigned char* Bytes() const { return m_Buf; }
    size_t Length() const { return m_Len; }
    void Reserve(size_t n);

private:
    void MakeRoom(size_t n);
    void WriteCountTooLarge();

    std::FILE* m_File = nullptr;
    unsigned char* m_Buf = nullptr;
    size_t m_Len = 0;
    size_t m_Cap = 0;
    bool m_Failed = false;
    int m_WriteError = 0;
    bool m_Validated = false;
    cLayoutCache m_Layouts;
};

// Spec-named helpers for one length-prefixed string.
inline bool ReadString(cDataReader& file, std::string& s) { return file.ReadString(s); }
inline void WriteString(cDataWriter& file, const std::string& s) { file.WriteString(s); }

// Reads a whole data file: a null or empty path stands for the file "err". The version word must
// be present and within 0..511. FileVersion takes the file's version, then `body` parses the rest
// with undo logging on. On any failure (no file, short file, bad version, `body` false or the
// reader failed) the log is rolled back, FileVersion is put back and the result is 0; else 1.
// vx::LastReadFailure tells afterwards whether the file was missing, unreadable or damaged.
int LoadDataFile(const char* path, const std::function<bool(cDataReader&)>& body);
// Parses an in-memory file image (version word and content) the same way.
int LoadDataImage(const void* data, size_t size, const std::function<bool(cDataReader&)>& body);

// Writes a data file: CurrentVersion, then what `body` writes; the bytes go to a temporary file
// beside the target, which replaces the target only when everything was written. 0 on failure
// (the old file is left as it was, also when the write check refuses the file;
// vx::LastWriteFailure tells where it failed), 1 on success.
int SaveDataFile(const char* path, const std::function<void(cDataWriter&)>& body);

namespace vx {

// Where the last file write (SaveDataFile, WriteFileReplacing) failed: refused by the write check
// (a file not read this session), creating the temporary file, writing it (a full disk), or
// putting it in the target's place (a read-only target, one that another program holds); with the
// C library's error number of the call that failed, when it gave one. A write that succeeds
// clears it.
enum class WriteStep { kNone, kRefused, kCreate, kWrite, kReplace };
struct WriteFailure {
    WriteStep step = WriteStep::kNone;
    int error = 0;
};
WriteFailure LastWriteFailure();

// What follows a file's name in the name of the temporary file a save writes first, beside it.
extern const char kTemporarySuffix[];

// Reads a whole file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& out);
// Writes `size` bytes to `path` through a temporary file beside it, replacing `path` only when
// every byte was written and the temporary file was closed cleanly.
bool WriteFileReplacing(const char* path, const void* data, size_t size);
// Moves `from` over `to`, replacing an existing `to` (also on Windows); never a read-only `to`.
bool ReplaceFile(const char* from, const char* to);
// Moves `from` to `to` only while nothing has the name `to` (never over a file or a folder).
bool MoveWithoutReplacing(const char* from, const char* to);
// Asked before any data file is written (SaveDataFile, WriteFileReplacing): a file it refuses is
// not touched and the write fails. The program refuses the files it could not read at start.
using WriteCheck = bool (*)(const char* path);
void SetWriteCheck(WriteCheck check);
// False when the check refuses `path`.
bool MayWrite(const char* path);
// True when `path` is a file that its read-only attribute keeps from being replaced or written.
bool IsReadOnlyFile(const char* path);
// The size of the pieces data files are read in (256 KB; tests make it small to cross pieces).
void SetDataReadPiece(size_t bytes);
// For tests: data-file writers fail once this many more bytes have gone to their files (the
// bytes up to the limit are written and the error is ENOSPC, as on a full disk); a negative
// value lifts the limit.
void SetWriteFailAfter(long long bytes);
// True when a file or a folder of that name exists.
bool PathExists(const char* path);
// The newest numbered variant of a path: the path's extension (after its last '.') becomes
// `extension`, then "_999" down to "_000" are tried; the first that exists goes to `out`.
bool FindNewestNumbered(std::string& out, const char* path, const char* extension);

}  // namespace vx
