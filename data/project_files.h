// The project's record files at start-up, each loaded with its fallback (data/file_fallback.h),
// and the texts that tell the author about the files that could not be used.
#pragma once

#include <string>

#include "common/core/record.h"
#include "data/file_fallback.h"
#include "data/var_name.h"

class cEdDatabase;
class cEdSystem;
class cEdCommonPalette;
class cEdPrjOption;
class cEdWorldMap;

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
// one of default\ when data\ has none). Always 1; what happened is in `report`. A file that could
// not be read is marked in the project's data context as standing in (SetProjectStandIn) until its
// reader in `report` has read it: references into it are kept as they are meanwhile.
int LoadProjectRecords(const cProjectRecords& records, const cProjectPaths& paths, cProjectFileReport* report);

// The stage template: when data\ holds no "Default.stg4_NNN", the newest of default\ is copied
// there under the same suffix, never over an existing file. True when data\ holds one afterwards.
bool EnsureStageTemplate(const std::string& dataTemplate, const std::string& defaultTemplate);

// The text that tells the user which damaged files were kept aside; empty when there were none.
std::string DamagedFilesText(const cProjectFileReport& report);
// The text that names each file that could not be opened or read, and why; empty when there were
// none.
std::string UnreadFilesText(const cProjectFileReport& report);
