// Screenshots of the Windows tests: the pixels of a window as the screen shows them (frame and
// caption included), written as a 24-bit BMP into <build>/screenshots (or $VX_SCREENSHOT_DIR).
// `convert x.bmp x.png` turns one into a PNG to look at.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vxtest {

inline std::string ScreenshotDir() {
    const char* dir = getenv("VX_SCREENSHOT_DIR");
#ifdef VX_TEST_BINARY_DIR
    std::string d = dir && *dir ? std::string(dir) : std::string("Z:") + VX_TEST_BINARY_DIR + "/screenshots";
#else
    std::string d = dir && *dir ? std::string(dir) : std::string("screenshots");
#endif
    CreateDirectoryA(d.c_str(), nullptr);
    return d;
}

// Writes the screen rectangle (x, y, w, h) to `path` as a bottom-up 24-bit BMP; true on success.
inline bool SaveScreenRect(int x, int y, int w, int h, const std::string& path) {
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (dib && bits) {
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, w, h, screen, x, y, SRCCOPY);
        GdiFlush();
        const int stride = (w * 3 + 3) & ~3;
        BITMAPFILEHEADER fh = {};
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride) * h;
        if (FILE* f = fopen(path.c_str(), "wb")) {
            ok = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
                 fwrite(bits, static_cast<size_t>(stride) * h, 1, f) == 1;
            ok = fclose(f) == 0 && ok;
        }
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

// The window as the screen shows it, into <dir>/<name>.bmp; the window is brought to the top
// and repainted first. True on success.
inline bool SaveScreenshot(HWND hwnd, const std::string& name) {
    if (!hwnd) return false;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return false;
    return SaveScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ScreenshotDir() + "/" + name + ".bmp");
}

}  // namespace vxtest
