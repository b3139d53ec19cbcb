// What the chara window's pages 2 and 3 share: the working chara, the ←/→ step through the first
// page's palette copy with the "No.%d" label, the preview, the page protocol (they handle only
// PSN_SETACTIVE and PSN_KILLACTIVE: the first page writes the record) and a click on one of
// their "継承→" boxes.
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
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The preview: the chara as the map draws it.
    void Draw() override;
    void OnSetActive() override;
    void OnKillActive() override;
    void LoadRecord(const cEdChara* record) override;

protected:
    // The page's own controls: their descriptors pointed at the working record (always), their
    // attachment at WM_INITDIALOG, and again once the page exists.
    virtual void BindPageCtrls() {}
    virtual void AttachPageCtrls() {}
    virtual void RebindPageCtrls() {}
    // The page's enable rules after WM_INITDIALOG, after PSN_SETACTIVE and after a ←/→ step.
    virtual void InitRules() {}
    virtual void ActiveRules() {}
    virtual void StepRules() {}
    // A command that is not the ←/→ step: the page's handler table and its inherit boxes.
    virtual void OnPageCommand(WPARAM wParam) {}

    CheckedVector<cCtrlButtonEntry> m_NavButtons;
    CheckedVector<cCtrlLabelEntry> m_NavLabels;
    cCtrlBitmapEntry m_Preview;
};
