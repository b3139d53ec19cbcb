// The two palette windows beside the world map: the chip palette "マップチップパレット" (dialog 154)
// picks the map chip to stamp, the event palette "イベントパレット" (dialog 158) lists the event
// definitions that are placed on the map and holds the three placing options. The map window
// shows the one of the current palette mode. Neither can be closed by its close box; both keep
// their placement in the editor settings.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "data/world_map.h"

class cEditWindowPos;

class cWorldChipPalette : public cDialog {
public:
    // (dialog 154, the world-map window, mode 1, window manager)
    cWorldChipPalette(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cWorldChipPalette() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Two rows of five chips, the picked chip framed; the status "番号 : 名前".
    void Draw() override;

    cSurface& Canvas() { return m_Canvas.m_Ctrl.Back(); }

    cCtrlBitmapEntry m_Canvas;
    int m_ScrollRow = 0;
};

class cWorldEventPalette : public cDialog {
public:
    // (dialog 158, the world-map window, mode 1, window manager)
    cWorldEventPalette(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cWorldEventPalette() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw() override;

    // The list's rows and selection drawn again from the definitions.
    void RedrawRows();
    // The list's own clipboard := one copy of the event (a placed event cut or copied on the map
    // can be pasted into the definitions).
    void SetListClipboard(const cEdWorldEvent& event);
    // The list's current row taken over as the pick of the event mode.
    void OnPick();
    cCtrlList<cEdWorldEvent>& List() { return m_List.m_Ctrl; }

    cCtrlListEntry<cEdWorldEvent> m_List;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    cCtrlButtonEntry m_CountButton;
    cCtrlBitmapEntry m_Canvas;

private:
    // The event dialog on the current definition; its result.
    int EditCurrent(int isNew);
    void InsertAndEdit();
    void AskCount();
};
