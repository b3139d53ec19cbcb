// The dialog of the command "グラフィックの変更": the acting chara takes a cell of one of the
// graphics sheets (or a character bitmap) with an offset. The sheet decides the ranges of the
// cell and the offset; a 32 x 32 preview shows the chara as the map would draw it. While the
// character bitmaps' table stands in for its file, their number takes any value and a note says
// that the table could not be read.
#pragma once

#include "controls/ctrl_simple.h"
#include "flow_editors/field_command_dialog.h"

class cCmdGraphicDlg : public cCmdFieldDlg {
public:
    cCmdGraphicDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Ranges and enabled state by the sheet shown, then the preview.
    void OnChange() override;
    // Black, then a default chara with the sheet, cell and offset the controls show.
    void DrawPreview();

    cCtrlBitmapEntry m_Preview;
    CheckedVector<cCtrlButtonEntry> m_Buttons;

private:
    cCtrlEditVal<int32_t>* IntEdit(unsigned id);
};
