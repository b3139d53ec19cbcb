#include "common/core/record_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "common/core/read_failure.h"

#ifdef _WIN32
// Declared here rather than through <windows.h>, which this library never includes: the program's
// only moves of files by name go through this file layer.
extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char* existing, const char* replacement,
                                                           unsigned long flags);
#else
#include <unistd.h>
#endif

int FileVersion = 0;
int CurrentVersion = kMaxDataVersion;
int StripCREnabled = 0;

void SetDataVersion(int version, int stripCR) {
    CurrentVersion = version;
    StripCREnabled = stripCR;
}

// ---------------------------------------------------------------------------------------------
// cDataReader

namespace {
size_t g_ReadPiece = 1 << 18;
}

void vx::SetDataReadPiece(size_t bytes) { g_ReadPiece = bytes ? bytes : 1; }

cDataReader::cDataReader(const void* data, size_t size)
    : m_Data(static_cast<const unsigned char*>(data)), m_Len(data ? size : 0), m_Total(m_Len) {}

cDataReader::cDataReader(std::FILE* file, size_t size) : m_Data(nullptr), m_Len(0), m_Total(size), m_File(file) {
    m_Piece.resize(std::max<size_t>(1, std::min(size, g_ReadPiece)));
    m_Data = m_Piece.data();
}

bool cDataReader::Refill() {
    m_Base += m_Len;
    m_Pos = 0;
    m_Len = 0;
    if (!m_File) return Fail();
    size_t want = std::min(m_Piece.size(), m_Total - m_Base);
    if (want == 0) return Fail();
    m_Len = std::fread(m_Piece.data(), 1, want, m_File);
    if (m_Len == 0) return Fail();  // the file ended before its size (changed while read)
    return true;
}

bool cDataReader::ReadSlow(unsigned char* dst, size_t n) {
    // The caller checked that n bytes remain; they span the end of the piece at hand.
    while (n > 0) {
        if (m_Pos == m_Len && !Refill()) return false;
        size_t take = std::min(n, m_Len - m_Pos);
        if (dst) {
            std::memcpy(dst, m_Data + m_Pos, take);
            dst += take;
        }
        m_Pos += take;
        n -= take;
    }
    return true;
}

cDataReader::~cDataReader() = default;

bool cDataReader::ReadCount(uint32_t& count, size_t minItemBytes) {
    uint32_t n;
    if (!ReadUInt32(n)) return false;
    // (A product instead of a division: counts are read for every container of every record.)
    if (minItemBytes && static_cast<uint64_t>(n) * minItemBytes > Remaining()) return Fail();
    count = n;
    return true;
}

bool cDataReader::ReadString(std::string& s) {
    int32_t len;
    if (!ReadInt32(len)) return false;
    if (len == 1) {
        // Length 1 is the empty string: no bytes follow.
        s.clear();
        return true;
    }
    if (len < 1 || static_cast<size_t>(len) > Remaining()) return Fail();
    size_t n = static_cast<size_t>(len);
    if (n <= m_Len - m_Pos) {
        const char* p = reinterpret_cast<const char*>(m_Data + m_Pos);
        const void* nul = std::memchr(p, 0, n);
        s.assign(p, nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : n);
        m_Pos += n;
        return true;
    }
    // A string across two pieces of the file.
    std::string text(n, '\0');
    if (!ReadSlow(reinterpret_cast<unsigned char*>(&text[0]), n)) return false;
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    s.swap(text);
    return true;
}

void cDataReader::KeepBytes(void* p, size_t n) {
    if (!Logging() || n == 0) return;
    size_t offset = m_Bytes.size();
    const unsigned char* b = static_cast<const unsigned char*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    m_Log.push_back(LogEntry{p, n, offset, nullptr});
}

void cDataReader::Rollback() {
    for (size_t i = m_Log.size(); i-- > 0;) {
        LogEntry& e = m_Log[i];
        if (e.item)
            e.item->Restore();
        else
            std::memcpy(e.addr, m_Bytes.data() + e.offset, e.size);
    }
    Commit();
}

void cDataReader::Commit() {
    m_Log.clear();
    m_Bytes.clear();
}

// ---------------------------------------------------------------------------------------------
// cDataWriter

void cDataWriter::WriteCountTooLarge() {
    Fail();
    WriteUInt32(0);
}

void cDataWriter::WriteString(const std::string& s) {
    if (s.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        Fail();
        WriteInt32(1);
        return;
    }
    WriteInt32(static_cast<int32_t>(s.size() + 1));
    if (!s.empty()) WriteRaw(s.c_str(), s.size() + 1);
}

namespace {
const size_t kWritePiece = 1 << 18;
}

cDataWriter::cDataWriter(std::FILE* file) : m_File(file) { Reserve(kWritePiece); }

cDataWriter::~cDataWriter() { delete[] m_Buf; }

void cDataWriter::Reserve(size_t n) {
    if (n <= m_Cap) return;
    unsigned char* bigger = new unsigned char[n];
    if (m_Len) std::memcpy(bigger, m_Buf, m_Len);
    delete[] m_Buf;
    m_Buf = bigger;
    m_Cap = n;
}

