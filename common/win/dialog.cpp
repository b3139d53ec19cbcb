/*
 * Runs modal dialogs, modeless windows and property sheet pages through one message path.
 * DialogProc or PageProc ties the object to its window at WM_INITDIALOG by a window property;
 * Dispatch then passes messages through WndProc to OnMessage, which offers notifications, keys and
 * scrolling to the attached controls in the order they were added. DoModal waits for the result
 * that Close hands to EndDialog, while Create returns at once. The control list holds plain
 * pointers and is emptied at each opening and closing, so controls are attached anew for each
 * window.
 */
#include "common/win/dialog.h"

#include <prsht.h>

#include "common/win/app_handles.h"
#include "common/win/combo_drop_width.h"
#include "common/win/message_box.h"
#include "common/win/right_click_record.h"
#include "common/win/window_manager.h"

int HScrollId = 1008;
int VScrollId = 1009;

// The ids are read again in OnInitDialog, so a change counts for dialogs opened after it; a window
// already open keeps the bars it has attached.
void SetScrollBarIds(int horizontal, int vertical) {
    HScrollId = horizontal;
    VScrollId = vertical;
}

namespace {
const char kDialogProp[] = "DLG_CLASS";
const char kDialogProcProp[] = "DLG_SAVED_PROC";
// Posted to a page when its sheet applies: the sheet has greyed its Apply button by then.
const UINT kMsgSheetApplied = WM_APP + 0x7A1;

// The Apply button greys while it holds the focus (clicked, or pressed by Alt+A): the focus then
// rests on nothing, and Tab and Esc do nothing until a click. It moves to OK, or to the first item
// that takes it.
void KeepSheetFocus(HWND sheet) {
    // A sheet that is not the active window is left alone, so applying it never pulls the focus
    // away from another window.
    if (!sheet || !IsWindow(sheet) || GetActiveWindow() != sheet) return;
    HWND focus = GetFocus();
    if (focus && focus != sheet && IsChild(sheet, focus) && IsWindowEnabled(focus) && IsWindowVisible(focus)) return;
    // A focus outside the sheet belongs to another window of this thread and stays there.
    if (focus && focus != sheet && !IsChild(sheet, focus)) return;
    HWND target = GetDlgItem(sheet, IDOK);
    if (!target || !IsWindowEnabled(target) || !IsWindowVisible(target)) target = GetNextDlgTabItem(sheet, nullptr, FALSE);
    // WM_NEXTDLGCTL is sent instead of calling SetFocus, so that the dialog manager also moves the
    // default button mark along with the focus.
    if (target) SendMessageA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}
}  // namespace

cDialog::cDialog(int resourceId, cWindow* parent, int kind, cWindowManager* manager) {
    Init(resourceId, parent, kind, manager);
}

