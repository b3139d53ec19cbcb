// The dialog of the command "ブロック召喚": blocks summoned, removed, or either by what lies at
// the place. Removing needs no palette entry and no fail conditions.
#pragma once

#include "flow_editors/summon_dialog.h"

class cCmdBlockSummonDlg : public cCmdSummonDlg {
public:
    cCmdBlockSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                       cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};
