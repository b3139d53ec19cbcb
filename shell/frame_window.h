// The frame window: an off-screen top-level window of class "Verdanix4" that stands for the
// program in the task bar, owns the stage editing window, answers the game program's message
// and confirms the end of the program.
#pragma once

#include <windows.h>

class cStageEditWindow;
class cWindowManager;

class cFrameWindow {
public:
    ~cFrameWindow();

    void Init(int resourceId, HWND owner, cWindowManager* manager);
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Restore();
    void OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data);
    void CreateEditor();
    void RebuildEditor(WPARAM wParam);
    void Deactivate();

    HWND m_hWnd = nullptr;
    int m_bReady = 0;
    cStageEditWindow* m_lpEditor = nullptr;

private:
    cWindowManager* m_lpManager = nullptr;
};

LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
