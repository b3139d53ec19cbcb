/*
 * Edits the command's text in one field beside a panel of variable names. The panel sees commands
 * first, and OK passes through the code check.
 */
#include "flow_editors/code_dialog.h"

#include <string>

#include "controls/page_routines.h"
#include "flow_editors/logic/expr_checker.h"
#include "resources/resource.h"

namespace {

constexpr int kCodeBytes = 100;

}  // namespace

cCmdCodeDlg::cCmdCodeDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    m_Texts.Resize(1);
    m_Texts.At(0).m_Desc.Init(IDC_CODE_TEXT, &Work().m_Text, kCodeBytes, 0);
    m_Names.Init(IDC_CODE_COMMON_VAR, IDC_CODE_COMMON_RENAME, IDC_CODE_STAGE_VAR, IDC_CODE_STAGE_RENAME);
}

void cCmdCodeDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    m_Names.Attach(this);
    AttachCtrls(m_Texts);
    FinishInit();
}

bool cCmdCodeDlg::CanStore() {
    cCtrlEditEntry* edit = FindCtrl(m_Texts, IDC_CODE_TEXT);
    if (!edit) return false;
    std::string line;
    // The check needs the text on screen: Work() still holds the earlier line, since StoreCtrls
    // runs after CanStore has returned true.
    edit->m_Ctrl.GetText(line);
    return CheckCode(line, 0) != 0;
}

void cCmdCodeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A message the panel handles stops here, so it neither closes the dialog nor runs OnChange.
    if (m_bReady && m_Names.OnCommand(this, m_lpManager, wParam)) return;
    cCmdDlg::OnCommand(wParam, lParam);
}
