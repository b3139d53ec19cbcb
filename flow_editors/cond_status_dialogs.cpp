/*
 * Builds the three status dialogs, whose constructors bind controls to the fields of the working
 * copy. In the first two the meaning of a field depends on others: the subject picks the table of
 * names, and the picked status or state decides the value's range or words. The constructors
 * therefore choose rows from the stored fields, and AfterLoad, OnChange and OnKindCommand choose
 * again from what is on screen. The first dialog also keeps the last picked left status in a
 * global that outlives it. The third has no such dependence and only binds its combos.
 */
#include "flow_editors/cond_status_dialogs.h"

#include "controls/page_routines.h"
#include "data/condition_names.h"
#include "data/flow_names.h"
#include "flow_editors/subject_words.h"
#include "flow_editors/var_rename.h"
#include "resources/resource.h"

namespace {


// Set by LeftStatusStep once a dialog is ready, and kept after that dialog closes, so the next
// status dialog compares its first pick with it.
int g_LastConditionLeftStatus = -1;

const StatusDesc* StatusOf(long long subject, long long index) { return StatusOfSubject(subject, index); }
const StateDesc* StateOf(long long subject, long long index) { return StateOfSubject(subject, index); }

// The variable combos count from 1, so an index of 0 would match no row. Both sides get a valid
// index, whichever kinds are chosen later.
void NewStatusRow(cEdCondition& c) {
    c.m_VarIndex = 1;
    c.m_RightVarIndex = 1;
}
// Chara states are offered from entry 1 on, so a status of 0 would have no row in the state combo.
void NewStatus2Row(cEdCondition& c) { c.m_Status = 1; }

}  // namespace

// --- status ---

int cCondStatusDlg::LastLeftStatus() { return g_LastConditionLeftStatus; }
void cCondStatusDlg::ResetLastLeftStatus() { g_LastConditionLeftStatus = -1; }

