// Path utilities. Paths are Shift-JIS and relative to the program folder, which stays the current
// folder for the whole run; a path the user picks is made relative before it is stored. The text
// operations (StripDirectory, ReplaceExtension, RemoveExtension, GetExtension, HasExtension) are
// those of common/core/sjis_path.h. The char-array forms work on 260-byte buffers and never
// write past them: a result that does not fit leaves the buffer unchanged and gives 0.
#pragma once

#include <string>
#include <vector>

#include "common/core/sjis_path.h"

// An absolute path stays; a relative one is made absolute against the current folder.
// False when the current folder cannot be read.
bool MakeFullPath(std::string& path);
int MakeFullPath(char* path);
bool IsDirectory(const std::string& path);
// A file or folder exists at the path.
bool PathExistsOnDisk(const std::string& path);
// The current folder, however long; empty when it cannot be read.
std::string GetCurrentFolder();

// A relative path stays (1). An absolute one is rewritten relative to the current folder
// (".\\" for a file inside it); 0 and unchanged when that is impossible (another drive).
int MakeRelativePath(std::string& path);
int MakeRelativePath(char* path);

// The newest numbered copy "<base>_999" down to "<base>_000" that exists (see sjis_path.h).
int FindNewestNumbered(std::string& out, const std::string& path, const char* extension);
int FindNewestNumbered(char* out, const char* path, const char* extension);

// Appends "<folder>\\<name>" for every match of "<folder>\\*.<extension>", in the order the
// system gives them (folders whose names match included); 0 when nothing matches.
int ListFiles(std::vector<std::string>& out, const char* folder, const char* extension);

// The cursor around long operations.
void SetWaitCursor();
void SetArrowCursor();
