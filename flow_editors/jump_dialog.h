// The dialog of the command "ジャンプ": the jump type and, for a height decided by the inertial
// speed, the speed thresholds and heights of the highest and lowest jumps.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdJumpDlg : public cCmdFieldDlg {
public:
    cCmdJumpDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    // Only the type "慣性移動速度に応じて高さを決定" uses the thresholds and the lowest height.
    void OnChange() override;
};
