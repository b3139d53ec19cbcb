/*
 * Binds a single edit, limited to 0 to 999, to parameter 0 and leaves the rest to the base dialog.
 */
#include "flow_editors/game_wait_dialog.h"

#include "resources/resource.h"

cCmdGameWaitDlg::cCmdGameWaitDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                                 cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddInt(IDC_CMD_TIME, Param(0), 0, 999, IDC_CMD_TIME_SPIN);
}
