// The dialog of the command "ソード": the user attacks with a sword type of the database. The
// command's time is not typed: it shows, and stores, the sword type's total display time.
#pragma once

#include <string>
#include <vector>

#include "flow_editors/field_command_dialog.h"

class cCmdSwordDlg : public cCmdFieldDlg {
public:
    cCmdSwordDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                 cCtrl* ownerCtrl, int centre);
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;
    void OnLoaded() override;
    // The chosen sword type's total display time into the time edit (a type outside the table,
    // or any type while the sword types stand in for their file, leaves the time as it is).
    void SwordTimeUpdate();

    std::vector<std::string> m_SwordRows;
    std::vector<std::string> m_EffectRows;
    std::vector<std::string> m_ItemRows;
    int m_ItemSourceShown = -1;
};
