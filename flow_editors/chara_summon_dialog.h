// The dialog of the command "キャラ召喚": charas of a palette summoned with a faction, a facing,
// a score and an existence time.
#pragma once

#include "flow_editors/summon_dialog.h"

class cCmdCharaSummonDlg : public cCmdSummonDlg {
public:
    cCmdCharaSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                       cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};