cCondStatusDlg::cCondStatusDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cCondDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // Must come first: the choices of rows below read the working copy, and for a new row they
    // have to see the defaults.
    WriteNewRowDefaults(&NewStatusRow);
    cEdCondition& c = m_Work;
    FillSubjectCombo(m_Subjects, 1);
    for (const StatusDesc& s : CharaStatusTable) m_CharaStatusNames.push_back(s.name);
    for (const StatusDesc& s : SystemStatusTable) m_SystemStatusNames.push_back(s.name);
    MakeVarNameRows(m_CommonNames, kVarScopeCommon);
    MakeVarNameRows(m_StageNames, kVarScopeStage);

    // The rows the record's own choices call for, so that the controls load its values whole.
    auto statusRows = [this](int subject) {
        return subject == kSubjectSystem ? &m_SystemStatusNames : &m_CharaStatusNames;
    };
    auto scopeRows = [this](int scope) { return scope == kVarScopeStage ? &m_StageNames : &m_CommonNames; };

    cCtrlComboEntry<uint8_t> combo;
    combo.m_Desc.Init(IDC_CSTAT_LEFT_KIND, &c.m_LeftKind, LeftKindWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_SUBJECT, &c.m_Subject, &m_Subjects, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_STATUS, &c.m_Status, statusRows(c.m_Subject), 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_SCOPE, &c.m_VarScope, VarKindWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_COMPARE, &c.m_Comparison, ComparisonWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_RIGHT_KIND, &c.m_RightKind, OperandKindWords, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_RIGHT_SUBJECT, &c.m_RightSubject, &m_Subjects, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_RIGHT_STATUS, &c.m_RightStatus, statusRows(c.m_RightSubject), 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT_RIGHT_SCOPE, &c.m_RightScope, VarKindWords, 0);
    m_Combos.PushBack(combo);

    cCtrlComboEntry<int16_t> var;
    // Status 0 of a chara subject means one of the chara's variables, so the same m_VarIndex then
    // counts in CharaVarWords and not in the names of a scope. With the offset of 1, an index of 3
    // is the third row of whichever list is chosen. LeftVariableRule makes the same test on the
    // screen values, so the two must stay in step.
    if (c.m_LeftKind == kLeftStatus && c.m_Subject != kSubjectSystem && c.m_Status == 0)
        var.m_Desc.Init(IDC_CSTAT_VAR, &c.m_VarIndex, CharaVarWords, 1);
    else
        var.m_Desc.Init(IDC_CSTAT_VAR, &c.m_VarIndex, scopeRows(c.m_VarScope), 1);
    m_VarCombos.PushBack(var);
    // The same choice for the right side, made from its own kind, subject, status and scope;
    // RightVariableRule is its counterpart on screen.
    if (c.m_RightKind == kRightStatus && c.m_RightSubject != kSubjectSystem && c.m_RightStatus == 0)
        var.m_Desc.Init(IDC_CSTAT_RIGHT_VAR, &c.m_RightVarIndex, CharaVarWords, 1);
    else
        var.m_Desc.Init(IDC_CSTAT_RIGHT_VAR, &c.m_RightVarIndex, scopeRows(c.m_RightScope), 1);
    m_VarCombos.PushBack(var);

    cCtrlEditValEntry<int32_t> edit;
    // The edits are bound with the full range; LeftStatusStep narrows it later to what the picked
    // status allows.
    edit.m_Desc.Init(IDC_CSTAT_VALUE, &c.m_Value, kValueMin, kValueMax, IDC_CSTAT_VALUE_SPIN, 1);
    m_Edits.PushBack(edit);
    edit.m_Desc.Init(IDC_CSTAT_FROM, &c.m_RandomLow, kValueMin, kValueMax, IDC_CSTAT_FROM_SPIN, 1);
    m_Edits.PushBack(edit);
    edit.m_Desc.Init(IDC_CSTAT_TO, &c.m_RandomHigh, kValueMin, kValueMax, IDC_CSTAT_TO_SPIN, 1);
    m_Edits.PushBack(edit);

    cCtrlCheckEntry<uint8_t> check;
    check.m_Desc.Init(IDC_CSTAT_PERCENT, &c.m_bPercent);
    m_Checks.PushBack(check);

    cCtrlButtonEntry button;
    button.m_Desc.Init(IDC_CSTAT_RENAME);
    m_Buttons.PushBack(button);
    button.m_Desc.Init(IDC_CSTAT_RIGHT_RENAME);
    m_Buttons.PushBack(button);
}

void cCondStatusDlg::AttachKindCtrls() {
    AttachCtrls(m_Combos);
    AttachCtrls(m_VarCombos);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Buttons);
}

// Narrows the ranges and sets the percent box for the loaded record. Each step returns at once
// when its side is not a status.
void cCondStatusDlg::AfterLoad() {
    LeftStatusStep();
    RightStatusStep();
}

// Looks through both combo vectors, so callers need not know which one holds an id. With nothing
// chosen, a combo of offset 0 gives -1 and a variable combo, with offset 1, gives 0. An unknown id
// is reported and also gives -1, which callers can't tell from an empty choice.
long long cCondStatusDlg::Shown(unsigned id) {
    for (auto& e : m_Combos)
        if (e.m_Ctrl.m_Id == id) return e.m_Ctrl.GetCurData();
    for (auto& e : m_VarCombos)
        if (e.m_Ctrl.m_Id == id) return e.m_Ctrl.GetCurData();
    ReportMissingCtrl(id);
    return -1;
}

// Searches all the dialog's controls and not one vector, so the same call serves combos, edits and
// buttons.
void cCondStatusDlg::Enable(unsigned id, int flag) {
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        if (ctrl && ctrl->m_Id == id) {
            ctrl->Enable(flag);
            return;
        }
    }
    ReportMissingCtrl(id);
}

