// cStageBasicPage: the first page of the stage settings (dialog 144 "基本設定"): name, size with
// the direction of a resize, scroll limits and types, time limit, gravity, invulnerability times,
// BGM, end-of-stage options, ranking items and the list of background layers. It binds the
// global stage and two fields of EditConfig directly; only the width and height are staged (a
// resize happens in Apply) and the backgrounds are edited in the list's working copy.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "data/stage_settings.h"
#include "stage_editor/logic/stage_settings_calc.h"

class cStageBackDialog;

class cStageBasicPage : public cDialog {
public:
    cStageBasicPage(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageBasicPage() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetActive();

    // Stores the page into the stage and resizes it when the staged size differs. A growth
    // refused for want of memory is not tried again until the next press of OK or Apply (the
    // sheet runs every Apply twice): one message, not two.
    void Apply();
    void BeginApply() { m_bResizeRefused = 0; }

    // The memory a typed size needs (the undo history is emptied first, releasing its memory).
    cStageMemoryEstimate EstimateMemory(int w, int h);
    void UpdateMemoryLabels();
    void UpdateHiddenWidths();
    void UpdateEnables();
    // The BGM combo's rows: "なし", then "%03d %s" per BGM entry.
    void FillBgmNames();
    static void BackRowText(std::string* text, int index, cEdStageBack* back);

    cCtrlList<cEdStageBack>& BackList() { return m_BackList.m_Ctrl; }
    cCtrlEditVal<int>* IntEdit(unsigned id);
    cCtrlCheck<int>* Check(unsigned id);
    cCtrlCombo<int>* Combo(unsigned id);
    cCtrlLabel* Label(unsigned id);

    CheckedVector<cEdStageBack> m_Backs;  // the background list's working copy
    cCtrlListEntry<cEdStageBack> m_BackList;
    CheckedVector<cCtrlEditValEntry<int>> m_IntEdits;
    CheckedVector<cCtrlEditValEntry<double>> m_DoubleEdits;
    CheckedVector<cCtrlEditEntry> m_TextEdits;
    CheckedVector<cCtrlComboEntry<int>> m_Combos;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    cStageBackDialog* m_lpBackDialog = nullptr;
    std::vector<std::string> m_BgmNames;
    int m_Width = 0;   // staged width and height, applied by a resize
    int m_Height = 0;
    int m_bResizeRefused = 0;

private:
    void OnPlayBgm();
};
