// The set-up the Windows benchmarks of the editor's windows share: a project folder with the
// sample pictures and the given toolbar bitmaps, the frame window class, the bars' heights from
// the settings (as at start-up: the view is then 640 x 480), the project's palettes and common
// graphics loaded and handed to the cell drawers.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <initializer_list>
#include <string>

#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/surface.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/stage_edit_window.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"
#include "tools/sample_project/project_files.h"

namespace bench {

inline LRESULT CALLBACK BenchFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWndProc(hwnd, message, wParam, lParam);
}

// `name` names the benchmark's folder; false when the pictures could not be loaded.
inline bool PrepareEditorBench(const std::string& name, std::initializer_list<const char*> toolbarBitmaps) {
    const std::string d = vxtest::MakeTestFolder(name + "_" + std::to_string(GetCurrentProcessId()));
    vxtest::WriteProjectPictures(d);
    for (const char* sub : {"\\data", "\\e_data", "\\e_bmp"}) CreateDirectoryA((d + sub).c_str(), nullptr);
    for (const char* bitmap : toolbarBitmaps) {
        const sample::Bytes bytes = sample::GenerateFile(bitmap);
        vxtest::WriteFile(d + "\\" + bitmap, std::string(bytes.begin(), bytes.end()));
    }
    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BenchFrameProc;
    wc.hInstance = g_Instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "Verdanix4";
    RegisterClassExA(&wc);
    InitCommonControls();
    SetCurrentDirectoryA(d.c_str());
    ToolbarRowHeight = EditConfig.m_ToolbarHeight;
    StatusBarHeight = EditConfig.m_StatusBarHeight;
    const uint8_t black[3] = {0, 0, 0};
    if (LoadProjectPalettes(black) != 1 || LoadCommonGraphics(CommonGraphics, "", "") != 1) return false;
    Database.m_AnimeSet.Resize(2);
    cCellSheets sheets;
    sheets.graphics = CommonGraphics;
    sheets.charaBitmaps = &CharaBitmaps;
    sheets.animeSets = &Database.m_AnimeSet;
    sheets.bmpCharaExc = &Database.m_BmpCharaExc;
    SetCellSheets(sheets);
    return true;
}

// An open stage document on the benchmarks' stage file.
inline void OpenBenchStageDoc() {
    StageDoc.Reset();
    StageDoc.m_bOpen = 1;
    StageDoc.m_Path = "data\\stg4\\Bench.stg4_511";
}

// The frame window (off screen) and the main editing window over the stage in `Stage`, as the
// start makes them; null when either could not be made.
inline cStageEditWindow* CreateBenchEditor() {
    Frame.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    g_MainWnd = CreateWindowExA(0, "Verdanix4", "Verdanix4", 0, 9999, 9999, 1, 1, nullptr, nullptr, g_Instance, nullptr);
    if (!g_MainWnd) return nullptr;
    Frame.Init(0, nullptr, &WindowManager);
    if (!Frame.CreateEditor()) return nullptr;
    g_CurrentEditor = Frame.m_lpEditor;
    return g_CurrentEditor;
}

// The main editing window and the frame window made by CreateBenchEditor gone again.
inline void DestroyBenchEditor() {
    if (Frame.m_lpEditor) Frame.m_lpEditor->HideAll();
    delete Frame.m_lpEditor;
    Frame.m_lpEditor = nullptr;
    g_CurrentEditor = nullptr;
    DestroyWindow(g_MainWnd);
}

}  // namespace bench
