// cCmdMessageDlg "メッセージ" (239): the text of a message window (at most 29 lines of 39
// characters), where it shows, how long it shows and whether the game pauses meanwhile, with the
// common and stage variable names for reference and renaming.
//
// Shown until the progress key the message always pauses, shown until the stage ends it never
// does; shown for a time the pause box decides. At OK the command runs in parallel exactly when
// it does not pause.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"
#include "flow_editors/var_name_panel.h"

class cCmdMessageDlg : public cCmdDlg {
public:
    cCmdMessageDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;

    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Edits;
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    std::vector<std::string> m_PositionRows;
    std::vector<std::string> m_TimeTypeRows;
    cVarNamePanel m_Names;
};
