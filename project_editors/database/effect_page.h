// Tab 4 of the database window: the effects ("エフェクト"), listed from record 1. An effect names
// a bitmap of equal cells (its name can follow the file), the cell size, whether the game may
// enlarge it, and a list of frames (cell number and display time) edited in place in the edit
// buffer through the frame list and its dialog "アニメ"; each change of the frames is stored into
// the working copy at once.
#pragma once

#include "data/database_records.h"
#include "project_editors/database/file_pages.h"

class cEffectFrameDlg;

class cEffectPage : public cFilePage<cEdEffect> {
public:
    cEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    ~cEffectPage() override;

    // The frame at the current row of the frame list, in the edit buffer; null when none.
    cEdEffectFrame* CurrentFrame();
    cCtrlList<cEdEffectFrame>& FrameList() { return m_Frames.m_Ctrl; }

    cEffectFrameDlg* m_lpFrameDlg = nullptr;

protected:
    void AttachPageCtrls() override;
    void OnRecordLoaded() override;
    void OnListCommand() override;
    int OnPageCommand(WPARAM wParam) override;
    void OnPageInit() override;

    cCtrlListEntry<cEdEffectFrame> m_Frames;
};
