#include "data/stage_file.h"

#include <cstdio>
#include <cstring>

#include "common/core/record_io.h"
#include "common/core/sjis_path.h"
#include "data/damaged_files.h"

const char* const StageFileExtension = "stg4";
const char* const StagePaletteExtension = "plt4";
const char* const StageFolder = "data\\stg4";
const char* const StageWorkFolder = "data\\work\\";

StageFileState ExamineStageFile(const char* path) {
    if (!path || !*path) return kStageFileGood;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return kStageFileGood;  // nothing to check: the load reports a missing file
    StageFileState state = kStageFileGood;
    long size = -1;
    int32_t version = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size < 4 || std::fseek(f, 0, SEEK_SET) != 0 || std::fread(&version, 1, 4, f) != 4) {
        // Present but without even its version word (a save cut off at the start).
        state = kStageFileDamaged;
    } else if (version >= kStageCheckedVersion) {
        uint32_t code = 0;
        if (size < 8 || std::fseek(f, size - 4, SEEK_SET) != 0 || std::fread(&code, 1, 4, f) != 4 ||
            code != kStageEndCode)
            state = kStageFileDamaged;
    }
    std::fclose(f);
    return state;
}

std::string StageWorkCopyName(const std::string& pathFromStageFolder) {
    std::string path = pathFromStageFolder;
    if (path.compare(0, 2, ".\\") == 0 || path.compare(0, 2, "./") == 0) path.erase(0, 2);
    std::string name;
    name.reserve(path.size() + 8);
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
            // A double-byte character whole: its second byte may be 0x5C and is no separator.
            name += c;
            name += path[++i];
        } else if (c == '\\' || c == '/') {
            name += "%5C";
        } else if (c == ':') {
            name += "%3A";
        } else if (c == '%') {
            name += "%25";
        } else {
            name += c;
        }
    }
    return name;
}

std::string StageWorkCopyPath(const std::string& fullPath, const std::string& fullStageFolder,
                              const char* workFolder) {
    std::string path = fullPath;
    MakeRelativeTo(fullStageFolder, path);  // another drive: the full path names the copy
    return std::string(workFolder ? workFolder : "") + StageWorkCopyName(path);
}

StageFileState RecoverStageFile(const char* path, const std::string& copy, const cStageCheckReport& report,
                                const StageFileReader& readCopy, vx::ReadFailure* copyWhy) {
    vx::ReadFailure why = vx::ReadFailure::kMissing;
    // Only a copy that is itself a whole stage may take the damaged file's place.
    if (vx::PathExists(copy.c_str()) && readCopy) why = readCopy(copy.c_str());
    if (copyWhy) *copyWhy = why;
    // A folder of the copy's name is no copy.
    if (why == vx::ReadFailure::kMissing || why == vx::ReadFailure::kFolder) return kStageFileDamaged;
    if (why != vx::ReadFailure::kNone) return kStageFileCopyDamaged;
    // The damaged bytes are kept under a name of their own before the copy takes their place.
    const std::string kept = KeepDamagedAside(path);
    if (kept.empty()) {
        if (report.replaceFailed) report.replaceFailed(path);
        return kStageFileRecoveryFailed;
    }
    if (!vx::ReplaceFile(copy.c_str(), path)) {
        vx::ReplaceFile(kept.c_str(), path);  // as it was: the damaged file under its own name
        if (report.replaceFailed) report.replaceFailed(path);
        return kStageFileRecoveryFailed;
    }
    if (report.recovered) report.recovered(path, kept.c_str());
    return kStageFileRecovered;
}

cStageFileLoad LoadStageFileIn(const char* path, const std::string& copy, const cStageCheckReport& report,
                               const StageFileReader& load, const StageFileReader& readCopy) {
    cStageFileLoad result;
    // A cut end is seen without reading the file.
    if (ExamineStageFile(path) != kStageFileGood)
        result.state = RecoverStageFile(path, copy, report, readCopy, &result.copyWhy);
    result.why = load(path);
    // Bytes read and not understood: damaged within, recovered the same way, once.
    if (result.why == vx::ReadFailure::kDamaged && result.state == kStageFileGood) {
        result.state = RecoverStageFile(path, copy, report, readCopy, &result.copyWhy);
        if (result.state == kStageFileRecovered) result.why = load(path);
    }
    result.loaded = result.why == vx::ReadFailure::kNone;
    return result;
}
