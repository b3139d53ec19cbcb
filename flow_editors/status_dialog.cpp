/*
 * Edits a command that combines a left side, either a status or a variable, with a right side that
 * is a constant, a random range, a status or a variable. The constructor ties the controls to the
 * parameters with rows that fit the stored choices; OnInitDialog loads them and then applies the
 * enabling rules. Those rules read what the combos show, through Shown, and not the parameters.
 * After that, OnCommand sends a status pick to LeftStatusChosen or RightStatusChosen, while
 * OnChange works out the fields of both sides.
 */
#include "flow_editors/status_dialog.h"

#include "controls/page_routines.h"
#include "data/condition_names.h"
#include "data/flow_names.h"
#include "flow_editors/subject_words.h"
#include "flow_editors/var_rename.h"
#include "resources/resource.h"

namespace {

// Parameters 0 to 17 are each bound to one control in the constructor.
constexpr unsigned kStatusParams = 18;
// Numbers in the chara status list. Number 0 there means a chara's own variable and is tested as a
// plain 0 below.
enum : int { kStatusHp = 1, kStatusSp = 2 };

// Shared by all instances and kept after a dialog closes, until ResetLastLeftStatus; -1 means that
// no status is remembered.
int g_LastCommandLeftStatus = -1;

// False for the system and also for the -1 that Shown gives for a missing combo.
bool IsChara(long long subject) { return subject == 0 || subject == 1; }

}  // namespace

int cCmdStatusDlg::LastLeftStatus() { return g_LastCommandLeftStatus; }
void cCmdStatusDlg::ResetLastLeftStatus() { g_LastCommandLeftStatus = -1; }

cCmdStatusDlg::cCmdStatusDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                             cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // Has to come before p is taken: the controls hold pointers into this storage, which a resize
    // could move.
    if (c.m_Params.Size() < kStatusParams) c.m_Params.Resize(kStatusParams, 0);
    int32_t* p = &c.m_Params.At(0);
    for (const StatusDesc& s : CharaStatusTable) m_CharaStatusNames.push_back(s.name);
    for (const StatusDesc& s : SystemStatusTable) m_SystemStatusNames.push_back(s.name);
    MakeVarNameRows(m_CommonNames, kVarScopeCommon);
    MakeVarNameRows(m_StageNames, kVarScopeStage);

    // The rows the command's own choices call for, so that the controls load its values whole.
    auto statusRows = [this](int32_t subject) {
        // Both lambdas hand out addresses of member vectors, so the rows live as long as the
        // dialog that shows them.
        return subject == kSubjectSystem ? &m_SystemStatusNames : &m_CharaStatusNames;
    };
    auto scopeRows = [this](int32_t scope) { return scope == kVarScopeStage ? &m_StageNames : &m_CommonNames; };

    cCtrlComboEntry<int32_t> combo;
    combo.m_Desc.Init(IDC_SOP_LEFT_KIND, &p[0], LeftKindWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_SUBJECT, &p[3], SubjectCharaSysWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_STATUS, &p[4], statusRows(p[3]), 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_SCOPE, &p[1], VarKindWords, 0);
    m_Combos.PushBack(combo);
    // Status 0 of a chara is one of its own variables, so parameter 2 then counts through
    // CharaVarWords. With a subject of 1 and a status of 0 those words are used; with a status of
    // 1 the combo gets the named variables of the stored scope. Either way the first row stores 1.
    if (p[0] == kLeftStatus && p[3] != kSubjectSystem && p[4] == 0)
        combo.m_Desc.Init(IDC_SOP_VAR, &p[2], CharaVarWords, 1);
    else
        combo.m_Desc.Init(IDC_SOP_VAR, &p[2], scopeRows(p[1]), 1);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_OPERATOR, &p[5], ArithmeticWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_RIGHT_KIND, &p[6], OperandKindWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_RIGHT_SUBJECT, &p[12], SubjectCharaSysWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_RIGHT_STATUS, &p[13], statusRows(p[12]), 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_RIGHT_SCOPE, &p[10], VarKindWords, 0);
    m_Combos.PushBack(combo);
    // The same choice for the right side, made from parameters 6, 12 and 13.
    if (p[6] == kRightStatus && p[12] != kSubjectSystem && p[13] == 0)
        combo.m_Desc.Init(IDC_SOP_RIGHT_VAR, &p[11], CharaVarWords, 1);
    else
        combo.m_Desc.Init(IDC_SOP_RIGHT_VAR, &p[11], scopeRows(p[10]), 1);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_SOP_CALC_MODE, &p[15], CalcModeWords, 0);
    m_Combos.PushBack(combo);

    cCtrlEditValEntry<int32_t> edit;
    // The edits start with the full value range; LeftStatusChosen narrows it to what the chosen
    // status allows.
    edit.m_Desc.Init(IDC_SOP_VALUE, &p[7], kValueMin, kValueMax, IDC_SOP_VALUE_SPIN, 1);
    m_Edits.PushBack(edit);
    edit.m_Desc.Init(IDC_SOP_FROM, &p[8], kValueMin, kValueMax, IDC_SOP_FROM_SPIN, 1);
    m_Edits.PushBack(edit);
    edit.m_Desc.Init(IDC_SOP_TO, &p[9], kValueMin, kValueMax, IDC_SOP_TO_SPIN, 1);
    m_Edits.PushBack(edit);

    cCtrlCheckEntry<int32_t> check;
    check.m_Desc.Init(IDC_SOP_PERCENT, &p[14]);
    m_Checks.PushBack(check);
    check.m_Desc.Init(IDC_SOP_BAR, &p[16]);
    m_Checks.PushBack(check);
    check.m_Desc.Init(IDC_SOP_INVINCIBLE, &p[17]);
    m_Checks.PushBack(check);

    cCtrlButtonEntry button;
    button.m_Desc.Init(IDC_SOP_RENAME);
    m_Buttons.PushBack(button);
    button.m_Desc.Init(IDC_SOP_RIGHT_RENAME);
    m_Buttons.PushBack(button);
}

void cCmdStatusDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Buttons);
    // The values must be shown before the calls below, which read them back from the combos.
    // m_bReady is set last, so LeftStatusChosen leaves the remembered status alone while the
    // dialog opens.
    UpdateCtrls();
    LeftStatusChosen();
    RightStatusChosen();
    OnChange();
    m_bReady = 1;
}

long long cCmdStatusDlg::Shown(unsigned id) {
    if (cCtrlComboEntry<int32_t>* e = FindCtrl(m_Combos, id)) return e->m_Ctrl.GetCurData();
    // No combo has this id; -1 matches none of the subjects and statuses that the callers test
    // for.
    return -1;
}

void cCmdStatusDlg::ShowVarRows(unsigned id, int charaVars, long long scope) {
    cCtrlComboEntry<int32_t>* combo = FindCtrl(m_Combos, id);
    if (!combo) return;
    // The scope is ignored for chara variables. Otherwise every scope but the stage's falls back
    // to the common names.
    if (charaVars) combo->m_Ctrl.SetItemTable(CharaVarWords);
    else combo->m_Ctrl.SetItemVector(scope == kVarScopeStage ? &m_StageNames : &m_CommonNames);
}

void cCmdStatusDlg::ShowStatusRows(unsigned id, long long subject) {
    if (cCtrlComboEntry<int32_t>* e = FindCtrl(m_Combos, id))
        e->m_Ctrl.SetItemVector(subject == kSubjectSystem ? &m_SystemStatusNames : &m_CharaStatusNames);
}

void cCmdStatusDlg::LeftVariableRefresh() {
    const long long left = Shown(IDC_SOP_LEFT_KIND);
    // Chara variables can be chosen but not renamed, as their words come from a fixed table;
    // Rename handles the named variables of the common and stage scopes.
    if (left == kLeftStatus && Shown(IDC_SOP_SUBJECT) != kSubjectSystem && Shown(IDC_SOP_STATUS) == 0) {
        EnableItem(IDC_SOP_VAR, 1);
        EnableItem(IDC_SOP_RENAME, 0);
        ShowVarRows(IDC_SOP_VAR, 1, 0);
    } else if (left == kLeftVariable) {
        EnableItem(IDC_SOP_VAR, 1);
        EnableItem(IDC_SOP_RENAME, 1);
        ShowVarRows(IDC_SOP_VAR, 0, Shown(IDC_SOP_SCOPE));
    } else {
        // A status other than 0, or any status of the system, needs no variable; the combo keeps
        // its rows while disabled.
        EnableItem(IDC_SOP_VAR, 0);
        EnableItem(IDC_SOP_RENAME, 0);
    }
}

