// Loading one project file at start-up: from data\, else from default\, else the built-in
// contents; a file data\ lacked is then written there, so data\ is complete after the first start.
// A data\ file whose bytes were read but do not parse is damaged: it is never overwritten but kept
// beside itself under a free name ("<file>.bad", ...); one that cannot be moved stays as it was and
// nothing is written over it. A data\ file that could not be opened or read at all is not
// damaged: it is left exactly as it is, nothing is written to it, and the caller is told why.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/read_failure.h"

// What loading the project's files met, for the box at start and the session's list of files that
// nothing may write.
struct cProjectFileReport {
    struct Damaged {
        std::string file;    // the data\ file that could not be read
        std::string keptAs;  // where it was moved; empty when it could not be moved (it stays as it
                             // was and nothing is written over it)
    };
    struct Unread {
        std::string file;                      // the data\ file that could not be opened or read
        vx::ReadFailure why;                   // why
        std::function<int(const char*)> load;  // reads it into its record once it can be read
    };
    std::vector<Damaged> damaged;
    std::vector<Unread> unread;
    std::vector<std::string> written;       // files written to data\ because data\ lacked them
    std::vector<std::string> failedWrites;  // such files that could not be written
};

enum ProjectFileSource { kFromDataFolder = 0, kFromDefaultFolder, kFromBuiltIn };

// One file: load(dataPath); else load(defaultPath); else builtIn() (`builtIn` may be empty: the
// record keeps what it holds). A damaged dataPath is moved aside first. Then save(dataPath) when
// dataPath was missing or its damaged bytes were moved aside. `report` may be null. A dataPath
// that could not be read is listed with `reload` (else `load`): how to read it later, when the
// record is no longer being loaded with the others.
ProjectFileSource LoadWithFallback(const std::string& dataPath, const std::string& defaultPath,
                                   const std::function<int(const char*)>& load, const std::function<void()>& builtIn,
                                   const std::function<int(const char*)>& save, cProjectFileReport* report,
                                   const std::function<int(const char*)>& reload = nullptr);
