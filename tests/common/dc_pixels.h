// The pixels a device context shows, read in one go: the Windows tests' look at what a person
// sees in a window or anywhere on the screen.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

namespace vxtest {

// The w x h pixels at (x, y) of `dc`, row by row from the top, as 0x00RRGGBB; empty when the
// rectangle is empty or cannot be read.
inline std::vector<unsigned> DcPixels(HDC dc, int x, int y, int w, int h) {
    std::vector<unsigned> out;
    if (!dc || w <= 0 || h <= 0) return out;
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down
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
        for (unsigned& v : out) v &= 0xFFFFFFu;
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(mem);
    return out;
}

}  // namespace vxtest
