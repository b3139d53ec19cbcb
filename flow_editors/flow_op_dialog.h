// The dialog of the command "フローの操作": start, end, pause, resume, delete or stop flows for
// good, on this flow, on every other flow or on the flows of one ID.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdFlowOpDlg : public cCmdFieldDlg {
public:
    cCmdFlowOpDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                  cCtrl* ownerCtrl, int centre);
    // The ID applies only to the target "IDで指定".
    void OnChange() override;
};
