// The two small option dialogs of the main editing window. cStageOptionsDialog (195,
// "ステージオプション") sets the stage's number of undo levels and the wheel's scroll direction;
// more levels are taken only when free memory holds them, and a changed count sets the history
// up anew. cEditOptionsDialog (194, "エディットオプション") has nothing to set.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"

// What both dialogs share: OK applies and closes with 1, Cancel and the close box close with 0.
class cOptionsDialog : public cDialog {
public:
    using cDialog::cDialog;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // OK: the controls' values stored.
    virtual void Apply() { StoreCtrls(); }
};

class cStageOptionsDialog : public cOptionsDialog {
public:
    cStageOptionsDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageOptionsDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // OK: the values stored into the stage, the stage modified, the history set up for a
    // changed count.
    void Apply() override;

    CheckedVector<cCtrlEditValEntry<int32_t>> m_Values;  // undo levels 0..9
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;    // wheel direction
};

class cEditOptionsDialog : public cOptionsDialog {
public:
    cEditOptionsDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cEditOptionsDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
