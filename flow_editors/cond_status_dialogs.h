// The condition dialogs of the status kinds:
//   cCondStatusDlg "ステータス条件" (269): a status of a chara or of the system, or a variable,
//     against a constant, a random range, another status or a variable;
//   cCondStatus2Dlg "ステータス条件2" (274): a state of a chara (transparent, flying, giant...)
//     or a scroll mode of the system, against one of its values;
//   cCondStatus3Dlg "ステータス条件3" (275): a facing or position fact of a chara.
// The subjects follow the data window that is open (FillSubjectCombo).
#pragma once

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/cond_dialog.h"

class cCondStatusDlg : public cCondDlg {
public:
    cCondStatusDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);

    void OnChange() override;
    // The range and "％で指定" of the picked left status (while the left side is a status).
    void LeftStatusStep();
    // The right variable combo by the picked right status (while the right side is a status).
    void RightStatusStep();

    // The left status picked last in any status dialog of this run (-1: none yet).
    static int LastLeftStatus();
    static void ResetLastLeftStatus();

    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;
    CheckedVector<cCtrlComboEntry<int16_t>> m_VarCombos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_Checks;
    CheckedVector<cCtrlButtonEntry> m_Buttons;

    std::vector<std::string> m_Subjects;
    std::vector<std::string> m_CharaStatusNames;
    std::vector<std::string> m_SystemStatusNames;
    std::vector<std::string> m_CommonNames;
    std::vector<std::string> m_StageNames;

protected:
    void AttachKindCtrls() override;
    void AfterLoad() override;
    int OnKindCommand(WPARAM wParam) override;

private:
    // Rule 2 of the enable rules: the left variable combo.
    void LeftVariableRule();
    // Rule 5: the right variable combo.
    void RightVariableRule();
    // On-screen value of a combo of this dialog (offset - 1 when nothing is chosen).
    long long Shown(unsigned id);
    void Enable(unsigned id, int flag);
    // The rows of a variable combo: the chara variables, or the names of a scope.
    void ShowVarRows(unsigned id, int charaVars, int scope);
    void Rename(unsigned comboId, unsigned scopeId, unsigned buttonId);
};

class cCondStatus2Dlg : public cCondDlg {
public:
    cCondStatus2Dlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                    cCtrl* ownerCtrl, int centre);

    void OnChange() override;
    // The value combo's words and first value by the picked state.
    void ValueWordStep();

    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;
    CheckedVector<cCtrlComboEntry<int16_t>> m_Values;
    std::vector<std::string> m_Subjects;
    std::vector<std::string> m_CharaStates;   // entries 1..6
    std::vector<std::string> m_SystemStates;
    std::vector<std::string> m_ValueWords;

protected:
    void AttachKindCtrls() override;
    void AfterLoad() override { ValueWordStep(); }
    int OnKindCommand(WPARAM wParam) override;

private:
    // The state rows and their first value by a subject.
    void ShowStateRows(int subject);
};

class cCondStatus3Dlg : public cCondDlg {
public:
    cCondStatus3Dlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                    cCtrl* ownerCtrl, int centre);

    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;
    std::vector<std::string> m_Subjects;

protected:
    void AttachKindCtrls() override;
};
