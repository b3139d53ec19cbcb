// The open and save dialogs and the folder browser. Each goes through one routed function: a test
// installs a handler that answers in place of the user; the program always shows the real one.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct FileDialogRequest {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    HWND owner = nullptr;
    std::string initialFolder;
    std::string title;
    std::vector<std::string> filter;  // display text, pattern, display text, pattern, ...
    std::string defaultExtension;
    std::string proposedName;  // the save dialog's name kept from the caller
    bool multiSelect = false;
};

struct FileDialogAnswer {
    bool chosen = false;             // false: the user cancelled
    std::vector<std::string> paths;  // full paths; several only for a multiple selection
};

using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;
// Empty: the real dialogs.
void SetFileDialogHandler(FileDialogHandler handler);

// The open dialog over `buffer` (size bytes, cleared first). After a choice the buffer holds the
// full path, or after a multiple selection the folder, the NUL-separated names and a second
// NUL (as much as fits); `out`, when given, receives each chosen full path. 1 when chosen.
int OpenFileDialog(HWND owner, char* buffer, int size, const char* initialFolder, const char* title,
                   const char* filter, const char* defaultExtension, int multiSelect, std::vector<std::string>* out);
// The save dialog over a 260-byte buffer; with keep the buffer's name is proposed, else it is
// cleared first. The user may type a new name; an existing file is overwritten only after the
// dialog's question. 1 when a name was chosen that fits the buffer; a longer one gives 0 as a
// cancel does (a caller that tells the user why takes the std::string form).
int SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keep);
// The same with the name in a std::string of any length: with keep `name` is proposed, else the
// dialog starts empty; afterwards `name` holds the chosen full path, however long the author made
// it. 1 when a name was chosen, 0 when cancelled.
int SaveFileDialog(HWND owner, std::string& name, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keep);
// The folder browser, starting at the initial folder; out (260 bytes) gets the chosen folder. 1
// when chosen.
int BrowseFolder(HWND owner, char* out, const char* initialFolder, const char* title);

// The flags the real dialogs are shown with.
unsigned long OpenFileDialogFlags(int multiSelect);
unsigned long SaveFileDialogFlags();

// The filter list of a dialog (pairs of NUL-terminated texts ended by an empty one).
std::vector<std::string> SplitFilter(const char* filter);
// Splits what an open dialog leaves in its buffer into full paths (see OpenFileDialog).
std::vector<std::string> SplitOpenResult(const char* buffer, size_t size);
