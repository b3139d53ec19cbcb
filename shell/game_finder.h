// The game program finder: test play starts the project's game program, named in the project
// options or found among the executables of the program folder by its string resource 1, which
// reads "GAME". Candidates are opened as data files only: none of their code ever runs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The program to start, from the global project options (FindGameProgramWith).
int FindGameProgram(char* out);
// The program to start: with automatic detection the first executable of the program folder
// carrying "GAME"; otherwise the configured path when a file exists there. 1 with the path in
// `out` (a 260-byte buffer), 0 with `out` empty.
int FindGameProgramWith(int autoDetect, const char* configuredPath, char* out);
// The file name of the first executable of the current folder whose string resource 1 is exactly
// "GAME" (case and blanks count). 0 when there is none; `out` is then unchanged.
int FindGameByResource(char* out);
// Appends the name (without folder) of every file "*.exe" of the current folder, in the order
// the system gives them; 0 when there is none.
int ListExeFiles(std::vector<std::string>& names);
// The string-table entry `id` of a module (loaded as a data file or as an image): true with the
// text in `out`; false when the module has no such string or it is empty.
bool LoadResourceString(HMODULE module, unsigned id, std::wstring* out);
