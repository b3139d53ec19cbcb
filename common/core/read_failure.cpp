/*
 * Sorts the error left by a failed open into a ReadFailure, the first matching test winning, and
 * keeps the last outcome set in one atomic shared by all threads.
 */
#include "common/core/read_failure.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace vx {

namespace {

std::atomic<int> g_LastReadFailure{static_cast<int>(ReadFailure::kNone)};

#ifdef _WIN32
// The system error codes of a file held by another program (the C library maps both to EACCES).
constexpr unsigned long kSharingViolation = 32;  // ERROR_SHARING_VIOLATION
constexpr unsigned long kLockViolation = 33;     // ERROR_LOCK_VIOLATION
#endif

}  // namespace

ReadFailure OpenFailure(const char* path) {
    // Copied before stat runs, since a failing stat overwrites errno.
    const int error = errno;
#ifdef _WIN32
    const unsigned long systemError = _doserrno;
#endif
    struct stat st;
    // Tested first because opening a folder can fail with EACCES, which would otherwise come out
    // as kDenied.
    if (path && *path && ::stat(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR) return ReadFailure::kFolder;
    if (error == ENOENT || error == ENOTDIR) return ReadFailure::kMissing;
#ifdef _WIN32
    // Must precede the EACCES test: a sharing violation (32) also sets errno to EACCES and would
    // return kDenied there.
    if (systemError == kSharingViolation || systemError == kLockViolation) return ReadFailure::kInUse;
#endif
    if (error == EACCES || error == EPERM) return ReadFailure::kDenied;
#ifdef EBUSY
    if (error == EBUSY) return ReadFailure::kInUse;
#endif
    return ReadFailure::kReadError;
}

ReadFailure LastReadFailure() { return static_cast<ReadFailure>(g_LastReadFailure.load()); }

void SetLastReadFailure(ReadFailure failure) { g_LastReadFailure.store(static_cast<int>(failure)); }

}  // namespace vx