cDialog::cDialog(int resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cWindow(ownerCtrl, centre) {
    Init(resourceId, parent, kind, manager);
}

cDialog::cDialog(int resourceId, cWindow* parent, int kind, cWindowManager* manager, cWindow* ownerWindow,
                 int centre)
    : cWindow(ownerWindow, centre) {
    Init(resourceId, parent, kind, manager);
}

cDialog::~cDialog() {
    m_Ctrls.Clear();  // the controls may be gone already: nothing is routed to them any more
    if (m_hWnd && IsWindow(m_hWnd)) {
        // Nothing may reach the object any more while its window goes.
        HWND hwnd = m_hWnd;
        // Only a modeless window is destroyed here. A page belongs to its property sheet, and a
        // modal dialog is ended by EndDialog. The choice is made, and the handle copied, before
        // Detach clears m_hWnd.
        const bool destroy = !IsPage() && m_bModeless;
        if (destroy) ReleaseOthers();
        Detach();
        if (destroy) DestroyModeless(hwnd);
    }
    m_hWnd = nullptr;
    if (m_lpRegistration) {
        // Cleared before the manager is called, here as in Destroy, so a window is unregistered
        // once even when Destroy ran before the destructor.
        m_lpRegistration = nullptr;
        if (m_lpManager && !m_lpManager->Unregister(this)) ErrorMessagef("ウインドウの破棄に失敗！");
    }
}

void cDialog::Init(int resourceId, cWindow* parent, int kind, cWindowManager* manager) {
    m_Kind = kind;
    m_bModeless = 0;
    m_OpenFlags = 0;
    m_bReady = 0;
    // Pages need a procedure of their own because WM_INITDIALOG brings them a different lParam:
    // the sheet's page description instead of the object.
    m_DlgProc = kind == kWindowKindPage ? &PageProc : &DialogProc;
    m_HBar.m_Desc.Init(static_cast<unsigned>(HScrollId), nullptr, SB_HORZ, 0, 0, 0, 0);
    m_VBar.m_Desc.Init(static_cast<unsigned>(VScrollId), nullptr, SB_VERT, 0, 0, 0, 0);
    SetParent(resourceId, parent, manager);
}

void cDialog::SetParent(int resourceId, cWindow* parent, cWindowManager* manager) {
    // The parent may have no window yet at this point, so the owner can be null; DoModal and
    // Create take the handle again just before they open.
    m_hOwner = parent ? parent->m_hWnd : nullptr;
    m_lpParentClass = parent;
    m_SavedProc = nullptr;
    cWindow::Init(resourceId, m_hOwner, manager);
}

cDialog* cDialog::FromWindow(HWND hwnd) {
    return hwnd ? reinterpret_cast<cDialog*>(GetPropA(hwnd, kDialogProp)) : nullptr;
}

INT_PTR cDialog::Dispatch(cDialog* dialog, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every combo of every dialog and page opens its list wide enough for its longest row.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && lParam)
        FitComboDropDown(reinterpret_cast<HWND>(lParam));
    LRESULT result = dialog->WndProc(hwnd, message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets. The property is looked up again because
    // handling the message may have detached the object already; the pointer is used only while
    // the window still names it.
    if (message == WM_NCDESTROY && FromWindow(hwnd) == dialog) dialog->Detach();
    return static_cast<INT_PTR>(result);
}

INT_PTR CALLBACK cDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cDialog* dialog = FromWindow(hwnd);
    if (message == WM_INITDIALOG && lParam) {
        // DoModal and Create pass the object as the creation parameter. The property and m_hWnd
        // are set before the message is dispatched, since OnInitDialog and the controls attached
        // in it need the handle.
        dialog = reinterpret_cast<cDialog*>(lParam);
        SetPropA(hwnd, kDialogProp, reinterpret_cast<HANDLE>(dialog));
        dialog->m_hWnd = hwnd;
    }
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, or after Detach find no object;
    // FALSE leaves them to the system's default handling.
    if (!dialog) return FALSE;
    return Dispatch(dialog, hwnd, message, wParam, lParam);
}

INT_PTR CALLBACK cDialog::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cDialog* dialog = FromWindow(hwnd);
    if (message == WM_INITDIALOG && lParam) {
        const PROPSHEETPAGEA* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        // For a page, lParam points to the sheet's PROPSHEETPAGE, and the object is in that
        // structure's own lParam.
        dialog = reinterpret_cast<cDialog*>(page->lParam);
        if (dialog) {
            SetPropA(hwnd, kDialogProp, reinterpret_cast<HANDLE>(dialog));
            dialog->m_hWnd = hwnd;
            // A page window is a child of the sheet, so its parent here is the handle that
            // KeepSheetFocus needs later.
            dialog->m_hSheet = ::GetParent(hwnd);
        }
    }
    if (!dialog) return FALSE;
    return Dispatch(dialog, hwnd, message, wParam, lParam);
}

// Installed on every dialog window; the saved procedure lives on the window itself, so a message
// that arrives after the object is gone still finds it.
LRESULT CALLBACK cDialog::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC saved = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kDialogProcProp));
    if (!saved) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window is going, so the original procedure is put back and the property freed first;
        // the call below uses the copy already read.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropA(hwnd, kDialogProcProp);
    }
    return CallWindowProcA(saved, hwnd, message, wParam, lParam);
}

