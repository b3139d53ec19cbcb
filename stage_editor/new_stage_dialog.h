// cNewStageDialog: the modal dialog "ステージの新規作成" (247) that replaces the current stage by a
// new one: a copy of the newest file of a template stage (or the built-in new stage) whose
// palettes are kept, emptied, copied from the common palette or read from a stage palette file.
// The three choices are EditConfig's and are saved with it after every creation. Ends with 1
// after a creation, 0 otherwise; the editing window then rebuilds itself.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_simple.h"

class cNewStageDialog : public cDialog {
public:
    cNewStageDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cNewStageDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The palette path and its browse button are enabled only for "ステージパレットファイルからコピー".
    void UpdateEnables();

    CheckedVector<cCtrlEditEntry> m_Edits;             // template path, palette file path
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;  // palette mode
    CheckedVector<cCtrlButtonEntry> m_Buttons;         // the two browse buttons

private:
    // The browse buttons: a chosen file, made relative, goes into the edit (the setting itself
    // is written at OK).
    void Browse(int editIndex, const char* folder, const char* title, const char* filter, const char* extension);
    // OK: asks before an open stage is discarded, builds the new stage; the dialog's result.
    int CreateStage();
};
