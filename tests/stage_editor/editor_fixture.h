// The main editing window in-process under Wine, as start-up makes it: a program folder with the
// fixture sheets (vxtest::SheetPixel) and the toolbar strips, the project's palettes and graphics
// loaded, the sample stage open, the frame window and the editor created by the frame.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/stage_edit_window.h"
#include "tests/common/win_test_support.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"
#include "tools/sample_project/project_files.h"
#include "tools/sample_project/sample_stage.h"
#include "tests/common/process_tag.h"

namespace vxtest {

// The program folder of the editing-window tests, made once per process.
inline const std::string& EditorTestFolder() {
    static const std::string dir = [] {
        std::string d = MakeTestFolder("stage_edit_window_" + ProcessTag());
        WriteProjectPictures(d);
        CreateDirectoryA((d + "\\data").c_str(), nullptr);
        CreateDirectoryA((d + "\\e_data").c_str(), nullptr);
        CreateDirectoryA((d + "\\e_bmp").c_str(), nullptr);
        for (const char* name : {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp", "e_bmp\\ToolBar_Pen.bmp",
                                 "e_bmp\\ToolBar_PltEdit.bmp"}) {
            const sample::Bytes bytes = sample::GenerateFile(name);
            WriteFile(d + "\\" + name, std::string(bytes.begin(), bytes.end()));
        }
        return d;
    }();
    return dir;
}

inline LRESULT CALLBACK TestFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWndProc(hwnd, message, wParam, lParam);
}

// One pixel of a 32-bit surface as a COLORREF.
inline COLORREF SurfacePixel(const cSurface& s, int x, int y) {
    const BYTE* p = s.Pixels() + static_cast<size_t>(y) * s.Stride() + static_cast<size_t>(x) * 4;
    return RGB(p[2], p[1], p[0]);
}

// The colour a fixture sheet shows at (x, y) through the editor palette.
inline COLORREF SheetColour(int sheet, int x, int y) {
    const RGBQUAD q = m_Pal[SheetPixel(sheet, x, y)];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

inline int SheetNumber(const char* name) {
    for (const SheetFile& f : ProjectSheets())
        if (std::string(f.name) == name) return f.sheet;
    return -1;
}

class EditorWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_Instance = GetModuleHandleA(nullptr);
        SetScrollBarIds(1008, 1009);
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = TestFrameProc;
        wc.hInstance = g_Instance;
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = "Verdanix4";
        RegisterClassExA(&wc);
        InitCommonControls();
        SetCurrentDirectoryA(EditorTestFolder().c_str());
        // The bars' heights from the settings, as at start-up.
        ToolbarRowHeight = EditConfig.m_ToolbarHeight;
        StatusBarHeight = EditConfig.m_StatusBarHeight;
        const uint8_t black[3] = {0, 0, 0};
        ASSERT_EQ(LoadProjectPalettes(black), 1);
        ASSERT_EQ(LoadCommonGraphics(CommonGraphics, "", ""), 1);
        cCellSheets sheets;
        sheets.graphics = CommonGraphics;
        sheets.charaBitmaps = &CharaBitmaps;
        sheets.animeSets = &Database.m_AnimeSet;
        sheets.bmpCharaExc = &Database.m_BmpCharaExc;
        SetCellSheets(sheets);
    }

    // The sample stage open (or no stage), then the frame and its editor.
    void OpenSample(bool open = true) {
        Stage.SetDefaults();
        sample::BuildSampleStage(Stage);
        Stage.Validate();
        StageDoc.Reset();
        StageDoc.m_bOpen = open ? 1 : 0;
        StageDoc.m_Path = open ? "data\\stg4\\Sample.stg4_511" : "";
        StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
        CreateFrameAndEditor();
    }

    void CreateFrameAndEditor() {
        SetCursorPos(1279, 799);  // the real pointer away from the view: its moves would move the cursor cell
        Frame.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
        HWND frame = CreateWindowExA(0, "Verdanix4", "Verdanix4", 0, 9999, 9999, 1, 1, nullptr, nullptr, g_Instance,
                                     nullptr);
        ASSERT_NE(frame, nullptr);
        g_MainWnd = frame;
        ShowWindow(frame, SW_SHOWNOACTIVATE);
        Frame.Init(0, nullptr, &WindowManager);
        ASSERT_TRUE(Frame.CreateEditor());
        g_CurrentEditor = Frame.m_lpEditor;
        SetFocus(g_CurrentEditor->m_hWnd);
        Pump(WindowManager);
    }

    void TearDown() override {
        // Nothing to save: closing asks only whether to end.
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        StageDoc.m_bWorldMapModified = 0;
        if (IsWindow(g_MainWnd)) {
            BoxRecorder yes;
            yes.answer = IDYES;
            SendMessageA(g_MainWnd, WM_CLOSE, 0, 0);
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        StageDoc.Reset();
        StageDoc.m_bCommonModified = 0;
        StageDoc.ClearHistory();
        CursorCells.Reset();
    }

    cStageEditWindow* editor() const { return g_CurrentEditor; }
    HWND hwnd() const { return g_CurrentEditor ? g_CurrentEditor->m_hWnd : nullptr; }
    // Redraws the view at a scroll position.
    void ScrollTo(int x, int y) {
        editor()->HBar().SetPos(x);
        editor()->VBar().SetPos(y);
        editor()->m_ScrollX = editor()->HBar().GetPos();
        editor()->m_ScrollY = editor()->VBar().GetPos();
        editor()->Draw();
    }
    COLORREF ViewPixel(int x, int y) const { return SurfacePixel(g_CurrentEditor->Canvas(), x, y); }
    bool MenuGrayed(int id) const {
        return (GetMenuState(editor()->m_hMenu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    bool MenuChecked(int id) const {
        return (GetMenuState(editor()->m_hMenu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    bool ButtonEnabled(int id) const {
        return SendMessageA(editor()->m_hToolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0;
    }
    bool ButtonChecked(int id) const {
        return SendMessageA(editor()->m_hToolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0) != 0;
    }
    std::string Title() const {
        char text[512] = "";
        GetWindowTextA(hwnd(), text, sizeof text);
        return text;
    }
};

}  // namespace vxtest