void cDialog::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd && IsWindow(hwnd)) {
        if (FromWindow(hwnd) == this) RemovePropA(hwnd, kDialogProp);
        WNDPROC saved = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kDialogProcProp));
        // The procedure is put back only while SubclassProc is the outermost one. If something
        // else has subclassed the window since, restoring would cut that out of the chain; then
        // the property stays too, because SubclassProc still needs it to pass messages on.
        if (saved &&
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == &SubclassProc) {
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
            RemovePropA(hwnd, kDialogProcProp);
        }
    }
    m_Hook.Uninstall();
    m_SavedProc = nullptr;
    m_hWnd = nullptr;
}

LRESULT cDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return OnMessage(hwnd, message, wParam, lParam);
}

void cDialog::OnInitDialog(WPARAM, LPARAM) {
    // Controls from an earlier window are dropped before the bars are added, so a derived dialog
    // has to add its own controls after this has run.
    m_Ctrls.Clear();
    if (m_bModeless) {
        // Only modeless windows are entered with the manager; m_lpRegistration records it for
        // Destroy and the destructor, which take the entry out again.
        m_lpRegistration = this;
        if (m_lpManager) m_lpManager->Register(this);
    }
    // The property marks a window that is subclassed already. Without this test a second pass
    // would save SubclassProc as its own predecessor and recurse without end.
    if (!GetPropA(m_hWnd, kDialogProcProp)) {
        m_SavedProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
        SetPropA(m_hWnd, kDialogProcProp, reinterpret_cast<HANDLE>(m_SavedProc));
    }
    LayoutFromWindow();
    if (m_LayoutSizes[0] > 0 && m_LayoutSizes[1] > 0)
        SetClientSize(m_InitialClient.right - m_InitialClient.left, m_InitialClient.bottom - m_InitialClient.top);

    // Bit 1 of m_ScrollFlags asks for the horizontal bar and bit 2 for the vertical one; a value
    // of 3 gives both. A bar not asked for keeps a null handle, which PlaceBars, the key handling
    // and AutoScrollAtEdge test for.
    if (m_ScrollFlags & 1) {
        m_HBar.m_Desc.Init(static_cast<unsigned>(HScrollId), nullptr, SB_HORZ, 0, 0, 0, 0);
        m_HBar.m_Ctrl.Attach(this, m_HBar.m_Desc);
        AddCtrl(&m_HBar.m_Ctrl);
        m_HBar.m_Ctrl.SetPos(0);
    }
    if (m_ScrollFlags & 2) {
        m_VBar.m_Desc.Init(static_cast<unsigned>(VScrollId), nullptr, SB_VERT, 0, 0, 0, 0);
        m_VBar.m_Ctrl.Attach(this, m_VBar.m_Desc);
        AddCtrl(&m_VBar.m_Ctrl);
        m_VBar.m_Ctrl.SetPos(0);
    }
    PlaceBars();
    if (!IsPage()) Place();
    if (!m_Hook.Install(m_hWnd, m_bModeless)) ErrorMessagef("KeyboardHookに失敗!");
    UpdateMouse(0, 7);
    m_PrevMouse = m_Mouse;
    // A press that opened the window, taken already, is not a click of the window's.
    m_bRightArmed = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) ? 0 : 1;
    m_RightArmedAfter = RightPressCount();
}

// The bars sit just outside the view, along its lower and right sides. For a view at (10, 10) of
// 320 by 240 the horizontal bar starts at (10, 250) and the vertical one at (330, 10). WM_SIZE
// comes here as well, possibly before the bars are attached, hence the tests of the handles.
void cDialog::PlaceBars() {
    if ((m_ScrollFlags & 1) && m_HBar.m_Ctrl.m_hWnd)
        MoveWindow(m_HBar.m_Ctrl.m_hWnd, m_View.left, m_View.top + m_View.height, m_View.width,
                   GetSystemMetrics(SM_CYHSCROLL), TRUE);
    if ((m_ScrollFlags & 2) && m_VBar.m_Ctrl.m_hWnd)
        MoveWindow(m_VBar.m_Ctrl.m_hWnd, m_View.left + m_View.width, m_View.top, GetSystemMetrics(SM_CXVSCROLL),
                   m_View.height, TRUE);
}

