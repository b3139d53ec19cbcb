// Writing the project files from the built-in defaults (the default\ folder of a new project).
// Each function writes one data file of version 511 through a temporary file; 1 on success,
// 0 when the file could not be written (an old file is then left as it was).
#pragma once

#include <string>
#include <vector>

int WriteDefaultSystem(const char* path);         // System.dat
int WriteDefaultPrjOption(const char* path);      // PrjOption.dat
int WriteDefaultWorldMap(const char* path);       // WorldMap.dat
int WriteDefaultCommonPalette(const char* path);  // CommonPalette.cplt4

// The files of a new project's default\ folder, relative to it with backslashes: GValInfo.dat,
// System.dat, CommonPalette.cplt4, PrjOption.dat, WorldMap.dat, the stage template
// stg4\Default.stg4_511 and the ten tables database\<table>.dat.
std::vector<std::string> DefaultProjectFileNames();
// Writes every one of them from the built-in contents into `dir` (ending with a separator; its
// subfolders database and stg4 must exist; `separator` joins them). The result lists the names
// of the files that could not be written (empty when all were).
std::vector<std::string> WriteDefaultProjectFiles(const std::string& dir, char separator);
