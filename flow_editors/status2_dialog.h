// cCmdStatus2Dlg "ステータスの操作2" (266): sets one state of a chara (vanish, transparency,
// flying, invincibility, giant size...) or a scroll mode of the system to one of its values. The
// value combo stores the state's own values: giant size starts at 1 ("しない").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "flow_editors/command_dialog.h"

class cCmdStatus2Dlg : public cCmdDlg {
public:
    cCmdStatus2Dlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;

    // The value combo's first value and words by the chosen state.
    void ValueRefresh();

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    std::vector<std::string> m_CharaStates;
    std::vector<std::string> m_SystemStates;
    std::vector<std::string> m_ValueWords;
};