void cCmdStatusDlg::RightVariableRefresh() {
    const long long right = Shown(IDC_SOP_RIGHT_KIND);
    // Mirrors LeftVariableRefresh with the right side's own kind, subject, status and scope.
    if (right == kRightStatus && Shown(IDC_SOP_RIGHT_SUBJECT) != kSubjectSystem && Shown(IDC_SOP_RIGHT_STATUS) == 0) {
        EnableItem(IDC_SOP_RIGHT_VAR, 1);
        EnableItem(IDC_SOP_RIGHT_RENAME, 0);
        ShowVarRows(IDC_SOP_RIGHT_VAR, 1, 0);
    } else if (right == kRightVariable) {
        EnableItem(IDC_SOP_RIGHT_VAR, 1);
        EnableItem(IDC_SOP_RIGHT_RENAME, 1);
        ShowVarRows(IDC_SOP_RIGHT_VAR, 0, Shown(IDC_SOP_RIGHT_SCOPE));
    } else {
        EnableItem(IDC_SOP_RIGHT_VAR, 0);
        EnableItem(IDC_SOP_RIGHT_RENAME, 0);
    }
}

void cCmdStatusDlg::LeftStatusChosen() {
    // A variable on the left has no bar and no calculation mode, and the status rules below do not
    // apply to it.
    if (Shown(IDC_SOP_LEFT_KIND) == kLeftVariable) {
        EnableItem(IDC_SOP_BAR, 0);
        EnableItem(IDC_SOP_CALC_MODE, 0);
        return;
    }
    LeftVariableRefresh();
    const long long subject = Shown(IDC_SOP_SUBJECT);
    const long long s = Shown(IDC_SOP_STATUS);
    // The system's statuses carry their own operand ranges and percentage permission.
    const StatusDesc* status = StatusOfSubject(subject, s);
    if (status) {
        const long long right = Shown(IDC_SOP_RIGHT_KIND);
        auto narrow = [&](unsigned id) {
            if (auto* e = FindCtrl(m_Edits, id)) e->m_Ctrl.SetRange(status->operandMin, status->operandMax);
        };
        // Narrows just the edits that the shown right kind uses: one for a constant, both bounds
        // for a random range.
        if (right == kRightConstant) {
            narrow(IDC_SOP_VALUE);
        } else if (right == kRightRandom) {
            narrow(IDC_SOP_FROM);
            narrow(IDC_SOP_TO);
        }
    }
    // The subject matters as well as the number: status 1 of a chara enables the calculation mode
    // and the bar, while status 1 of the system takes the other branch.
    if (IsChara(subject) && (s == kStatusHp || s == kStatusSp)) {
        EnableItem(IDC_SOP_PERCENT, 0);
        EnableItem(IDC_SOP_CALC_MODE, 1);
        EnableItem(IDC_SOP_BAR, 1);
    } else {
        // An unknown status counts as one that permits no percentage.
        EnableItem(IDC_SOP_PERCENT, status && status->percentInOperations ? 1 : 0);
        EnableItem(IDC_SOP_CALC_MODE, 0);
        EnableItem(IDC_SOP_BAR, 0);
    }
    if (!m_bReady) return;
    // After status 1, picking 2 shows the edits again within range, while picking 1 again does
    // not. With -1 remembered there is nothing to compare, so the pick is just recorded.
    if (g_LastCommandLeftStatus != -1 && g_LastCommandLeftStatus != s) {
        // The values shown again inside their new ranges.
        for (auto& e : m_Edits)
            e.m_Ctrl.ShowInRange();
    }
    g_LastCommandLeftStatus = static_cast<int>(s);
}

void cCmdStatusDlg::RightStatusChosen() {
    // The right status affects nothing but its variable combo, so other right kinds need no work
    // here.
    if (Shown(IDC_SOP_RIGHT_KIND) == kRightStatus) RightVariableRefresh();
}

