// Project files the start could not use, and what protects them for the rest of the session.
//
// A damaged file (its bytes were read and are not a file of its kind) is never written over: at
// start it is moved aside under a free name ("<file>.bad", "<file>.bad2", ...); one that cannot be
// moved stays where it is and is remembered, so that no automatic save (at exit, after a rename,
// when a window closes) writes over it. A save the author asks for may write it, once the damaged
// bytes have been moved aside where they can be.
//
// A file that could not be opened or read at all (another program holds it, access is denied, a
// folder has its name) is not damaged: it is never moved aside, and nothing writes it until it has
// been read. A save the author asks for reads it again first and loads it when it now reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/read_failure.h"

// The number of names KeepDamagedAside tries: "<file>.bad", then "<file>.bad2" to "<file>.bad99".
constexpr int kDamagedCopyNames = 99;

// The n-th name a damaged copy of `path` may take (n from 1): "<path>.bad", "<path>.bad<n>".
std::string DamagedCopyName(const std::string& path, int n);
// Moves the damaged file `path` to the first of its copy names that is free, never over an existing
// file or folder. The name it now has; empty when it could not be moved (it is then left as it was).
std::string KeepDamagedAside(const std::string& path);

// Reads a file into its record; 1 when it loaded.
using FileReader = std::function<int(const char* path)>;

// Loads `path` with `load`; when that fails, `why` (when given) tells why: the reader's own word,
// or, from a reader that gives none, damaged when the file is there and missing when it is not.
int LoadAndTellWhy(const FileReader& load, const std::string& path, vx::ReadFailure* why);

// The files of this session that nothing automatic may write: damaged files left in place and files
// that could not be read. Paths are compared without regard to case or to the kind of separator.
// The program's own list (DamagedFiles) also stops every data-file writer from writing them.
class cDamagedFiles {
public:
    struct Entry {
        std::string path;
        vx::ReadFailure why = vx::ReadFailure::kDamaged;  // kDamaged, or why it could not be read
        FileReader reload;                                // reads it into its record (unread files)
        bool told = false;
        bool Unread() const { return vx::CouldNotRead(why); }
    };

    // A damaged file left where it was.
    void Remember(const std::string& path);
    // A file that could not be read, why, and how to read it into its record once it can be.
    void RememberUnread(const std::string& path, vx::ReadFailure why, FileReader reload);
    void Forget(const std::string& path);
    bool Holds(const std::string& path) const;
    // The entry of a remembered file, or null.
    const Entry* Find(const std::string& path) const;
    // True the first time it is asked for a remembered file: the author is told once that what
    // an automatic save would have written does not reach it.
    bool FirstRefusal(const std::string& path);
    void Clear() { m_Files.clear(); }

private:
    Entry* FindEntry(const std::string& path);
    std::vector<Entry> m_Files;
};

// The program's own list.
cDamagedFiles& DamagedFiles();

// Why a file could not be read, as the boxes name it ("他のプログラムが使用中です", ...).
std::string ReadFailureText(vx::ReadFailure why);
// The line a "could not be read" box adds for a file that could not be opened or read, or that
// was read and is damaged ("\n" and the reason); empty for a missing file.
std::string ReadFailureLine(vx::ReadFailure why);

// What a save the author asked for did to a damaged file, for the box that tells it: moved to
// `keptAs` (the save then wrote a new file), or, with `keptAs` empty, written over.
std::string AskedSaveText(const std::string& path, const std::string& keptAs, bool written);
// The box of an automatic save that did not write a remembered file (`what`: what stays unsaved).
std::string RefusedSaveText(const cDamagedFiles::Entry& file, const std::string& what);
// An edit that reaches a remembered file only with a later save (`what`), for the box shown at once:
// a damaged file is saved by the OK or 適用 of the window `saveWith`, an unread one not at all.
std::string NotSavedAutomaticallyText(const cDamagedFiles::Entry& file, const std::string& what,
                                      const std::string& saveWith);
// A save the author asked for found a file that could not be read at start readable now and read it.
std::string ReloadedText(const std::string& path);
// The same for several files at once: one sentence, the files named one a line under it.
std::string ReloadedText(const std::vector<std::string>& paths);
// A save the author asked for found a file that could not be read at start still unreadable.
std::string StillUnreadText(const std::string& path, vx::ReadFailure why);
