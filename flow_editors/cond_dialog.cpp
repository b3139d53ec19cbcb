/*
 * Runs the common steps of a condition dialog, leaving hooks for each kind's controls, loading and
 * commands.
 */
#include "flow_editors/cond_dialog.h"

cCondDlg::cCondDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre)
    : cEditCopyDlg(dialogId, parent, mode, manager, ownerCtrl, centre,
                   ctx ? static_cast<cEdCondition*>(ctx->record) : nullptr) {
    if (ctx) m_Ctx = *ctx;
}

cCondDlg::~cCondDlg() = default;

void cCondDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachKindCtrls();
    UpdateCtrls();
    AfterLoad();
    // Runs after the controls are loaded, so the rules see the loaded values.
    OnChange();
    m_bReady = 1;
}

void cCondDlg::OnEditCommand(WPARAM wParam) {
    // A command the kind handles itself skips OnChange.
    if (OnKindCommand(wParam)) return;
    if (m_bReady && CommandCtrlId(wParam)) OnChange();
}
