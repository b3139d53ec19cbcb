/*
 * Ties the parallel flag and the two time values of the working command to their controls. The
 * constructor describes the controls, and OnInitDialog attaches them once the dialog exists. No
 * rule links the items here.
 */
#include "flow_editors/wait_dialogs.h"

#include "resources/resource.h"

cCmdWaitDlg::cCmdWaitDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    m_Checks.Resize(1);
    m_Checks.At(0).m_Desc.Init(IDC_CMD_PARALLEL, &c.m_bParallel);
    m_Edits.Resize(2);
    m_Edits.At(0).m_Desc.Init(IDC_CMD_TIME, &c.m_Time, int16_t(1), int16_t(9999), IDC_CMD_TIME_SPIN, int16_t(1));
    m_Edits.At(1).m_Desc.Init(IDC_CMD_TIME_CLONE, &c.m_TimeClone, int16_t(-500), int16_t(500), IDC_CMD_TIME_CLONE_SPIN,
                              int16_t(1));
}

// The base class runs first, and FinishInit comes last so that the edits and the box are already
// attached by then.
void cCmdWaitDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    FinishInit();
}
