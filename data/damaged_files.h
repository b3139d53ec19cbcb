// Damaged project files. A data file that cannot be read is never written over: at start it is
// moved aside under a free name ("<file>.bad", "<file>.bad2", ...), and one that cannot be moved
// stays where it is and is remembered for the rest of the session, so that no automatic save (at
// exit, after a rename, when a window closes) writes over it. A save the author asks for may write
// it, once the damaged bytes have been moved aside where they can be.
#pragma once

#include <string>
#include <vector>

// The number of names KeepDamagedAside tries: "<file>.bad", then "<file>.bad2" to "<file>.bad99".
constexpr int kDamagedCopyNames = 99;

// The n-th name a damaged copy of `path` may take (n from 1): "<path>.bad", "<path>.bad<n>".
std::string DamagedCopyName(const std::string& path, int n);
// Moves the damaged file `path` to the first of its copy names that is free, never over an existing
// file or folder. The name it now has; empty when it could not be moved (it is then left as it was).
std::string KeepDamagedAside(const std::string& path);

// The files left damaged in place this session. Paths are compared without regard to case or to
// the kind of separator.
class cDamagedFiles {
public:
    void Remember(const std::string& path);
    void Forget(const std::string& path);
    bool Holds(const std::string& path) const;
    // True the first time it is asked for a remembered file: the author is told once that what
    // an automatic save would have written does not reach it.
    bool FirstRefusal(const std::string& path);
    void Clear() { m_Files.clear(); }

private:
    struct Entry {
        std::string path;
        bool told = false;
    };
    Entry* Find(const std::string& path);
    std::vector<Entry> m_Files;
};

// The program's own list.
cDamagedFiles& DamagedFiles();

// What a save the author asked for did to a damaged file, for the box that tells it: moved to
// `keptAs` (the save then wrote a new file), or, with `keptAs` empty, written over.
std::string AskedSaveText(const std::string& path, const std::string& keptAs, bool written);
// The box of an automatic save that did not write over a damaged file (`what`: what stays unsaved).
std::string RefusedSaveText(const std::string& path, const std::string& what);
