// Writing the project files from the built-in defaults (the default\ folder of a new project).
// Each function writes one data file of version 511 through a temporary file; 1 on success,
// 0 when the file could not be written (an old file is then left as it was).
#pragma once

int WriteDefaultSystem(const char* path);         // System.dat
int WriteDefaultPrjOption(const char* path);      // PrjOption.dat
int WriteDefaultWorldMap(const char* path);       // WorldMap.dat
int WriteDefaultCommonPalette(const char* path);  // CommonPalette.cplt4