void cCmdStatusDlg::OnChange() {
    // The left side: a status or a variable.
    const long long left = Shown(IDC_SOP_LEFT_KIND);
    const int leftStatus = left == kLeftStatus ? 1 : 0;
    // If the combo shows neither kind, these three items keep their state.
    if (left == kLeftStatus || left == kLeftVariable) {
        EnableItem(IDC_SOP_SUBJECT, leftStatus);
        EnableItem(IDC_SOP_STATUS, leftStatus);
        EnableItem(IDC_SOP_SCOPE, !leftStatus);
    }
    // The left variable.
    LeftVariableRefresh();
    // The status names by subject.
    if (leftStatus) ShowStatusRows(IDC_SOP_STATUS, Shown(IDC_SOP_SUBJECT));
    const long long right = Shown(IDC_SOP_RIGHT_KIND);
    if (right == kRightStatus) ShowStatusRows(IDC_SOP_RIGHT_STATUS, Shown(IDC_SOP_RIGHT_SUBJECT));
    // Invincibility counts only for a chara's status.
    EnableItem(IDC_SOP_INVINCIBLE, leftStatus && IsChara(Shown(IDC_SOP_SUBJECT)) ? 1 : 0);
    // The right side's items by its type.
    if (right >= kRightConstant && right <= kRightVariable) {
        EnableItem(IDC_SOP_VALUE, right == kRightConstant);
        EnableItem(IDC_SOP_FROM, right == kRightRandom);
        EnableItem(IDC_SOP_TO, right == kRightRandom);
        EnableItem(IDC_SOP_RIGHT_SUBJECT, right == kRightStatus);
        EnableItem(IDC_SOP_RIGHT_STATUS, right == kRightStatus);
        EnableItem(IDC_SOP_RIGHT_SCOPE, right == kRightVariable);
    }
    // The right variable.
    RightVariableRefresh();
}

void cCmdStatusDlg::Rename(unsigned comboId, unsigned sideKindId, int variableKind, unsigned scopeId,
                           unsigned buttonId) {
    const long long number = Shown(comboId);
    // Variable numbers start at 1, so 0 or -1 means that there is nothing to rename.
    if (number <= 0) {
        MessageBeep(0);
        return;
    }
    // Under a status the same combo may list chara variables, whose numbers must not be taken for
    // named ones.
    if (Shown(sideKindId) != variableKind) return;
    const long long scope = Shown(scopeId);
    if (scope != kVarScopeCommon && scope != kVarScopeStage) return;
    cCtrlButtonEntry* button = FindCtrl(m_Buttons, buttonId);
    // A false result ends here, with the name rows left as they were.
    if (!RenameVariable(this, m_lpManager, static_cast<int>(scope), static_cast<int>(number),
                        button ? &button->m_Ctrl : nullptr))
        return;
    // The rows are copies of the names, so they are built anew and handed to the combo to bring in
    // the new name.
    MakeVarNameRows(m_CommonNames, kVarScopeCommon);
    MakeVarNameRows(m_StageNames, kVarScopeStage);
    ShowVarRows(comboId, 0, scope);
}

void cCmdStatusDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_bReady && AcceptCommand(wParam)) {
        const unsigned id = LOWORD(wParam);
        const bool click = HIWORD(wParam) == BN_CLICKED;
        switch (id) {
        // cDialog handles the message first, so that LeftStatusChosen reads the new selection;
        // cCmdDlg's handler is bypassed.
        case IDC_SOP_STATUS:
            cDialog::OnCommand(wParam, lParam);
            LeftStatusChosen();
            return;
        case IDC_SOP_RIGHT_STATUS:
            cDialog::OnCommand(wParam, lParam);
            RightStatusChosen();
            return;
        case IDC_SOP_RENAME:
            // Notifications of this button other than a click are swallowed too.
            if (click) Rename(IDC_SOP_VAR, IDC_SOP_LEFT_KIND, kLeftVariable, IDC_SOP_SCOPE, IDC_SOP_RENAME);
            return;
        case IDC_SOP_RIGHT_RENAME:
            if (click) Rename(IDC_SOP_RIGHT_VAR, IDC_SOP_RIGHT_KIND, kRightVariable, IDC_SOP_RIGHT_SCOPE,
                              IDC_SOP_RIGHT_RENAME);
            return;
        default:
            break;
        }
    }
    cCmdDlg::OnCommand(wParam, lParam);
}
