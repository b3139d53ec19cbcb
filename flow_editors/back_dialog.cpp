/*
 * Binds two parameters of the command's working copy, one to a number edit and one to a word
 * combo.
 */
#include "flow_editors/back_dialog.h"

#include "data/flow_names.h"
#include "resources/resource.h"

cCmdBackDlg::cCmdBackDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // Both elements must exist before their addresses are taken below; a later resize could move
    // them and leave the controls bound to stale memory.
    if (c.m_Params.Size() < 2) c.m_Params.Resize(2, 0);
    m_Edits.Resize(1);
    m_Edits.At(0).m_Desc.Init(IDC_BACK_NUMBER, &c.m_Params.At(0), 1, 8, IDC_BACK_NUMBER_SPIN, 1);
    m_Combos.Resize(1);
    m_Combos.At(0).m_Desc.Init(IDC_BACK_SHOW, &c.m_Params.At(1), BackShowWords, 0);
}

void cCmdBackDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
    FinishInit();
}
