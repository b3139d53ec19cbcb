// Start-up time of the editor under Wine: from CreateProcess until the program first waits for
// input in its message loop (its first idle pass), against the same for an empty Win32 program
// started in the same run. Run from build/win/bench: `wine startup_bench.exe [runs]`.
//
// The editor starts in a complete program folder laid out as the start-up tests lay it out (the
// project's pictures, a complete default\ and an empty data\). One untimed start first fills
// data\ from default\, so the timed starts read the project from data\ as a user's starts do.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

namespace {

std::string Here() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    return p.substr(0, p.find_last_of('\\'));
}

// Milliseconds from start until the process is idle in its loop with its main window showing.
double TimeStart(const std::string& exe, const std::string& folder, const char* windowClass) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string cmd = "\"" + exe + "\"";
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back(0);
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return -1;
    WaitForInputIdle(pi.hProcess, 60000);
    HWND w = nullptr;
    for (int i = 0; i < 60000 && !w; ++i) {
        w = FindWindowA(windowClass, nullptr);
        if (!w) Sleep(1);
    }
    QueryPerformanceCounter(&t1);
    if (w) PostMessageA(w, WM_CLOSE, 0, 0);
    const bool started = w != nullptr;
    // The editor asks before it ends: answer its question.
    for (int i = 0; i < 5000 && WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT; ++i) {
        HWND box = FindWindowA("#32770", "終了確認");
        if (box) PostMessageA(box, WM_COMMAND, IDYES, 0);
    }
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!started) return -1;
    return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string here = Here();
    std::string folder = vxtest::MakeTestFolder("startup-bench-project");
    vxtest::InstallEditor(folder);
    vxtest::WriteProjectPictures(folder);
    vxtest::WriteDefaultFolder(folder);
    CreateDirectoryA((folder + "\\data").c_str(), nullptr);
    const std::string editor = folder + "\\Editor.exe";
    if (GetFileAttributesA(editor.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("Editor.exe was not found in the build tree\n");
        return 1;
    }
    // The untimed first start: data\ receives the project's files.
    if (TimeStart(editor, folder, "Verdanix4") < 0 ||
        GetFileAttributesA((folder + "\\data\\System.dat").c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("the editor did not start in %s\n", folder.c_str());
        return 1;
    }
    std::vector<double> e, b;
    for (int i = 0; i < runs; ++i) {
        b.push_back(TimeStart(here + "\\empty_app.exe", here, "EmptyBenchApp"));
        e.push_back(TimeStart(editor, folder, "Verdanix4"));
    }
    double me = Median(e), mb = Median(b);
    std::printf("start-up to first idle, median of %d runs:\n", runs);
    std::printf("  editor     %8.1f ms\n", me);
    std::printf("  empty app  %8.1f ms (baseline)\n", mb);
    std::printf("  ratio      %8.2f x\n", mb > 0 ? me / mb : 0.0);
    return 0;
}
