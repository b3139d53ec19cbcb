// Stage files data\stg4\<name>.stg4_511: framing constants and the damaged-file check.
//
// A stage file ends with the 32-bit end code 123456789 (files of version 173 and later). The
// stage editor's overwrite-save keeps a copy of the old file in data\work\ while it writes the new
// one and deletes that copy afterwards, so a copy is left behind exactly when a save did not
// complete. A stage file that is damaged, whether its end is cut (seen before the load) or its
// bytes are read and not understood (seen by the load), is replaced by such a copy when the copy
// itself reads whole, keeping the damaged bytes aside. Each stage file has a copy name of its own,
// made from its path, so a copy never restores another folder's stage of the same name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/core/read_failure.h"

constexpr uint32_t kStageEndCode = 123456789u;  // 0x075BCD15
// The first version whose files end with the end code, and the first whose end code is checked.
constexpr int kStageEndCodeVersion = 173;
constexpr int kStageCheckedVersion = 174;
// "stg4": stage files are "<name>.stg4_<version>".
extern const char* const StageFileExtension;
// "plt4": stage palette files.
extern const char* const StagePaletteExtension;
// The folder of the stage files, and the one holding the copy of a stage being overwritten.
extern const char* const StageFolder;      // "data\\stg4"
extern const char* const StageWorkFolder;  // "data\\work\\"
// The filter of the file dialogs that choose a stage file: every version's "<name>.stg4_<three
// digits>", and not the "<name>.stg4_511.tmp" an interrupted save can leave beside it.
inline constexpr char StageFileFilter[] = "StageFile ( *.stg4_* )\0*.stg4_???\0";

enum StageFileState {
    kStageFileGood = 0,        // readable, or too old to carry the end code, or missing
    kStageFileRecovered,       // damaged; the copy from the work folder replaced it
    kStageFileDamaged,         // damaged and without a copy in the work folder: left as it is
    kStageFileRecoveryFailed,  // damaged, a whole copy exists, but it could not be put in place
    kStageFileCopyDamaged,     // damaged, and its copy does not read whole either: both left as they are
};

// The state of a stage file without touching it: kStageFileGood or kStageFileDamaged. A file
// that exists but is too short to hold its version counts as damaged.
StageFileState ExamineStageFile(const char* path);

// The name of the work copy of a stage file, from the file's path relative to the stage folder
// (as MakeRelativeTo gives it, or the full path when it lies on another drive). A file of the
// stage folder itself keeps its own name ("forest.stg4_511"); any other is named by its whole
// path, each separator written "%5C", a drive's colon "%3A" and a percent sign "%25"
// ("sub%5Cforest.stg4_511", "..%5Cforest.stg4_511"), so that no two stage files share a name.
std::string StageWorkCopyName(const std::string& pathFromStageFolder);
// The work copy of the stage file `fullPath`: workFolder followed by the copy name of its path
// from `fullStageFolder` (both full paths).
std::string StageWorkCopyPath(const std::string& fullPath, const std::string& fullStageFolder,
                              const char* workFolder = StageWorkFolder);

struct cStageCheckReport {
    // The copy replaced the damaged file at `path`, whose bytes are now kept as `keptAs`.
    std::function<void(const char* path, const char* keptAs)> recovered;
    // A whole copy exists but the damaged file could not be replaced by it (it stays as it was).
    std::function<void(const char* path)> replaceFailed;
};

// Reads a stage file whole: vx::ReadFailure::kNone when its bytes were read and understood, else
// why not (kDamaged for bytes that are not a stage, kMissing, or why they could not be read).
using StageFileReader = std::function<vx::ReadFailure(const char* path)>;

// Puts the work copy `copy` in place of the damaged stage file `path`, only when the copy reads
// whole with `readCopy`: the damaged bytes are first moved aside under the first free ".bad" name,
// then the copy takes the file's name; when it cannot, the damaged file goes back under its own
// name. Nothing is deleted, and nothing on disk changes unless the copy took the file's place.
// `copyWhy` (when given) is why the copy could not be used: kMissing when there is none.
// Reports only what really happened.
StageFileState RecoverStageFile(const char* path, const std::string& copy, const cStageCheckReport& report,
                                const StageFileReader& readCopy, vx::ReadFailure* copyWhy = nullptr);

// What loading a stage file with its check gave.
struct cStageFileLoad {
    bool loaded = false;
    StageFileState state = kStageFileGood;         // what the check and the recovery did
    vx::ReadFailure why = vx::ReadFailure::kNone;  // why the file did not load
    // Why the work copy could not take a damaged file's place (kStageFileCopyDamaged).
    vx::ReadFailure copyWhy = vx::ReadFailure::kNone;
};

// Loads the stage file `path` with `load`. A file damaged at its end (version 174 or later whose
// last four bytes are not the end code: ExamineStageFile) is recovered from its work copy before
// the load, as RecoverStageFile does; a file whose bytes the load read and did not understand
// is recovered after it, and the copy put in its place is loaded. A file that could not be read
// (another program holds it, access denied) is never taken for damaged.
cStageFileLoad LoadStageFileIn(const char* path, const std::string& copy, const cStageCheckReport& report,
                               const StageFileReader& load, const StageFileReader& readCopy);
