/*
 * Builds the dialogs of the three variable kinds and of the distance kind. Each constructor writes
 * the new-row defaults into the working copy, then binds controls to its fields; AttachKindCtrls
 * attaches those controls later. The common and stage dialogs differ only in the scope and combo
 * id they pass to cCondVarDlg, which does their work and adds renaming.
 */
#include "flow_editors/cond_var_dialogs.h"

#include "controls/page_routines.h"
#include "data/condition_names.h"
#include "flow_editors/var_rename.h"
#include "resources/resource.h"

namespace {

constexpr int32_t kDistanceMax = 40;  // half blocks

// Variables count from 1, so 0 would match no row of the combo.
void NewVariableRow(cEdCondition& c) { c.m_VarIndex = 1; }
// In half blocks: a new row starts at 5 blocks, within the edit's 0..40.
void NewDistanceRow(cEdCondition& c) { c.m_Value = 10; }

}  // namespace

// The scope and combo id are kept as members because a rename needs both again after construction.
cCondVarDlg::cCondVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre, int scope, unsigned comboId)
    : cCondDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre), m_Scope(scope), m_ComboId(comboId) {
    WriteNewRowDefaults(&NewVariableRow);
    cEdCondition& c = m_Work;
    MakeVarNameRows(m_NameRows, m_Scope);

    cCtrlComboEntry<int16_t> var;
    // The combo is bound to the address of m_NameRows, which is why the names live in a member.
    // With the offset of 1, variable 3 is row 2.
    var.m_Desc.Init(m_ComboId, &c.m_VarIndex, &m_NameRows, 1);
    m_VarCombos.PushBack(var);

    cCtrlEditValEntry<int32_t> edit;
    edit.m_Desc.Init(IDC_COND_VALUE, &c.m_Value, kValueMin, kValueMax, IDC_COND_VALUE_SPIN, 1);
    m_Edits.PushBack(edit);

    cCtrlComboEntry<uint8_t> combo;
    combo.m_Desc.Init(IDC_COND_COMPARE, &c.m_Comparison, ComparisonWords, 0);
    m_Combos.PushBack(combo);

    cCtrlButtonEntry button;
    button.m_Desc.Init(IDC_COND_RENAME);
    m_Buttons.PushBack(button);
}

void cCondVarDlg::AttachKindCtrls() {
    AttachCtrls(m_VarCombos);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Buttons);
}

// Takes only a click on the rename button once the dialog is ready; anything else returns 0 and
// goes on to the enable rules.
int cCondVarDlg::OnKindCommand(WPARAM wParam) {
    if (LOWORD(wParam) != IDC_COND_RENAME || HIWORD(wParam) != BN_CLICKED || !m_bReady) return 0;
    cCtrlComboEntry<int16_t>* combo = FindCtrl(m_VarCombos, m_ComboId);
    cCtrlButtonEntry* button = FindCtrl(m_Buttons, IDC_COND_RENAME);
    if (!combo) return 1;
    const int number = static_cast<int>(combo->m_Ctrl.GetCurData());
    if (RenameVariable(this, m_lpManager, m_Scope, number, button ? &button->m_Ctrl : nullptr)) {
        // Only after a successful rename are the names read again and given to the combo;
        // otherwise the list on screen stays as it is.
        MakeVarNameRows(m_NameRows, m_Scope);
        combo->m_Ctrl.SetItemVector(&m_NameRows);
    }
    return 1;
}

// A class of its own, although it adds nothing, because the chooser's launcher builds every kind
// with the same seven arguments and could not pass a scope.
cCondCommonVarDlg::cCondCommonVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                     cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCondVarDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, kVarScopeCommon, IDC_COND_COMMON_VAR) {}

cCondStageVarDlg::cCondStageVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                   cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCondVarDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, kVarScopeStage, IDC_COND_STAGE_VAR) {}

cCondCharaVarDlg::cCondCharaVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                   cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCondDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    WriteNewRowDefaults(&NewVariableRow);
    cEdCondition& c = m_Work;

    cCtrlComboEntry<int16_t> var;
    // The chara variables come from a fixed word table, so there are no name rows to fill and no
    // rename button.
    var.m_Desc.Init(IDC_COND_CHARA_VAR, &c.m_VarIndex, CharaVarWords, 1);
    m_VarCombos.PushBack(var);

    cCtrlEditValEntry<int32_t> edit;
    edit.m_Desc.Init(IDC_COND_VALUE, &c.m_Value, kValueMin, kValueMax, IDC_COND_VALUE_SPIN, 1);
    m_Edits.PushBack(edit);

    cCtrlComboEntry<uint8_t> combo;
    combo.m_Desc.Init(IDC_COND_COMPARE, &c.m_Comparison, ComparisonWords, 0);
    m_Combos.PushBack(combo);
}

void cCondCharaVarDlg::AttachKindCtrls() {
    AttachCtrls(m_VarCombos);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
}

cCondDistanceDlg::cCondDistanceDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                   cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCondDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    WriteNewRowDefaults(&NewDistanceRow);
    cEdCondition& c = m_Work;

    cCtrlEditValEntry<int32_t> edit;
    edit.m_Desc.Init(IDC_COND_DISTANCE, &c.m_Value, 0, kDistanceMax, IDC_COND_DISTANCE_SPIN, 1);
    m_Edits.PushBack(edit);

    cCtrlComboEntry<uint8_t> combo;
    combo.m_Desc.Init(IDC_COND_DIRECTION, &c.m_Direction, DistanceDirNames, 0);
    m_Combos.PushBack(combo);
    // For this kind m_Comparison is an index into the range names and not a comparison operator,
    // so its meaning depends on the condition's kind.
    combo.m_Desc.Init(IDC_COND_COMPARE, &c.m_Comparison, DistanceRangeNames, 0);
    m_Combos.PushBack(combo);
}

void cCondDistanceDlg::AttachKindCtrls() {
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
}
