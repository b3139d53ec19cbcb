#include "common/win/file_dialogs.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "common/core/sjis_path.h"
#include "common/win/paths.h"

namespace {

FileDialogHandler& FileHandler() {
    static FileDialogHandler handler;
    return handler;
}

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// What the open dialog leaves in its buffer for the chosen paths: one full path, or the folder
// followed by the names when several files of one folder were chosen.
std::vector<char> PackOpenResult(const std::vector<std::string>& paths) {
    std::vector<char> packed;
    auto add = [&packed](const std::string& s) {
        packed.insert(packed.end(), s.begin(), s.end());
        packed.push_back(0);
    };
    if (paths.size() == 1) {
        add(paths[0]);
    } else {
        std::string folder = paths[0];
        size_t sep = FindLastSeparator(folder);
        folder = sep == std::string::npos ? std::string() : folder.substr(0, sep);
        add(folder);
        for (const std::string& p : paths) {
            std::string name = p;
            StripDirectory(name);
            add(name);
        }
    }
    packed.push_back(0);
    return packed;
}

bool CopyPath(char* out, size_t size, const std::string& path) {
    if (!out || path.size() >= size) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

void SetFileDialogHandler(FileDialogHandler handler) { FileHandler() = std::move(handler); }

unsigned long OpenFileDialogFlags(int multiSelect) {
    unsigned long flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (multiSelect) flags |= OFN_ALLOWMULTISELECT;
    return flags;
}

unsigned long SaveFileDialogFlags() {
    // No "file must exist" and no multiple selection: the user names the file to write, new or
    // not; an existing one is overwritten only after the dialog's question.
    return OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
           OFN_OVERWRITEPROMPT;
}

std::vector<std::string> SplitFilter(const char* filter) {
    std::vector<std::string> parts;
    if (!filter) return parts;
    for (const char* p = filter; *p && parts.size() < 256; p += std::strlen(p) + 1) parts.emplace_back(p);
    return parts;
}

std::vector<std::string> SplitOpenResult(const char* buffer, size_t size) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i < size && buffer[i]) {
        size_t start = i;
        while (i < size && buffer[i]) ++i;
        items.emplace_back(buffer + start, i - start);
        ++i;  // the NUL after the item
    }
    std::vector<std::string> paths;
    if (items.size() == 1) {
        paths.push_back(items[0]);
    } else {
        for (size_t k = 1; k < items.size(); ++k) paths.push_back(JoinPath(items[0], items[k]));
    }
    return paths;
}

int OpenFileDialog(HWND owner, char* buffer, int size, const char* initialFolder, const char* title,
                   const char* filter, const char* defaultExtension, int multiSelect,
                   std::vector<std::string>* out) {
    if (!buffer || size <= 0) return 0;
    std::memset(buffer, 0, static_cast<size_t>(size));
    // A multiple selection can be long: the dialog writes into a buffer of its own first.
    std::vector<char> work(std::max<size_t>(static_cast<size_t>(size), multiSelect ? 65536u : 0u), 0);
    if (FileHandler()) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Open;
        request.owner = owner;
        request.initialFolder = Text(initialFolder);
        request.title = Text(title);
        request.filter = SplitFilter(filter);
        request.defaultExtension = Text(defaultExtension);
        request.multiSelect = multiSelect != 0;
        FileDialogAnswer answer = FileHandler()(request);
        if (!answer.chosen || answer.paths.empty()) return 0;
        std::vector<char> packed = PackOpenResult(answer.paths);
        if (packed.size() > work.size()) return 0;  // the real dialog would not fit it either
        std::copy(packed.begin(), packed.end(), work.begin());
    } else {
        OPENFILENAMEA ofn;
        ZeroMemory(&ofn, sizeof ofn);
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.hInstance = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
        ofn.lpstrFilter = filter;
        ofn.lpstrFile = work.data();
        ofn.nMaxFile = static_cast<DWORD>(work.size());
        ofn.nMaxFileTitle = MAX_PATH;
        ofn.lpstrInitialDir = initialFolder;
        ofn.lpstrTitle = title;
        ofn.lpstrDefExt = defaultExtension;
        ofn.Flags = OpenFileDialogFlags(multiSelect);
        if (!GetOpenFileNameA(&ofn)) return 0;
    }
    std::vector<std::string> paths = SplitOpenResult(work.data(), work.size());
    if (paths.empty()) return 0;
    // The caller's buffer: the whole result when it fits, else as much as fits with two NULs.
    size_t length = 0;
    while (length + 1 < work.size() && (work[length] || work[length + 1])) ++length;
    if (paths.size() == 1 && paths[0].size() >= static_cast<size_t>(size)) return 0;  // never a cut path
    size_t copy = std::min(length + 1, static_cast<size_t>(size) >= 2 ? static_cast<size_t>(size) - 2 : 0);
    std::memcpy(buffer, work.data(), copy);
    if (out) out->insert(out->end(), paths.begin(), paths.end());
    return 1;
}

int SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keep) {
    if (!buffer) return 0;
    if (!keep) std::memset(buffer, 0, kPathBufferSize);
    buffer[kPathBufferSize - 1] = 0;
    if (FileHandler()) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Save;
        request.owner = owner;
        request.initialFolder = Text(initialFolder);
        request.title = Text(title);
        request.filter = SplitFilter(filter);
        request.defaultExtension = Text(defaultExtension);
        request.proposedName = buffer;
        FileDialogAnswer answer = FileHandler()(request);
        if (!answer.chosen || answer.paths.empty()) return 0;
        return CopyPath(buffer, kPathBufferSize, answer.paths[0]) ? 1 : 0;
    }
    OPENFILENAMEA ofn;
    ZeroMemory(&ofn, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = kPathBufferSize;
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = SaveFileDialogFlags();
    return GetSaveFileNameA(&ofn) ? 1 : 0;
}

namespace {
int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data) {
    if (message == BFFM_INITIALIZED) {
        SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
    } else if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH] = {0};
        if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path))
            SendMessageA(hwnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}
}  // namespace

int BrowseFolder(HWND owner, char* out, const char* initialFolder, const char* title) {
    if (!out) return 0;
    std::memset(out, 0, kPathBufferSize);
    std::string start = Text(initialFolder);
    MakeFullPath(start);
    if (FileHandler()) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Folder;
        request.owner = owner;
        request.initialFolder = start;
        request.title = Text(title);
        FileDialogAnswer answer = FileHandler()(request);
        if (!answer.chosen || answer.paths.empty()) return 0;
        return CopyPath(out, kPathBufferSize, answer.paths[0]) ? 1 : 0;
    }
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BROWSEINFOA info;
    ZeroMemory(&info, sizeof info);
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    info.lpfn = &BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    int result = 0;
    if (chosen) {
        char path[MAX_PATH] = {0};
        if (SHGetPathFromIDListA(chosen, path)) result = CopyPath(out, kPathBufferSize, path) ? 1 : 0;
        CoTaskMemFree(chosen);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return result;
}