// The scope is ignored for chara variables. Any scope but the stage, including the -1 of an empty
// combo, shows the common names.
void cCondStatusDlg::ShowVarRows(unsigned id, int charaVars, int scope) {
    cCtrlComboEntry<int16_t>* combo = FindCtrl(m_VarCombos, id);
    if (!combo) return;
    if (charaVars) combo->m_Ctrl.SetItemTable(CharaVarWords);
    else combo->m_Ctrl.SetItemVector(scope == kVarScopeStage ? &m_StageNames : &m_CommonNames);
}

// Three cases: status 0 of a chara lists the chara variables with renaming off, since Rename
// accepts only the common and stage scopes; a variable lists the names of its scope with renaming
// on; any other status needs no variable and turns both controls off.
void cCondStatusDlg::LeftVariableRule() {
    const long long left = Shown(IDC_CSTAT_LEFT_KIND);
    if (left == kLeftStatus && Shown(IDC_CSTAT_SUBJECT) != kSubjectSystem && Shown(IDC_CSTAT_STATUS) == 0) {
        Enable(IDC_CSTAT_VAR, 1);
        Enable(IDC_CSTAT_RENAME, 0);
        ShowVarRows(IDC_CSTAT_VAR, 1, 0);
    } else if (left == kLeftVariable) {
        Enable(IDC_CSTAT_VAR, 1);
        Enable(IDC_CSTAT_RENAME, 1);
        ShowVarRows(IDC_CSTAT_VAR, 0, static_cast<int>(Shown(IDC_CSTAT_SCOPE)));
    } else {
        Enable(IDC_CSTAT_VAR, 0);
        Enable(IDC_CSTAT_RENAME, 0);
    }
}

// The right side's version of LeftVariableRule. The branches stand in another order, but the three
// outcomes are the same.
void cCondStatusDlg::RightVariableRule() {
    const long long right = Shown(IDC_CSTAT_RIGHT_KIND);
    if (right == kRightStatus && Shown(IDC_CSTAT_RIGHT_SUBJECT) != kSubjectSystem &&
        Shown(IDC_CSTAT_RIGHT_STATUS) == 0) {
        Enable(IDC_CSTAT_RIGHT_VAR, 1);
        Enable(IDC_CSTAT_RIGHT_RENAME, 0);
        ShowVarRows(IDC_CSTAT_RIGHT_VAR, 1, 0);
    } else if (right != kRightVariable) {
        Enable(IDC_CSTAT_RIGHT_VAR, 0);
        Enable(IDC_CSTAT_RIGHT_RENAME, 0);
    } else {
        Enable(IDC_CSTAT_RIGHT_VAR, 1);
        Enable(IDC_CSTAT_RIGHT_RENAME, 1);
        ShowVarRows(IDC_CSTAT_RIGHT_VAR, 0, static_cast<int>(Shown(IDC_CSTAT_RIGHT_SCOPE)));
    }
}

void cCondStatusDlg::OnChange() {
    // The left side: a status or a variable.
    const int leftStatus = Shown(IDC_CSTAT_LEFT_KIND) == kLeftStatus ? 1 : 0;
    // A first setting by kind alone. LeftVariableRule has to run after it, because status 0 of a
    // chara needs the variable combo that these lines have just turned off.
    Enable(IDC_CSTAT_SUBJECT, leftStatus);
    Enable(IDC_CSTAT_STATUS, leftStatus);
    Enable(IDC_CSTAT_SCOPE, !leftStatus);
    Enable(IDC_CSTAT_VAR, !leftStatus);
    Enable(IDC_CSTAT_RENAME, !leftStatus);
    // The left variable.
    LeftVariableRule();
    // The status names by subject.
    if (auto* e = FindCtrl(m_Combos, IDC_CSTAT_STATUS))
        e->m_Ctrl.SetItemVector(Shown(IDC_CSTAT_SUBJECT) == kSubjectSystem ? &m_SystemStatusNames
                                                                           : &m_CharaStatusNames);
    // The right status names follow the right subject, and are put in place before
    // RightVariableRule reads the right status.
    if (auto* e = FindCtrl(m_Combos, IDC_CSTAT_RIGHT_STATUS))
        e->m_Ctrl.SetItemVector(Shown(IDC_CSTAT_RIGHT_SUBJECT) == kSubjectSystem ? &m_SystemStatusNames
                                                                                 : &m_CharaStatusNames);
    // The right side's controls by its type.
    const long long right = Shown(IDC_CSTAT_RIGHT_KIND);
    // One group at most is on at a time: a constant enables the value, a random range enables both
    // of its ends, and a status enables subject and status. The right variable combo and its
    // rename button are left to RightVariableRule, as they serve two of the kinds.
    Enable(IDC_CSTAT_VALUE, right == kRightConstant);
    Enable(IDC_CSTAT_FROM, right == kRightRandom);
    Enable(IDC_CSTAT_TO, right == kRightRandom);
    Enable(IDC_CSTAT_RIGHT_SUBJECT, right == kRightStatus);
    Enable(IDC_CSTAT_RIGHT_STATUS, right == kRightStatus);
    Enable(IDC_CSTAT_RIGHT_SCOPE, right == kRightVariable);
    // The right variable.
    RightVariableRule();
}