void cDataWriter::MakeRoom(size_t n) {
    if (m_File) {
        Flush();
        if (n <= m_Cap) return;
    }
    Reserve(std::max(m_Len + n, std::max<size_t>(m_Cap * 2, 256)));
}

namespace {
long long g_WriteBudget = -1;  // vx::SetWriteFailAfter

// The error number of a write into `f` that failed (`error`, as the C library gave it). A write
// the system cut short when the disk filled part way reports no full disk on some systems (the
// bytes up to the end of the room went; the call says only that it wrote fewer): the next write
// into the file meets the full disk and says so. The file is being given up, so one more byte in
// it does no harm.
int WriteErrorOf(std::FILE* f, int error) {
    if (error == ENOSPC) return error;
    std::clearerr(f);
    errno = 0;
    const unsigned char probe = 0;
    if (std::fwrite(&probe, 1, 1, f) != 1 || std::fflush(f) != 0) {
        if (errno == ENOSPC) return ENOSPC;
    }
    return error ? error : EIO;
}
}  // namespace

void vx::SetWriteFailAfter(long long bytes) { g_WriteBudget = bytes < 0 ? -1 : bytes; }

bool cDataWriter::Flush() {
    if (!m_File) return !m_Failed;
    size_t n = m_Len;
    bool full = false;
    if (g_WriteBudget >= 0 && static_cast<unsigned long long>(g_WriteBudget) < n) {
        n = static_cast<size_t>(g_WriteBudget);
        full = true;
    }
    if (g_WriteBudget >= 0) g_WriteBudget -= static_cast<long long>(n);
    errno = 0;
    if (n && std::fwrite(m_Buf, 1, n, m_File) != n) {
        m_Failed = true;
        if (!m_WriteError) m_WriteError = WriteErrorOf(m_File, errno);
    }
    if (full) {
        m_Failed = true;
        if (!m_WriteError) m_WriteError = ENOSPC;
    }
    m_Len = 0;
    return !m_Failed;
}

// ---------------------------------------------------------------------------------------------
// Whole files

namespace {

// Why a file that was opened could not be read (a folder opens on some systems; a region another
// program has locked fails the read).
vx::ReadFailure ReadErrorOf(const char* path) {
    const vx::ReadFailure failure = vx::OpenFailure(path);
    return failure == vx::ReadFailure::kMissing ? vx::ReadFailure::kReadError : failure;
}

}  // namespace

int LoadDataImage(const void* data, size_t size, const std::function<bool(cDataReader&)>& body) {
    vx::SetLastReadFailure(vx::ReadFailure::kDamaged);
    if (!data || size < 4) return 0;
    int32_t version;
    std::memcpy(&version, data, 4);
    if (version < 0 || version > kMaxDataVersion) return 0;
    const int previous = FileVersion;
    FileVersion = version;
    cDataReader reader(static_cast<const unsigned char*>(data) + 4, size - 4);
    reader.SetLogging(true);
    bool ok = body(reader) && !reader.Failed();
    if (!ok) {
        reader.Rollback();
        FileVersion = previous;
        return 0;
    }
    reader.Commit();
    vx::SetLastReadFailure(vx::ReadFailure::kNone);
    return 1;
}

int LoadDataFile(const char* path, const std::function<bool(cDataReader&)>& body) {
    // A null or empty path stands for a file that normally does not exist.
    const char* name = (path && *path) ? path : "err";
    std::FILE* f = std::fopen(name, "rb");
    if (!f) {
        vx::SetLastReadFailure(vx::OpenFailure(name));
        return 0;
    }
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        // Not seekable: take the whole file into memory.
        std::fclose(f);
        std::vector<unsigned char> bytes;
        if (!vx::ReadWholeFile(name, bytes)) {
            vx::SetLastReadFailure(ReadErrorOf(name));
            return 0;
        }
        return LoadDataImage(bytes.data(), bytes.size(), body);
    }
    int32_t version;
    bool ok = size >= 4 && std::fread(&version, 1, 4, f) == 4 && version >= 0 && version <= kMaxDataVersion;
    if (ok) {
        const int previous = FileVersion;
        FileVersion = version;
        {
            cDataReader reader(f, static_cast<size_t>(size) - 4);
            reader.SetLogging(true);
            ok = body(reader) && !reader.Failed();
            if (ok)
                reader.Commit();
            else
                reader.Rollback();
        }
        if (!ok) FileVersion = previous;
    }
    // Bytes that could not be read are no sign of damage: only bytes read and not understood are.
    const vx::ReadFailure failure =
        ok ? vx::ReadFailure::kNone : std::ferror(f) ? ReadErrorOf(name) : vx::ReadFailure::kDamaged;
    std::fclose(f);
    vx::SetLastReadFailure(failure);
    return ok ? 1 : 0;
}

