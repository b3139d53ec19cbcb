// Why a data file did not load. Only bytes that were read and did not parse make a damaged file;
// a file that could not be opened or read at all (another program holds it, access is denied, a
// folder has its name, the read itself failed) is not damaged, and nothing may be done to it as if
// it were.
#pragma once

namespace vx {

enum class ReadFailure {
    kNone = 0,    // the last load worked
    kMissing,     // no file of that name
    kDamaged,     // read whole, but its bytes are not a file of that kind
    kInUse,       // another program holds it open without letting others read it
    kDenied,      // access denied
    kFolder,      // a folder has the file's name
    kReadError,   // opened, but reading it failed part way
};

// True for the failures where the file's bytes could not be read (the file may well be sound).
inline bool CouldNotRead(ReadFailure failure) { return failure >= ReadFailure::kInUse; }

// Why `path` could not be opened for reading, from the error of the open (or read) that has just
// failed: errno and, on Windows, the system's own error code. Call it before anything else that
// may set them.
ReadFailure OpenFailure(const char* path);

// The outcome of the last data file the program tried to load (LoadDataFile). A stage loaded on
// the worker thread sets it too; the UI thread reads it only after the worker has ended.
ReadFailure LastReadFailure();
void SetLastReadFailure(ReadFailure failure);

}  // namespace vx
