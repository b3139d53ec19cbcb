// The dialog of the command "向き変更": which way the chara turns, with its run items and the
// animation and sound effect played.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdTurnDlg : public cCmdFieldDlg {
public:
    cCmdTurnDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
};