namespace {
vx::WriteFailure g_LastWriteFailure;

// Notes where a write failed (and its error number); false, for the caller to return.
bool WriteFailed(vx::WriteStep step, int error) {
    g_LastWriteFailure.step = step;
    g_LastWriteFailure.error = error;
    return false;
}

// Closes the temporary file after its bytes; true when everything reached the disk, else the
// failure is noted. `written` is false when a write failed before (already noted by the caller).
bool CloseWritten(std::FILE* f, bool written, int writeError) {
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    const int flushError = flushed || !written ? errno : WriteErrorOf(f, errno);
    errno = 0;
    const bool closed = std::fclose(f) == 0;
    const int closeError = errno;
    if (!written) return WriteFailed(vx::WriteStep::kWrite, writeError);
    if (!flushed) return WriteFailed(vx::WriteStep::kWrite, flushError ? flushError : EIO);
    if (!closed) return WriteFailed(vx::WriteStep::kWrite, closeError ? closeError : EIO);
    return true;
}

// Puts the written temporary in the target's place, or notes why it could not and removes it.
bool PutInPlace(const std::string& temp, const char* path, bool written) {
    if (written) {
        errno = 0;
        if (vx::ReplaceFile(temp.c_str(), path)) {
            g_LastWriteFailure = vx::WriteFailure();
            return true;
        }
        WriteFailed(vx::WriteStep::kReplace, errno);
    }
    std::remove(temp.c_str());
    return false;
}
}  // namespace

vx::WriteFailure vx::LastWriteFailure() { return g_LastWriteFailure; }

int SaveDataFile(const char* path, const std::function<void(cDataWriter&)>& body) {
    if (!path || !*path) return WriteFailed(vx::WriteStep::kCreate, ENOENT);
    if (!vx::MayWrite(path)) return WriteFailed(vx::WriteStep::kRefused, 0);
    // The bytes go to a temporary file beside the target; the target is replaced only when every
    // byte was written and the file closed cleanly.
    std::string temp = std::string(path) + vx::kTemporarySuffix;
    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return WriteFailed(vx::WriteStep::kCreate, errno);
    bool ok;
    int writeError;
    {
        cDataWriter writer(f);
        writer.WriteInt32(CurrentVersion);
        body(writer);
        ok = writer.Flush() && !writer.Failed();
        writeError = writer.WriteError();
    }
    ok = CloseWritten(f, ok, writeError);
    return PutInPlace(temp, path, ok) ? 1 : 0;
}

namespace vx {

bool ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    out.clear();
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    bool ok = true;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
        out.resize(static_cast<size_t>(size));
        if (size > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) ok = false;
    } else {
        // Not seekable: read in pieces.
        std::clearerr(f);
        unsigned char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
        ok = !std::ferror(f);
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool IsReadOnlyFile(const char* path) {
    struct stat st;
    return path && ::stat(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFREG && !(st.st_mode & 0222);
}

bool ReplaceFile(const char* from, const char* to) {
    // A read-only file is never replaced: Windows refuses it, and so does every other system
    // that runs this (some emulations and the native build would replace it).
    if (IsReadOnlyFile(to)) return false;
#ifdef _WIN32
    // MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
    return MoveFileExA(from, to, 0x1 | 0x8) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

const char kTemporarySuffix[] = ".tmp";

bool MoveWithoutReplacing(const char* from, const char* to) {
#ifdef _WIN32
    // MOVEFILE_WRITE_THROUGH, without MOVEFILE_REPLACE_EXISTING: an existing `to` fails the move.
    return MoveFileExA(from, to, 0x8) != 0;
#else
    if (::link(from, to) == 0) return ::unlink(from) == 0;
    return !PathExists(to) && std::rename(from, to) == 0;  // a file system without hard links
#endif
}

namespace {
WriteCheck g_WriteCheck = nullptr;
}  // namespace

void SetWriteCheck(WriteCheck check) { g_WriteCheck = check; }

bool MayWrite(const char* path) { return !g_WriteCheck || g_WriteCheck(path); }

bool WriteFileReplacing(const char* path, const void* data, size_t size) {
    if (!path || !*path) return WriteFailed(WriteStep::kCreate, ENOENT);
    if (!MayWrite(path)) return WriteFailed(WriteStep::kRefused, 0);
    std::string temp = std::string(path) + vx::kTemporarySuffix;
    errno = 0;
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return WriteFailed(WriteStep::kCreate, errno);
    errno = 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    const int writeError = written ? 0 : WriteErrorOf(f, errno);
    return PutInPlace(temp, path, CloseWritten(f, written, writeError));
}

bool PathExists(const char* path) {
    if (!path || !*path) return false;
    struct stat st;
    return ::stat(path, &st) == 0;
}

bool FindNewestNumbered(std::string& out, const char* path, const char* extension) {
    if (!path) return false;
    std::string base = path;
    // The extension starts at the last '.' of the file name (not of a folder name).
    size_t dot = base.find_last_of('.');
    size_t sep = base.find_last_of("\\/");
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) {
        base.resize(dot);
        if (extension) {
            base += '.';
            base += extension;
        }
    }
    char suffix[8];
    for (int n = 999; n >= 0; --n) {
        std::snprintf(suffix, sizeof suffix, "_%03d", n);
        std::string candidate = base + suffix;
        if (PathExists(candidate.c_str())) {
            out = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace vx
