// The project folder tree, the project's fixed file names and the first-start copy of default\.
#pragma once

#include <windows.h>

#include <string>

// The folders created at every start, in order; each table ends with a null entry.
extern const char* const kEditorFolders[];
extern const char* const kProjectFolders[];

// The stage-file extension: stage files are named <name>.stg4_<version>.
extern const std::string StageExt;
// The invincibility-effect colour names, ended by an empty string.
extern const char* const InvincibleColorNames[];

// Fixed file names, in their order of construction: the four folder names, the editor settings,
// then the data\ name and its default\ fallback of every project file: 37 strings, which with the
// ten table names below make the project's 47 fixed names.
struct FixedNames {
    std::string dataDir = "data\\";
    std::string defaultDir = "default\\";
    std::string oldVerDir = "data\\stg4\\old_ver\\";
    std::string workDir = "data\\work\\";
    std::string editConfig = "e_data\\EditConfig.dat";
    std::string prjOption[2] = {"data\\PrjOption.dat", "default\\PrjOption.dat"};
    std::string commonPalette[2] = {"data\\CommonPalette.cplt4", "default\\CommonPalette.cplt4"};
    std::string gvalInfo[2] = {"data\\GValInfo.dat", "default\\GValInfo.dat"};
    std::string stageTemplate[2] = {"data\\stg4\\Default.stg4_***", "default\\stg4\\Default.stg4_***"};
    std::string worldMap[2] = {"data\\WorldMap.dat", "default\\WorldMap.dat"};
    std::string database[10][2];
    std::string system[2] = {"data\\System.dat", "default\\System.dat"};
    FixedNames();
};
extern const char* const kDatabaseTableNames[10];

// Makes sure data\ exists, offering to copy default\ into it; 1 when data\ exists afterwards.
int EnsureProjectData(HWND owner);
// Creates every folder of the tree in order; an existing folder is no error.
void CreateProjectFolders();
