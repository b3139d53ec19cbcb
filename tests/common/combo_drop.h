// A combo's drop-down list opened as a click opens it (CB_SHOWDROPDOWN sends the owner
// CBN_DROPDOWN first), checked to show every row whole inside the work area, and photographed
// together with its dialog.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/common/screenshot.h"
#include "tests/common/time_factor.h"

namespace vxtest {

// The widest row of the combo in the combo's font, in pixels.
inline int WidestComboRow(HWND combo, std::string* widestText = nullptr) {
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0)));
    int widest = 0;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::vector<char> text(static_cast<size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, text.data(), lstrlenA(text.data()), &size);
        if (size.cx > widest) {
            widest = size.cx;
            if (widestText) *widestText = text.data();
        }
    }
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    return widest;
}

// The work area of the system.
inline RECT SystemWorkArea() {
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

// Opens the list, checks that its rows have room for the widest row beside the scroll bar and
// that it lies inside the work area `work` (the screen shows it whole), saves the dialog with the
// open list as <name>.bmp and closes the list again.
inline void ExpectDropDownShowsEveryRow(HWND dialog, HWND combo, const std::string& name,
                                        const RECT& work = SystemWorkArea()) {
    ASSERT_TRUE(IsWindow(combo)) << name;
    std::string widestText;
    const int widest = WidestComboRow(combo, &widestText);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info)) << name;
    RECT list = {0, 0, 0, 0}, client = {0, 0, 0, 0}, box = {0, 0, 0, 0};
    GetWindowRect(info.hwndList, &list);
    GetClientRect(info.hwndList, &client);
    GetWindowRect(combo, &box);
    EXPECT_TRUE(IsWindowVisible(info.hwndList)) << name;
    // The client area less a scroll bar holds the widest row and the row's margin.
    EXPECT_GE(client.right - client.left - GetSystemMetrics(SM_CXVSCROLL), widest + 4)
        << name << ": the list is " << (list.right - list.left) << " wide, the row \"" << widestText << "\" "
        << widest;
    EXPECT_GE(list.right - list.left, box.right - box.left) << name;
    EXPECT_TRUE(list.left >= work.left && list.right <= work.right && list.top >= work.top &&
                list.bottom <= work.bottom)
        << name << ": the list (" << list.left << ", " << list.top << ") - (" << list.right << ", " << list.bottom
        << ") runs off the work area (" << work.left << ", " << work.top << ") - (" << work.right << ", "
        << work.bottom << ")";
    // The dialog and the open list in one picture.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawWindow(info.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    // Wine hands a window's drawing to the X server only when the thread next looks at its
    // messages: until then the list's lower rows read black from the screen.
    HDC screen = GetDC(nullptr);
    for (DWORD start = GetTickCount(); GetTickCount() - start < Scaled(3000); Sleep(10)) {
        MSG peek;
        PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE);
        if (GetPixel(screen, list.left + 3, list.bottom - 4) != RGB(0, 0, 0)) break;
    }
    ReleaseDC(nullptr, screen);
    RECT d;
    GetWindowRect(dialog, &d);
    RECT both;
    UnionRect(&both, &d, &list);
    EXPECT_TRUE(SaveScreenRect(both.left, both.top, both.right - both.left, both.bottom - both.top,
                               ScreenshotDir() + "/" + name + ".bmp"));
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace vxtest
