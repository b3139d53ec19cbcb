/*
 * Wraps a list box in two layers: a view that turns row operations into list box messages, and a
 * control that subclasses the window and routes editing commands. Keys become WM_COMMAND messages
 * to the parent, while accelerator and menu ids are looked up in their own id tables and end in
 * RunCommand. A right-click menu first selects the row under the point and takes the focus, since
 * commands are ignored while the list lacks it. The object is tied to its window by a property, as
 * long as m_SavedProc is set.
 */
#include "controls/ctrl_list.h"

#include "common/win/app_handles.h"

namespace {
const char kListProp[] = "CTRL_LIST_CLASS";

}  // namespace

// Without a window each request answers LB_ERR (-1). If no saved procedure is set, the message
// takes the ordinary route through SendMessageA.
LRESULT cListBoxView::Lb(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return LB_ERR;
    // Straight to the list box: looking the control up again for every row would cost more
    // than the row itself.
    if (m_lpProc && *m_lpProc) return CallWindowProcA(*m_lpProc, m_hWnd, message, wParam, lParam);
    return SendMessageA(m_hWnd, message, wParam, lParam);
}

int cListBoxView::GetCount() { return static_cast<int>(Lb(LB_GETCOUNT)); }
void cListBoxView::ResetContent() {
    Lb(LB_RESETCONTENT);
    m_Rows.clear();
}
void cListBoxView::AddString(const std::string& text) {
    Lb(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The text is kept only until RowsAdded has measured it.
    m_Rows.push_back(text);
}
// This row is not put into m_Rows, so its width does not count towards the horizontal extent.
void cListBoxView::AddEndRow(const std::string& text) { Lb(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())); }
// Call this once after a batch of AddString calls. It measures the rows gathered since the last
// call or reset and sets the scroll width to the widest: 200 pixels gives 206 with the margins,
// and no rows gives 0.
void cListBoxView::RowsAdded() {
    int width = 0;
    if (m_hWnd && !m_Rows.empty()) {
        if (HDC dc = GetDC(m_hWnd)) {
            // A fresh device context holds the system font, so the list's own font is selected for
            // true widths and the old one put back before release.
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Lb(WM_GETFONT)));
            for (const std::string& row : m_Rows) {
                SIZE size = {0, 0};
                if (GetTextExtentPoint32A(dc, row.c_str(), static_cast<int>(row.size()), &size) && size.cx > width)
                    width = size.cx;
            }
            SelectObject(dc, old);
            ReleaseDC(m_hWnd, dc);
            width += 6;  // the row's margins inside the box
        }
    }
    m_Rows.clear();
    Lb(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width));
}
int cListBoxView::GetCurSel() { return static_cast<int>(Lb(LB_GETCURSEL)); }
void cListBoxView::SetCurSel(int row) { Lb(LB_SETCURSEL, static_cast<WPARAM>(row)); }
int cListBoxView::GetCaretIndex() { return static_cast<int>(Lb(LB_GETCARETINDEX)); }
// FALSE scrolls until the row is fully visible, not just partly.
void cListBoxView::SetCaretIndex(int row) { Lb(LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE); }
int cListBoxView::GetAnchorIndex() { return static_cast<int>(Lb(LB_GETANCHORINDEX)); }
void cListBoxView::SetAnchorIndex(int row) { Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(row)); }
int cListBoxView::GetSel(int row) { return static_cast<int>(Lb(LB_GETSEL, static_cast<WPARAM>(row))); }
// LB_SETSEL takes the state first and the row second; a row of -1 means all rows.
void cListBoxView::SetSel(bool selected, int row) { Lb(LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(row)); }
int cListBoxView::GetTopIndex() { return static_cast<int>(Lb(LB_GETTOPINDEX)); }
void cListBoxView::SetTopIndex(int row) { Lb(LB_SETTOPINDEX, static_cast<WPARAM>(row)); }
void cListBoxView::SetRedraw(bool on) {
    Lb(WM_SETREDRAW, on ? TRUE : FALSE);
    // Changes made while redrawing was off have not been painted, so the whole box is invalidated.
    if (on && m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}
void cListBoxView::Beep() { MessageBeep(0); }

cCtrlListBase::cCtrlListBase() : cCtrl(kCtrlList) {
    m_AccelIds = ListDefaultAccelIds();
    m_PopupIds = ListDefaultPopupIds();
}

cCtrlListBase::cCtrlListBase(const cCtrlListBase& o)
    : cCtrl(o), m_AccelIds(o.m_AccelIds), m_PopupIds(o.m_PopupIds) {
    // With these null, the copy's destructor neither restores the window procedure nor destroys
    // the menu a second time.
    m_SavedProc = nullptr;  // a copy never owns the original's subclassing or menu
    m_hPopupMenu = nullptr;
    m_hMenuResource = nullptr;
    m_View.m_hWnd = nullptr;
}

cCtrlListBase::~cCtrlListBase() {
    Unsubclass();
    // Destroying the loaded menu frees its submenus too, so m_hPopupMenu needs no call of its own.
    if (m_hMenuResource) DestroyMenu(m_hMenuResource);
}

void cCtrlListBase::Subclass() {
    if (!m_hWnd || m_SavedProc) return;
    // The property goes in before the procedure is swapped, because ListProc finds the object
    // through it.
    SetPropA(m_hWnd, kListProp, reinterpret_cast<HANDLE>(this));
    m_SavedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cCtrlListBase::ListProc)));
}

