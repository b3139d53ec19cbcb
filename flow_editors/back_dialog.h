// cCmdBackDlg "背景の変更" (240): shows, hides or toggles one of the stage's eight backgrounds.
// A new command starts at background 1, "表示".
#pragma once

#include <cstdint>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "flow_editors/command_dialog.h"

class cCmdBackDlg : public cCmdDlg {
public:
    cCmdBackDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
};
