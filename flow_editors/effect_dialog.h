// cCmdEffectDlg "エフェクトの実行" (234): plays an effect of the database at a place on the
// screen or the stage, at a scale, pausing the game or not. Entry 0 "エフェクトの消去" erases
// the effects instead, and every other item is then disabled (their values are kept and stored).
// At OK the command runs in parallel exactly when it does not pause.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

// The display positions of an effect or a picture: the screen and stage coordinates are used
// only by "画面座標で指定" and "ステージ座標で指定". Enables the two coordinate edits of
// `dialog` by the position shown in its position combo (another value changes nothing).
void EnableCoordsByDisplayPosition(cCmdDlg* dialog);

class cCmdEffectDlg : public cCmdDlg {
public:
    cCmdEffectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                  cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    std::vector<std::string> m_EffectRows;
};