// Applies the picked left status to the controls that depend on it. It does nothing while the left
// side is a variable, so ranges set earlier stay as they are.
void cCondStatusDlg::LeftStatusStep() {
    if (Shown(IDC_CSTAT_LEFT_KIND) != kLeftStatus) return;
    LeftVariableRule();
    const long long s = Shown(IDC_CSTAT_STATUS);
    const StatusDesc* status = StatusOf(Shown(IDC_CSTAT_SUBJECT), s);
    if (status) {
        const long long right = Shown(IDC_CSTAT_RIGHT_KIND);
        const unsigned constant[] = {IDC_CSTAT_VALUE};
        const unsigned random[] = {IDC_CSTAT_FROM, IDC_CSTAT_TO};
        // Only the edits the right kind uses are narrowed: the value for a constant, both ends for
        // a random range. A status with limits 0 and 100, for example, would confine both From and
        // To to 0..100. With a status or variable on the right no range changes.
        auto narrow = [&](const unsigned* ids, int n) {
            for (int i = 0; i < n; ++i)
                if (auto* e = FindCtrl(m_Edits, ids[i])) e->m_Ctrl.SetRange(status->operandMin, status->operandMax);
        };
        if (right == kRightConstant) narrow(constant, 1);
        else if (right == kRightRandom) narrow(random, 2);
    }
    cCtrlCheckEntry<uint8_t>* percent = FindCtrl(m_Checks, IDC_CSTAT_PERCENT);
    if (percent) {
        if (status && status->percentInConditions) {
            percent->m_Ctrl.Enable(1);
        } else {
            // The mark is removed as well as the box disabled, because OK stores every control and
            // a hidden choice would otherwise reach the record. An unknown status ends here too.
            percent->m_Ctrl.Enable(0);
            percent->m_Ctrl.SetCheck(0);
        }
    }
    // Before the dialog is ready the step ends here, so loading a record neither shows the values
    // again nor changes the remembered status.
    if (!m_bReady) return;
    // Only a real change shows the values again: from 3 to 5 it does, from 5 to 5 or from -1 it
    // does not.
    if (g_LastConditionLeftStatus != -1 && g_LastConditionLeftStatus != s) {
        // The values shown again inside their new ranges.
        for (auto& e : m_Edits)
            e.m_Ctrl.ShowInRange();
    }
    g_LastConditionLeftStatus = static_cast<int>(s);
}

// A right status uses none of the edits, so there is no range to set; only the variable combo
// depends on whether the status is 0.
void cCondStatusDlg::RightStatusStep() {
    if (Shown(IDC_CSTAT_RIGHT_KIND) != kRightStatus) return;
    RightVariableRule();
}

