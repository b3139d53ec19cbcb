// Runs the real Editor.exe in a temporary program folder and plays the user's part: finds its
// windows and message boxes by caption, reads their texts and presses their buttons. Every wait
// is bounded, and a process still running when the helper is destroyed is ended, so a test never
// hangs on a box nobody answers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vxtest {

// A fresh, empty folder under the build tree for one test (removed first when it exists).
std::string MakeTestFolder(const std::string& name);
// Windows path of a file of the build tree (VX_TEST_BINARY_DIR), e.g. "bin/Editor.exe".
std::string BuildPath(const std::string& relative);
void WriteFile(const std::string& path, const std::string& bytes);
bool ReadFile(const std::string& path, std::string* bytes);
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Every file and folder below `dir`, as relative paths, sorted.
std::vector<std::string> ListTree(const std::string& dir);
void CopyFileTo(const std::string& from, const std::string& to);
// Puts the built editor into a program folder, with the music library it loads at start-up
// (without Vox.dll the editor reports it in a box before its windows appear).
void InstallEditor(const std::string& dir, bool withVox = true);

struct BoxInfo {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
};

class EditorProcess {
public:
    explicit EditorProcess(const std::string& folder, const std::string& exe = "Editor.exe");
    ~EditorProcess();
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    bool Start();
    bool Running() const;
    DWORD Pid() const { return m_pi.dwProcessId; }
    // Waits for the process to end; false on time-out (the process is then left running).
    bool WaitExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    void Kill();

    // A visible top-level window of this process with the caption (and class, when given).
    HWND WaitWindow(const std::string& caption, DWORD timeoutMs, const char* className = nullptr);
    HWND FindWindowNow(const std::string& caption, const char* className = nullptr) const;
    // A message box ("#32770") of this process with the caption, with its text.
    bool WaitBox(const std::string& caption, DWORD timeoutMs, BoxInfo* box);
    // Every message box of this process showing now.
    std::vector<BoxInfo> Boxes() const;
    // The frame window (class "Verdanix4") of this process.
    HWND Frame(DWORD timeoutMs);

private:
    std::string m_folder;
    std::string m_exe;
    PROCESS_INFORMATION m_pi{};
};

// Presses a button of a message box (IDOK, IDYES, IDNO, ...).
void Press(HWND box, int id);

// Closes a running editor as a user does: WM_CLOSE to its frame, Yes to "終了確認", and when
// `saveAnswer` is given, that answer (IDYES, IDNO) to every "保存確認" that follows; then the
// process must end with exit code 0 within `wait` milliseconds (checked with gtest assertions).
// The texts of the "保存確認" boxes answered go into `asked` when given.
void CloseEditor(EditorProcess& editor, DWORD wait, int saveAnswer = 0, std::vector<std::string>* asked = nullptr);

}  // namespace vxtest
