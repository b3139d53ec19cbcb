/*
 * Carries a database page from creation to closing. OnInitDialog attaches and fills the controls
 * once; after that OnCommand sends each command to a list operation or a page hook, runs the rules
 * and ends with the store. Derived pages supply the table work through virtual hooks such as
 * Reload, SelChange and ApplyRules. Two shared flags guard the store: while m_bReady is 0 or
 * m_bSelfChange is 1, a notification stores nothing. WndProc handles what arrives outside
 * commands: popup menus, tab activation, apply and the window's end.
 */
#include "project_editors/database/database_page.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "controls/input_dialogs.h"
#include "project_editors/database/database_sheet.h"
#include "controls/page_routines.h"
#include "resources/resource.h"

cDatabasePage::cDatabasePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, unsigned listId,
                             int maxCount)
    : cDialog(dialogId, parent, kind, manager), m_ListId(listId), m_MaxCount(maxCount) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
}

cDatabasePage::~cDatabasePage() { Destroy(); }

void cDatabasePage::RefreshFields() {
    // The former value is put back instead of 0, so a refresh inside another guarded step does not
    // lift the outer guard.
    const int was = m_bSelfChange;
    m_bSelfChange = 1;
    RefreshCtrlsExcept(&RecordList());
    m_bSelfChange = was;
}

void cDatabasePage::RunRules() {
    const int was = m_bSelfChange;
    m_bSelfChange = 1;
    ApplyRules();
    m_bSelfChange = was;
}

void cDatabasePage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachPageCtrls();
    RecordList().InitEditCommands(IDA_LIST1_FIXED, IDM_LIST1_FIXED, 0, 1);
    Reload();
    SelectRow(0, 1);
    UpdateCtrls();
    ApplyRules();
    OnPageInit();
    // Set last, so that OnCommand drops the notifications caused by the filling above.
    m_bReady = 1;
}

void cDatabasePage::OnRecordSelected() {
    SelChange();
    OnRecordLoaded();
}

void cDatabasePage::DataCountCommand() {
    int n = DataCount();
    cCtrl* anchor = nullptr;
    for (cCtrlButtonEntry& b : m_Buttons)
        if (b.m_Ctrl.m_Id == IDC_DB_COUNT) anchor = &b.m_Ctrl;
    // n goes in as the present count and comes back as the entry, limited to 1..m_MaxCount; a 0
    // result leaves the working copy as it was.
    if (!InputValue(this, m_lpManager, &n, 1, m_MaxCount, "データ数", anchor, 1)) return;
    if (SetCount(n)) OnRecordLoaded();
}

void cDatabasePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    if (!m_bReady || m_bSelfChange || IsFocusNotification(lParam, code)) {
        // The page filling its own fields while it initialises, or the focus moving: nothing
        // the author changed, so nothing is stored and 適用 stays as it is.
        RedrawList();
        return;
    }
    // Only a page's own ids can clear this; the list and button branches go on to the rules even
    // when their operation returned 0.
    int carryOn = 1;
    if (id == m_ListId) {
        if (code == LBN_SELCHANGE) OnRecordSelected();
    } else if (id == IDC_DB_NEW && code == BN_CLICKED) {
        if (AppendNew()) OnRecordLoaded();
    } else if (id == IDC_DB_CLEAR && code == BN_CLICKED) {
        if (ClearRecords()) OnRecordLoaded();
    } else if (id == IDC_DB_COUNT && code == BN_CLICKED) {
        DataCountCommand();
    } else {
        carryOn = OnPageCommand(wParam);
    }
    if (!carryOn) {
        // Ended at once: only the lists get their selection back (and their drawing).
        RedrawList();
        return;
    }
    // The order matters: a record changed by a list command must be in the fields before the rules
    // read them, and the rules may adjust values that are stored afterwards.
    if (OfferListCommands(this, wParam)) OnListCommand();
    RunRules();
    EndPageCommand(this, wParam);
    AfterCommand();
}

LRESULT cDatabasePage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = OnMessage(hwnd, message, wParam, lParam);
    int handled = 0;
    if (m_hWnd && RightClickReleased()) {
        // The popup menu of the list where the button went up (a row of it becomes current first).
        for (int i = 0; i < CtrlCount(); ++i) {
            cCtrl* ctrl = CtrlAt(i);
            if (!ctrl || ctrl->m_Type != kCtrlList || !ctrl->m_hPopupMenu) continue;
            cCtrlListBase* list = static_cast<cCtrlListBase*>(ctrl);
            if (!list->SelectAtPoint(m_PopupPoint)) continue;
            if (list == &RecordList()) OnRecordLoaded();
            TrackPopup(list->m_hPopupMenu);
            break;
        }
        handled = 1;
    }
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) {
            Reload();
            // A dialog procedure's return value only says that the message was handled; the answer
            // itself goes through DWLP_MSGRESULT, where 0 accepts the activation.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            handled = 1;
        } else if (header && header->code == static_cast<UINT>(PSN_APPLY) && m_bFirstPage) {
            // A table that could not be written keeps the sheet open (OK too), with 適用 enabled.
            const int saved = m_lpSheet ? static_cast<cDatabaseSheet*>(m_lpSheet)->Apply() : 1;
            // PSN_APPLY reaches each created page, so the first-page test keeps the tables from
            // being written once per page.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, saved ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            handled = 1;
        }
    }
    if (message == WM_DESTROY && m_bFirstPage) {
        if (m_lpSheet) static_cast<cDatabaseSheet*>(m_lpSheet)->OnClosed();
        handled = 1;
    }
    if (message == WM_COMMAND) handled = 1;
    if (handled) {
        if (message != WM_DESTROY) AfterMessage();
        return 1;
    }
    return result;
}