// Renames the variable shown in one combo, and serves both sides through the ids passed in.
void cCondStatusDlg::Rename(unsigned comboId, unsigned scopeId, unsigned buttonId) {
    const long long number = Shown(comboId);
    // The combo counts from 1, so 0 means nothing is chosen and there is no variable to rename.
    if (number <= 0) {
        MessageBeep(0);
        return;
    }
    const long long scope = Shown(scopeId);
    // Also stops the -1 of an empty scope combo.
    if (scope != kVarScopeCommon && scope != kVarScopeStage) return;
    cCtrlButtonEntry* button = FindCtrl(m_Buttons, buttonId);
    if (!RenameVariable(this, m_lpManager, static_cast<int>(scope), static_cast<int>(number),
                        button ? &button->m_Ctrl : nullptr))
        return;
    // The vectors are refilled in place, since the combos were bound to their addresses.
    // ShowVarRows then gives the combo the new names.
    MakeVarNameRows(m_CommonNames, kVarScopeCommon);
    MakeVarNameRows(m_StageNames, kVarScopeStage);
    ShowVarRows(comboId, 0, static_cast<int>(scope));
}

// The status combos and rename buttons are dealt with here and return 1, so the full enable rules
// do not run for them. Changes of kind, subject or scope return 0 and go on to OnChange, as does
// everything before the dialog is ready.
int cCondStatusDlg::OnKindCommand(WPARAM wParam) {
    if (!m_bReady) return 0;
    const unsigned id = LOWORD(wParam);
    const bool click = HIWORD(wParam) == BN_CLICKED;
    switch (id) {
    case IDC_CSTAT_STATUS: LeftStatusStep(); return 1;
    case IDC_CSTAT_RIGHT_STATUS: RightStatusStep(); return 1;
    case IDC_CSTAT_RENAME:
        if (click) Rename(IDC_CSTAT_VAR, IDC_CSTAT_SCOPE, IDC_CSTAT_RENAME);
        // Returned for the button's other notifications too, so that none of them sets off the
        // enable rules.
        return 1;
    case IDC_CSTAT_RIGHT_RENAME:
        if (click) Rename(IDC_CSTAT_RIGHT_VAR, IDC_CSTAT_RIGHT_SCOPE, IDC_CSTAT_RIGHT_RENAME);
        return 1;
    default: return 0;
    }
}

// --- status 2 ---

cCondStatus2Dlg::cCondStatus2Dlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                 cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCondDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    WriteNewRowDefaults(&NewStatus2Row);
    cEdCondition& c = m_Work;
    FillSubjectCombo(m_Subjects, 1);
    // Entry 0 is left out, so state 1 lands in row 0; the offset of 1 given to the combo below
    // makes up for it.
    for (int i = 1; i < kCharaStateCount; ++i) m_CharaStates.push_back(CharaStateTable[i].name);
    for (const StateDesc& s : SystemStateTable) m_SystemStates.push_back(s.name);

    cCtrlComboEntry<uint8_t> combo;
    combo.m_Desc.Init(IDC_CSTAT2_SUBJECT, &c.m_Subject, &m_Subjects, 0);
    m_Combos.PushBack(combo);
    // System states count from 0 and chara states from 1: a stored status of 2 is row 2 of the
    // system's list but row 1 of the chara's.
    if (c.m_Subject == kSubjectSystem) combo.m_Desc.Init(IDC_CSTAT2_STATE, &c.m_Status, &m_SystemStates, 0);
    else combo.m_Desc.Init(IDC_CSTAT2_STATE, &c.m_Status, &m_CharaStates, 1);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT2_COMPARE, &c.m_Comparison, ComparisonWords, 0);
    m_Combos.PushBack(combo);

    // The value is kept in m_VarIndex, and its first row stands for the state's min: with a min of
    // 1, a stored 3 is row 2. When no state matches, the word list is empty and the offset is 0.
    const StateDesc* state = StateOf(c.m_Subject, c.m_Status);
    if (state) m_ValueWords = state->valueNames;
    cCtrlComboEntry<int16_t> value;
    value.m_Desc.Init(IDC_CSTAT2_VALUE, &c.m_VarIndex, &m_ValueWords, state ? state->min : 0);
    m_Values.PushBack(value);
}