void cCtrlListBase::Unsubclass() {
    // The window may be gone already, or its property may name another object; in both cases only
    // the saved pointer is dropped.
    if (m_SavedProc && m_hWnd && IsWindow(m_hWnd) &&
        GetPropA(m_hWnd, kListProp) == reinterpret_cast<HANDLE>(this)) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_SavedProc));
        RemovePropA(m_hWnd, kListProp);
    }
    m_SavedProc = nullptr;
}

LRESULT CALLBACK cCtrlListBase::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cCtrlListBase* self = reinterpret_cast<cCtrlListBase*>(GetPropA(hwnd, kListProp));
    if (!self || !self->m_SavedProc) return DefWindowProcA(hwnd, message, wParam, lParam);
    WNDPROC saved = self->m_SavedProc;
    if (message == WM_DESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropA(hwnd, kListProp);
        self->m_SavedProc = nullptr;
    } else if (message == WM_VSCROLL) {
        // The list box scrolls only in the saved procedure below, so this notes the top row as it
        // was before the message took effect.
        self->NoteTopIndex(static_cast<int>(SendMessageA(hwnd, LB_GETTOPINDEX, 0, 0)));
    }
    return CallWindowProcA(saved, hwnd, message, wParam, lParam);
}

int cCtrlListBase::InitEditCommands(int tableId, int menuId, int mode, int family) {
    // Both steps run even when the first fails; the result is 1 only if both succeed.
    int a = SetAccelIds(tableId, mode, family);
    int b = LoadPopupMenu(menuId, mode, family);
    return a && b ? 1 : 0;
}

int cCtrlListBase::SetAccelIds(int tableId, int mode, int family) {
    if (m_lpParent && m_hWnd) m_lpParent->AddAccelerators(m_hWnd, tableId);
    cListCommandIds ids;
    // For a mode and family without ids the former m_AccelIds stay in force, although the table
    // has been added by then.
    if (!ListAccelIds(mode, family, &ids)) {
        DebugMessagef("アクセラレータのIDが用意されていません！");
        return 0;
    }
    m_AccelIds = ids;
    return 1;
}

namespace {
// The popup is the first submenu of the loaded menu and lives only as long as it does, so the
// caller keeps *resource. Loading again destroys the former menu and with it the earlier popup
// handle; a failed load leaves both null.
HMENU LoadFirstSubmenu(cDialog* page, int menuId, HMENU* resource) {
    HINSTANCE instance = page && page->m_hInstance ? page->m_hInstance : GetModuleHandleA(nullptr);
    if (*resource) DestroyMenu(*resource);
    *resource = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
    return *resource ? GetSubMenu(*resource, 0) : nullptr;
}
}  // namespace

