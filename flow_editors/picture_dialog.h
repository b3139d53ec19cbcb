// cCmdPictureDlg "ピクチャーの表示" (233): shows a picture of the database at a place, in front
// of the charas or behind them, at a scale, for a time. Entry 0 "ピクチャーの消去" erases the
// picture instead, and every other item is then disabled (their values are kept and stored).
//
// Shown until the progress key the picture always pauses the game, shown until the stage ends it
// never does; shown for a time the pause box decides. At OK the command runs in parallel exactly
// when it does not pause.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

class cCmdPictureDlg : public cCmdDlg {
public:
    cCmdPictureDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    std::vector<std::string> m_PictureRows;
};