void cCondStatus2Dlg::AttachKindCtrls() {
    AttachCtrls(m_Combos);
    AttachCtrls(m_Values);
}

// The offset and the rows have to change together. With the old offset, a picked row would be read
// as the state next to it.
void cCondStatus2Dlg::ShowStateRows(int subject) {
    cCtrlComboEntry<uint8_t>* states = FindCtrl(m_Combos, IDC_CSTAT2_STATE);
    if (!states) return;
    if (subject == kSubjectSystem) {
        states->m_Ctrl.m_Map.offset = 0;
        states->m_Ctrl.SetItemVector(&m_SystemStates);
    } else {
        states->m_Ctrl.m_Map.offset = 1;
        states->m_Ctrl.SetItemVector(&m_CharaStates);
    }
}

// Fits the value combo to the state on screen. If the subject and state match no entry, the words
// and the value stay as they were.
void cCondStatus2Dlg::ValueWordStep() {
    cCtrlComboEntry<uint8_t>* subject = FindCtrl(m_Combos, IDC_CSTAT2_SUBJECT);
    cCtrlComboEntry<uint8_t>* states = FindCtrl(m_Combos, IDC_CSTAT2_STATE);
    cCtrlComboEntry<int16_t>* values = FindCtrl(m_Values, IDC_CSTAT2_VALUE);
    if (!subject || !states || !values) return;
    const StateDesc* state = StateOf(subject->m_Ctrl.GetCurData(), states->m_Ctrl.GetCurData());
    if (!state) return;
    // The value chosen stays chosen where the new state has it; else the nearest value is.
    const long long shown = values->m_Ctrl.GetCurData();
    values->m_Ctrl.m_Map.offset = state->min;
    m_ValueWords = state->valueNames;
    values->m_Ctrl.SetItemVector(&m_ValueWords);
    values->m_Ctrl.SetCurData(shown);
    values->m_Ctrl.Adjust();
}

void cCondStatus2Dlg::OnChange() {
    cCtrlComboEntry<uint8_t>* subject = FindCtrl(m_Combos, IDC_CSTAT2_SUBJECT);
    if (!subject) return;
    const long long s = subject->m_Ctrl.GetCurData();
    // A subject outside these three, such as an empty combo, keeps the present state rows.
    if (s == 0 || s == 1 || s == kSubjectSystem) ShowStateRows(static_cast<int>(s));
    // Runs last, since the state has to be looked up by the new subject's numbering.
    ValueWordStep();
}

// A new state changes only the value's words, so the state rows are not built again. Returning 1
// keeps OnChange from doing the step twice.
int cCondStatus2Dlg::OnKindCommand(WPARAM wParam) {
    if (!m_bReady || LOWORD(wParam) != IDC_CSTAT2_STATE) return 0;
    ValueWordStep();
    return 1;
}

// --- status 3 ---

cCondStatus3Dlg::cCondStatus3Dlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                 cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCondDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // A new row gets no defaults here: the three combos count from 0, so a field of 0 already
    // picks a first row. The truth choice is stored in m_Comparison, which the other two dialogs
    // use for the comparison.
    cEdCondition& c = m_Work;
    FillSubjectCombo(m_Subjects, 0);
    cCtrlComboEntry<uint8_t> combo;
    combo.m_Desc.Init(IDC_CSTAT3_SUBJECT, &c.m_Subject, &m_Subjects, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT3_STATE, &c.m_Status, CharaState3Words, 0);
    m_Combos.PushBack(combo);
    combo.m_Desc.Init(IDC_CSTAT3_TRUTH, &c.m_Comparison, TruthWords, 0);
    m_Combos.PushBack(combo);
}

void cCondStatus3Dlg::AttachKindCtrls() { AttachCtrls(m_Combos); }
