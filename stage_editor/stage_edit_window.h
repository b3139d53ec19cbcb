// The main stage editing window: a modeless dialog (104) owned by the frame window.
#pragma once

#include <windows.h>

class cWindowManager;
class cDatabaseSheet;
class cWorldMapWnd;

class cStageEditWindow {
public:
    cStageEditWindow(int dialogId, HWND parent, int mode, cWindowManager* manager);
    virtual ~cStageEditWindow();

    // Creates the dialog modeless and shows it with the given show command; false on failure.
    bool Create(int param, int showCommand);
    void CreatePaletteWindows();
    void ShowToolWindows();
    void HideAll();

    HWND m_hWnd = nullptr;
    int m_bReady = 0;
    int m_bMinimized = 0;
    cDatabaseSheet* m_lpDatabase = nullptr;
    cWorldMapWnd* m_lpWorldMap = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    int m_DialogId;
    HWND m_hParent;
};
