/*
 * Reads and moves a scroll bar through the system's scroll calls and subclasses the item's window
 * so that a right click there opens no menu. Attach stores range and page, hands them to the bar
 * and installs ScrollProc; the position methods then reach the bar through BarWindow and BarKind.
 * Two window properties hold the subclassing state: the control attached last and the procedure
 * that was replaced. Unsubclass or WM_DESTROY undoes it, whichever comes first.
 */
#include "common/win/ctrl_scroll.h"

namespace {
const char kScrollProp[] = "CTRL_SCROLL_CLASS";
const char kScrollProcProp[] = "CTRL_SCROLL_PROC";
}

cCtrlScroll::~cCtrlScroll() { Unsubclass(); }

void cCtrlScroll::Unsubclass() {
    // Only the control named on the window may undo the subclassing. A copy of it, or a control
    // that another one has since replaced on the same bar, leaves the window as it is.
    if (!m_hWnd || !IsWindow(m_hWnd) || GetPropA(m_hWnd, kScrollProp) != reinterpret_cast<HANDLE>(this)) return;
    WNDPROC saved = reinterpret_cast<WNDPROC>(GetPropA(m_hWnd, kScrollProcProp));
    if (saved) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    RemovePropA(m_hWnd, kScrollProp);
    RemovePropA(m_hWnd, kScrollProcProp);
    m_SavedProc = nullptr;
}

void cCtrlScrollDesc::Init(unsigned id_, HWND* target_, int bar_, int min_, int max_, int page_, int redraw_) {
    id = id_ & 0xFFFF;
    target = target_;
    bar = bar_;
    min = min_;
    max = max_;
    page = page_;
    redraw = redraw_;
}

// The target is a pointer to a handle and is read at each call, so the handle may be filled in or
// change after Attach; while it is null, GetPos gives 0 and the setters move nothing.
HWND cCtrlScroll::BarWindow() const { return m_lpTarget ? *m_lpTarget : m_hWnd; }
int cCtrlScroll::BarKind() const { return m_lpTarget ? m_Bar : SB_CTL; }

void cCtrlScroll::Attach(cDialog* page, const cCtrlScrollDesc& desc) {
    cCtrl::Attach(page, desc.id);
    m_lpTarget = desc.target;
    m_Bar = desc.bar;
    m_Min = desc.min;
    m_Max = desc.max;
    m_Page = desc.page;
    m_bRedraw = desc.redraw;
    HWND bar = BarWindow();
    if (bar) {
        SCROLLINFO si;
        ZeroMemory(&si, sizeof si);
        si.cbSize = sizeof si;
        // The position is not in the mask, so attaching again keeps the thumb where it is, as far
        // as the new range allows.
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = m_Min;
        si.nMax = m_Max;
        si.nPage = static_cast<UINT>(m_Page);
        SetScrollInfo(bar, BarKind(), &si, m_bRedraw ? TRUE : FALSE);
    }
    // One subclassing per bar window, however often the dialog attaches it.
    if (m_hWnd && !GetPropA(m_hWnd, kScrollProcProp)) {
        SetPropA(m_hWnd, kScrollProp, reinterpret_cast<HANDLE>(this));
        m_SavedProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollProc)));
        SetPropA(m_hWnd, kScrollProcProp, reinterpret_cast<HANDLE>(m_SavedProc));
    } else if (m_hWnd) {
        // Already subclassed: only the owner changes. The procedure comes from the property
        // because the window's current one is ScrollProc itself, and saving that would make it
        // call itself without end.
        SetPropA(m_hWnd, kScrollProp, reinterpret_cast<HANDLE>(this));
        m_SavedProc = reinterpret_cast<WNDPROC>(GetPropA(m_hWnd, kScrollProcProp));
    }
}

int cCtrlScroll::GetPos() const {
    HWND bar = BarWindow();
    if (!bar) return 0;
    SCROLLINFO si;
    ZeroMemory(&si, sizeof si);
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    if (!GetScrollInfo(bar, BarKind(), &si)) return 0;
    return si.nPos;
}

void cCtrlScroll::SetPos(int pos) {
    HWND bar = BarWindow();
    if (!bar) return;
    SCROLLINFO si;
    ZeroMemory(&si, sizeof si);
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(bar, BarKind(), &si, TRUE);
}

void cCtrlScroll::SetRange(int min, int max) {
    m_Min = min;
    m_Max = max;
    HWND bar = BarWindow();
    if (!bar) return;
    SCROLLINFO si;
    ZeroMemory(&si, sizeof si);
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    si.nMin = min;
    si.nMax = max;
    SetScrollInfo(bar, BarKind(), &si, TRUE);
}

void cCtrlScroll::SetPage(int page) {
    m_Page = page;
    HWND bar = BarWindow();
    if (!bar) return;
    SCROLLINFO si;
    ZeroMemory(&si, sizeof si);
    si.cbSize = sizeof si;
    si.fMask = SIF_PAGE;
    si.nPage = static_cast<UINT>(page);
    SetScrollInfo(bar, BarKind(), &si, TRUE);
}

int cCtrlScroll::ScrollBy(int delta) {
    SetPos(GetPos() + delta);
    // The bar is asked again because the system limits the position: with range 0 to 100 and page
    // 10 the last position is 91, so a delta of 5 from 90 returns 91.
    return GetPos();
}

LRESULT CALLBACK cCtrlScroll::ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The saved procedure is kept on the window, so this never needs the control object.
    WNDPROC saved = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kScrollProcProp));
    if (!saved) return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_RBUTTONUP:
        return 0;  // no scroll-bar menu
    case WM_DESTROY:
        // The subclassing is taken down before the message is passed on; the local copy of the
        // saved procedure serves this last call, and later messages go straight to it.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropA(hwnd, kScrollProp);
        RemovePropA(hwnd, kScrollProcProp);
        return CallWindowProcA(saved, hwnd, message, wParam, lParam);
    default:
        return CallWindowProcA(saved, hwnd, message, wParam, lParam);
    }
}
