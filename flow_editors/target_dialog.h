// The dialog of the command "ターゲットの設定": which chara becomes the chara's target (the hero,
// itself, the nearest chara or a chara by ID) and which charas the search leaves out.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdTargetDlg : public cCmdFieldDlg {
public:
    cCmdTargetDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                  cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};
