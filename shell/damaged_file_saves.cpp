/*
 * Puts the session's shared DamagedFiles() register between a save and the disk. The start fills
 * it, automatic saves look a path up before writing, and a requested save settles each entry,
 * taking it out or putting it back. A requested save has a fixed order: construct cAskedSave, ask
 * Reloaded or Refused, run the writer, then call Done. The outcomes wait in m_Files in between, so
 * that one box can report them together.
 */
#include "shell/damaged_file_saves.h"

#include <windows.h>

#include "common/win/message_box.h"
#include "data/damaged_files.h"
#include "data/file_fallback.h"

namespace {

void Warn(const std::string& text) { MessageBoxActive(text.c_str(), "警告", MB_OK | MB_ICONWARNING); }

}  // namespace

void RememberFilesNotToWrite(const cProjectFileReport& report) {
    // A damaged file with a keptAs name already has its bytes elsewhere, so automatic saves may
    // write its path again.
    for (const cProjectFileReport::Damaged& d : report.damaged)
        if (d.keptAs.empty()) DamagedFiles().Remember(d.file);
    for (const cProjectFileReport::Unread& u : report.unread) DamagedFiles().RememberUnread(u.file, u.why, u.load);
}

int SaveUnlessDamaged(const std::string& path, const std::function<int(const char*)>& save, const char* unsaved) {
    const cDamagedFiles::Entry* file = DamagedFiles().Find(path);
    // Any nonzero result of the writer becomes 1, which keeps -1 for a file left alone.
    if (!file) return save(path.c_str()) ? 1 : 0;
    // FirstRefusal is asked only when there is something to tell, so a silent refusal leaves the
    // warning to a later call.
    if (unsaved && DamagedFiles().FirstRefusal(path)) Warn(RefusedSaveText(*file, unsaved));
    return -1;
}

void WarnNotSavedAutomatically(const std::string& path, const std::string& what, const std::string& saveWith) {
    if (const cDamagedFiles::Entry* file = DamagedFiles().Find(path)) Warn(NotSavedAutomaticallyText(*file, what, saveWith));
}

cAskedSave::cAskedSave(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const cDamagedFiles::Entry* file = DamagedFiles().Find(path);
        if (!file) continue;
        if (file->Unread()) {
            // Copied first, because `file` points into the register that Forget and RememberUnread
            // change below.
            const FileReader reload = file->reload;
            vx::ReadFailure why = file->why;
            if (reload && LoadAndTellWhy(reload, path, &why)) {
                DamagedFiles().Forget(path);
                m_Files.push_back({path, kReloaded, std::string(), vx::ReadFailure::kNone});
                continue;
            }
            // Without a loader the file is refused whatever the reason, as nothing could bring its
            // contents in.
            if (vx::CouldNotRead(why) || !reload) {
                DamagedFiles().RememberUnread(path, why, reload);
                m_Files.push_back({path, kRefused, std::string(), why});
                continue;
            }
            if (why == vx::ReadFailure::kMissing) {
                DamagedFiles().Forget(path);  // gone meanwhile: the save writes a new file
                continue;
            }
            // Readable now, but damaged: as a damaged file.
        }
        // The damaged bytes go aside where they can; the save may then write the file.
        m_Files.push_back({path, kDamaged, KeepDamagedAside(path), vx::ReadFailure::kDamaged});
        // Forgotten even when the bytes could not be moved, so that the save may overwrite them;
        // Done remembers the path again if that save fails too.
        DamagedFiles().Forget(path);
    }
}

const cAskedSave::File* cAskedSave::Find(const std::string& path) const {
    for (const File& f : m_Files)
        if (f.path == path) return &f;
    // No record means the path was not remembered or its file is gone: it is neither reloaded nor
    // refused, and the save goes ahead.
    return nullptr;
}

bool cAskedSave::Reloaded(const std::string& path) const {
    const File* f = Find(path);
    return f && f->kind == kReloaded;
}

bool cAskedSave::Refused(const std::string& path) const {
    const File* f = Find(path);
    return f && f->kind == kRefused;
}

bool cAskedSave::AnyReloaded() const {
    for (const File& f : m_Files)
        if (f.kind == kReloaded) return true;
    return false;
}

void cAskedSave::Done(const std::vector<std::string>& notWritten) {
    // The files read again share one sentence that names them all, where the first of them was.
    std::vector<std::string> reloaded;
    for (const File& f : m_Files)
        if (f.kind == kReloaded) reloaded.push_back(f.path);
    std::string text;
    for (const File& f : m_Files) {
        std::string line;
        if (f.kind == kReloaded) {
            // With a reloaded, b damaged and c reloaded, a's line names a and c, b's line follows,
            // and c adds none.
            if (f.path != reloaded.front()) continue;
            line = ReloadedText(reloaded);
        } else if (f.kind == kRefused) {
            line = StillUnreadText(f.path, f.why);
        } else {
            bool written = true;
            for (const std::string& n : notWritten)
                if (n == f.path) written = false;
            // When keptAs is set, a failed save still gets its line, since the author must learn
            // where the bytes went.
            if (!written && f.keptAs.empty()) {
                // Neither moved nor written: still as it was (the caller reports the failed save).
                DamagedFiles().Remember(f.path);
                continue;
            }
            line = AskedSaveText(f.path, f.keptAs, written);
        }
        if (!text.empty()) text += "\n";
        text += line;
    }
    if (!text.empty()) Warn(text);
}

AskedSaveResult SaveAskedFor(const std::string& path, const std::function<int(const char*)>& save) {
    cAskedSave asked({path});
    if (asked.Reloaded(path) || asked.Refused(path)) {
        const AskedSaveResult result = asked.Reloaded(path) ? kAskedSaveReloaded : kAskedSaveRefused;
        asked.Done({});
        return result;
    }
    const int written = save(path.c_str());
    asked.Done(written ? std::vector<std::string>() : std::vector<std::string>{path});
    return written ? kAskedSaveWritten : kAskedSaveFailed;
}
