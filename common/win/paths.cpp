#include "common/win/paths.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

bool MakeFullPath(std::string& path) {
    if (!path.empty() && !PathIsRelativeA(path.c_str())) return true;
    DWORD need = GetCurrentDirectoryA(0, nullptr);
    if (need == 0) return false;
    DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    std::vector<char> buf(size + 1);
    DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (n == 0 || n >= buf.size()) return false;
    path.assign(buf.data(), n);
    return true;
}

bool IsDirectory(const std::string& path) { return PathIsDirectoryA(path.c_str()) != FALSE; }
