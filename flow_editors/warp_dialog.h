// The dialog of the command "ワープ": the chara is put at once at another place, given by a
// direction and distance (from itself or from its target) or by target coordinates.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdWarpDlg : public cCmdFieldDlg {
public:
    cCmdWarpDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};
