#include "shell/game_finder.h"

#include <cstring>

#include "common/core/sjis_path.h"
#include "common/win/paths.h"

namespace {

// Copies a path into a 260-byte buffer; false (buffer untouched) when it does not fit.
bool CopyPath(char* out, const std::string& text) {
    if (text.size() >= kPathBufferSize) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool EndsWithExe(const char* name) {
    const size_t n = std::strlen(name);
    return n > 4 && _stricmp(name + n - 4, ".exe") == 0;
}

}  // namespace

int FindGameProgramWith(int autoDetect, const char* configuredPath, char* out) {
    if (!out) return 0;
    if (autoDetect) {
        if (FindGameByResource(out)) return 1;
        out[0] = '\0';
        return 0;
    }
    const std::string path = configuredPath ? configuredPath : "";
    if (!path.empty() && path.size() < kPathBufferSize) {
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA(path.c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            FindClose(h);
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && CopyPath(out, path)) return 1;
        }
    }
    out[0] = '\0';
    return 0;
}

int ListExeFiles(std::vector<std::string>& names) {
    const std::string folder = GetCurrentFolder();
    if (folder.empty()) return 0;
    const std::string pattern = JoinPath(folder, "*.exe");
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(pattern.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return 0;
    size_t before = names.size();
    do {
        // Only plain files whose extension is exactly ".exe" (short names can make the pattern
        // match longer extensions).
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && EndsWithExe(found.cFileName))
            names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return names.size() > before ? 1 : 0;
}

bool LoadResourceString(HMODULE module, unsigned id, std::wstring* out) {
    if (!module) return false;
    LPCSTR block = MAKEINTRESOURCEA(id / 16 + 1);
    HRSRC res = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_STRING), block,
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
    if (!res) res = FindResourceA(module, block, reinterpret_cast<LPCSTR>(RT_STRING));
    if (!res) return false;
    HGLOBAL loaded = LoadResource(module, res);
    if (!loaded) return false;
    const WORD* p = static_cast<const WORD*>(LockResource(loaded));
    const DWORD bytes = SizeofResource(module, res);
    if (!p) return false;
    // The block holds 16 strings, each a 16-bit length and that many UTF-16 code units; a
    // damaged block is never read beyond its size.
    const size_t units = bytes / sizeof(WORD);
    size_t pos = 0;
    for (unsigned i = 0; i < 16; ++i) {
        if (pos >= units) return false;
        const size_t len = p[pos++];
        if (len > units - pos) return false;
        if (i == id % 16) {
            if (len == 0) return false;
            if (out) out->assign(reinterpret_cast<const wchar_t*>(p + pos), len);
            return true;
        }
        pos += len;
    }
    return false;
}

int FindGameByResource(char* out) {
    std::vector<std::string> names;
    if (!ListExeFiles(names)) return 0;
    const std::string folder = GetCurrentFolder();
    for (const std::string& name : names) {
        if (name.size() >= kPathBufferSize) continue;
        // As a data file: the candidate is mapped for its resources, its code never runs.
        const std::string full = JoinPath(folder, name);
        HMODULE module = LoadLibraryExA(full.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!module) continue;
        std::wstring text;
        const bool match = LoadResourceString(module, 1, &text) && text == L"GAME";
        FreeLibrary(module);
        if (match && out && CopyPath(out, name)) return 1;
    }
    return 0;
}
