// Tabs 0 and 1 of the database window: the basic animation sets ("基本アニメセット") and the
// animations ("アニメ"). Both preview an animation on a sample graphic (kind, number and start
// frame) with the shared preview player, which the idle step advances one tick per frame while
// either tab is in front; every command on a page loads the animation it edits into the player.
#pragma once

#include <cstdint>

#include "data/database_records.h"
#include "project_editors/database/database_page.h"

class cAnimePatternDlg;

// What both animation pages have: the sample kind combo, the number and start frame edits, the
// preview picture and "一覧".
template <class T>
class cSamplePage : public cTablePage<T> {
public:
    cSamplePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, CheckedVector<T>* table,
                unsigned listId, int firstShown);

    // From the kind shown: "キャラ" allows start frames 0..19, "専用bmp" 0..239 and numbers up to
    // the last entry of the applied special bitmap table (at least 1) without "一覧"; the other
    // kinds grey the start frame. Each edit then shows its value within its new range.
    void UpdateSampleRange();

    int ShownKind();
    int ShownNumber();
    int ShownStart();
    // The 32 x 32 preview picture.
    cCtrlBitmap* Picture();
    // The preview: the sample as the controls show it at its frame (the start frame, on the set
    // page with the flying offset on the flying slots) plus the player's value, advanced one tick
    // first with advance. A tick takes the sample as noted at the page's last command (reading
    // the edits' texts costs more than the drawing); a tick whose picture would not change draws
    // nothing; every other call reads the controls and draws.
    void DrawPreview(int advance);
    // The frame of the sample without the player's value, as the controls show it.
    virtual int ShownBaseFrame() = 0;
    // A repaint of the picture (the window uncovered) shows the preview again.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void NoteShownSample();
    void AfterCommand() override;
    // The sample fields bound to `sample` (slot 0 of a set, or the animation itself).
    void BindSample(cEdAnime* sample);
    void AttachPageCtrls() override;
    // "一覧": the cell picked for the kind shown goes into the number edit.
    void PickSample();

    CheckedVector<cCtrlEditValEntry<int16_t>> m_Shorts;
    CheckedVector<cCtrlComboEntry<int8_t>> m_Kinds;
    cEdAnime* m_lpSample = nullptr;
    // The sample as the controls showed it when last read.
    int m_bNoted = 0;
    int m_NotedKind = 0;
    int m_NotedNumber = 0;
    int m_NotedFrame = 0;
    // What the picture shows (kind, number, frame), to skip ticks that would draw it again.
    int m_bDrawn = 0;
    int m_DrawnKind = 0;
    int m_DrawnNumber = 0;
    int m_DrawnFrame = 0;
};

class cAnimeSetPage : public cSamplePage<cEdAnimeSet> {
public:
    cAnimeSetPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    ~cAnimeSetPage() override;

    // One frame of the preview: the current slot's animation on the sample, advanced one tick
    // with advance.
    void Tick(int advance);
    int ShownBaseFrame() override;
    // The row of the slot list that is current (-1: none), and the flying offset shown.
    int SlotRow();
    int ShownFlyOffset();
    cCtrlList<cEdAnime>& SlotList() { return m_Slots.m_Ctrl; }

    cAnimePatternDlg* m_lpPatternDlg = nullptr;

protected:
    void AttachPageCtrls() override;
    void OnRecordLoaded() override;
    int OnPageCommand(WPARAM wParam) override;
    void ApplyRules() override;
    void OnPageInit() override;
    void AfterCommand() override;
    void AfterMessage() override;
    // "編集" or a double click on a slot: slot 0's sample into that slot, then its pattern.
    void EditSlot();

    cCtrlListEntry<cEdAnime> m_Slots;
};

class cAnimePage : public cSamplePage<cEdAnime> {
public:
    cAnimePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    ~cAnimePage() override;

    void Tick(int advance);
    int ShownBaseFrame() override { return ShownStart(); }

    cAnimePatternDlg* m_lpPatternDlg = nullptr;

protected:
    int OnPageCommand(WPARAM wParam) override;
    void ApplyRules() override { this->UpdateSampleRange(); }
    void AfterCommand() override;
    // "パターンの編集": the record's frames in the pattern dialog, every other window disabled
    // meanwhile.
    void EditPattern();
};