// Turns a scroll request into a new position. The view is drawn only when the position the bar
// reports afterwards differs from the old one, so a line down at the end of the range costs no
// drawing.
void cDialog::ScrollView(cCtrlScroll& bar, WPARAM request) {
    SCROLLINFO si;
    ZeroMemory(&si, sizeof si);
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(bar.m_hWnd, SB_CTL, &si)) return;
    int pos = si.nPos;
    switch (LOWORD(request)) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    // The position is taken from the bar and not from the message, whose high word holds only 16
    // bits of it.
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: break;
    }
    bar.SetPos(pos);
    if (bar.GetPos() != si.nPos) Draw();
}

int cDialog::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = cWindow::OnMessage(hwnd, message, wParam, lParam);
    if (m_bReady && m_lpPreview && m_lpPreview->m_hWnd) {
        HWND focus = GetFocus();
        // A bar that has taken the focus, by a click for example, hands it to the preview window
        // at the next message, so the arrow keys go there and do not move the bar directly.
        if (focus && (focus == m_HBar.m_Ctrl.m_hWnd || focus == m_VBar.m_Ctrl.m_hWnd)) SetFocus(m_lpPreview->m_hWnd);
    }
    switch (message) {
    case WM_DESTROY:
        // This also covers a window destroyed by some other way than Close or Destroy, such as
        // together with its owner: the windows held back for it must not stay hidden or disabled.
        ReleaseOthers();
        break;
    case WM_SIZE:
        PlaceBars();
        break;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // OK, Cancel or the close box of the sheet: the window manager removes the sheet at the
        // next message, which is posted here so it comes at once.
        if (IsPage() && header && (header->code == static_cast<UINT>(PSN_APPLY) ||
                                   header->code == static_cast<UINT>(PSN_RESET)))
            PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
        if (IsPage() && header && header->code == static_cast<UINT>(PSN_APPLY)) PostMessageA(hwnd, kMsgSheetApplied, 0, 0);
        // The first control that returns non-zero has handled the notification, and those added
        // after it do not see it.
        for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i)
            if (m_Ctrls.At(i)->OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam))) break;
        break;
    }
    case WM_KEYDOWN: {
        // Arrow and paging keys become scroll messages for the dialog's own bars. Home and End
        // page sideways here and do not jump to the ends of the range.
        UINT scroll = 0;
        WPARAM code = 0;
        bool vertical = false;
        switch (wParam) {
        case VK_PRIOR: scroll = WM_VSCROLL; code = SB_PAGEUP; vertical = true; break;
        case VK_NEXT: scroll = WM_VSCROLL; code = SB_PAGEDOWN; vertical = true; break;
        case VK_END: scroll = WM_HSCROLL; code = SB_PAGEDOWN; break;
        case VK_HOME: scroll = WM_HSCROLL; code = SB_PAGEUP; break;
        case VK_LEFT: scroll = WM_HSCROLL; code = SB_LINEUP; break;
        case VK_UP: scroll = WM_VSCROLL; code = SB_LINEUP; vertical = true; break;
        case VK_RIGHT: scroll = WM_HSCROLL; code = SB_LINEDOWN; break;
        case VK_DOWN: scroll = WM_VSCROLL; code = SB_LINEDOWN; vertical = true; break;
        default: break;
        }
        if (scroll) {
            HWND bar = vertical ? m_VBar.m_Ctrl.m_hWnd : m_HBar.m_Ctrl.m_hWnd;
            // The bar's handle goes along as lParam, as it would from the bar itself; the scroll
            // case below compares it and otherwise would not take the request for its own.
            if (bar) PostMessageA(hwnd, scroll, code, reinterpret_cast<LPARAM>(bar));
        }
        if (m_bModeless) break;
        int ctrlHeld = HookCtrlHeld();
        for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) m_Ctrls.At(i)->OnKeyDown(wParam, lParam, ctrlHeld);
        break;
    }
    case WM_INITDIALOG: {
        OnInitDialog(wParam, lParam);
        // Unless the dialog put the focus somewhere itself, the system gives it to the first item.
        HWND focus = GetFocus();
        bool focusInside = focus && m_hWnd && (focus == m_hWnd || IsChild(m_hWnd, focus));
        result = focusInside ? 0 : 1;
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        cCtrlScroll& bar = message == WM_HSCROLL ? m_HBar.m_Ctrl : m_VBar.m_Ctrl;
        // A request from another scroll bar or a trackbar does not move the view; it only goes on
        // to the controls, until one of them reports it handled.
        if (bar.m_hWnd && reinterpret_cast<HWND>(lParam) == bar.m_hWnd) ScrollView(bar, wParam);
        for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i)
            if (m_Ctrls.At(i)->OnScroll(wParam, lParam)) break;
        break;
    }
    case WM_HOOKKEY:
        // Sent and not posted, so the key has gone through the WM_KEYDOWN case above before the
        // hook message returns.
        SendMessageA(hwnd, WM_KEYDOWN, wParam, lParam);
        break;
    case WM_WINDOWPOSCHANGED: {
        // Shown and activated now: the keyboard follows the focus it took while it was built,
        // when the window that had it was hidden.
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!IsPage() && pos && (pos->flags & SWP_SHOWWINDOW)) SeatFocusOverHiddenOwner(hwnd);
        break;
    }
    case kMsgSheetApplied:
        if (IsPage()) KeepSheetFocus(m_hSheet);
        break;
    default:
        break;
    }
    return result;
}

