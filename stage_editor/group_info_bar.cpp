/*
 * Shows which chara groups the stage uses by working them out from the chara layer and setting the
 * check state of one box per group. Nothing is read back from the boxes. Shortcuts and the space
 * key that reach the bar are sent on to the current editor, so they work there too while the bar
 * has the focus. The placement comes from EditConfig when one is saved and is written back when
 * the window is destroyed.
 */
#include "stage_editor/group_info_bar.h"

#include <cstdio>

#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/logic/group_bar_place.h"
#include "stage_editor/stage_edit_window.h"

// The ids form two runs with different bases, split between groups 40 and 41, and group 0 has an
// id apart from both.
int cGroupInfoBar::BoxId(int group) {
    if (group == 0) return IDC_GROUP_0;
    if (group >= 1 && group <= 40) return IDC_GROUP_BASE_LOW + group;
    if (group >= 41 && group < kCharaGroups) return IDC_GROUP_BASE_HIGH + group;
    return 0;
}

cGroupInfoBar::cGroupInfoBar(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, WS_POPUP | WS_CAPTION, 0, 0, 0, 0);
    const cEditWindowPos& pos = EditConfig.m_WindowPos[kPosGroupBar];
    if (pos.m_bValid) {
        m_RememberX = pos.m_X;
        m_RememberY = pos.m_Y;
    } else {
        // Above the main window; once the bar has its size, moved where it does not cover the
        // main window (OnInitDialog).
        RECT main = {50, 50, 50, 50};
        // Without a parent window the preset rectangle stays, which puts the bar at (58, -30).
        if (parent && parent->m_hWnd) GetWindowRect(parent->m_hWnd, &main);
        m_RememberX = main.left + 8;
        m_RememberY = main.top - 80;
    }
    if (parent) m_hMain = parent->m_hWnd;
    for (int g = 0; g < kCharaGroups; ++g) m_Boxes[g].m_Desc.Init(static_cast<unsigned>(BoxId(g)), &m_Flags[g]);
}

cGroupInfoBar::~cGroupInfoBar() { Destroy(); }

void cGroupInfoBar::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    // Has to wait until now because the placement depends on the size of the finished window.
    if (!EditConfig.m_WindowPos[kPosGroupBar].m_bValid) PlaceBesideMain();
    AttachCtrls(m_Boxes);
    AddAccelerators(m_hWnd, IDA_STAGE_EDIT);
    for (int g = 0; g < kCharaGroups; ++g) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", g);
        SetDlgItemTextA(m_hWnd, BoxId(g), text);
    }
    UpdateCtrls();
    m_bReady = 1;
}

void cGroupInfoBar::PlaceBesideMain() {
    RECT own, main;
    // If either window is missing, the position set in the constructor stands.
    if (!m_hWnd || !m_hMain || !GetWindowRect(m_hWnd, &own) || !GetWindowRect(m_hMain, &main)) return;
    const cScreenBox place = GroupBarPlace(ToScreenBox(main), ToScreenBox(DesktopWorkArea(m_hMain)),
                                           own.right - own.left, own.bottom - own.top);
    m_RememberX = place.left;
    m_RememberY = place.top;
    MoveTo(place.left, place.top);
}

void cGroupInfoBar::Refresh() {
    // Draw can call this before the boxes are attached; m_bReady holds it back until OnInitDialog
    // is through.
    if (!m_bReady || !m_hWnd) return;
    const std::array<bool, kCharaGroups> used = UsedGroups(Stage.m_CharaLayer);
    for (int g = 0; g < kCharaGroups; ++g) {
        HWND box = GetDlgItem(m_hWnd, BoxId(g));
        // Setting the check by message changes the box alone; m_Flags is not updated with it.
        if (box) SendMessageA(box, BM_SETCHECK, used[static_cast<size_t>(g)] ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void cGroupInfoBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (IsShortcutPassedOn(id)) {
        // The bar's own command is ended first, because SendMessageA returns only after the editor
        // has finished with the shortcut.
        EndCommand();
        if (g_CurrentEditor && g_CurrentEditor->m_hWnd)
            SendMessageA(g_CurrentEditor->m_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
}

LRESULT cGroupInfoBar::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && g_CurrentEditor && g_CurrentEditor->m_hWnd)
            SendMessageA(g_CurrentEditor->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
        // Every key press counts as handled, though only the space key is passed on.
        handled = 1;
        break;
    case WM_CLOSE:
        return 1;  // no close box: the bar stays
    case WM_DESTROY: {
        // The position is that of the whole window on the screen, but the size is that of the
        // client area. The configuration is saved even if the rectangles cannot be read.
        RECT w, c;
        if (hwnd && GetWindowRect(hwnd, &w) && ::GetClientRect(hwnd, &c))
            EditConfig.m_WindowPos[kPosGroupBar].Set(w.left, w.top, c.right - c.left, c.bottom - c.top);
        EditConfig.Save(Names.editConfig.c_str());
        return 1;
    }
    default:
        break;
    }
    return handled ? 1 : 0;
}
