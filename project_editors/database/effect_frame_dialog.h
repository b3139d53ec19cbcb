// cEffectFrameDlg: the modal dialog "アニメ" that edits one frame of an effect: its cell number
// and display time. It opens on the current row of the effect page's frame list and works on a
// copy: OK writes the copy into the frame (result 1); Cancel and the close box change nothing
// (result 0).
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "controls/ctrl_edit_val.h"
#include "controls/edit_copy_dialog.h"
#include "data/database_records.h"

class cEffectFrameDlg : public cEditCopyDlg<cEdEffectFrame> {
public:
    // parent is the effect page whose current frame is edited.
    cEffectFrameDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl, int centre);
    ~cEffectFrameDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

private:
    CheckedVector<cCtrlEditValEntry<int>> m_Ints;
};