// Passes a command to the control with the same id, according to the control's kind. Buttons and
// check boxes get no call from here; a dialog finds them through CommandCtrlId. When the code
// means nothing to the control, the search goes on, so two controls may share an id.
void cDialog::OnCommand(WPARAM wParam, LPARAM) {
    unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) {
        cCtrl* ctrl = m_Ctrls.At(i);
        if (ctrl->m_Id != id) continue;
        bool handled = true;
        switch (ctrl->m_Type) {
        case kCtrlEditVal:
        case kCtrlEdit:
            if (code == EN_UPDATE)
                ctrl->OnChange();
            else if (code == EN_KILLFOCUS)
                ctrl->OnKillFocus();
            else
                handled = false;
            break;
        case kCtrlCombo:
            if (code == CBN_SELCHANGE)
                ctrl->OnChange();
            else
                handled = false;
            break;
        case kCtrlList:
            if (code == LBN_SELCHANGE)
                ctrl->OnChange();
            else if (code == LBN_KILLFOCUS)
                ctrl->OnKillFocus();
            else
                handled = false;
            break;
        default:
            handled = false;
            break;
        }
        if (handled) break;
    }
    // The lists stay frozen until the dialog calls RedrawList.
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) {
        // This runs for every command, even one that no control took. A dialog that reaches this
        // code therefore has to call RedrawList when it is done, or its lists no longer repaint.
        cCtrl* ctrl = m_Ctrls.At(i);
        if (ctrl->m_Type != kCtrlList) continue;
        if (ctrl->m_hWnd) SendMessageA(ctrl->m_hWnd, WM_SETREDRAW, FALSE, 0);
        ctrl->BeforeUpdate();
    }
}

void cDialog::RedrawList() {
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i)
        if (m_Ctrls.At(i)->m_Type == kCtrlList) m_Ctrls.At(i)->RestoreSelection();
}

void cDialog::HoldOthers(int flags) {
    if (!m_lpManager || !(flags & (kOpenHideOthers | kOpenDisableOthers))) return;
    // The handles are taken before the new window is created, so it cannot hide or disable itself.
    // Either flag alone fills one of the two lists and leaves the other empty.
    const std::vector<HWND> others = m_lpManager->WindowHandles();
    m_Others.Take(flags & kOpenHideOthers ? others : std::vector<HWND>(),
                  flags & kOpenDisableOthers ? others : std::vector<HWND>());
}

void cDialog::ReleaseOthers() { m_Others.Release(); }

void cDialog::ReturnActivation() {
    // A hidden or disabled window cannot properly take the activation, so the others are shown and
    // enabled first.
    ReleaseOthers();
    m_Others.GiveBackActivation();
}

