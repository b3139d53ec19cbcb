#include "common/win/file_dialogs.h"

#include <commdlg.h>
#include <dlgs.h>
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

// The name in the file name field of the save dialog `dialog` as the author confirmed it: the
// field's text, from the dialog's current folder unless it is a full path already.
std::string TypedName(HWND dialog) {
    char text[4096] = "";
    HWND field = GetDlgItem(dialog, cmb13);
    if (!field || !IsWindowVisible(field)) field = GetDlgItem(dialog, edt1);
    if (field) GetWindowTextA(field, text, sizeof text);
    std::string typed = text;
    if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"') typed = typed.substr(1, typed.size() - 2);
    if (typed.empty() || !IsRelativePath(typed)) return typed;
    char folder[MAX_PATH] = "";
    if (SendMessageA(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) <= 0) return typed;
    return JoinPath(folder, typed);
}

// While a save dialog runs on this thread: the name its OK button (or Enter) confirmed, with the
// default extension the dialog adds to a name without one. A name too long for the dialog's
// buffer never comes back from the dialog (it closes as if cancelled, or ignores the button), so
// such a name closes the dialog here and is kept for the caller.
struct ConfirmedName {
    HHOOK hook = nullptr;
    std::string extension;
    std::string name;
    bool tooLong = false;
    static ConfirmedName*& Current() {
        static ConfirmedName* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        ConfirmedName* self = Current();
        if (code == HC_ACTION && self && !self->tooLong) {
            const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (sent->message == WM_COMMAND && LOWORD(sent->wParam) == IDOK && GetDlgItem(sent->hwnd, cmb13)) {
                self->name = TypedName(sent->hwnd);
                if (!self->name.empty() && !self->extension.empty() && FindExtensionDot(self->name) == std::string::npos)
                    self->name += "." + self->extension;
                if (self->name.size() >= kPathBufferSize) {
                    self->tooLong = true;
                    PostMessageA(sent->hwnd, WM_COMMAND, IDCANCEL, 0);
                }
            }
        }
        return CallNextHookEx(self ? self->hook : nullptr, code, wParam, lParam);
    }
    explicit ConfirmedName(const char* defaultExtension) : extension(Text(defaultExtension)) {
        Current() = this;
        hook = SetWindowsHookExA(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId());
    }
    ~ConfirmedName() {
        if (hook) UnhookWindowsHookEx(hook);
        Current() = nullptr;
    }
};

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

int SaveFileDialog(HWND owner, std::string& name, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keep) {
    if (!keep) name.clear();
    if (FileHandler()) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Save;
        request.owner = owner;
        request.initialFolder = Text(initialFolder);
        request.title = Text(title);
        request.filter = SplitFilter(filter);
        request.defaultExtension = Text(defaultExtension);
        request.proposedName = name;
        FileDialogAnswer answer = FileHandler()(request);
        if (!answer.chosen || answer.paths.empty()) return 0;
        name = answer.paths[0];
        return 1;
    }
    char buffer[kPathBufferSize] = "";
    if (name.size() < sizeof buffer) std::memcpy(buffer, name.c_str(), name.size() + 1);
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
    ConfirmedName confirmed(defaultExtension);
    const BOOL chosen = GetSaveFileNameA(&ofn);
    // A name too long for the buffer is still the author's choice: the caller says why it cannot
    // be used.
    if (confirmed.tooLong || (!chosen && CommDlgExtendedError() == FNERR_BUFFERTOOSMALL && !confirmed.name.empty())) {
        name = confirmed.name;
        return 1;
    }
    if (!chosen) return 0;
    name = buffer;
    return 1;
}

int SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keep) {
    if (!buffer) return 0;
    if (!keep) std::memset(buffer, 0, kPathBufferSize);
    buffer[kPathBufferSize - 1] = 0;
    std::string name = buffer;
    if (!SaveFileDialog(owner, name, initialFolder, title, filter, defaultExtension, keep)) return 0;
    return CopyPath(buffer, kPathBufferSize, name) ? 1 : 0;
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
