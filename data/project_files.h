// Loading the project's record files at start-up: each file from data\, else from default\, else
// the built-in contents; a file data\ lacked is then written there, so data\ is complete after
// the first start. A file that data\ holds but that cannot be read is damaged: it is never
// overwritten but kept beside itself under a free name ("<file>.bad", "<file>.bad2", ...), and the
// caller reports it once; one that cannot be moved stays as it was and nothing is written over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/record.h"
#include "data/var_name.h"

class cEdDatabase;
class cEdSystem;
class cEdCommonPalette;
class cEdPrjOption;
class cEdWorldMap;

struct cProjectFileReport {
    struct Damaged {
        std::string file;    // the data\ file that could not be read
        std::string keptAs;  // where it was moved; empty when it could not be moved (it stays as it
                             // was and nothing is written over it)
    };
    std::vector<Damaged> damaged;
    std::vector<std::string> written;       // files written to data\ because data\ lacked them
    std::vector<std::string> failedWrites;  // such files that could not be written
};

enum ProjectFileSource { kFromDataFolder = 0, kFromDefaultFolder, kFromBuiltIn };

// One file: load(dataPath); else, when a file exists there, it is moved aside; load(defaultPath);
// else builtIn(). When dataPath did not load, save(dataPath) (unless the damaged file could not
// be moved aside). `builtIn` may be empty (the record keeps what it holds).
ProjectFileSource LoadWithFallback(const std::string& dataPath, const std::string& defaultPath,
                                   const std::function<int(const char*)>& load, const std::function<void()>& builtIn,
                                   const std::function<int(const char*)>& save, cProjectFileReport* report);

// The fixed files of a project, as paths in the data and default folders.
struct cProjectPaths {
    std::string varNames[2];
    std::string databaseDir[2];
    std::string system[2];
    std::string commonPalette[2];
    std::string prjOption[2];
    std::string worldMap[2];
    std::string stageTemplate[2];  // "<dir>stg4<sep>Default.stg4_***"
    // Paths under the two folders ("data\\", "default\\"), with the separator of their subfolders.
    static cProjectPaths Under(const std::string& dataDir, const std::string& defaultDir, char separator = '\\');
};

// The records filled at start-up, in loading order.
struct cProjectRecords {
    CheckedVector<cEdVarName>* varNames = nullptr;
    cEdDatabase* database = nullptr;
    cEdSystem* system = nullptr;
    cEdCommonPalette* commonPalette = nullptr;
    cEdPrjOption* options = nullptr;
    cEdWorldMap* worldMap = nullptr;
};

// Loads, in order, the common variable names (256 empty names when no file holds them), the
// database, the system settings, the common palette, the project options and the world map,
// each with the fallback above; then makes sure data\ holds a stage template (copying the newest
// one of default\ when data\ has none). Always 1; what happened is in `report`.
int LoadProjectRecords(const cProjectRecords& records, const cProjectPaths& paths, cProjectFileReport* report);

// The stage template: when data\ holds no "Default.stg4_NNN", the newest of default\ is copied
// there under the same suffix, never over an existing file. True when data\ holds one afterwards.
bool EnsureStageTemplate(const std::string& dataTemplate, const std::string& defaultTemplate);

// The text that tells the user which damaged files were kept aside; empty when there were none.
std::string DamagedFilesText(const cProjectFileReport& report);
