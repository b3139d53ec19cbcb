/*
 * Ties the turn direction to the command's parameter 0, registered between the run items and the
 * animation and sound items.
 */
#include "flow_editors/turn_dialog.h"

#include "data/command_names.h"
#include "resources/resource.h"

cCmdTurnDlg::cCmdTurnDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddRunItems();
    AddIntCombo(IDC_TURN_TYPE, Param(0), TurnWords);
    AddAnimeSound();
}
