#include "stage_editor/stage_edit_window.h"

#include "common/win/app_handles.h"
#include "project_editors/database_sheet.h"
#include "project_editors/world_map_wnd.h"

cStageEditWindow::cStageEditWindow(int dialogId, HWND parent, int /*mode*/, cWindowManager* /*manager*/)
    : m_DialogId(dialogId), m_hParent(parent) {}

cStageEditWindow::~cStageEditWindow() {
    delete m_lpDatabase;
    delete m_lpWorldMap;
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

bool cStageEditWindow::Create(int /*param*/, int showCommand) {
    m_hWnd = CreateDialogParamA(g_Instance, MAKEINTRESOURCEA(m_DialogId), m_hParent, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
    if (!m_hWnd) return false;
    ShowWindow(m_hWnd, showCommand);
    m_bReady = 1;
    return true;
}

void cStageEditWindow::CreatePaletteWindows() {}

void cStageEditWindow::ShowToolWindows() {
    if (m_hWnd) ShowWindow(m_hWnd, SW_SHOW);
}

void cStageEditWindow::HideAll() {
    if (m_hWnd) ShowWindow(m_hWnd, SW_HIDE);
}

INT_PTR CALLBACK cStageEditWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetPropA(hwnd, "DLG_CLASS", reinterpret_cast<HANDLE>(lParam));
        return TRUE;
    case WM_CLOSE:
        // Closing the editing window ends the program through the frame's exit question.
        if (g_MainWnd) PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
        return TRUE;
    case WM_DESTROY:
        RemovePropA(hwnd, "DLG_CLASS");
        return FALSE;
    default:
        (void)wParam;
        return FALSE;
    }
}
