#include "common/win/combo_drop_width.h"

#include <vector>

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

void FitComboDropDown(HWND combo) {
    const int width = ComboDropDownWidth(combo);
    if (width <= 0) return;
    const LRESULT current = SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0);
    if (current != CB_ERR && current >= width) return;
    SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}
