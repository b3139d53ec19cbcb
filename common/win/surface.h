// cSurface: a drawing surface on a device-independent bitmap (a DIB section) with its own memory
// device context, optionally paired with a mask bitmap for transparent drawing. Every picture
// of the editor is drawn through surfaces: the graphics sheets of the project, the back buffers
// of the previews and map views, the character bitmaps.
//
// All 8-bit surfaces share one colour table, the editor palette m_Pal (read from the project's
// palette bitmap) with entry 0 shown black and entry 255 white; the colour tables stored in
// 8-bit files are ignored. Rows are top-down; direct pixel access uses Stride().
#pragma once

#include <windows.h>

#include "common/core/str_format.h"

// The editor palette: 256 entries (blue, green, red, reserved).
extern RGBQUAD m_Pal[256];
// The matching palette of the bitmap conversion tool (bmp\plt\Palette2.bmp), the same layout;
// filled with the project's palettes at start-up.
extern RGBQUAD ProjectPalette[256];

// The parameter block of the loader.
struct BmpLoadParams {
    char path[260];   // the file, or "E" for a blank surface
    int bits;         // colour depth of a blank surface (8, 24 or 32)
    int mask;         // 1: build the transparency mask
    int cellWidth;    // mirroring after loading (see cSurface::LoadBmpEx)
    int cellHeight;
    int blankWidth;   // size of a blank surface
    int blankHeight;
};

// Palette state shared by every surface.
int LoadBmpPalette(RGBQUAD* palette, const char* path);  // 1, or 0 when unreadable / not a palette bitmap
int LoadEditorPalette(const char* path);                  // LoadBmpPalette(m_Pal, path)
// The transparent index (mask index) becomes the first palette entry whose blue, green and red
// equal the colour's; unchanged when none matches.
void SetTransparentIndexColor(RGBQUAD colour);
void SetMaskIndexColor(RGBQUAD colour);
// The transparent colour of 24-bit bitmaps, as the bytes red, green, blue, 0 (a COLORREF): a
// pixel is transparent when its red, green and blue equal these.
void SetTransparentColor(COLORREF colour);
BYTE GetTransparentIndex();
BYTE GetMaskIndex();
COLORREF GetTransparentColor();

// A top-down DIB section of width x height at 8, 24 or 32 bits a pixel, its pixels in `pixels`
// (rows of Stride bytes, row 0 at the top). An 8-bit one takes the editor palette as its colour
// table, entry 0 shown black and entry 255 white. Null when it cannot be made.
HBITMAP CreateDib(int width, int height, int bits, void** pixels);

class cSurface {
public:
    cSurface() = default;
    ~cSurface();
    // Copies hold their own bitmaps (pixels and mask copied); moves take the handles over.
    cSurface(const cSurface& other);
    cSurface& operator=(const cSurface& other);
    cSurface(cSurface&& other) noexcept;
    cSurface& operator=(cSurface&& other) noexcept;

    // A white surface of the given size and depth (8: with the shared colour table; 24 or 32:
    // without), with a mask of the same format when asked. An existing bitmap is released first.
    // 1, or 0 when a bitmap cannot be made.
    int Create(int width, int height, int bits, int withMask);
    int LoadBmp(const char* path, int bits, int withMask, int cellWidth, int cellHeight);
    // Loads an 8-bit or 24-bit BMP file (or makes a blank surface for the path "E"), mirrors its
    // cells (both sizes: each cell turned 180 degrees; a width only: each column strip left to
    // right; a height only: each row strip top to bottom), then builds the mask: 8-bit, the
    // transparent index gives 255 and any other pixel the mask index; 24-bit, the transparent
    // colour gives white and any other black; transparent 24-bit pixels become black.
    // On failure an error box names the file and the surface is left empty; 1 or 0.
    int LoadBmpEx(const BmpLoadParams& params);
    void Release();

    // Copies a rectangle of `source`: masked (AND the mask, then OR the colours) when the source
    // has a mask and opaque is 0; otherwise a plain copy. Between two 8-bit surfaces the masked
    // copy is done pixel by pixel (opaque pixels copied as palette indexes).
    void Blt(int x, int y, int width, int height, const cSurface& source, int sx, int sy, int opaque);
    // The same with stretching; negative extents mirror.
    void StretchBlt(int x, int y, int width, int height, const cSurface& source, int sx, int sy, int sw, int sh,
                    int opaque);
    // Copies a rectangle of this surface into a window's (or any) device context.
    void Present(HDC target, int x, int y, int width, int height, int sx, int sy) const;

    // Fills the whole surface, one pen line per row (the pen stays selected).
    void Fill(COLORREF colour);
    void FillRgb(const BYTE bgr[3]);  // blue, green, red

    int CreateFont(const char* face, int width, int height);
    // The font CreateFont made last (the surface deletes it with the next one or itself).
    HFONT Font() const { return m_hFont; }
    // One TextOut per line of `text`, each line 20 pixels below the one before.
    void DrawText(int x, int y, const char* text, COLORREF colour, int backgroundMode);
    // Formats at most 255 bytes and draws them in white on a transparent background.
    void Printf(int x, int y, const char* format, ...) VX_PRINTF(4, 5);

    int SetPen(int style, int width, COLORREF colour);  // PS_DOT also makes the background transparent
    int ReleasePen();                                   // 0 when there is no pen
    void Line(int x1, int y1, int x2, int y2);           // the end point is not drawn
    void FrameRect(int x, int y, int width, int height);
    // Lines every cell width from x (width / cell width + 1 of them) and one at x + width - 1,
    // each from y to y + height; the same across; nothing when a cell size is 0.
    void Grid(int x, int y, int width, int height, int cellWidth, int cellHeight, COLORREF colour);

    bool IsEmpty() const { return m_hBmp == nullptr; }
    bool HasMask() const { return m_hMaskBmp != nullptr; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int Bits() const { return m_Bitmap.bmBitsPixel; }
    int Stride() const { return m_Bitmap.bmWidthBytes; }
    BYTE* Pixels() const { return m_pBits; }
    BYTE* MaskPixels() const { return m_pMaskBits; }
    HDC Dc() const { return m_hDC; }
    HDC MaskDc() const { return m_hMaskDC; }
    HBITMAP Bitmap() const { return m_hBmp; }

private:
    bool MakeDib(int width, int height, int bits, HDC& dc, HBITMAP& bmp, HGDIOBJ& old, BYTE*& pixels);
    void CopyFrom(const cSurface& other);
    void MaskedCopy8(int x, int y, int width, int height, const cSurface& source, int sx, int sy);
    void TakeFrom(cSurface& other);

    HDC m_hDC = nullptr;
    HBITMAP m_hBmp = nullptr;
    HGDIOBJ m_hOldBmp = nullptr;
    BITMAP m_Bitmap = {};
    BYTE* m_pBits = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    HFONT m_hFont = nullptr;
    HDC m_hMaskDC = nullptr;
    HBITMAP m_hMaskBmp = nullptr;
    HGDIOBJ m_hOldMaskBmp = nullptr;
    BYTE* m_pMaskBits = nullptr;
    HPEN m_hPen = nullptr;
    HGDIOBJ m_hOldPen = nullptr;
};