void cDialog::DestroyModeless(HWND hwnd) {
    // A window that goes on its own (a progress window at the end of its work) after the author
    // went to another program leaves that program the keys.
    const bool away = LetGoOfActivationForOtherProgram(hwnd);
    cOpenInBackground background(away);
    ReleaseOthers();
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns. An object still bound to
    // the window is detached by the second one, so m_hWnd is null afterwards and Create can go on.
    DestroyWindow(hwnd);
    ReturnActivation();
}

// Returns the value given to Close. 0 also stands for a dialog that is already open and for one
// that could not be created, so a caller that must tell these apart needs non-zero results.
int cDialog::DoModal(int flags) {
    if (m_hWnd) return 0;
    Close(0);
    m_bModeless = 0;
    m_OpenFlags = flags;
    if (m_lpParentClass && m_lpParentClass->m_hWnd) m_hOwner = m_lpParentClass->m_hWnd;
    HoldOthers(flags);
    INT_PTR r = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_ResourceId), m_hOwner,
                                m_DlgProc ? m_DlgProc : &DialogProc, reinterpret_cast<LPARAM>(this));
    // When creation fails, no WM_NCDESTROY may have cleared the handle, so it is cleared here for
    // both outcomes; otherwise the next DoModal would take the dialog for open.
    m_hWnd = nullptr;
    ReturnActivation();
    if (r == -1) return 0;
    return static_cast<int>(r);
}

int cDialog::Create(int flags, int show) {
    Close(0);
    // Close has normally destroyed the old window by now. One that it did not take down at once,
    // such as a page, is kept, and the call reports success without creating a second.
    if (m_hWnd) return 1;
    // Must be set before the window is created: OnInitDialog runs inside CreateDialogParamA and
    // reads it to register the window and to install the hook.
    m_bModeless = 1;
    m_OpenFlags = flags;
    if (m_lpParentClass && m_lpParentClass->m_hWnd) m_hOwner = m_lpParentClass->m_hWnd;
    HoldOthers(flags);
    HWND hwnd = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_ResourceId), m_hOwner,
                                   m_DlgProc ? m_DlgProc : &DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd) {
        // OnInitDialog may never have run, so the windows held back are released here; without
        // this they would stay hidden or disabled.
        ReturnActivation();
        DebugMessagef("システムリソース不足です！");
        MessageBeep(0);
        // Failure to create a window is treated as the end of the program. The close request is
        // posted, so this call returns 0 to its caller before the main window acts on it.
        if (g_MainWnd) PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    m_hWnd = hwnd;
    ShowWindow(hwnd, show ? ShowCommandNow(SW_SHOW) : SW_HIDE);  // not activated while the author is elsewhere
    return 1;
}

// The control list is emptied and the result stored even when no window is open. A page keeps its
// window when the modeless flag is set, since the sheet owns it.
void cDialog::Close(int result) {
    m_Ctrls.Clear();
    m_Result = result;
    if (!m_hWnd) return;
    // The others come back before this window goes, so that it hands the activation to one of them.
    if (m_bModeless) {
        if (!IsPage()) DestroyModeless(m_hWnd);
    } else {
        ReleaseOthers();
        // EndDialog only marks the dialog as finished: the window still exists when this returns,
        // and DoModal comes back with the result after the current message is done.
        EndDialog(m_hWnd, result);
    }
}

int cDialog::FocusedItemId() const {
    HWND focus = GetFocus();
    // Only direct children count. The edit field inside a drop-down combo box has the combo as its
    // parent, so the focus there gives 0, as does a disabled item.
    if (!m_hWnd || !focus || ::GetParent(focus) != m_hWnd || !IsWindowEnabled(focus)) return 0;
    return GetDlgCtrlID(focus);
}

// Unlike Close, this also takes the window out of the manager. A modal dialog's window is left
// alone; only its control list is emptied.
void cDialog::Destroy() {
    m_Ctrls.Clear();
    if (m_hWnd && IsWindow(m_hWnd) && m_bModeless && !IsPage()) DestroyModeless(m_hWnd);
    if (m_lpRegistration) {
        m_lpRegistration = nullptr;
        if (m_lpManager && !m_lpManager->Unregister(this)) ErrorMessagef("ウインドウの破棄に失敗！");
    }
}

