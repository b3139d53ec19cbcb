// The main stage editing window: a modeless dialog (104) owned by the frame window. It registers
// with the window manager when its dialog is created.
#pragma once

#include <windows.h>

#include "common/win/dialog.h"

class cWindowManager;
class cDatabaseSheet;
class cWorldMapWnd;
class cPaletteWindow;

// The six palette windows of the editing window, by slot.
enum PaletteSlot {
    kCommonBlockPalette,
    kCommonCharaPalette,
    kCommonItemPalette,
    kStageBlockPalette,
    kStageCharaPalette,
    kStageItemPalette,
    kPaletteCount
};

class cStageEditWindow : public cDialog {
public:
    cStageEditWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageEditWindow() override;

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    void CreatePaletteWindows();
    void ShowToolWindows();
    void HideAll();

    // Pushes the present state of the layers in `mask` (1 blocks, 2 charas, 4 items) onto the
    // undo history before a change of the map; the redo history is emptied.
    void PushHistory(int mask);

    // Told by the other editors when their windows go or their data changed.
    void OnBlockDataClosed();
    void OnCharaDataClosed();
    void OnItemDataClosed();
    void OnStageResized();
    void OnWorldMapClosed();
    void OnDatabaseChanged();
    void OnSystemChanged();
    void OnProjectOptionsChanged();

    int m_bMinimized = 0;
    // The palette windows (each null while it does not exist); each may own an entry data window.
    cPaletteWindow* m_lpPalettes[kPaletteCount] = {};
    cDatabaseSheet* m_lpDatabase = nullptr;
    cWorldMapWnd* m_lpWorldMap = nullptr;
};
