// The dialog of the command "アイテムの取得": the chara gets an item entry of the common or the
// stage palette as if it had picked it up.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdItemGetDlg : public cCmdFieldDlg {
public:
    cCmdItemGetDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The entry rows follow the palette chosen, keeping the entry number.
    void OnChange() override;

    std::vector<std::string> m_ItemRows;
    int m_PaletteShown = -1;  // the palette the rows were last built from
};
