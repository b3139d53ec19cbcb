// What the Windows tests of the entry pages and the graphic cell picker share: the pixels a
// window shows, sheets whose every cell has its own colour, and a script run inside a modal
// dialog's own message loop once the dialog shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win/surface.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"

namespace vxtest {

// The w x h pixels at (x, y) of the window's client area as it shows them, row-major, as
// 0x00RRGGBB.
inline std::vector<unsigned> WindowPixels(HWND window, int x, int y, int w, int h) {
    std::vector<unsigned> out;
    HDC dc = GetDC(window);
    if (!dc) return out;
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
        GdiFlush();
        const unsigned* p = static_cast<const unsigned*>(bits);
        out.assign(p, p + static_cast<size_t>(w) * h);
        for (unsigned& v : out) v &= 0xFFFFFF;
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(window, dc);
    return out;
}

// The same pixels of a surface (32-bit surfaces only).
inline std::vector<unsigned> SurfacePixels(const cSurface& s, int x, int y, int w, int h) {
    std::vector<unsigned> out;
    if (s.IsEmpty()) return out;
    HDC mem = CreateCompatibleDC(nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, w, h, s.Dc(), x, y, SRCCOPY);
        GdiFlush();
        const unsigned* p = static_cast<const unsigned*>(bits);
        out.assign(p, p + static_cast<size_t>(w) * h);
        for (unsigned& v : out) v &= 0xFFFFFF;
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(mem);
    return out;
}

// The colour of cell `cell` of sheet `sheet` in the fixture sheets below (0x00RRGGBB).
inline unsigned SheetCellColour(int sheet, int cell) {
    const int c = cell / kPickerRows, r = cell % kPickerRows;
    return (static_cast<unsigned>(20 + c * 28) << 16) | (static_cast<unsigned>(10 + r * 16) << 8) |
           static_cast<unsigned>(40 + sheet * 40);
}

// The five picker sheets, each cell one plain colour (SheetCellColour), in place of the ones
// composed from a project's graphics.
inline void MakeFixtureSheets() {
    for (int s = 0; s < kPickerSheetCount; ++s) {
        cSurface& sheet = CommonGraphics[kPickerBlocks + s];
        sheet.Release();
        sheet.Create(kPickerWidth, kPickerHeight, 32, 0);
        for (int cell = 0; cell < kPickerColumns * kPickerRows; ++cell) {
            const unsigned rgb = SheetCellColour(s, cell);
            HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
            RECT r = {cell / kPickerRows * kPickerCell, cell % kPickerRows * kPickerCell, 0, 0};
            r.right = r.left + kPickerCell;
            r.bottom = r.top + kPickerCell;
            FillRect(sheet.Dc(), &r, brush);
            DeleteObject(brush);
        }
        GdiFlush();
    }
}

// Runs `script` inside the message loop of the next shown top-level window with `caption` (a
// modal dialog about to open), from a thread timer; a window the script leaves open is closed
// then, so a failing test never hangs in the modal loop.
struct ModalScript {
    static std::string& Caption() { static std::string c; return c; }
    static std::function<void(HWND)>& Script() { static std::function<void(HWND)> s; return s; }
    static UINT_PTR& Timer() { static UINT_PTR t = 0; return t; }
    static int& Ran() { static int n = 0; return n; }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND window = FindWindowA(nullptr, Caption().c_str());
        if (!window || !IsWindowVisible(window)) return;
        KillTimer(nullptr, Timer());
        Timer() = 0;
        ++Ran();
        if (Script()) Script()(window);
        if (IsWindow(window) && IsWindowVisible(window)) PostMessageA(window, WM_CLOSE, 0, 0);
    }
    // Arms the script for the next dialog.
    static void Arm(const std::string& caption, std::function<void(HWND)> script) {
        Caption() = caption;
        Script() = std::move(script);
        Ran() = 0;
        if (Timer()) KillTimer(nullptr, Timer());
        Timer() = SetTimer(nullptr, 0, 30, &Tick);
    }
    static void Disarm() {
        if (Timer()) KillTimer(nullptr, Timer());
        Timer() = 0;
    }
};

}  // namespace vxtest
