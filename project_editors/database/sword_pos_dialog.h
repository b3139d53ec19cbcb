// cSwordPosDlg: the modal dialog "ソードの位置" that edits one position of a sword swing: its
// direction, its offset from the chara (each axis with "右向きなら反転"), the rectangle cut from
// the bitmap and its display time. It opens on the current row of the sword type page's position
// list and works on a copy: OK writes the copy into the position (result 1); Cancel and the close
// box change nothing (result 0). Opening shows the position as stored.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/edit_copy_dialog.h"
#include "controls/ctrl_simple.h"
#include "data/database_records.h"

class cSwordPosDlg : public cEditCopyDlg<cEdSwordPos> {
public:
    // parent is the sword type page whose current position is edited.
    cSwordPosDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl, int centre);
    ~cSwordPosDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

private:
    CheckedVector<cCtrlEditValEntry<int>> m_Ints;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlComboEntry<int>> m_Combos;
};
