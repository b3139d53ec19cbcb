// cFlowPage: tab "4" of the chara data window (dialog 201): the chara's flows and, for the
// current flow, its ID, group, trigger, conditions, key conditions and commands.
//
// Stand-alone, the same page is the modal dialog "フローデータ" with OK and "ｷｬﾝｾﾙ": it edits
// the flow list the stage document names as the flow-edit target (the flows of an item's
// "フローの変更" command) and writes it back on OK only.
//
// The flow list works on a copy of the chara's flows with an edit buffer (m_Flow) that holds
// the current flow; the flow's own controls and the three inner lists are bound to that buffer,
// and every change is stored back into the current row at once.
#pragma once

#include <string>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/page_routines.h"
#include "data/chara.h"
#include "entry_editors/entry_page.h"

class cCharaDataWindow;

class cFlowPage : public cEntryPageOf<cEdChara> {
public:
    cFlowPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window);
    // Stand-alone over StageDoc.m_lpFlowEditTarget; with the flow operation 1 ("変更") in
    // StageDoc.m_FlowEditSetting[0] the ID combo stays disabled.
    cFlowPage(cWindow* parent, cWindowManager* manager);
    ~cFlowPage() override;

    // Runs the stand-alone page modally (a popup window made from the page's resource); 1 after
    // OK, which has written the target, 0 after "ｷｬﾝｾﾙ" or the close box.
    int RunStandAlone();
    bool IsStandAlone() const { return m_bStandAlone != 0; }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw() override;

    void OnSetActive() override;
    void OnKillActive() override;
    void OnPageDestroy() override;
    void LoadRecord(const cEdChara* record) override { BindControls(record); }

    // The working chara := the chara (one default flow added to the copy when it has none); the
    // controls are bound to it again when the window exists. Stand-alone, with no chara, the
    // working flows are a copy of the flow-edit target's.
    void BindControls(const cEdChara* chara);
    // The trigger note and the group combo by the trigger on screen.
    void OnTrigger();
    // The non-button handlers (the trigger rule).
    void RunHandlers() { OnTrigger(); }
    // Box 1024 is offered only while the chara inherits from somewhere; then the trigger rule.
    void RunEnableRules();
    // While box 1024 is ticked the whole flow part is disabled.
    void EnableInheritGroup(int group = 0) override;

    cCtrlList<cEdFlow>& FlowList() { return m_FlowList.m_Ctrl; }
    cCtrlList<cEdCondition>& CondList() { return m_CondList.m_Ctrl; }
    cCtrlList<cEdKeyCond>& KeyList() { return m_KeyList.m_Ctrl; }
    cCtrlList<cEdCommand>& CommandList() { return m_CmdList.m_Ctrl; }

    // The flows being edited (the list's working copy) and the current flow.
    CheckedVector<cEdFlow> m_FlowWork;
    cEdFlow m_Flow;
    int m_bBound = 0;
    int m_bStandAlone = 0;
    int m_Operation = 0;  // stand-alone: the flow operation the page was opened for

    cCtrlListEntry<cEdFlow> m_FlowList;
    cCtrlListEntry<cEdCondition> m_CondList;
    cCtrlListEntry<cEdKeyCond> m_KeyList;
    cCtrlListEntry<cEdCommand> m_CmdList;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlEditValEntry<unsigned char>> m_Edits;
    CheckedVector<cCtrlComboEntry<unsigned char>> m_Combos;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    cCtrlBitmapEntry m_Preview;

private:
    void Describe();
    void AttachAll();
    // Every control into the buffer, the buffer into the current row, the rows into the chara.
    void StoreAll();
    // The current flow shown in every control; the inner lists start at their first row.
    void ShowCurrentFlow();
    // After an inner list changed the current flow: the buffer back into the flow row.
    void StoreFlow();
    void Step(int step);
    // The list commands by accelerator or menu; 1 when one ran.
    int OfferListCommands(WPARAM wParam);
};
