// Path utilities. Paths are Shift-JIS, relative to the program folder unless made absolute.
#pragma once

#include <string>

// An absolute path stays; a relative one is made absolute against the current folder.
// False when the current folder cannot be read.
bool MakeFullPath(std::string& path);
bool IsDirectory(const std::string& path);
