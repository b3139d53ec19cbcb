// cCmdStatusDlg "ステータスの操作" (215): an assignment in the running game. The left side is a
// status of the chara itself, of its target or of the system, or a common or stage variable; an
// operator combines it with the right side: a constant, a random number in a range, another
// status or a variable.
//
// Choosing the left status sets the range of the right side's constant (or random bounds) and
// offers "％で指定", or for the HP and SP of a chara the calculation mode and the bar above the
// chara. The variable combos show the chara variables or the names of the chosen scope; a name
// renamed here is written to the common-variable file at once (a stage name marks the stage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

class cCmdStatusDlg : public cCmdDlg {
public:
    cCmdStatusDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                  cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;

    // The left status chosen: the variable combo, the right side's ranges, "％で指定", the
    // calculation mode and the bar box; once initialised, the right-side values are clamped
    // again when the status differs from the one chosen last.
    void LeftStatusChosen();
    // The right status chosen: the right variable combo.
    void RightStatusChosen();

    // The left status chosen last in this run (-1: none yet).
    static int LastLeftStatus();
    static void ResetLastLeftStatus();

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    CheckedVector<cCtrlButtonEntry> m_Buttons;

    std::vector<std::string> m_CharaStatusNames;
    std::vector<std::string> m_SystemStatusNames;
    std::vector<std::string> m_CommonNames;
    std::vector<std::string> m_StageNames;

private:
    long long Shown(unsigned id);
    void LeftVariableRefresh();
    void RightVariableRefresh();
    // The rows of a variable combo: the chara variables, or the names of a scope.
    void ShowVarRows(unsigned id, int charaVars, long long scope);
    void ShowStatusRows(unsigned id, long long subject);
    void Rename(unsigned comboId, unsigned sideKindId, int variableKind, unsigned scopeId, unsigned buttonId);
};
