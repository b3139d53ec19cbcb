#include "common/win/combo_drop_width.h"

#include <commctrl.h>

#include <vector>

#include "common/win/window.h"
#include "common/win/window_class.h"

int ComboDropDownWidth(HWND combo) {
    if (!IsWindowOfClass(combo, "ComboBox")) return 0;
    const LONG style = GetWindowLongA(combo, GWL_STYLE);
    if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !(style & CBS_HASSTRINGS)) return 0;
    RECT own;
    GetWindowRect(combo, &own);
    const int ownWidth = own.right - own.left;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    if (count <= 0) return ownWidth;

    HDC dc = GetDC(combo);
    if (!dc) return ownWidth;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    int widest = 0;
    std::vector<char> text;
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length <= 0) continue;
        text.assign(static_cast<size_t>(length) + 1, '\0');
        if (SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data())) <= 0)
            continue;
        SIZE size = {0, 0};
        if (GetTextExtentPoint32A(dc, text.data(), lstrlenA(text.data()), &size) && size.cx > widest) widest = size.cx;
    }
    if (oldFont) SelectObject(dc, oldFont);
    ReleaseDC(combo, dc);

    // A row has a few pixels of space on each side, the list a frame and, when it holds more rows
    // than it shows, a vertical scroll bar: room for it is always left, so the width does not
    // depend on the list's height.
    const int width = widest + 8 + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    return width > ownWidth ? width : ownWidth;
}

namespace {

const UINT_PTR kKeepListOnScreen = 0x5644;  // the list's subclass id

// The list of a combo is placed at the combo's left edge as it drops down, however wide it is;
// the system moves it back onto the screen on some systems only. Every placement of the list
// is kept inside the work area here: a list that would end past the right edge opens further
// left, one that would begin before the left edge starts there.
LRESULT CALLBACK KeepListOnScreen(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_WINDOWPOSCHANGING) {
        WINDOWPOS* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos && !(pos->flags & SWP_NOMOVE)) {
            int width = pos->cx;
            RECT own;
            if ((pos->flags & SWP_NOSIZE) && GetWindowRect(list, &own)) width = own.right - own.left;
            const RECT work = DesktopWorkArea(list);
            if (pos->x + width > work.right) pos->x = work.right - width;
            if (pos->x < work.left) pos->x = work.left;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(list, &KeepListOnScreen, id);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void FitComboDropDown(HWND combo) {
    int width = ComboDropDownWidth(combo);
    if (width <= 0) return;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(combo, &info) && info.hwndList)
        SetWindowSubclass(info.hwndList, &KeepListOnScreen, kKeepListOnScreen, 0);
    const RECT work = DesktopWorkArea(combo);
    if (width > work.right - work.left) width = work.right - work.left;
    const LRESULT current = SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0);
    if (current != CB_ERR && current >= width) return;
    SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}
