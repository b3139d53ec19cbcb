// Ctrl+S of a filled stage through the main editing window's command (the copy kept in
// data\work\, the temporary file, the replace, the copy deleted) against writing the same stage
// to a new file in the same run; and opening that stage on the loading worker against copying its
// file. Runs under Wine with a real frame and editing window in a folder of its own. Like the
// tests it leaves its windows unmanaged: without a window manager Wine would spend two seconds on
// every close of the message window, which no Windows system spends. Wine reads that setting when
// a program starts, so the benchmark runs itself again in a second process once it is set.
//
//   stage_save_command_bench [side = 512] [rounds = 3]
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/stage_fill.h"
#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/message_box.h"
#include "controls/input_dialogs.h"
#include "resources/resource.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"
#include "stage_editor/stage_loading.h"
#include "tests/common/win_test_support.h"

namespace {

using bench::Best;

long FileSize(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return -1;
    return static_cast<long>(data.nFileSizeLow);
}

LRESULT CALLBACK BenchFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWndProc(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (!GetEnvironmentVariableA("VX_BENCH_RUN", nullptr, 0)) {
        SetEnvironmentVariableA("VX_BENCH_RUN", "1");
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessA(nullptr, GetCommandLineA(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            std::printf("FAILED: the benchmark could not start itself again\n");
            return 1;
        }
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return static_cast<int>(code);
    }
    const int side = argc > 1 ? std::atoi(argv[1]) : 512;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const char* stagePath = "data\\stg4\\Bench.stg4_511";
    const char* freshPath = "data\\stg4\\Fresh.stg4_511";

    CreateDirectoryA("stage_save_bench", nullptr);
    SetCurrentDirectoryA("stage_save_bench");
    for (const char* d : {"data", "data\\stg4", "data\\work", "e_data", "e_bmp"}) CreateDirectoryA(d, nullptr);
    SetMessageBoxHandler([](const MessageBoxCall& c) {
        std::printf("box: %s\n", c.text.c_str());
        return IDOK;
    });

    CommonPalette.m_Blocks.Resize(2);
    CommonPalette.m_Blocks.At(1).m_Graphic = 5;
    CommonPalette.m_Charas.Resize(2);
    CommonPalette.m_Charas.At(1).m_Graphic = 6;
    CommonPalette.m_Items.Resize(2);
    CommonPalette.m_Items.At(1).m_Graphic = 7;
    cDataContext ctx;
    ctx.common.blocks = &CommonPalette.m_Blocks;
    ctx.common.charas = &CommonPalette.m_Charas;
    ctx.common.items = &CommonPalette.m_Items;
    ctx.stage.blocks = &Stage.m_BlockPalette;
    ctx.stage.charas = &Stage.m_CharaPalette;
    ctx.stage.items = &Stage.m_ItemPalette;
    SetProjectDataContext(ctx);
    bench::Fill(Stage, side, ctx);
    Stage.m_CharaLayer.At(0).m_Control = 0;  // one hero, so the save asks nothing
    Stage.m_UndoLevels = 0;
    StageDoc.m_bOpen = 1;
    StageDoc.m_Path = stagePath;
    if (!Stage.Save(stagePath)) {
        std::printf("FAILED: the stage could not be written\n");
        return 1;
    }

    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    InitCommonControls();
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BenchFrameProc;
    wc.hInstance = g_Instance;
    wc.lpszClassName = "Verdanix4";
    RegisterClassExA(&wc);
    Frame.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    g_MainWnd = CreateWindowExA(0, "Verdanix4", "Verdanix4", 0, 9999, 9999, 1, 1, nullptr, nullptr, g_Instance, nullptr);
    Frame.Init(0, nullptr, &WindowManager);
    if (!g_MainWnd || !Frame.CreateEditor()) {
        std::printf("FAILED: no editing window\n");
        return 1;
    }
    g_CurrentEditor = Frame.m_lpEditor;
    HWND editor = g_CurrentEditor->m_hWnd;

    int ok = 1;
    const double command = Best(rounds, [&] {
        StageDoc.m_bModified = 1;
        SendMessageA(editor, WM_COMMAND, ID_SHORTCUT_SAVE, 0);
        ok &= StageDoc.m_bModified == 0;
    });
    const double plain = Best(rounds, [&] {
        DeleteFileA(freshPath);
        ok &= Stage.Save(freshPath);
    });
    // Where the command's time goes: its parts one by one.
    const double heroScan = Best(rounds, [&] {
        ok &= Stage.HasHero();
        Stage.RemoveExtraHeroes();
    });
    const double common = Best(rounds, [&] { ok &= CommonPalette.Save(Names.commonPalette[0].c_str()) != 0; });
    const double message = Best(rounds, [&] {
        ShowMessageWindow(g_CurrentEditor, &WindowManager, "ステージを保存しています...", "ステージの保存",
                          static_cast<cWindow*>(g_CurrentEditor), 1, 1);
        CloseMessageWindow();
    });
    const double over = Best(rounds, [&] { ok &= Stage.Save(stagePath) != 0; });
    const double load = Best(rounds, [&] { ok &= LoadStageThreaded(stagePath); });
    // The baseline of the open: the file read whole and written to another file.
    const double copy = Best(rounds, [&] {
        std::vector<unsigned char> bytes;
        ok &= vx::ReadWholeFile(stagePath, bytes);
        ok &= vx::WriteFileReplacing("data\\work\\copy.bin", bytes.data(), bytes.size());
    });
    if (!ok) {
        std::printf("FAILED: a save or load did not succeed\n");
        return 1;
    }
    std::printf("stage %d x %d, file %.1f MB\n", side, side, FileSize(stagePath) / 1048576.0);
    std::printf("Ctrl+S      %8.1f ms   %6.2fx writing the stage to a new file\n", command, command / plain);
    std::printf("  of which: hero scan %.1f ms, common palette %.1f ms, message window %.1f ms,\n"
                "  the stage written over its file %.1f ms, the rest (the copy in data\\work) %.1f ms\n",
                heroScan, common, message, over, command - heroScan - common - message - over);
    std::printf("new file    %8.1f ms   (cRecord::Save of the same stage)\n", plain);
    std::printf("open        %8.1f ms   %6.2fx copying the file\n", load, load / copy);
    std::printf("file copy   %8.1f ms   (read whole and written through a temporary file)\n", copy);
    DeleteFileA("data\\work\\copy.bin");
    DeleteFileA(freshPath);
    DestroyWindow(g_MainWnd);
    return 0;
}
