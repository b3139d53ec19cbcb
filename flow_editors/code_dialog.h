// cCmdCodeDlg "コードの実行" (252): one line of code for the game, at most 100 bytes, with the
// common and stage variable names for reference and renaming. OK stores the line only when the
// code checker accepts it; otherwise the checker has said why and the dialog stays open.
#pragma once

#include <cstdint>

#include "common/core/checked_vector.h"
#include "controls/ctrl_edit.h"
#include "flow_editors/command_dialog.h"
#include "flow_editors/var_name_panel.h"

class cCmdCodeDlg : public cCmdDlg {
public:
    cCmdCodeDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool CanStore() override;

    CheckedVector<cCtrlEditEntry> m_Texts;
    cVarNamePanel m_Names;
};
