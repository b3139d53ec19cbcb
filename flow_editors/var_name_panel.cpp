/*
 * Shows the common and stage variable names in two combos and renames the variable chosen in
 * either. Init makes the rows and describes the controls, Attach then hands them to the dialog,
 * and the dialog passes its commands to OnCommand. In both control lists slot 0 is the common
 * scope and slot 1 the stage, and OnCommand relies on that pairing.
 */
#include "flow_editors/var_name_panel.h"

#include "common/win/dialog.h"
#include "flow_editors/var_rename.h"

void cVarNamePanel::Init(unsigned commonCombo, unsigned commonButton, unsigned stageCombo, unsigned stageButton) {
    MakeVarNameRows(m_CommonRows, kVarScopeCommon);
    MakeVarNameRows(m_StageRows, kVarScopeStage);
    m_Combos.Resize(2);
    m_Combos.At(0).m_Desc.Init(commonCombo, &m_CommonSel, &m_CommonRows, 1);
    m_Combos.At(1).m_Desc.Init(stageCombo, &m_StageSel, &m_StageRows, 1);
    m_Buttons.Resize(2);
    m_Buttons.At(0).m_Desc.Init(commonButton);
    m_Buttons.At(1).m_Desc.Init(stageButton);
}

void cVarNamePanel::Attach(cDialog* dialog) {
    dialog->AttachCtrls(m_Combos);
    dialog->AttachCtrls(m_Buttons);
}

bool cVarNamePanel::OnCommand(cDialog* dialog, cWindowManager* manager, WPARAM wParam) {
    // The size tests let a command that comes before Init pass as not handled.
    if (HIWORD(wParam) != BN_CLICKED || m_Buttons.Size() < 2 || m_Combos.Size() < 2) return false;
    const unsigned id = LOWORD(wParam);
    int scope;
    if (id == m_Buttons.At(0).m_Desc.id) scope = kVarScopeCommon;
    else if (id == m_Buttons.At(1).m_Desc.id) scope = kVarScopeStage;
    else return false;
    cCtrlComboEntry<int16_t>& combo = m_Combos.At(scope == kVarScopeCommon ? 0 : 1);
    cCtrlButtonEntry& button = m_Buttons.At(scope == kVarScopeCommon ? 0 : 1);
    const int number = static_cast<int>(combo.m_Ctrl.GetCurData());
    // A cancelled or refused rename returns 0, and the rows are then left as they are.
    if (RenameVariable(dialog, manager, scope, number, &button.m_Ctrl)) {
        std::vector<std::string>& rows = scope == kVarScopeCommon ? m_CommonRows : m_StageRows;
        MakeVarNameRows(rows, scope);
        combo.m_Ctrl.SetItemVector(&rows);
    }
    // True even when nothing was renamed, since the button press belonged to the panel.
    return true;
}
