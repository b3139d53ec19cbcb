/*
 * Carries a page's WM_COMMAND from matching to its aftermath. A command is compared with a
 * handler's control kind and id or offered to the lists; the closing step then moves control
 * contents into the data, restores list selections and notifies the parent window. Lists are told
 * apart by m_Type before being cast, as they take different calls from the other controls.
 */
#include "controls/page_routines.h"

#include <cstring>

#include "common/core/report_log.h"
#include "common/win/message_box.h"
#include "common/win/window_class.h"
#include "controls/ctrl_list.h"

void ReportMissingCtrl(unsigned id) {
    ReportPrintf("コントロールID 【%u】 が見つかりません！", id);
    DebugMessagef("コントロールID 【%u】 が見つかりません！", id);
}

// BN_CLICKED is 0, the high word a menu command also carries, so a menu item that shares a
// button's id matches that button as well.
int CommandMatches(int kind, unsigned short id, WPARAM wParam) {
    if (LOWORD(wParam) != id) return 0;
    unsigned code = HIWORD(wParam);
    switch (kind) {
    case kCtrlButton: return code == BN_CLICKED;
    case kCtrlEditVal:
    case kCtrlEdit: return code == EN_CHANGE;
    case kCtrlCheck: return code == BN_CLICKED;
    case kCtrlCombo: return code == CBN_SELCHANGE;
    case kCtrlList: return code == LBN_SELCHANGE;
    default: return 0;
    }
}

void RefreshOtherCtrls(cDialog* page, const cCtrl* except) {
    if (!page) return;
    for (int i = 0; i < page->CtrlCount(); ++i) {
        cCtrl* ctrl = page->CtrlAt(i);
        if (!ctrl || ctrl == except) continue;
        if (ctrl->m_Type == kCtrlList) static_cast<cCtrlListBase*>(ctrl)->RedrawRows();
        else ctrl->DataToCtrl();
    }
}

int OfferListCommands(cDialog* page, WPARAM wParam) {
    if (!page) return 0;
    for (int i = 0; i < page->CtrlCount(); ++i) {
        cCtrl* ctrl = page->CtrlAt(i);
        if (!ctrl || ctrl->m_Type != kCtrlList) continue;
        cCtrlListBase* list = static_cast<cCtrlListBase*>(ctrl);
        // The accelerator ids are tried first, and the popup ids only when those return 0. The
        // first list to accept ends the search, so one command never runs in two lists.
        if (list->OnAccelCommand(wParam) || list->OnMenuCommand(wParam)) {
            RefreshOtherCtrls(page, list);
            return 1;
        }
    }
    return 0;
}

void EndPageCommand(cDialog* page, WPARAM wParam) {
    if (!page) return;
    if (page->m_bReady && page->CommandCtrlId(wParam)) {
        for (int i = 0; i < page->CtrlCount(); ++i) {
            cCtrl* ctrl = page->CtrlAt(i);
            if (ctrl && ctrl->m_Type != kCtrlList) ctrl->CtrlToData();
        }
        // A second pass, so that every other control has had its CtrlToData call before any list
        // stores its record.
        for (int i = 0; i < page->CtrlCount(); ++i) {
            cCtrl* ctrl = page->CtrlAt(i);
            if (ctrl && ctrl->m_Type == kCtrlList) static_cast<cCtrlListBase*>(ctrl)->StoreSelected();
        }
    }
    // Runs even when nothing was stored, because the selections have to come back after every
    // command.
    for (int i = 0; i < page->CtrlCount(); ++i) {
        cCtrl* ctrl = page->CtrlAt(i);
        if (ctrl && ctrl->m_Type == kCtrlList) ctrl->RestoreSelection();
    }
    // The focus moving onto or off an item changes nothing: the sheet's 適用 stays as it is.
    if (!page->m_hWnd) return;
    // An id without a control on the page gives a null window here, which counts as no focus
    // change, so the parent is still notified.
    HWND item = GetDlgItem(page->m_hWnd, LOWORD(wParam));
    if (IsFocusNotification(reinterpret_cast<LPARAM>(item), HIWORD(wParam))) return;
    SendMessageA(GetParent(page->m_hWnd), WM_PAGE_CHANGED, reinterpret_cast<WPARAM>(page->m_hWnd), 0);
}

// The window class has to be known first because the codes overlap: 5 is LBN_KILLFOCUS from a list
// box but CBN_EDITCHANGE from a combo box.
bool IsFocusNotification(LPARAM control, unsigned code) {
    HWND ctrl = reinterpret_cast<HWND>(control);
    if (!ctrl) return false;
    if (IsWindowOfClass(ctrl, "ListBox")) return code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (IsWindowOfClass(ctrl, "Edit")) return code == EN_SETFOCUS || code == EN_KILLFOCUS;
    if (IsWindowOfClass(ctrl, "ComboBox"))
        return code == CBN_SETFOCUS || code == CBN_KILLFOCUS || code == CBN_DROPDOWN || code == CBN_CLOSEUP ||
               code == CBN_SELENDOK || code == CBN_SELENDCANCEL;
    if (IsWindowOfClass(ctrl, "Button")) return code == BN_SETFOCUS || code == BN_KILLFOCUS;
    return false;
}
