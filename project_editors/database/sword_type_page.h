// Tab 3 of the database window: the sword types ("ソードタイプ"), at most 99, listed from
// record 0. A sword type names a bitmap for each facing and a list of sword positions, edited in
// place in the edit buffer through the position list and its dialog "ソードの位置"; each change of
// the positions is stored into the working copy at once.
#pragma once

#include "data/database_records.h"
#include "project_editors/database/database_page.h"

class cSwordPosDlg;

class cSwordTypePage : public cTablePage<cEdSwordType> {
public:
    cSwordTypePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    ~cSwordTypePage() override;

    // The name follows the left-facing bitmap's file name while "ファイル名と同じ" is ticked.
    void ApplyNameRule();
    // The position at the current row of the position list, in the edit buffer; null when none.
    cEdSwordPos* CurrentPosition();
    cCtrlList<cEdSwordPos>& PositionList() { return m_Positions.m_Ctrl; }

    cSwordPosDlg* m_lpPosDlg = nullptr;

protected:
    void AttachPageCtrls() override;
    void OnRecordLoaded() override;
    void OnListCommand() override;
    int OnPageCommand(WPARAM wParam) override;
    void ApplyRules() override { ApplyNameRule(); }
    void OnPageInit() override;

    cCtrlListEntry<cEdSwordPos> m_Positions;
};
