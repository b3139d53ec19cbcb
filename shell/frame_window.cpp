#include "shell/frame_window.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_hold.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"
#include "stage_editor/test_play_watch.h"

cFrameWindow::~cFrameWindow() {
    if (g_CurrentEditor == m_lpEditor) g_CurrentEditor = nullptr;
    DeleteAndNull(m_lpEditor);
}

void cFrameWindow::OnCommand(WPARAM, LPARAM) {}
void cFrameWindow::Draw() {}

void cFrameWindow::OnCreate(WPARAM wParam, LPARAM lParam) {
    cTopWindow::OnCreate(wParam, lParam);
    m_bReady = 1;
}

void cFrameWindow::Init(int resourceId, HWND owner, cWindowManager* manager) {
    cWindow::Init(resourceId, owner, manager);
    m_WindowProc = &FrameWndProc;
}

LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Frame.WndProc(hwnd, message, wParam, lParam);
}

LRESULT cFrameWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        // The stage-loading worker has ended before the loop ends.
        StopStageLoadThread();
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        // After the exit question, the stage and the common palette may still be saved (or the
        // close cancelled).
        if (!ConfirmExit(hwnd)) return 0;
        // An open world map is asked about first: its edits would be lost with the frame.
        if (cWorldMapWnd* map = m_lpEditor ? m_lpEditor->m_lpWorldMap : nullptr; map && map->m_hWnd && !map->ConfirmClose())
            return 0;
        if (m_lpEditor && m_lpEditor->m_hWnd && !m_lpEditor->ConfirmSave()) return 0;
        DestroyWindow(hwnd);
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
        // Every move or size change of the frame makes the application active.
        SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
        return 0;
    case WM_COPYDATA:
        OnCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    case WM_KEYDOWN:
        // The frame lies off the screen: a key that reaches it was meant for a window the author
        // sees, and Esc there never asks to quit.
        return 0;
    case WM_SYSCOMMAND:
        // Every system command is consumed; only a restore from the task bar acts.
        if (m_lpEditor && m_lpEditor->m_hWnd && (wParam & 0xFFF0) == SC_RESTORE) Restore();
        return 0;
    case WM_USER:
        RebuildEditor(wParam);
        return 0;
    case kMsgGameEnded:
        if (static_cast<unsigned>(wParam) != g_TestPlaySerial) return 0;
        g_TestPlayProcessId = 0;  // gone: its number may be given to another program
        // The game of the current launch ended without its message: test play ends all the same.
        if (g_bTestPlayRunning) {
            COPYDATASTRUCT ended = {};
            OnCopyData(0, &ended);
        }
        // The game's window held the display's keyboard and has gone with it. The editor took
        // the activation while that window was still there, and under Wine the display turns
        // down a focus request dated before the game's own: the window in front takes its
        // focus again now. When the author had clicked back into the editor and ended the game
        // with one click on its close button, that click took the keyboard from our window a
        // moment before the game told us; the display's report of that loss reaches us only after
        // we took the activation again, and the foreground is handed to no window: the window in
        // use comes forward again first.
        TakeKeysBackAfterOtherWindowWent(m_lpEditor && m_lpEditor->m_hWnd ? m_lpEditor->m_hWnd : nullptr);
        return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    default:
        return handled ? 0 : DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void cFrameWindow::Deactivate() {
    if (g_FrontEditor == 0) {
        cStageEditWindow* editor = m_lpEditor;
        if (!editor || !editor->m_hWnd || !editor->m_bReady || !editor->m_bMinimized) return;
        editor->HideAll();
        editor->m_bMinimized = 1;
        ShowWindow(m_hWnd, SW_MINIMIZE);
    } else {
        cWorldMapWnd* map = m_lpEditor ? m_lpEditor->m_lpWorldMap : nullptr;
        if (!map || !map->m_hWnd || !map->m_bReady || !map->m_bMinimized) return;
        map->HideAll();
        map->m_bMinimized = 1;
        ShowWindow(m_hWnd, SW_MINIMIZE);
    }
}

void cFrameWindow::Restore() {
    ShowWindow(m_hWnd, SW_RESTORE);
    g_bFocusRestore = 1;
    if (g_FrontEditor == 0) {
        cStageEditWindow* editor = m_lpEditor;
        if (editor && editor->m_hWnd && editor->m_bReady && editor->m_bMinimized) {
            editor->ShowToolWindows();
            editor->m_bMinimized = 0;
        }
    } else {
        cWorldMapWnd* map = m_lpEditor ? m_lpEditor->m_lpWorldMap : nullptr;
        if (map && map->m_hWnd && map->m_bReady && map->m_bMinimized) {
            map->ShowAll();
            map->m_bMinimized = 0;
        }
    }
}

void cFrameWindow::OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data) {
    if (!data || data->dwData != 0) return;
    // Test play has ended: the history cleared when it started is set up again.
    if (!StageDoc.m_Path.empty()) StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
    g_bTestPlayRunning = 0;
    // The keys come back from the game (the window that sent the message, or any window of the
    // process test play started: a game may send the message without naming its window) or from a
    // window of ours only: when the author went to another program while the game ran, that
    // program keeps the foreground and the keys, and the task bar button flashes until the author
    // comes back.
    if (OtherProgramInFront(reinterpret_cast<HWND>(wParam), g_TestPlayProcessId)) {
        FLASHWINFO flash = {sizeof flash, m_hWnd, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
        return;
    }
    // The game's window is still in front while it tells us: the main window comes in front now
    // (or the box or sheet opened meanwhile that holds it), or the game's window going would hand
    // the activation to the editor's window that lies next, a palette; a palette that was active
    // when the game started gives way to it as well.
    // A menu the author had open goes first (nothing chosen): a window brought forward is raised
    // above it, and it would go on taking the keys unseen.
    EndOpenMenu();
    if (m_lpEditor && m_lpEditor->m_hWnd) BringWindowInUseForward(m_lpEditor->m_hWnd);
}

bool cFrameWindow::CreateEditor() {
    if (g_CurrentEditor == m_lpEditor) g_CurrentEditor = nullptr;
    DeleteAndNull(m_lpEditor);
    m_lpEditor = new (std::nothrow) cStageEditWindow(IDD_STAGE_EDIT, this, 1, m_lpManager);
    if (!m_lpEditor) {
        OutOfMemory();
        return false;
    }
    return m_lpEditor->Create(0, SW_SHOWNORMAL) != 0;
}

void cFrameWindow::RebuildEditor(WPARAM wParam) {
    // The load or the new stage that asked for the new windows may have taken a while, and the
    // author may have gone to another program meanwhile: the windows then show behind it.
    cOpenInBackground background(OtherProgramInFront());
    Sleep(100);
    // The current editor never points at a deleted window.
    if (g_CurrentEditor == m_lpEditor) g_CurrentEditor = nullptr;
    DeleteAndNull(m_lpEditor);
    if (wParam != 1) return;
    // The rebuild keeps the path and the open and modified flags (the reset keeps the
    // common-palette- and world-map-modified flags itself).
    std::string path = StageDoc.m_Path;
    int open = StageDoc.m_bOpen;
    int modified = StageDoc.m_bModified;
    StageDoc.Reset();
    StageDoc.m_Path = path;
    StageDoc.m_bOpen = open;
    StageDoc.m_bModified = modified;
    CursorCells.Reset();
    if (!CreateEditor()) return;
    g_CurrentEditor = m_lpEditor;
    g_CurrentEditor->CreatePaletteWindows();
    GiveKeysTo(g_CurrentEditor->m_hWnd);
}
