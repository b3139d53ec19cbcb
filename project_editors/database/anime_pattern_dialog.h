// cAnimePatternDlg: the modal dialog "アニメパターン" that edits the frame list of one animation
// (a slot of a basic animation set, or a record of the animation table): each frame a pattern
// number added to the sample's start frame, a display time and whether the frame runs the chara's
// command. The dialog works on a copy of the frames; OK writes them into the animation, Cancel
// and the close box leave it as it was.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "data/database_records.h"

class cAnimeSetPage;

// The animation whose frames the next pattern dialog edits; its opener sets it just before
// making the dialog.
extern cEdAnime* PatternTargetAnime;

class cAnimePatternDlg : public cDialog {
public:
    // parent is the page that opens the dialog: opened from the anime set page, the run-command
    // box is greyed and the flying slots preview with the set's flying offset.
    cAnimePatternDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl, int centre);
    ~cAnimePatternDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The target's sample at its start frame plus the pattern number shown.
    void DrawPreview();

    cEdAnime* Target() const { return m_lpTarget; }
    CheckedVector<cEdAnimeFrame>& Frames() { return m_Work; }
    cCtrlList<cEdAnimeFrame>& FrameList() { return m_List.m_Ctrl; }
    cCtrlBitmap* Picture() { return m_Bitmaps.Empty() ? nullptr : &m_Bitmaps.At(0).m_Ctrl; }
    bool OpenedFromAnimeSet() const { return m_lpSetPage != nullptr; }

private:
    // The current frame shown in the edits and the box.
    void Refresh();

    int m_bRefreshing = 0;
    cEdAnime* m_lpTarget = nullptr;
    cAnimeSetPage* m_lpSetPage = nullptr;
    int m_SlotRow = -1;
    CheckedVector<cEdAnimeFrame> m_Work;
    cEdAnimeFrame m_Frame;
    cCtrlListEntry<cEdAnimeFrame> m_List;
    CheckedVector<cCtrlEditValEntry<int>> m_Ints;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlBitmapEntry> m_Bitmaps;
};