int cCtrlListBase::LoadPopupMenu(int menuId, int mode, int family) {
    m_hPopupMenu = LoadFirstSubmenu(m_lpParent, menuId, &m_hMenuResource);
    cListCommandIds ids;
    if (!ListPopupIds(mode, family, &ids)) {
        DebugMessagef("ポップアップメニューのIDが用意されていません！");
        return 0;
    }
    m_PopupIds = ids;
    return 1;
}

void cCtrlListBase::SetAccelIdsDirect(int tableId, unsigned cut, unsigned copy, unsigned paste, unsigned append,
                                      unsigned insert, unsigned clear, unsigned del) {
    if (m_lpParent && m_hWnd) m_lpParent->AddAccelerators(m_hWnd, tableId);
    const unsigned v[7] = {cut, copy, paste, append, insert, clear, del};
    // Ids are cut to 16 bits, matching the LOWORD they are compared with. The array order fixes
    // which index means which command.
    for (int i = 0; i < 7; ++i) m_AccelIds.id[i] = static_cast<unsigned short>(v[i]);
}

cCtrlListBase& cCtrlListBase::LoadPopupMenuDirect(int menuId, unsigned cut, unsigned copy, unsigned paste,
                                                  unsigned append, unsigned insert, unsigned clear, unsigned del) {
    m_hPopupMenu = LoadFirstSubmenu(m_lpParent, menuId, &m_hMenuResource);
    const unsigned v[7] = {cut, copy, paste, append, insert, clear, del};
    for (int i = 0; i < 7; ++i) m_PopupIds.id[i] = static_cast<unsigned short>(v[i]);
    return *this;
}

int cCtrlListBase::OnAccelCommand(WPARAM wParam) {
    // The focus decides which list a command is for, so a list without it answers 0 and does
    // nothing.
    if (!m_hWnd || GetFocus() != m_hWnd) return 0;
    int command = ListCommandOf(m_AccelIds, LOWORD(wParam));
    return command < 0 ? 0 : (RunCommand(command) ? 1 : 0);
}

int cCtrlListBase::OnMenuCommand(WPARAM wParam) {
    if (!m_hWnd || GetFocus() != m_hWnd) return 0;
    int command = ListCommandOf(m_PopupIds, LOWORD(wParam));
    return command < 0 ? 0 : (RunCommand(command) ? 1 : 0);
}

void cCtrlListBase::OnKeyDown(WPARAM key, LPARAM, int ctrlHeld) {
    if (!m_hParent) return;
    // SendMessageA returns after the parent has handled the command, so several commands for one
    // key run in order.
    for (unsigned short id : ListKeyCommands(m_AccelIds, static_cast<unsigned>(key), ctrlHeld != 0))
        SendMessageA(m_hParent, WM_COMMAND, id, 0);
}

int cCtrlListBase::SelectAtPoint(POINT screen) {
    if (!m_hWnd || !HitTest(screen)) return 0;
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    int height = static_cast<int>(SendMessageA(m_hWnd, LB_GETITEMHEIGHT, 0, 0));
    // LB_GETITEMHEIGHT can fail with -1; SelectAtY is thus given a positive height in every case.
    if (height <= 0) height = 12;
    if (!SelectAtY(client.y, height)) return 0;
    // OnMenuCommand ignores a choice from the popup unless the list has the focus.
    SetFocus(m_hWnd);
    return 1;
}

int cCtrlListBase::PopupAtCursor(cWindow* page) {
    if (!page || !m_hPopupMenu) return 0;
    // Selecting comes before the menu opens, so its commands find the clicked row selected; a
    // point that hits no row shows no menu.
    if (!SelectAtPoint(page->m_PopupPoint)) return 0;
    page->TrackPopup(m_hPopupMenu);
    return 1;
}
