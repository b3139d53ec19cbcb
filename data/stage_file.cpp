#include "data/stage_file.h"

#include <cstdio>
#include <cstring>

#include "common/core/record_io.h"
#include "common/core/sjis_path.h"

const char* const StageFileExtension = "stg4";
const char* const StagePaletteExtension = "plt4";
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

std::string StageWorkCopyPath(const char* path, const char* workFolder) {
    std::string name = path ? path : "";
    StripDirectory(name);
    return std::string(workFolder ? workFolder : "") + name;
}

StageFileState CheckStageFileIn(const char* path, const char* workFolder, const cStageCheckReport& report) {
    if (ExamineStageFile(path) == kStageFileGood) return kStageFileGood;
    const std::string copy = StageWorkCopyPath(path, workFolder);
    // Only a copy that exists and is itself whole may take the damaged file's place.
    if (!vx::PathExists(copy.c_str()) || ExamineStageFile(copy.c_str()) != kStageFileGood) return kStageFileDamaged;
    if (!vx::ReplaceFile(copy.c_str(), path)) {
        if (report.replaceFailed) report.replaceFailed(path);
        return kStageFileRecoveryFailed;
    }
    if (report.recovered) report.recovered(path);
    return kStageFileRecovered;
}
