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

class cStageOptionsDialog : public cDialog {
public:
    cStageOptionsDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageOptionsDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // OK: the values stored into the stage, the stage modified, the history set up for a
    // changed count.
    void Apply();

    CheckedVector<cCtrlEditValEntry<int32_t>> m_Values;  // undo levels 0..9
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;    // wheel direction
};

class cEditOptionsDialog : public cDialog {
public:
    cEditOptionsDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cEditOptionsDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
};
