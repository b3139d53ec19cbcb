#include "data/damaged_files.h"

#include <sys/stat.h>

#include <cstdio>

#ifdef _WIN32
// Declared here rather than through <windows.h>, which this library never includes.
extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char* existing, const char* replacement,
                                                           unsigned long flags);
#else
#include <unistd.h>
#endif

namespace {

bool NameTaken(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Moves `from` to `to` only when nothing has that name.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(), 0x8 /* MOVEFILE_WRITE_THROUGH */) != 0;
#else
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    return !NameTaken(to) && std::rename(from.c_str(), to.c_str()) == 0;  // no hard links here
#endif
}

char Folded(char c) {
    if (c == '/') return '\\';
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SamePath(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

}  // namespace

std::string DamagedCopyName(const std::string& path, int n) {
    return n <= 1 ? path + ".bad" : path + ".bad" + std::to_string(n);
}

std::string KeepDamagedAside(const std::string& path) {
    for (int n = 1; n <= kDamagedCopyNames; ++n) {
        const std::string name = DamagedCopyName(path, n);
        if (NameTaken(name)) continue;
        if (MoveWithoutReplacing(path, name)) return name;
        // Something took the name meanwhile: try the next one. Otherwise the file cannot be moved.
        if (!NameTaken(name)) return std::string();
    }
    return std::string();
}

cDamagedFiles::Entry* cDamagedFiles::Find(const std::string& path) {
    for (Entry& e : m_Files)
        if (SamePath(e.path, path)) return &e;
    return nullptr;
}

void cDamagedFiles::Remember(const std::string& path) {
    if (!Find(path)) m_Files.push_back({path, false});
}

void cDamagedFiles::Forget(const std::string& path) {
    for (size_t i = 0; i < m_Files.size(); ++i)
        if (SamePath(m_Files[i].path, path)) {
            m_Files.erase(m_Files.begin() + static_cast<long>(i));
            return;
        }
}

bool cDamagedFiles::Holds(const std::string& path) const {
    return const_cast<cDamagedFiles*>(this)->Find(path) != nullptr;
}

bool cDamagedFiles::FirstRefusal(const std::string& path) {
    Entry* e = Find(path);
    if (!e || e->told) return false;
    e->told = true;
    return true;
}

cDamagedFiles& DamagedFiles() {
    static cDamagedFiles files;
    return files;
}

std::string AskedSaveText(const std::string& path, const std::string& keptAs, bool written) {
    if (!keptAs.empty()) {
        std::string text = "壊れていた " + path + " は " + keptAs + " として残しました。";
        if (written) text += "\n" + path + " には新しい内容を保存しました。";
        return text;
    }
    return "壊れていた " + path + " は別名にできなかったため、新しい内容で上書きしました。";
}

std::string RefusedSaveText(const std::string& path, const std::string& what) {
    return path + " は壊れたまま残しているため、上書きしません。\n" + what +
           "はこのファイルに保存されません。";
}
