// The condition dialogs of the variable and distance kinds:
//   cCondCommonVarDlg "コモン変数条件" (196) and cCondStageVarDlg "ステージ変数条件" (197): a
//     common or stage variable against a constant, with the variable's rename button;
//   cCondCharaVarDlg "キャラ変数条件" (218): one of the eight chara variables against a constant;
//   cCondDistanceDlg "距離条件" (219): the distance to the hero, within or outside a number of
//     half blocks, measured one of seven ways.
// A new variable row starts at variable 1, a new distance row at 10 half blocks.
#pragma once

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/cond_dialog.h"

// The common and stage variable conditions: `scope` says which names the combo lists.
class cCondVarDlg : public cCondDlg {
public:
    cCondVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre, int scope, unsigned comboId);

    int Scope() const { return m_Scope; }

    CheckedVector<cCtrlComboEntry<int16_t>> m_VarCombos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    std::vector<std::string> m_NameRows;

protected:
    void AttachKindCtrls() override;
    int OnKindCommand(WPARAM wParam) override;

private:
    int m_Scope;
    unsigned m_ComboId;
};

class cCondCommonVarDlg : public cCondVarDlg {
public:
    cCondCommonVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                      cCtrl* ownerCtrl, int centre);
};

class cCondStageVarDlg : public cCondVarDlg {
public:
    cCondStageVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                     cCtrl* ownerCtrl, int centre);
};

class cCondCharaVarDlg : public cCondDlg {
public:
    cCondCharaVarDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                     cCtrl* ownerCtrl, int centre);

    CheckedVector<cCtrlComboEntry<int16_t>> m_VarCombos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;

protected:
    void AttachKindCtrls() override;
};

class cCondDistanceDlg : public cCondDlg {
public:
    cCondDistanceDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                     cCtrl* ownerCtrl, int centre);

    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;

protected:
    void AttachKindCtrls() override;
};
