/*
 * Supplies the part of the numeric edit that is the same for every number type: it subclasses the
 * window, filters what is typed and writes text back. Subclass stores the object in a window
 * property, and WndProc finds it there for each message, passing on to m_SavedProc what it does
 * not consume. The link ends on WM_DESTROY or in Unsubclass, whichever comes first.
 */
#include "controls/ctrl_edit_val.h"

#include <imm.h>

#include <climits>

#include "controls/logic/numeric.h"

namespace {
const char kEditValProp[] = "CTRL_EDITVAL_CLASS";
}

void SpinSetRange(HWND spin, long long min, long long max) {
    // An unsigned maximum of 3000000000, for example, is sent as 2147483647.
    auto toInt = [](long long v) { return static_cast<LPARAM>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v); };
    SendMessageA(spin, UDM_SETRANGE32, static_cast<WPARAM>(toInt(min)), toInt(max));
}

cCtrlEditValBase::~cCtrlEditValBase() { Unsubclass(); }

void cCtrlEditValBase::Subclass() {
    // Subclassing twice would save WndProc as its own predecessor, and CallWindowProcA would then
    // recurse without end.
    if (!m_hWnd || m_SavedProc) return;
    SetPropA(m_hWnd, kEditValProp, reinterpret_cast<HANDLE>(this));
    m_SavedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cCtrlEditValBase::WndProc)));
}

void cCtrlEditValBase::Unsubclass() {
    if (!m_SavedProc || !m_hWnd || !IsWindow(m_hWnd)) {
        m_SavedProc = nullptr;
        return;
    }
    // If the property names another object by now, the window's procedure is left alone.
    if (GetPropA(m_hWnd, kEditValProp) == reinterpret_cast<HANDLE>(this)) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_SavedProc));
        RemovePropA(m_hWnd, kEditValProp);
    }
    m_SavedProc = nullptr;
}

std::string cCtrlEditValBase::WindowText() const { return GetWindowString(m_hWnd); }

void cCtrlEditValBase::ShowText(const std::string& text, bool keepSelection) {
    if (!m_hWnd) return;
    // Equal text is not rewritten, which spares a change notification and a caret jump.
    if (WindowText() == text) return;
    DWORD start = 0, end = 0;
    if (keepSelection)
        SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SetWindowTextA(m_hWnd, text.c_str());
    if (keepSelection) SendMessageA(m_hWnd, EM_SETSEL, start, end);
}

LRESULT CALLBACK cCtrlEditValBase::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cCtrlEditValBase* self = reinterpret_cast<cCtrlEditValBase*>(GetPropA(hwnd, kEditValProp));
    if (!self || !self->m_SavedProc) return DefWindowProcA(hwnd, message, wParam, lParam);
    // Read before the switch, because WM_DESTROY clears m_SavedProc and the call at the end still
    // needs it.
    WNDPROC saved = self->m_SavedProc;
    switch (message) {
    case WM_DESTROY:
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropA(hwnd, kEditValProp);
        self->m_SavedProc = nullptr;
        break;
    case WM_CHAR:
        if (!NumericCharAccepted(static_cast<unsigned>(wParam), self->m_bFloat != 0)) return 0;
        break;
    case WM_IME_COMPOSITION: {
        HIMC context = ImmGetContext(hwnd);
        if (lParam & GCS_RESULTSTR) {
            char buffer[1024] = {0};
            LONG n = context ? ImmGetCompositionStringA(context, GCS_RESULTSTR, buffer, sizeof buffer - 1) : 0;
            if (n < 0) n = 0;
            std::string ascii = ImeResultToAscii(buffer, static_cast<size_t>(n));
            if (context) ImmReleaseContext(hwnd, context);
            // Each character comes back through the WM_CHAR filter above; returning 0 keeps the
            // edit from inserting the result a second time.
            for (char c : ascii) SendMessageA(hwnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
            return 0;
        }
        if (context) ImmReleaseContext(hwnd, context);
        break;
    }
    default:
        break;
    }
    return CallWindowProcA(saved, hwnd, message, wParam, lParam);
}
