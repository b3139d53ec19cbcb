// The dialog of the command "ゲームウエイト": the whole game holds for a time. The time is the
// command's first parameter (the command's own time field is not shown).
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdGameWaitDlg : public cCmdFieldDlg {
public:
    cCmdGameWaitDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                    cCtrl* ownerCtrl, int centre);
};
