/*
 * Gives the pages of a data window their common behaviour: property sheet notifications become
 * virtual calls, and helpers reach the controls by id. Switching tabs runs OnKillActive on the
 * page being left and OnSetActive on the one being shown, both only once m_bReady is set. Page 0
 * alone answers apply and reset, so on apply the values of the page in front are gathered before
 * its OnApply runs.
 */
#include "entry_editors/entry_page.h"

#include <commctrl.h>
#include <prsht.h>

#include "common/core/str_format.h"
#include "controls/page_routines.h"
#include "shell/globals.h"

// The mode is read from StageDoc at construction, so the opener must set it before the pages are
// made.
cEntryPage::cEntryPage(int dialogId, cWindow* parent, cWindowManager* manager, cEntryDataWindow* window,
                       int pageIndex)
    : cDialog(dialogId, parent, kWindowKindPage, manager),
      m_lpWindow(window),
      m_PageIndex(pageIndex),
      m_Mode(StageDoc.m_DataWindowMode) {}

// The derived part is already gone here. A derived OnPageDestroy is reached only if the window was
// destroyed earlier, as the sheet's destructor does.
cEntryPage::~cEntryPage() { Destroy(); }

int cEntryPage::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = cDialog::OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header) break;
        const UINT code = header->code;
        if (code == static_cast<UINT>(PSN_SETACTIVE)) {
            // Refreshing the controls can raise change notifications, which must not be taken for
            // the user's edits.
            cLoading loading(this);
            if (m_bReady) OnSetActive();
        } else if (code == static_cast<UINT>(PSN_KILLACTIVE)) {
            // The page never refuses the change.
            if (m_bReady) OnKillActive();
            // A dialog answers a notification through DWLP_MSGRESULT; the return value alone would
            // not reach the sheet.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, FALSE);
        } else if ((code == static_cast<UINT>(PSN_APPLY) || code == static_cast<UINT>(PSN_RESET)) && m_PageIndex == 0) {
            // This runs for reset too, so the tab is remembered even when the edit is cancelled.
            if (m_lpWindow) m_lpWindow->KeepTab();
            if (code == static_cast<UINT>(PSN_APPLY)) {
                // The page in front stores its controls (its PSN_KILLACTIVE has already handed
                // them to this page when it is another one).
                cEntryPage* front = m_lpWindow ? m_lpWindow->Page(m_lpWindow->GetCurPage()) : nullptr;
                // With page 2 in front, for example, that page's OnKillActive runs and page 0 does
                // not store its own controls.
                if (!front || front == this) {
                    if (m_bReady) StoreCtrls();
                } else if (front->m_bReady) {
                    front->OnKillActive();
                }
                OnApply();
                SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            }
        }
        break;
    }
    case WM_DESTROY:
        OnPageDestroy();
        break;
    case WM_CLOSE:
        Close(0);
        break;
    default:
        break;
    }
    return result;
}

void cEntryPage::SetNoLabel(unsigned labelId, int n) {
    std::string text;
    StrFormat(text, "No.%d", n);
    if (HWND label = ItemWindow(labelId)) SetWindowTextA(label, text.c_str());
}

void cEntryPage::ShowNavigation() {
    const bool steps = StepsThroughPalette();
    for (unsigned id : {1021u, 1022u, 1023u}) ShowItem(id, steps);
    // The zero-based index is shown as it is, so the first palette entry reads "No.0".
    if (steps) SetNoLabel(1023, StageDoc.m_Picked);
}

void cEntryPage::EnableItem(unsigned id, bool enable) {
    // Through the bound control when there is one (a numeric edit takes its up-down along).
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        // A bound control without a window is passed over, and the plain dialog item is tried
        // after the loop.
        if (ctrl && ctrl->m_Id == id && ctrl->m_hWnd) {
            ctrl->Enable(enable ? 1 : 0);
            return;
        }
    }
    if (HWND item = ItemWindow(id)) EnableWindow(item, enable ? TRUE : FALSE);
}

void cEntryPage::ShowItem(unsigned id, bool show) {
    if (HWND item = ItemWindow(id)) ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

bool cEntryPage::IsItemEnabled(unsigned id) const {
    HWND item = ItemWindow(id);
    return item && IsWindowEnabled(item);
}

bool cEntryPage::IsBoxChecked(unsigned id) const {
    HWND item = ItemWindow(id);
    // A missing item and the indeterminate state both count as unchecked.
    return item && SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void cEntryPage::SetBoxChecked(unsigned id, bool checked) {
    // BM_SETCHECK sends no BN_CLICKED, so rules that depend on the box have to be run by the
    // caller.
    if (HWND item = ItemWindow(id)) SendMessageA(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void cEntryPage::SendChanged() {
    // The message is sent, not posted, so the parent has handled it before this returns.
    if (m_hWnd) SendMessageA(::GetParent(m_hWnd), WM_PAGE_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void cEntryPage::EnableInheritGroup(int group) {
    // This also rejects the -1 that GroupOfBox gives for an id that heads no group.
    if (group < 0 || static_cast<size_t>(group) >= m_Groups.size()) return;
    const cInheritGroup& g = m_Groups[static_cast<size_t>(group)];
    const bool inherited = IsBoxChecked(g.box);
    for (unsigned short id : g.items) EnableItem(id, !inherited);
}

int cEntryPage::GroupOfBox(unsigned id) const {
    for (size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i].box == id) return static_cast<int>(i);
    return -1;
}
