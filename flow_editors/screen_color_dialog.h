// cCmdScreenColorDlg "画面の色を変更" (238): tints the game screen towards a colour (red, green,
// blue and a strength on four trackbars) over a time, takes the tint away again ("元の色に戻す"),
// or flashes the colour a number of times ("瞬間表示"). The swatch beside the trackbars shows the
// colour of the three colour trackbars as they stand; the strength does not change it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/core/checked_vector.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "controls/ctrl_trackbar.h"
#include "flow_editors/command_dialog.h"

class cCmdScreenColorDlg : public cCmdDlg {
public:
    cCmdScreenColorDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                       cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The colour of the three colour trackbars' positions (red in the low byte).
    COLORREF ShownColour();
    // Paints the swatch in the shown colour (once initialised).
    void DrawSwatch();

    CheckedVector<cCtrlTrackbarEntry> m_Tracks;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    CheckedVector<cCtrlBitmapEntry> m_Swatch;
};
