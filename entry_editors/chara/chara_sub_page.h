// What the chara window's pages 2 and 3 share: the working chara, the ←/→ step through the first
// page's palette copy with the "No.%d" label, the preview, and the page protocol.
#pragma once

#include "controls/ctrl_simple.h"
#include "data/chara.h"
#include "entry_editors/entry_page.h"

class cCharaDataWindow;

class cCharaSubPage : public cEntryPageOf<cEdChara> {
public:
    cCharaSubPage(int dialogId, cWindow* parent, cWindowManager* manager, cCharaDataWindow* window, int pageIndex);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Draw() override;
    void OnSetActive() override;
    void OnKillActive() override;
    void LoadRecord(const cEdChara* record) override;

protected:
    // The page's own controls (the derived page's part of OnInitDialog, LoadRecord and the
    // enable rules).
    virtual void AttachPageCtrls() {}
    virtual void RebindPageCtrls() {}
    virtual void RunPageRules() {}

    CheckedVector<cCtrlButtonEntry> m_NavButtons;
    CheckedVector<cCtrlLabelEntry> m_NavLabels;
    cCtrlBitmapEntry m_Preview;
};
