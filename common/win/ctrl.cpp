/*
 * Wraps one dialog item behind the window handle that Attach looks up in the parent dialog; the
 * virtual operations except Enable do nothing here and wait for a derived kind. Attach has to come
 * first: while m_hWnd is null, moving, showing or reading the control has no effect. The position
 * is cached in screen and in parent client coordinates, and Attach, MoveTo and Resize refresh it
 * through UpdatePos.
 */
#include "common/win/ctrl.h"

#include <cstdarg>
#include <vector>

#include "common/win/dialog.h"

cCtrl::cCtrl(int typeCode) : m_Type(typeCode) {}
cCtrl::~cCtrl() {}

BOOL cCtrl::Enable(int flag) { return m_hWnd ? EnableWindow(m_hWnd, flag ? TRUE : FALSE) : FALSE; }
void cCtrl::DataToCtrl() {}
void cCtrl::CtrlToData() {}
void cCtrl::OnChange() {}
int cCtrl::OnNotify(WPARAM, NMHDR*) { return 0; }
int cCtrl::OnScroll(WPARAM, LPARAM) { return 0; }
void cCtrl::Reserved() {}
void cCtrl::RestoreSelection() {}
void cCtrl::OnKillFocus() {}
void cCtrl::BeforeUpdate() {}
void cCtrl::OnKeyDown(WPARAM, LPARAM, int) {}

void cCtrl::Attach(cDialog* parent, unsigned id) {
    m_lpParent = parent;
    m_hParent = parent ? parent->m_hWnd : nullptr;
    m_Id = static_cast<unsigned short>(id & 0xFFFF);
    // A parent without a window leaves the handle null, so a control is attached once the dialog's
    // window exists, and again whenever that window is created anew.
    m_hWnd = m_hParent ? GetDlgItem(m_hParent, m_Id) : nullptr;
    m_ToolTip.clear();
    UpdatePos();
}

BOOL cCtrl::MoveTo(int x, int y) {
    if (!m_hWnd) return FALSE;
    BOOL ok = SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdatePos();
    return ok;
}

void cCtrl::UpdatePos() {
    if (!m_hWnd) return;
    RECT r;
    if (!GetWindowRect(m_hWnd, &r)) return;
    m_ScreenLeft = r.left;
    m_ScreenTop = r.top;
    if (m_hParent) {
        POINT p = {r.left, r.top};
        ScreenToClient(m_hParent, &p);
        m_Left = p.x;
        m_Top = p.y;
    }
}

BOOL cCtrl::Resize(int cx, int cy) {
    if (!m_hWnd) return FALSE;
    // SetWindowPos sets the place along with the size here, so m_Left and m_Top must be current; a
    // stale pair would move the control back to an earlier place.
    UpdatePos();
    return SetWindowPos(m_hWnd, nullptr, m_Left, m_Top, cx, cy, SWP_NOZORDER);
}

bool cCtrl::HitTest(POINT screen) const {
    RECT r;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &r)) return false;
    return screen.x >= r.left && screen.x <= r.right && screen.y >= r.top && screen.y <= r.bottom;
}

BOOL cCtrl::SetItemText(const std::string& text) {
    if (!m_hParent) return FALSE;
    return SetDlgItemTextA(m_hParent, m_Id, text.c_str());
}

void cCtrl::Show(int flag) {
    if (m_hWnd) ShowWindow(m_hWnd, flag ? SW_SHOW : SW_HIDE);
}

void cCtrl::RemoveStyle(DWORD bits) {
    if (!m_hWnd) return;
    LONG style = GetWindowLongA(m_hWnd, GWL_STYLE);
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(style) & ~bits));
}

bool cCtrl::HasStyle(DWORD bits) const {
    if (!m_hWnd) return false;
    // All the bits must be set: asking for two styles when the window has one of them gives false.
    return (static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & bits) == bits;
}

void cCtrl::SetText(const char* text) {
    if (m_hWnd) SetWindowTextA(m_hWnd, text ? text : "");
}

void cCtrl::SetTextf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string added = StrFormatV(format, args);
    va_end(args);
    std::string text;
    GetText(text);
    // The joined text goes on as the argument of "%s", so a percent sign already in the window is
    // not read as a format.
    SetTextString((text + added).c_str());
}

void cCtrl::SetTextString(const char* text) {
    std::string s;
    StrFormat(s, "%s", text ? text : "");
    SetText(s.c_str());
}

void cCtrl::GetText(std::string& out) const { out = GetWindowString(m_hWnd); }

std::string GetWindowString(HWND hwnd) {
    if (!hwnd) return std::string();
    int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return std::string();
    // The length can be an upper bound (double-byte text); read what the window gives.
    std::vector<char> buffer(static_cast<size_t>(length) + 2);
    int n = GetWindowTextA(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    if (n < 0) n = 0;
    return std::string(buffer.data(), static_cast<size_t>(n));
}
