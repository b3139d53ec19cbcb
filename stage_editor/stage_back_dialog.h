// cStageBackDialog: the modal dialog 136 "背景" that edits one background layer of the stage
// settings' background list: the record at the list's current row in the list's working copy
// (OK stores into it, Cancel leaves it). A colour background shows a 32 x 32 sample of its
// editor palette colour.
#pragma once

#include <windows.h>

#include <string>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "data/stage_settings.h"

class cStageBackDialog : public cDialog {
public:
    // owner: the background list (cCtrlList<cEdStageBack>) whose current record is edited.
    cStageBackDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager, cCtrl* owner, int centre);
    ~cStageBackDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The sample filled with the colour typed in the colour edit (kept within 16..207).
    void Draw() override;
    void UpdateEnables();
    // The colour the sample shows now.
    int SampleColour();

    cEdStageBack* m_lpBack;
    cEdStageBack m_Scratch;  // edited when no list record is current
    CheckedVector<cCtrlEditValEntry<int>> m_IntEdits;
    CheckedVector<cCtrlEditValEntry<double>> m_DoubleEdits;
    CheckedVector<cCtrlEditEntry> m_TextEdits;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    cCtrlBitmapEntry m_Sample;
    CheckedVector<cCtrlButtonEntry> m_Buttons;

private:
    void Browse();
};
