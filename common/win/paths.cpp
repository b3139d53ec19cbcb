/*
 * Converts paths between absolute and relative form against the process's current folder, looks up
 * files on disk and sets the mouse cursor. The std::string functions do the work through the ANSI
 * Windows calls and the shared path helpers. The char-array forms copy the caller's text into a
 * string, call their string twin and write the result back through CopyToBuffer. The current
 * folder is read afresh whenever a conversion needs it, so changing it changes later results.
 */
#include "common/win/paths.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstring>
#include <vector>

namespace {
bool CopyToBuffer(char* out, const std::string& text) {
    // The terminator needs a byte too: in 260 bytes, 259 characters fit and 260 are refused before
    // anything is written.
    if (!out || text.size() >= kPathBufferSize) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}
}  // namespace

std::string GetCurrentFolder() {
    DWORD need = GetCurrentDirectoryA(0, nullptr);
    if (need == 0) return std::string();
    std::vector<char> buffer(need + 1);
    DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    // Success gives the length without the terminator, a short buffer the size needed with it. For
    // C:\Game, need is 8, the buffer 9 and n 7; 9 or more means the folder's path grew between the
    // calls.
    if (n == 0 || n >= buffer.size()) return std::string();
    return std::string(buffer.data(), n);
}

bool MakeFullPath(std::string& path) {
    if (!path.empty() && !IsRelativePath(path)) return true;
    if (GetCurrentFolder().empty()) return false;
    DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    std::vector<char> buf(size + 1);
    DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (n == 0 || n >= buf.size()) return false;
    path.assign(buf.data(), n);
    return true;
}

int MakeFullPath(char* path) {
    if (!path) return 0;
    std::string s(path);
    if (!MakeFullPath(s)) return 0;
    return CopyToBuffer(path, s) ? 1 : 0;
}

bool IsDirectory(const std::string& path) { return PathIsDirectoryA(path.c_str()) != FALSE; }

bool PathExistsOnDisk(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int MakeRelativePath(std::string& path) {
    if (IsRelativePath(path)) return 1;
    std::string folder = GetCurrentFolder();
    if (folder.empty()) return 0;
    return MakeRelativeTo(folder, path) ? 1 : 0;
}

int MakeRelativePath(char* path) {
    if (!path) return 0;
    std::string s(path);
    if (IsRelativePath(s)) return 1;
    if (!MakeRelativePath(s)) return 0;
    return CopyToBuffer(path, s) ? 1 : 0;
}

int FindNewestNumbered(std::string& out, const std::string& path, const char* extension) {
    // The check reads attributes only, so a folder with a numbered name counts as existing too.
    return FindNewestNumbered(out, path, extension, &PathExistsOnDisk);
}

int FindNewestNumbered(char* out, const char* path, const char* extension) {
    if (!out || !path) return 0;
    std::string found;
    if (!FindNewestNumbered(found, std::string(path), extension)) return 0;
    return CopyToBuffer(out, found) ? 1 : 0;
}

int ListFiles(std::vector<std::string>& out, const char* folder, const char* extension) {
    std::string f = folder ? folder : "";
    std::string pattern = f + "\\*." + (extension ? extension : "");
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    // FindFirstFileA has already filled data, so the first match is stored before asking for the
    // next.
    do {
        out.push_back(f + "\\" + data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return 1;
}

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT))); }
void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))); }
