// Saves of project files the start could not use: damaged files left in place (they could not be
// moved aside) and files that could not be opened or read. No automatic save writes one of them for
// the rest of the session. A save the author asks for may write a damaged one, once the damaged
// bytes have been moved aside where they can be, and says so; it reads an unread one again first
// and loads it when it now reads (that file is then not written: it holds what the editor holds),
// or refuses, naming the file and why.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/read_failure.h"

struct cProjectFileReport;

// Remembers the files of the start that nothing automatic may write: the damaged files left where
// they were and the files that could not be read (with how to read them later).
void RememberFilesNotToWrite(const cProjectFileReport& report);

// An automatic save (at exit, after a rename, when a window closes): save(path), unless the file
// is remembered; then nothing is written and, when `unsaved` names what stays unsaved, the author
// is told so once in the session. 1 written, -1 left alone, 0 the save failed.
int SaveUnlessDamaged(const std::string& path, const std::function<int(const char*)>& save,
                      const char* unsaved = nullptr);

// Tells the author at once, when `path` is a remembered file, that `what` (an edit that reaches the
// file only with a later save) will not reach it with any automatic save, and how it can be saved:
// a damaged file by the save of the window named `saveWith`, an unread one not at all.
void WarnNotSavedAutomatically(const std::string& path, const std::string& what, const std::string& saveWith);

// What a save the author asked for did with one file.
enum AskedSaveResult {
    kAskedSaveRefused = -1,  // the file still cannot be read: nothing written, the author told
    kAskedSaveFailed = 0,    // the save failed (the caller reports it)
    kAskedSaveWritten = 1,   // written
    kAskedSaveReloaded = 2,  // read again now, into its record: the record holds the file's
                             // contents (the editor shows them again); nothing written
};

// A save the author asked for (OK in the sheet that edits the files, a save command). The
// constructor moves each damaged file left in place aside under a free name where it can, and reads
// each unread file again; once the save has run, Done tells the author in one box what became of
// them. The caller leaves the reloaded files unwritten (a writer would be refused the unread ones).
class cAskedSave {
public:
    explicit cAskedSave(const std::vector<std::string>& paths);
    bool Reloaded(const std::string& path) const;
    bool Refused(const std::string& path) const;
    bool AnyReloaded() const;
    // `notWritten`: the files the save could not write (the caller reports those not Refused,
    // which still answers afterwards). Once.
    void Done(const std::vector<std::string>& notWritten);

private:
    enum Kind { kDamaged, kReloaded, kRefused };
    struct File {
        std::string path;
        Kind kind;
        std::string keptAs;  // kDamaged: the name its bytes were moved to (empty: not moved)
        vx::ReadFailure why;  // kRefused: why it still cannot be read
    };
    const File* Find(const std::string& path) const;
    std::vector<File> m_Files;
};

// The same for one file: save(path) between the two steps, unless the file was read again or
// refused.
AskedSaveResult SaveAskedFor(const std::string& path, const std::function<int(const char*)>& save);
