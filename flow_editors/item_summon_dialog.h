// The dialog of the command "アイテム召喚": items of a palette summoned with an existence time.
#pragma once

#include "flow_editors/summon_dialog.h"

class cCmdItemSummonDlg : public cCmdSummonDlg {
public:
    cCmdItemSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                      cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};
