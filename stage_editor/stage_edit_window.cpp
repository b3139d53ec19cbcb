#include "stage_editor/stage_edit_window.h"

#include "common/core/delete_and_null.h"
#include "common/win/app_handles.h"
#include "project_editors/database_sheet.h"
#include "project_editors/world_map_wnd.h"
#include "stage_editor/palette_window.h"

cStageEditWindow::cStageEditWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    // The view with its two scroll bars.
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 3);
}

cStageEditWindow::~cStageEditWindow() {
    Destroy();
    for (cPaletteWindow*& palette : m_lpPalettes) DeleteAndNull(palette);
    DeleteAndNull(m_lpDatabase);
    DeleteAndNull(m_lpWorldMap);
}

void cStageEditWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    // Its owner, the frame, lies far outside the screen: the editor opens in the middle of the
    // work area instead.
    RECT work, own;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0) && GetWindowRect(m_hWnd, &own)) {
        const int w = own.right - own.left, h = own.bottom - own.top;
        const int x = work.left + ((work.right - work.left) > w ? (work.right - work.left - w) / 2 : 0);
        const int y = work.top + ((work.bottom - work.top) > h ? (work.bottom - work.top - h) / 2 : 0);
        SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_bReady = 1;
}

LRESULT cStageEditWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) {
        // Minimising the editor minimises the application: its windows go and the frame's task-bar
        // button stays; activating the application brings them back.
        m_bMinimized = 1;
        HideAll();
        if (g_MainWnd) ShowWindow(g_MainWnd, SW_MINIMIZE);
        return 1;  // handled: the dialog itself is not minimised
    }
    int result = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        // Closing the editing window ends the program through the frame's exit question.
        if (g_MainWnd) PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
        return 1;
    }
    return result;
}

void cStageEditWindow::CreatePaletteWindows() {}

void cStageEditWindow::ShowToolWindows() { Show(1); }

void cStageEditWindow::HideAll() {
    Show(0);
    for (cPaletteWindow* palette : m_lpPalettes)
        if (palette) palette->Show(0);
}

// Placeholders until the history and the rebuild land with the editing window.
void cStageEditWindow::PushHistory(int /*mask*/) {}
void cStageEditWindow::OnBlockDataClosed() {}
void cStageEditWindow::OnCharaDataClosed() {}
void cStageEditWindow::OnItemDataClosed() {}
void cStageEditWindow::OnStageResized() {}
void cStageEditWindow::OnWorldMapClosed() {}
void cStageEditWindow::OnDatabaseChanged() {}
void cStageEditWindow::OnSystemChanged() {}
void cStageEditWindow::OnProjectOptionsChanged() {}
