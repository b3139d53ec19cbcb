// The second and third pages of the stage settings: cStageAdvancedPage (dialog 241 "高度な設定":
// frame rate, collision level and precision, two engine switches, the vanish margins of five
// kinds of object) and cStageAdvancedPage2 (dialog 242 "高度な設定2": the collision boxes of the
// hero, the enemies, items and shots with their positions, and the display of the hero's boxes).
// Both bind the global stage directly; a page whose tab was never shown has attached nothing and
// stores nothing.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"

class cStageAdvancedPage : public cDialog {
public:
    cStageAdvancedPage(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageAdvancedPage() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetActive() { UpdateEnables(); }
    void Apply() { StoreCtrls(); }
    // Each vanish side's check enables its margin.
    void UpdateEnables();

    CheckedVector<cCtrlEditValEntry<int>> m_IntEdits;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlComboEntry<int>> m_Combos;
};

class cStageAdvancedPage2 : public cDialog {
public:
    cStageAdvancedPage2(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageAdvancedPage2() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetActive() { UpdateEnables(); }
    void Apply() { StoreCtrls(); }
    // Each colour combo is enabled while its display combo shows the box.
    void UpdateEnables();

    CheckedVector<cCtrlEditValEntry<int>> m_IntEdits;
    CheckedVector<cCtrlComboEntry<int>> m_Combos;
    CheckedVector<cCtrlLabelEntry> m_Labels;
};
