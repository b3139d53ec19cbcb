#include "shell/damaged_file_saves.h"

#include <windows.h>

#include "common/win/message_box.h"
#include "data/damaged_files.h"
#include "data/project_files.h"

void RememberDamagedInPlace(const cProjectFileReport& report) {
    for (const cProjectFileReport::Damaged& d : report.damaged)
        if (d.keptAs.empty()) DamagedFiles().Remember(d.file);
}

int SaveUnlessDamaged(const std::string& path, const std::function<int(const char*)>& save, const char* unsaved) {
    if (!DamagedFiles().Holds(path)) return save(path.c_str()) ? 1 : 0;
    if (unsaved && DamagedFiles().FirstRefusal(path)) {
        const std::string text = RefusedSaveText(path, unsaved);
        MessageBoxActive(text.c_str(), "警告", MB_OK | MB_ICONWARNING);
    }
    return -1;
}

cAskedSave::cAskedSave(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!DamagedFiles().Holds(path)) continue;
        const std::string kept = KeepDamagedAside(path);
        if (!kept.empty()) DamagedFiles().Forget(path);  // nothing damaged is left under that name
        m_Damaged.push_back({path, kept});
    }
}

void cAskedSave::Done(const std::vector<std::string>& notWritten) {
    std::string text;
    for (const Moved& m : m_Damaged) {
        bool written = true;
        for (const std::string& n : notWritten)
            if (n == m.path) written = false;
        if (written) DamagedFiles().Forget(m.path);
        // A file neither moved nor written is still as it was; the caller reports the failed save.
        if (m.keptAs.empty() && !written) continue;
        if (!text.empty()) text += "\n";
        text += AskedSaveText(m.path, m.keptAs, written);
    }
    m_Damaged.clear();
    if (!text.empty()) MessageBoxActive(text.c_str(), "警告", MB_OK | MB_ICONWARNING);
}

int SaveAskedFor(const std::string& path, const std::function<int(const char*)>& save) {
    cAskedSave asked({path});
    const int written = save(path.c_str());
    asked.Done(written ? std::vector<std::string>() : std::vector<std::string>{path});
    return written;
}
