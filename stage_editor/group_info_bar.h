// cGroupInfoBar: the tool window "キャラのグループ情報" (dialog 271): one push-like box per chara
// group 0..59, pressed while a placed chara of the stage is in that group. It only shows: a click
// changes nothing. The main editing window creates it with the palette windows and shows it on
// the chara layer; it recomputes its boxes on every paint and every chara palette redraw.
#pragma once

#include <windows.h>

#include "common/win/dialog.h"
#include "controls/ctrl_simple.h"
#include "stage_editor/logic/group_usage.h"

class cWindowManager;

class cGroupInfoBar : public cDialog {
public:
    cGroupInfoBar(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cGroupInfoBar() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw() override { Refresh(); }

    // The boxes from the stage's chara layer (nothing before the bar is initialised).
    void Refresh();
    // The control id of group g's box (0..59); 0 for another number.
    static int BoxId(int group);
    // Without a saved placement: moved beside the main window, clear of it.
    void PlaceBesideMain();

    int m_Flags[kCharaGroups] = {};  // bound to the boxes, never read
    HWND m_hMain = nullptr;          // the main editing window the bar opens beside
    cCtrlCheckEntry<int> m_Boxes[kCharaGroups];
};
