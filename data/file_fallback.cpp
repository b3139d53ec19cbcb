/*
 * Tries up to three sources in turn for one record, then uses the reason the first one failed to
 * decide whether the result may be saved to the data path.
 */
#include "data/file_fallback.h"

#include "data/damaged_files.h"

ProjectFileSource LoadWithFallback(const std::string& dataPath, const std::string& defaultPath,
                                   const std::function<int(const char*)>& load, const std::function<void()>& builtIn,
                                   const std::function<int(const char*)>& save, cProjectFileReport* report,
                                   const std::function<int(const char*)>& reload) {
    vx::ReadFailure why = vx::ReadFailure::kNone;
    if (LoadAndTellWhy(load, dataPath, &why)) return kFromDataFolder;
    bool mayWrite = true;
    if (vx::CouldNotRead(why)) {
        // Not damaged, only out of reach: nothing is done to it.
        mayWrite = false;
        if (report) report->unread.push_back({dataPath, why, reload ? reload : load});
    } else if (why == vx::ReadFailure::kDamaged) {
        const std::string kept = KeepDamagedAside(dataPath);
        // No new name means the damaged file is still in place, and the save below would destroy
        // it.
        mayWrite = !kept.empty();
        if (report) report->damaged.push_back({dataPath, kept});
    }
    ProjectFileSource source = kFromDefaultFolder;
    if (!load(defaultPath.c_str())) {
        source = kFromBuiltIn;
        if (builtIn) builtIn();
    }
    if (mayWrite) {
        // A failed save is only reported; the returned source stays the same, since the record is
        // already filled.
        if (save(dataPath.c_str())) {
            if (report) report->written.push_back(dataPath);
        } else if (report) {
            report->failedWrites.push_back(dataPath);
        }
    }
    return source;
}
