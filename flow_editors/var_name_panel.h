// The variable-name panel of the message, status-operation and code command dialogs (group
// "変数（参考、リネームに）"): the common and the stage variable names for reference, each combo
// with its rename button.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_simple.h"

class cDialog;
class cWindowManager;

// The common and stage variable names beside a command's items, each combo with its rename
// button. The rows are "001 name" from variable 1; a rename rebuilds its combo's rows.
class cVarNamePanel {
public:
    // Binds the two combos to the panel's own selections (variable 1 each) and the buttons.
    void Init(unsigned commonCombo, unsigned commonButton, unsigned stageCombo, unsigned stageButton);
    void Attach(cDialog* dialog);
    // Runs the rename of a pressed button; false for any other item.
    bool OnCommand(cDialog* dialog, cWindowManager* manager, WPARAM wParam);

    int16_t m_CommonSel = 1;
    int16_t m_StageSel = 1;
    std::vector<std::string> m_CommonRows;
    std::vector<std::string> m_StageRows;
    CheckedVector<cCtrlComboEntry<int16_t>> m_Combos;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
};
