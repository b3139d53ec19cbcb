/*
 * Starts an editor process, watches its windows from outside and answers its boxes with posted
 * messages; beside that stand the file helpers that prepare and inspect the folder it runs in.
 * Start fills m_pi, and the process id and handle kept there are what the window searches, waits
 * and Kill work from, so it has to come first. FindWindows does one pass over the desktop's
 * top-level windows, and WaitWindow, WaitBox and Frame repeat such passes until a match, the
 * process's end or the scaled time limit. CloseEditor joins these steps into one complete
 * shutdown.
 */
#include "tests/shell/editor_process.h"

#include "tests/common/time_factor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vxtest {

namespace {

// An absolute Unix path gets Wine's drive for the file system root: "/b/bin/x" becomes
// "Z:\b\bin\x". A path that starts with a drive letter only has its slashes turned.
std::string ToWindowsPath(std::string p) {
    std::replace(p.begin(), p.end(), '/', '\\');
    if (!p.empty() && p[0] == '\\') p = "Z:" + p;
    return p;
}

// Works depth first, because RemoveDirectoryA removes only an empty folder. For a folder that does
// not exist the search finds nothing and the final call simply fails.
void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            // Following "." would recurse into the same folder without end, and ".." would climb
            // out of the tree. In a do-while, continue still evaluates the condition, so the
            // search moves on.
            if (name == "." || name == "..") continue;
            std::string full = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else {
                // DeleteFileA refuses a read-only file, so the attributes are reset first.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(h, &fd));
        // The search handle is closed before the folder is removed, since an open one can hold the
        // folder in place.
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

// `rel` is the path below `root`, empty at the top level, and is carried down so that entries come
// out relative: a folder "a" holding "b.txt" gives "a\" and then "a\b.txt".
void ListInto(const std::string& root, const std::string& rel, std::vector<std::string>* out) {
    WIN32_FIND_DATAA fd;
    std::string base = rel.empty() ? root : root + "\\" + rel;
    HANDLE h = FindFirstFileA((base + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        std::string r = rel.empty() ? name : rel + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The trailing backslash tells a folder from a file and lets an empty folder show up
            // in the list.
            out->push_back(r + "\\");
            ListInto(root, r, out);
        } else {
            out->push_back(r);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// The filters for one enumeration and its result. A null caption or className leaves that filter
// out; both are borrowed pointers, which is enough because EnumWindows returns only after the last
// callback.
struct FindCtx {
    DWORD pid;
    const std::string* caption;
    const char* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

// Returns TRUE for rejected and accepted windows alike, since FALSE would end the enumeration and
// lose later matches.
BOOL CALLBACK CollectWindows(HWND hwnd, LPARAM lp) {
    FindCtx* ctx = reinterpret_cast<FindCtx*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != ctx->pid) return TRUE;
    if (ctx->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    if (ctx->className) {
        char cls[256] = {0};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (std::string(cls) != ctx->className) return TRUE;
    }
    if (ctx->caption) {
        char text[1024] = {0};
        GetWindowTextA(hwnd, text, sizeof text);
        // A caption ending in '*' matches every caption that starts with the text before it.
        const std::string& want = *ctx->caption;
        // With "Map*" the first three characters are compared, so "Map 1" matches and "Ma" does
        // not; "*" alone matches any caption.
        if (!want.empty() && want.back() == '*') {
            if (std::string(text).compare(0, want.size() - 1, want, 0, want.size() - 1) != 0) return TRUE;
        } else if (want != text) {
            return TRUE;
        }
    }
    ctx->found.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> FindWindows(DWORD pid, const std::string* caption, const char* className, bool visibleOnly) {
    FindCtx ctx{pid, caption, className, visibleOnly, {}};
    EnumWindows(&CollectWindows, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

// Stops at the first Static child that has text. One without text, such as a box's icon, is passed
// over.
BOOL CALLBACK FindStaticText(HWND child, LPARAM lp) {
    char cls[64] = {0};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0) return TRUE;
    char text[2048] = {0};
    GetWindowTextA(child, text, sizeof text);
    if (text[0]) {
        *reinterpret_cast<std::string*>(lp) = text;
        return FALSE;
    }
    return TRUE;
}

// The text stays empty when no Static child has any.
BoxInfo Describe(HWND box) {
    BoxInfo info;
    info.hwnd = box;
    char caption[1024] = {0};
    GetWindowTextA(box, caption, sizeof caption);
    info.caption = caption;
    EnumChildWindows(box, &FindStaticText, reinterpret_cast<LPARAM>(&info.text));
    return info;
}

}  // namespace

std::string BuildPath(const std::string& relative) {
    return ToWindowsPath(std::string(VX_TEST_BINARY_DIR) + "/" + relative);
}

// CreateDirectoryA makes one level at a time, so the shared base comes first; its failure when the
// base already exists does no harm. Two tests using the same name would wipe each other's files.
std::string MakeTestFolder(const std::string& name) {
    std::string base = BuildPath("test-work");
    CreateDirectoryA(base.c_str(), nullptr);
    std::string dir = base + "\\" + name;
    RemoveTree(dir);
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// Binary mode keeps "\n" from being written as "\r\n", so the file holds exactly the given bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// When the file cannot be opened, `bytes` is left as it was.
bool ReadFile(const std::string& path, std::string* bytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream s;
    s << f.rdbuf();
    *bytes = s.str();
    return true;
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing path would pass as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListTree(const std::string& dir) {
    std::vector<std::string> out;
    ListInto(dir, "", &out);
    std::sort(out.begin(), out.end());
    return out;
}

// FALSE lets the copy replace an existing target.
void CopyFileTo(const std::string& from, const std::string& to) { CopyFileA(from.c_str(), to.c_str(), FALSE); }

void InstallEditor(const std::string& dir, bool withVox) {
    CopyFileTo(BuildPath("bin/Editor.exe"), dir + "\\Editor.exe");
    if (withVox) CopyFileTo(BuildPath("bin/Vox.dll"), dir + "\\Vox.dll");
}

EditorProcess::EditorProcess(const std::string& folder, const std::string& exe) : m_folder(folder), m_exe(exe) {}

EditorProcess::~EditorProcess() {
    // m_pi starts zeroed, so a null handle means no process was started. Kill needs the handle and
    // therefore runs before it is closed.
    if (m_pi.hProcess) {
        if (Running()) Kill();
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }
}

bool EditorProcess::Start() {
    std::string exe = m_folder + "\\" + m_exe;
    // The quotes keep a path with spaces together as one argument.
    std::string cmd = "\"" + exe + "\"";
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    // CreateProcessA takes the command line as a writable buffer, hence the zero-terminated copy.
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back(0);
    // ERROR_INTERNAL_ERROR: Wine's new process ended before Wine counted it started, so before any
    // code of the editor ran (seen under heavy load, with the file whole). That start is made again,
    // said in the output; any other failure, or a second such one, fails the start.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, m_folder.c_str(), &si, &m_pi))
            return true;
        // Saved at once, because the later output and file query may overwrite the thread's last
        // error.
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 1) break;
        std::fprintf(stderr, "%s did not start (error %lu: Wine's process ended before it started); starting it again\n",
                     exe.c_str(), static_cast<unsigned long>(error));
    }
    // Said where the test's output shows it: a start that fails names its cause.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    const bool there = GetFileAttributesExA(exe.c_str(), GetFileExInfoStandard, &data) != FALSE;
    std::fprintf(stderr, "could not start %s: error %lu (%s, %lu bytes)\n", exe.c_str(), static_cast<unsigned long>(error),
                 there ? "the file is there" : "no such file", there ? static_cast<unsigned long>(data.nFileSizeLow) : 0ul);
    return false;
}

bool EditorProcess::Running() const {
    // A wait of zero milliseconds only polls: WAIT_TIMEOUT means the process has not ended yet.
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

// Also false when nothing was started. `exitCode` is written only once the process has ended.
bool EditorProcess::WaitExit(DWORD timeoutMs, DWORD* exitCode) {
    if (!m_pi.hProcess) return false;
    if (WaitForSingleObject(m_pi.hProcess, Scaled(timeoutMs)) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(m_pi.hProcess, exitCode);
    return true;
}

void EditorProcess::Kill() {
    if (m_pi.hProcess) {
        TerminateProcess(m_pi.hProcess, 99);
        // TerminateProcess only begins the ending, so this waits, within a limit, for it to
        // finish. The handles stay open for the destructor.
        WaitForSingleObject(m_pi.hProcess, Scaled(5000));
    }
}

HWND EditorProcess::FindWindowNow(const std::string& caption, const char* className) const {
    std::vector<HWND> w = FindWindows(m_pi.dwProcessId, &caption, className, true);
    return w.empty() ? nullptr : w.front();
}

// Looks once before checking the time, so a timeout of 0 still makes one search; CloseEditor
// relies on that. The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to
// 0x10 gives 32 ms.
HWND EditorProcess::WaitWindow(const std::string& caption, DWORD timeoutMs, const char* className) {
    const DWORD limit = Scaled(timeoutMs);
    DWORD start = GetTickCount();
    do {
        if (HWND h = FindWindowNow(caption, className)) return h;
        // A process that has ended will show no more windows, so the rest of the time is not
        // waited out.
        if (!Running()) return nullptr;
        Sleep(20);
    } while (GetTickCount() - start < limit);
    return nullptr;
}

bool EditorProcess::WaitBox(const std::string& caption, DWORD timeoutMs, BoxInfo* box) {
    HWND h = WaitWindow(caption, timeoutMs, "#32770");
    if (!h) return false;
    Sleep(50);  // let the box finish laying out its text
    *box = Describe(h);
    return true;
}

std::vector<BoxInfo> EditorProcess::Boxes() const {
    std::vector<BoxInfo> out;
    for (HWND h : FindWindows(m_pi.dwProcessId, nullptr, "#32770", true)) {
        BoxInfo b = Describe(h);
        // Only real message boxes: they have a button and no dialog-resource class of ours.
        // (the program's own dialogs carry the framework's "DLG_CLASS" property; the editing
        // window's status bar has the id 1).
        if (GetPropA(h, "DLG_CLASS")) continue;
        if (GetDlgItem(h, IDOK) || GetDlgItem(h, IDYES) || GetDlgItem(h, IDNO) || GetDlgItem(h, IDCANCEL))
            out.push_back(b);
    }
    return out;
}

HWND EditorProcess::Frame(DWORD timeoutMs) {
    const DWORD limit = Scaled(timeoutMs);
    DWORD start = GetTickCount();
    do {
        // Matches by class alone and accepts a hidden frame too, unlike the searches for boxes.
        std::vector<HWND> w = FindWindows(m_pi.dwProcessId, nullptr, "Verdanix4", false);
        if (!w.empty()) return w.front();
        if (!Running()) return nullptr;
        Sleep(20);
    } while (GetTickCount() - start < limit);
    return nullptr;
}

// Posted rather than sent, so the test does not block while the editor handles the button.
void Press(HWND box, int id) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Returns void because gtest's ASSERT_ and FAIL macros need it; they leave only this function, and
// the calling test goes on.
void CloseEditor(EditorProcess& editor, DWORD wait, int saveAnswer, std::vector<std::string>* asked) {
    HWND frame = editor.Frame(wait);
    ASSERT_NE(frame, nullptr);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("終了確認", wait, &box));
    Press(box.hwnd, IDYES);
    // Each question about saving is answered as it comes, until the editor has ended, all within
    // the one wait: an editor that keeps asking fails the close instead of being answered for good.
    const DWORD limit = Scaled(wait), start = GetTickCount();
    DWORD code = 1;
    bool ended = false;
    int answered = 0;
    // The 50 ms wait also paces the loop. The exit is tested before the time, so an editor that
    // ends at the last moment still counts as ended.
    while (!(ended = editor.WaitExit(50, &code)) && GetTickCount() - start < limit) {
        // With no saveAnswer a question stays unanswered until the limit, and its text then
        // appears in the failure message.
        if (!saveAnswer || !editor.WaitBox("保存確認", 0, &box)) continue;
        if (asked) asked->push_back(box.text);
        Press(box.hwnd, saveAnswer);
        ++answered;
        // The answer is posted: the next question is looked for once this box has gone.
        while (IsWindow(box.hwnd) && GetTickCount() - start < limit) Sleep(20);
    }
    if (!ended) {
        std::string showing;
        for (const BoxInfo& b : editor.Boxes()) showing += " [" + b.caption + "] " + b.text;
        FAIL() << "the editor had not ended " << wait << " ms after 終了確認 was answered (time factor " << TimeFactor()
               << "), " << answered << " questions about saving answered; showing now:"
               << (showing.empty() ? " no box" : showing);
    }
    EXPECT_EQ(code, 0u);
}

}  // namespace vxtest
