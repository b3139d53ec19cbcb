/*
 * Ties command parameters 0 to 4 to the dialog's fields in the constructor; OnChange then enables
 * the fields that the shown transition and warp box call for.
 */
#include "flow_editors/stage_clear_dialog.h"

#include "data/flow_names.h"
#include "resources/resource.h"

namespace {
// Row position in the transition combo, so it has to follow the order of StageTransitionWords.
constexpr int kStageByNumber = 1;
}

cCmdStageClearDlg::cCmdStageClearDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                     cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddIntCombo(IDC_CLEAR_TRANSITION, Param(0), StageTransitionWords);
    AddInt(IDC_CLEAR_STAGE, Param(1), 1, 99, IDC_CLEAR_STAGE_SPIN);
    AddIntCheck(IDC_CLEAR_WARP, Param(2));
    AddInt(IDC_CLEAR_X, Param(3), 0, 999, IDC_CLEAR_X_SPIN);
    AddInt(IDC_CLEAR_Y, Param(4), 0, 999, IDC_CLEAR_Y_SPIN);
}

void cCmdStageClearDlg::OnChange() {
    EnableItem(IDC_CLEAR_STAGE, ComboPos(IDC_CLEAR_TRANSITION) == kStageByNumber ? 1 : 0);
    const int warp = IsChecked(IDC_CLEAR_WARP) ? 1 : 0;
    EnableItem(IDC_CLEAR_X, warp);
    EnableItem(IDC_CLEAR_Y, warp);
}
