// cWorldMapSettingDlg: the modal dialog "ワールドマップの設定" (153): the map's width and height,
// the start position, the background colour with its preview and the background picture. OK
// stores everything into the world map (resizing it only when the size was changed, keeping every
// cell that still fits) and reloads the background picture; Cancel changes nothing.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"

class cWorldMapSettingDlg : public cDialog {
public:
    // (dialog 153, the world-map window, mode 1, window manager)
    cWorldMapSettingDlg(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cWorldMapSettingDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The preview filled with the colour of the value on screen (clamped into its range).
    void DrawPreview();

    int32_t m_Width = 0;   // the map's size, applied on OK when the author changed it
    int32_t m_Height = 0;
    int m_bResized = 0;    // OK changed the map's size
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Values;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    CheckedVector<cCtrlEditEntry> m_Texts;
    cCtrlBitmapEntry m_Preview;
    cCtrlBitmapEntry m_Canvas;

private:
    void Browse();
    void Accept();
};
