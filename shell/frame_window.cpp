#include "shell/frame_window.h"

#include "common/win/message_box.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

cFrameWindow::~cFrameWindow() {
    delete m_lpEditor;
    m_lpEditor = nullptr;
}

void cFrameWindow::Init(int /*resourceId*/, HWND /*owner*/, cWindowManager* manager) { m_lpManager = manager; }

LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Frame.WndProc(hwnd, message, wParam, lParam);
}

LRESULT cFrameWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        m_hWnd = hwnd;
        m_bReady = 1;
        return 0;
    case WM_DESTROY:
        // The stage-loading worker is stopped before the loop ends.
        StopStageLoadThread();
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        if (ConfirmExit(hwnd)) DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATEAPP:
        g_bActive = static_cast<int>(wParam);
        if (m_lpEditor && m_lpEditor->m_hWnd && lParam != 0) {
            if (wParam)
                Restore();
            else
                Deactivate();
        }
        return 0;
    case WM_WINDOWPOSCHANGING:
        SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
        return 0;
    case WM_COPYDATA:
        OnCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSCOMMAND:
        if (m_lpEditor && m_lpEditor->m_hWnd && (wParam & 0xFFF0) == SC_RESTORE) Restore();
        return 0;
    case WM_USER:
        RebuildEditor(wParam);
        return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void cFrameWindow::Deactivate() {
    if (!m_lpEditor || !m_lpEditor->m_hWnd || !m_lpEditor->m_bReady || !m_lpEditor->m_bMinimized) return;
    m_lpEditor->HideAll();
    m_lpEditor->m_bMinimized = 1;
    ShowWindow(m_hWnd, SW_MINIMIZE);
}

void cFrameWindow::Restore() {
    ShowWindow(m_hWnd, SW_RESTORE);
    g_bFocusRestore = 1;
    if (m_lpEditor && m_lpEditor->m_hWnd && m_lpEditor->m_bReady && m_lpEditor->m_bMinimized) {
        m_lpEditor->ShowToolWindows();
        m_lpEditor->m_bMinimized = 0;
    }
}

void cFrameWindow::OnCopyData(WPARAM /*wParam*/, const COPYDATASTRUCT* data) {
    if (!data || data->dwData != 0) return;
    // Test play has ended.
    if (!StageDoc.m_Path.empty()) StageDoc.SetupHistory(0, 0, 0);
    if (m_lpEditor && m_lpEditor->m_hWnd) SetActiveWindow(m_lpEditor->m_hWnd);
    g_bTestPlayRunning = 0;
}

void cFrameWindow::CreateEditor() {
    delete m_lpEditor;
    m_lpEditor = new cStageEditWindow(IDD_STAGE_EDIT, m_hWnd, 1, m_lpManager);
    m_lpEditor->Create(0, SW_SHOWNORMAL);
}

void cFrameWindow::RebuildEditor(WPARAM wParam) {
    Sleep(100);
    delete m_lpEditor;
    m_lpEditor = nullptr;
    g_CurrentEditor = nullptr;
    if (wParam != 1) return;
    std::string path = StageDoc.m_Path;
    int open = StageDoc.m_bOpen;
    StageDoc.Reset();
    StageDoc.m_Path = path;
    StageDoc.m_bOpen = open;
    CreateEditor();
    g_CurrentEditor = m_lpEditor;
    g_CurrentEditor->CreatePaletteWindows();
    if (g_CurrentEditor->m_hWnd) SetFocus(g_CurrentEditor->m_hWnd);
}
