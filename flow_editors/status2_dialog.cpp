/*
 * Edits three parameters that form a chain: the subject decides the list of states, and subject
 * and state together decide the words and the lowest number of the value. The constructor picks
 * the lists for the stored command, so that the controls load against matching rows. Later
 * OnChange runs the whole chain and ValueRefresh its last link.
 */
#include "flow_editors/status2_dialog.h"

#include "controls/page_routines.h"
#include "data/flow_names.h"
#include "flow_editors/subject_words.h"
#include "resources/resource.h"

namespace {

constexpr unsigned kStatus2Params = 3;

}  // namespace

cCmdStatus2Dlg::cCmdStatus2Dlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    if (c.m_Params.Size() < kStatus2Params) c.m_Params.Resize(kStatus2Params, 0);
    int32_t* p = &c.m_Params.At(0);
    for (const StateDesc& s : CharaStateTable) m_CharaStates.push_back(s.name);
    for (const StateDesc& s : SystemStateTable) m_SystemStates.push_back(s.name);
    // Null when the stored pair names no state; the value list then starts empty and counts from
    // 0.
    const StateDesc* state = StateOfSubject(p[0], p[1]);
    if (state) m_ValueWords = state->valueNames;

    m_Combos.Resize(3);
    m_Combos.At(0).m_Desc.Init(IDC_SOP2_SUBJECT, &p[0], SubjectCharaSysWords, 0);
    m_Combos.At(1).m_Desc.Init(IDC_SOP2_STATE, &p[1], p[0] == kSubjectSystem ? &m_SystemStates : &m_CharaStates, 0);
    // The first row stands for the state's minimum: with a minimum of 1, the first word stores 1
    // and the second 2.
    m_Combos.At(2).m_Desc.Init(IDC_SOP2_VALUE, &p[2], &m_ValueWords, state ? state->min : 0);
}

void cCmdStatus2Dlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    UpdateCtrls();
    ValueRefresh();
    OnChange();
    m_bReady = 1;
}

void cCmdStatus2Dlg::ValueRefresh() {
    cCtrlComboEntry<int32_t>* subject = FindCtrl(m_Combos, IDC_SOP2_SUBJECT);
    cCtrlComboEntry<int32_t>* states = FindCtrl(m_Combos, IDC_SOP2_STATE);
    cCtrlComboEntry<int32_t>* values = FindCtrl(m_Combos, IDC_SOP2_VALUE);
    if (!subject || !states || !values) return;
    const StateDesc* state = StateOfSubject(subject->m_Ctrl.GetCurData(), states->m_Ctrl.GetCurData());
    // Without a known state the value combo keeps its present words and minimum.
    if (!state) return;
    // The state's first value, which also raises a stored value below it; then its words.
    values->m_Ctrl.SetMin(state->min);
    m_ValueWords = state->valueNames;
    values->m_Ctrl.SetItemVector(&m_ValueWords);
}

void cCmdStatus2Dlg::OnChange() {
    cCtrlComboEntry<int32_t>* subject = FindCtrl(m_Combos, IDC_SOP2_SUBJECT);
    cCtrlComboEntry<int32_t>* states = FindCtrl(m_Combos, IDC_SOP2_STATE);
    if (!subject || !states) return;
    const long long s = subject->m_Ctrl.GetCurData();
    // The state list has to be in place before ValueRefresh reads the chosen state from it. Any
    // other subject number leaves the list as it is.
    if (s == 0 || s == 1) states->m_Ctrl.SetItemVector(&m_CharaStates);
    else if (s == kSubjectSystem) states->m_Ctrl.SetItemVector(&m_SystemStates);
    ValueRefresh();
}

void cCmdStatus2Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A new state changes the value's words but not the list of states, so ValueRefresh is enough
    // here and cCmdDlg's handler is bypassed.
    if (m_bReady && LOWORD(wParam) == IDC_SOP2_STATE && AcceptCommand(wParam)) {
        cDialog::OnCommand(wParam, lParam);
        ValueRefresh();
        return;
    }
    cCmdDlg::OnCommand(wParam, lParam);
}
