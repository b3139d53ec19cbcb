// The two command dialogs that edit only a command's time: "ウエイト" (wait for a time) and
// "移動の無効化" (the chara's movement off for a time; a new one also gets its movement
// parameters, which no item of the dialog shows).
#pragma once

#include <cstdint>

#include "common/core/checked_vector.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

class cCmdWaitDlg : public cCmdDlg {
public:
    cCmdWaitDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    CheckedVector<cCtrlEditValEntry<int16_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_Checks;
};

class cCmdMoveOffDlg : public cCmdWaitDlg {
public:
    using cCmdWaitDlg::cCmdWaitDlg;
};
