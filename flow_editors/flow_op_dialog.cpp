/*
 * Binds operation, target and flow ID to parameters 0 to 2 through the base's int combos, and
 * enables the ID only while the target combo stands at position 2; AttachAll applies that rule on
 * opening.
 */
#include "flow_editors/flow_op_dialog.h"

#include "data/flow_names.h"
#include "resources/resource.h"

namespace {
constexpr int kFlowOpTargetById = 2;
}

cCmdFlowOpDlg::cCmdFlowOpDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                             cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddIntCombo(IDC_FLOWOP_OPERATION, Param(0), FlowOpWords);
    AddIntCombo(IDC_FLOWOP_TARGET, Param(1), FlowOpTargetWords);
    AddIntCombo(IDC_FLOWOP_ID, Param(2), FlowIdLetters);
}

void cCmdFlowOpDlg::OnChange() { EnableItem(IDC_FLOWOP_ID, ComboPos(IDC_FLOWOP_TARGET) == kFlowOpTargetById ? 1 : 0); }