void cDialog::AddCtrl(cCtrl* ctrl) {
    // The dialog does not own the control, which has to live as long as it is in the list. The
    // order of adding decides who sees a notification or scroll request first.
    if (ctrl) m_Ctrls.PushBack(ctrl);
}

void cDialog::UpdateCtrls() {
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) m_Ctrls.At(i)->DataToCtrl();
}

void cDialog::UpdateCtrlsExcept(const cCtrl* except) {
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) {
        cCtrl* ctrl = m_Ctrls.At(i);
        // Controls are compared by id and not by address, so every control that shares the id is
        // skipped; with null all of them are updated.
        if (except && ctrl->m_Id == except->m_Id) continue;
        ctrl->DataToCtrl();
    }
}

void cDialog::RefreshCtrls() { UpdateCtrls(); }
void cDialog::RefreshCtrlsExcept(const cCtrl* except) { UpdateCtrlsExcept(except); }

void cDialog::StoreCtrls() {
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) m_Ctrls.At(i)->CtrlToData();
}

// Gives the control's id when the command means a change the dialog should act on, else 0. For an
// edit with id 1001, EN_UPDATE gives 1001 and EN_KILLFOCUS gives 0. Lists and the other kinds not
// named below give 0.
int cDialog::CommandCtrlId(WPARAM wParam) {
    unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    for (int i = 0; i < static_cast<int>(m_Ctrls.Size()); ++i) {
        cCtrl* ctrl = m_Ctrls.At(i);
        if (ctrl->m_Id != id) continue;
        switch (ctrl->m_Type) {
        case kCtrlButton:
            if (code == BN_CLICKED) return ctrl->m_Id;
            break;
        case kCtrlEditVal:
        case kCtrlEdit:
            if (code == EN_UPDATE) return ctrl->m_Id;
            break;
        case kCtrlCheck:
            // A check box counts with any notification code, not just BN_CLICKED.
            return ctrl->m_Id;
        case kCtrlCombo:
            if (code == CBN_SELCHANGE) return ctrl->m_Id;
            break;
        default:
            break;
        }
    }
    return 0;
}

int cDialog::AcceptCommand(WPARAM) { return 1; }

// Meant to be called again and again while the mouse is dragged: each call may move a bar by one
// step toward the side the cursor has passed. Up to 32 pixels outside, a step is taken at every
// eighth counted call; farther out, at every call. The counters are static, so all dialogs share
// them.
void cDialog::AutoScrollAtEdge(int* horizontal, int* vertical) {
    // Calls spent beyond the left, right, top and bottom side.
    static int beyond[4] = {0, 0, 0, 0};
    POINT p;
    if (!m_hWnd || !GetCursorPos(&p) || !ScreenToClient(m_hWnd, &p)) return;
    int x = p.x - m_View.left, y = p.y - m_View.top;
    struct Side {
        int distance;  // pixels beyond the side; 0 or less: not beyond
        cCtrlScroll* bar;
        int step;
        int* out;
    };
    // The right and bottom sides are measured from the last pixel inside: in a view 320 wide, x =
    // 325 is 6 pixels beyond, and x = 319 is 0 and still inside. Past a corner, one horizontal and
    // one vertical side can both apply.
    Side sides[4] = {
        {-x, &m_HBar.m_Ctrl, -1, horizontal},
        {x - (m_View.width - 1), &m_HBar.m_Ctrl, 1, horizontal},
        {-y, &m_VBar.m_Ctrl, -1, vertical},
        {y - (m_View.height - 1), &m_VBar.m_Ctrl, 1, vertical},
    };
    for (int i = 0; i < 4; ++i) {
        if (sides[i].distance <= 0) continue;
        ++beyond[i];
        if (sides[i].distance > 32 || beyond[i] >= 8) {
            beyond[i] = 0;
            if (!sides[i].bar->m_hWnd) continue;
            int pos = sides[i].bar->ScrollBy(sides[i].step);
            // The caller's value is written only when a step was taken and the bar exists, so it
            // should hold the current position beforehand; a null pointer is allowed.
            if (sides[i].out) *sides[i].out = pos;
        }
    }
}
