/*
 * Keeps pictures in DIB sections, each selected into a memory device context of its own, with an
 * optional mask of the same size and depth. A picture comes in through LoadBmpEx, which decodes
 * the file, creates the bitmap, mirrors its cells and derives the mask; Blt and StretchBlt then
 * combine surfaces, and Present puts the result on another device context. The palette, the two
 * indexes and the transparent colour are shared by all surfaces and read while one is made or
 * loaded, so they have to be set first.
 */
#include "common/win/surface.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/core/bmp_file.h"
#include "common/core/file_bytes.h"
#include "common/win/message_box.h"

// CreateDib copies these entries into each 8-bit bitmap, so loading another palette later does not
// recolour surfaces that already exist.
RGBQUAD m_Pal[256];
RGBQUAD ProjectPalette[256];

namespace {

// LoadBmpEx reads these three when it builds a mask; changing them afterwards leaves finished
// masks as they are.
BYTE g_TransparentIndex = 0;
BYTE g_MaskIndex = 0;
COLORREF g_TransparentColor = RGB(0, 177, 0);

const char kCannotRead[] = "%s が読み込めません！";
const char kUnsupported[] = "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";

// Compares with m_Pal as loaded, not with the black and white that CreateDib puts at entries 0 and
// 255. The reserved byte is ignored, and of duplicate colours the lowest index wins.
int FindPaletteEntry(RGBQUAD colour, BYTE current) {
    for (int i = 0; i < 256; ++i) {
        if (m_Pal[i].rgbBlue == colour.rgbBlue && m_Pal[i].rgbGreen == colour.rgbGreen &&
            m_Pal[i].rgbRed == colour.rgbRed)
            return i;
    }
    return current;
}

}  // namespace

int LoadBmpPalette(RGBQUAD* palette, const char* path) {
    std::vector<uint8_t> file;
    if (!palette || !vx::ReadWholeFile(path, file, vx::kBmpMaxFileBytes)) return 0;
    // 256 entries of 4 bytes. The table is read here first, so a failure leaves the caller's
    // palette untouched.
    uint8_t table[1024];
    if (vx::ReadBmpColourTable(file.data(), file.size(), table) != vx::BmpStatus::Ok) return 0;
    std::memcpy(palette, table, sizeof table);
    return 1;
}

int LoadEditorPalette(const char* path) { return LoadBmpPalette(m_Pal, path); }

// Searches the palette as it is now, so the editor palette must be loaded before this and
// SetMaskIndexColor are called.
void SetTransparentIndexColor(RGBQUAD colour) { g_TransparentIndex = static_cast<BYTE>(FindPaletteEntry(colour, g_TransparentIndex)); }
void SetMaskIndexColor(RGBQUAD colour) { g_MaskIndex = static_cast<BYTE>(FindPaletteEntry(colour, g_MaskIndex)); }
void SetTransparentColor(COLORREF colour) { g_TransparentColor = colour; }
BYTE GetTransparentIndex() { return g_TransparentIndex; }
BYTE GetMaskIndex() { return g_MaskIndex; }
COLORREF GetTransparentColor() { return g_TransparentColor; }

// ---------------------------------------------------------------------------------------------

cSurface::~cSurface() {
    // The pen goes first, while the device context it is selected into still exists. The font is
    // deleted separately because Release keeps it.
    ReleasePen();
    Release();
    if (m_hFont) DeleteObject(m_hFont);
}

cSurface::cSurface(const cSurface& other) { CopyFrom(other); }

cSurface& cSurface::operator=(const cSurface& other) {
    // Without this test, assigning a surface to itself would release the very bitmap that is about
    // to be copied.
    if (this != &other) {
        ReleasePen();
        Release();
        if (m_hFont) DeleteObject(m_hFont);
        m_hFont = nullptr;
        CopyFrom(other);
    }
    return *this;
}

cSurface::cSurface(cSurface&& other) noexcept { TakeFrom(other); }

cSurface& cSurface::operator=(cSurface&& other) noexcept {
    if (this != &other) {
        ReleasePen();
        Release();
        if (m_hFont) DeleteObject(m_hFont);
        m_hFont = nullptr;
        TakeFrom(other);
    }
    return *this;
}

// Expects a surface without a font, since m_hFont is overwritten. The font comes before the
// IsEmpty test because a surface can hold a font and no bitmap. It is rebuilt from its description
// so that each surface deletes its own handle. A selected pen is not copied.
void cSurface::CopyFrom(const cSurface& other) {
    if (other.m_hFont) {
        LOGFONTA lf;
        if (GetObjectA(other.m_hFont, sizeof lf, &lf)) m_hFont = CreateFontIndirectA(&lf);
    }
    if (other.IsEmpty()) return;
    if (!Create(other.m_Width, other.m_Height, other.Bits(), other.HasMask())) return;
    BitBlt(m_hDC, 0, 0, m_Width, m_Height, other.m_hDC, 0, 0, SRCCOPY);
    if (m_hMaskDC && other.m_hMaskDC) BitBlt(m_hMaskDC, 0, 0, m_Width, m_Height, other.m_hMaskDC, 0, 0, SRCCOPY);
}

// Overwrites every handle without freeing it, so this surface must be empty when it is called: the
// constructor starts that way, and the move assignment releases everything first.
void cSurface::TakeFrom(cSurface& o) {
    m_hDC = o.m_hDC;
    m_hBmp = o.m_hBmp;
    m_hOldBmp = o.m_hOldBmp;
    m_Bitmap = o.m_Bitmap;
    m_pBits = o.m_pBits;
    m_Width = o.m_Width;
    m_Height = o.m_Height;
    m_hFont = o.m_hFont;
    m_hMaskDC = o.m_hMaskDC;
    m_hMaskBmp = o.m_hMaskBmp;
    m_hOldMaskBmp = o.m_hOldMaskBmp;
    m_pMaskBits = o.m_pMaskBits;
    m_hPen = o.m_hPen;
    m_hOldPen = o.m_hOldPen;
    // The source gives up ownership; otherwise its destructor would delete the handles now held
    // here.
    o.m_hDC = nullptr;
    o.m_hBmp = nullptr;
    o.m_hOldBmp = nullptr;
    o.m_Bitmap = BITMAP{};
    o.m_pBits = nullptr;
    o.m_Width = o.m_Height = 0;
    o.m_hFont = nullptr;
    o.m_hMaskDC = nullptr;
    o.m_hMaskBmp = nullptr;
    o.m_hOldMaskBmp = nullptr;
    o.m_pMaskBits = nullptr;
    o.m_hPen = nullptr;
    o.m_hOldPen = nullptr;
}

HBITMAP CreateDib(int width, int height, int bits, void** pixels) {
    // BITMAPINFO declares room for one colour only, so this lays out the header with all 256
    // entries behind it.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info;
    std::memset(&info, 0, sizeof info);
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;  // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    if (bits == 8) {
        info.header.biClrUsed = 256;
        std::memcpy(info.colours, m_Pal, sizeof info.colours);
        // Only the copy is changed; m_Pal keeps the colours from the file.
        info.colours[0].rgbBlue = info.colours[0].rgbGreen = info.colours[0].rgbRed = 0;
        info.colours[255].rgbBlue = info.colours[255].rgbGreen = info.colours[255].rgbRed = 255;
    }
    void* p = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p, nullptr, 0);
    if (bitmap && !p) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (pixels) *pixels = bitmap ? p : nullptr;
    return bitmap;
}

// Writes each handle into the caller's members as soon as it exists, so after a failure halfway
// Release still finds and frees what was made.
bool cSurface::MakeDib(int width, int height, int bits, HDC& dc, HBITMAP& bmp, HGDIOBJ& old, BYTE*& pixels) {
    dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    void* p = nullptr;
    bmp = CreateDib(width, height, bits, &p);
    if (!bmp) return false;
    pixels = static_cast<BYTE*>(p);
    old = SelectObject(dc, bmp);
    // When shrinking, this mode drops the surplus rows and columns. The default mode would AND
    // them into their neighbours and change colours and mask values. It is set here because the
    // destination's mode governs a stretch.
    SetStretchBltMode(dc, COLORONCOLOR);
    return true;
}

int cSurface::Create(int width, int height, int bits, int withMask) {
    // Comes before the argument check, so a refused size or depth also leaves the surface empty.
    // The font survives.
    Release();
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 24 && bits != 32)) return 0;
    if (!MakeDib(width, height, bits, m_hDC, m_hBmp, m_hOldBmp, m_pBits)) return 0;
    // Bits and Stride read this structure. Rows are padded to 4 bytes: 5 pixels at 24 bits take 15
    // bytes and give a stride of 16.
    GetObjectA(m_hBmp, sizeof m_Bitmap, &m_Bitmap);
    m_Width = width;
    m_Height = height;
    PatBlt(m_hDC, 0, 0, width, height, WHITENESS);
    if (withMask && !MakeDib(width, height, bits, m_hMaskDC, m_hMaskBmp, m_hOldMaskBmp, m_pMaskBits)) return 0;
    return 1;
}

// Packs its arguments for LoadBmpEx. The blank size stays 0 by 0, which Create refuses, so a blank
// surface has to be asked for through LoadBmpEx itself.
int cSurface::LoadBmp(const char* path, int bits, int withMask, int cellWidth, int cellHeight) {
    BmpLoadParams p;
    std::memset(&p, 0, sizeof p);
    if (path) {
        std::strncpy(p.path, path, sizeof p.path - 1);
        // A name of 259 bytes still fits with its terminator. A longer one is refused, since the
        // shortened name could belong to another file.
        if (std::strlen(path) >= sizeof p.path) {
            ErrorMessagef(kCannotRead, path);
            Release();
            return 0;
        }
    }
    p.bits = bits;
    p.mask = withMask;
    p.cellWidth = cellWidth;
    p.cellHeight = cellHeight;
    return LoadBmpEx(p);
}

int cSurface::LoadBmpEx(const BmpLoadParams& params) {
    // One byte more than the field, so a path that fills all of it still ends in a terminator.
    char path[sizeof params.path + 1];
    std::memcpy(path, params.path, sizeof params.path);
    path[sizeof params.path] = '\0';
    if (std::strcmp(path, "E") == 0) {
        if (!Create(params.blankWidth, params.blankHeight, params.bits, params.mask)) {
            ErrorMessagef(kCannotRead, path);
            Release();
            return 0;
        }
        return 1;
    }
    // Emptied before the file is read, so each early return below leaves no old picture behind.
    // The depth comes from the file; params.bits counts for blank surfaces only.
    Release();

    // A file that cannot be opened, is cut short, damaged or too large to hold "cannot be read";
    // any other kind of bitmap than 8-bit and 24-bit uncompressed is "not supported".
    std::vector<uint8_t> file;
    if (!vx::ReadWholeFile(path, file, vx::kBmpMaxFileBytes)) {
        ErrorMessagef(kCannotRead, path);
        return 0;
    }
    vx::BmpImage img;
    switch (vx::DecodeBmp(file.data(), file.size(), img)) {
    case vx::BmpStatus::Ok:
        break;
    case vx::BmpStatus::Unsupported:
        ErrorMessagef(kUnsupported, path);
        return 0;
    case vx::BmpStatus::TooLarge:
    case vx::BmpStatus::Damaged:
        ErrorMessagef(kCannotRead, path);
        return 0;
    }
    // Frees the file's bytes before the bitmap is allocated. The rows are still read from img
    // below, so img has to own its pixels.
    file.clear();
    file.shrink_to_fit();

    if (!Create(img.width, img.height, img.bits, params.mask)) {
        ErrorMessagef(kCannotRead, path);
        // Create can fail at the mask with the colour bitmap already made; this removes it.
        Release();
        return 0;
    }
    const size_t stride = static_cast<size_t>(Stride());
    // Copied row by row because the decoded rows and the bitmap's padded rows can differ in
    // length.
    for (int y = 0; y < img.height; ++y) std::memcpy(m_pBits + stride * y, img.Row(y), img.RowBytes());
    GdiFlush();
    // Must come before the mask is built: the mask is derived from the mirrored pixels and so
    // lines up with them.
    vx::MirrorCells(m_pBits, stride, m_Width, m_Height, img.BytesPerPixel(), params.cellWidth, params.cellHeight);
    if (img.bits == 8) {
        if (m_pMaskBits)
            vx::BuildMask8(m_pBits, m_pMaskBits, stride, m_Width, m_Height, g_TransparentIndex, g_MaskIndex);
    } else {
        const uint8_t key[3] = {GetRValue(g_TransparentColor), GetGValue(g_TransparentColor),
                                GetBValue(g_TransparentColor)};
        // Runs without a mask too, since it also blackens the transparent pixels in the picture.
        // The key is in the order red, green, blue.
        vx::ApplyTransparency24(m_pBits, m_pMaskBits, stride, m_Width, m_Height, key);
    }
    return 1;
}

// Frees the bitmaps, device contexts and pen but not the font. Each handle is tested and then
// cleared, so calling it on an empty surface does nothing.
void cSurface::Release() {
    if (m_hDC) {
        // GDI does not delete an object that is still selected, so the original bitmap and pen go
        // back in before the deletions.
        if (m_hOldBmp) SelectObject(m_hDC, m_hOldBmp);
        if (m_hOldPen) {
            SelectObject(m_hDC, m_hOldPen);
            m_hOldPen = nullptr;
        }
        DeleteDC(m_hDC);
    }
    if (m_hBmp) DeleteObject(m_hBmp);
    if (m_hPen) {
        DeleteObject(m_hPen);
        m_hPen = nullptr;
    }
    if (m_hMaskDC) {
        if (m_hOldMaskBmp) SelectObject(m_hMaskDC, m_hOldMaskBmp);
        DeleteDC(m_hMaskDC);
    }
    if (m_hMaskBmp) DeleteObject(m_hMaskBmp);
    m_hDC = nullptr;
    m_hBmp = nullptr;
    m_hOldBmp = nullptr;
    m_Bitmap = BITMAP{};
    m_pBits = nullptr;
    m_Width = m_Height = 0;
    m_hMaskDC = nullptr;
    m_hMaskBmp = nullptr;
    m_hOldMaskBmp = nullptr;
    m_pMaskBits = nullptr;
}

// A masked copy between two 8-bit surfaces. GDI combines 8-bit pixels of surfaces that share a
// colour table index by index, so AND with the mask index and OR with the colour would mix
// palette indexes; here a pixel is copied wherever the mask is not 255 (transparent).
void cSurface::MaskedCopy8(int x, int y, int width, int height, const cSurface& source, int sx, int sy) {
    // GDI clips for itself, but direct pixel access must be clipped by hand. With x = -3, width =
    // 10 and sx = 0 this gives x = 0, width = 7 and sx = 3. The source steps below can only raise
    // x and y, so they stay at 0 or more.
    if (x < 0) { sx -= x; width += x; x = 0; }
    if (y < 0) { sy -= y; height += y; y = 0; }
    if (sx < 0) { x -= sx; width += sx; sx = 0; }
    if (sy < 0) { y -= sy; height += sy; sy = 0; }
    // Cuts the right and bottom edges to whichever surface ends first; nothing may be left, hence
    // the test that follows.
    if (width > m_Width - x) width = m_Width - x;
    if (height > m_Height - y) height = m_Height - y;
    if (width > source.m_Width - sx) width = source.m_Width - sx;
    if (height > source.m_Height - sy) height = source.m_Height - sy;
    if (width <= 0 || height <= 0) return;
    // GDI may still hold drawing calls in its batch; they have to reach the bitmaps before the
    // pixels are read and written directly.
    GdiFlush();
    for (int j = 0; j < height; ++j) {
        const BYTE* c = source.m_pBits + static_cast<size_t>(source.Stride()) * (sy + j) + sx;
        // The mask has the same size and depth as the picture, so the picture's stride and offsets
        // fit it too. At 8 bits one pixel is one byte, so sx is added as it is.
        const BYTE* m = source.m_pMaskBits + static_cast<size_t>(source.Stride()) * (sy + j) + sx;
        BYTE* d = m_pBits + static_cast<size_t>(Stride()) * (y + j) + x;
        for (int i = 0; i < width; ++i)
            if (m[i] != 255) d[i] = c[i];
    }
}

void cSurface::Blt(int x, int y, int width, int height, const cSurface& source, int sx, int sy, int opaque) {
    if (!m_hDC || !source.m_hDC) return;
    if (source.m_hMaskDC && !opaque && Bits() == 8 && source.Bits() == 8 && m_pBits && source.m_pMaskBits) {
        MaskedCopy8(x, y, width, height, source, sx, sy);
    } else if (source.m_hMaskDC && !opaque) {
        // Between 24-bit surfaces a transparent pixel has mask 255 and colour 0, so (d AND 255) OR
        // 0 keeps the target d. An opaque one has mask 0, so (d AND 0) OR c gives the source
        // colour c. The AND must come first.
        BitBlt(m_hDC, x, y, width, height, source.m_hMaskDC, sx, sy, SRCAND);
        BitBlt(m_hDC, x, y, width, height, source.m_hDC, sx, sy, SRCPAINT);
    } else {
        BitBlt(m_hDC, x, y, width, height, source.m_hDC, sx, sy, SRCCOPY);
    }
}

// The calls below need the leading :: to reach the Windows function; the bare name would find this
// method. Masked copies use the same AND and OR steps as Blt, at every depth.
void cSurface::StretchBlt(int x, int y, int width, int height, const cSurface& source, int sx, int sy, int sw,
                          int sh, int opaque) {
    if (!m_hDC || !source.m_hDC) return;
    if (source.m_hMaskDC && !opaque) {
        ::StretchBlt(m_hDC, x, y, width, height, source.m_hMaskDC, sx, sy, sw, sh, SRCAND);
        ::StretchBlt(m_hDC, x, y, width, height, source.m_hDC, sx, sy, sw, sh, SRCPAINT);
    } else {
        ::StretchBlt(m_hDC, x, y, width, height, source.m_hDC, sx, sy, sw, sh, SRCCOPY);
    }
}

// Ignores the mask, so transparent areas are copied as they look on this surface.
void cSurface::Present(HDC target, int x, int y, int width, int height, int sx, int sy) const {
    if (!target || !m_hDC) return;
    BitBlt(target, x, y, width, height, m_hDC, sx, sy, SRCCOPY);
}

void cSurface::Fill(COLORREF colour) {
    if (!m_hDC || !SetPen(PS_SOLID, 1, colour)) return;
    for (int y = 0; y < m_Height; ++y) {
        MoveToEx(m_hDC, 0, y, nullptr);
        // LineTo leaves out its end point, so running to m_Width paints the last column, m_Width -
        // 1.
        LineTo(m_hDC, m_Width, y);
    }
}

// RGB takes red first, so the bytes are reversed: 255, 0, 0 becomes RGB(0, 0, 255), pure blue.
void cSurface::FillRgb(const BYTE bgr[3]) { Fill(RGB(bgr[2], bgr[1], bgr[0])); }

int cSurface::CreateFont(const char* face, int width, int height) {
    HFONT font = ::CreateFontA(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    if (!font) return 0;
    // The old font goes only once the new one exists, so a failure keeps it usable. It is not
    // selected at this point, because DrawText takes it out again after drawing.
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = font;
    return 1;
}

// "AB\nC" at y = 10 draws AB at 10 and C at 30. Searching bytes for the line break is sound in
// Shift-JIS, whose second bytes are never that value. Without a font of its own the surface draws
// with the one in the device context. The text colour and background mode stay set afterwards.
void cSurface::DrawText(int x, int y, const char* text, COLORREF colour, int backgroundMode) {
    if (!m_hDC || !text) return;
    SetTextColor(m_hDC, colour);
    SetBkMode(m_hDC, backgroundMode);
    HGDIOBJ oldFont = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
    const char* line = text;
    for (;;) {
        const char* end = std::strchr(line, '\n');
        const size_t n = end ? static_cast<size_t>(end - line) : std::strlen(line);
        TextOutA(m_hDC, x, y, line, static_cast<int>(n));
        if (!end) break;
        line = end + 1;
        y += 20;
    }
    if (oldFont) SelectObject(m_hDC, oldFont);
}

void cSurface::Printf(int x, int y, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    DrawText(x, y, buffer, RGB(255, 255, 255), TRANSPARENT);
}

int cSurface::SetPen(int style, int width, COLORREF colour) {
    // Puts the original pen back first, so m_hOldPen never records one of the surface's own pens.
    // If the new pen cannot be made, the original one stays selected.
    ReleasePen();
    if (!m_hDC) return 0;
    HPEN pen = CreatePen(style, width, colour);
    if (!pen) return 0;
    m_hPen = pen;
    m_hOldPen = SelectObject(m_hDC, pen);
    if (style == PS_DOT) SetBkMode(m_hDC, TRANSPARENT);
    return 1;
}

int cSurface::ReleasePen() {
    if (!m_hPen) return 0;
    // The pen has to leave the device context before it can be deleted.
    if (m_hDC && m_hOldPen) SelectObject(m_hDC, m_hOldPen);
    DeleteObject(m_hPen);
    m_hPen = nullptr;
    m_hOldPen = nullptr;
    return 1;
}

// Draws with whatever pen is selected, so SetPen comes first when a certain colour is wanted.
void cSurface::Line(int x1, int y1, int x2, int y2) {
    if (!m_hDC) return;
    MoveToEx(m_hDC, x1, y1, nullptr);
    LineTo(m_hDC, x2, y2);
}

// The far sides lie at x + width and y + height, so a 10 by 5 frame covers 11 by 6 pixels. Each
// line begins at the end point the one before left out, which closes the corners.
void cSurface::FrameRect(int x, int y, int width, int height) {
    if (!m_hDC) return;
    MoveToEx(m_hDC, x, y, nullptr);
    LineTo(m_hDC, x + width, y);
    LineTo(m_hDC, x + width, y + height);
    LineTo(m_hDC, x, y + height);
    LineTo(m_hDC, x, y);
}

void cSurface::Grid(int x, int y, int width, int height, int cellWidth, int cellHeight, COLORREF colour) {
    // Both cell sizes are divisors below.
    if (cellWidth == 0 || cellHeight == 0 || !m_hDC) return;
    if (!SetPen(PS_SOLID, 1, colour)) return;
    // Width 96 with cells of 32 gives 4 lines, at 0, 32, 64 and 96. The last falls just outside
    // the area, so the extra line at 95 draws the edge inside it.
    const int columns = width / cellWidth + 1;
    for (int i = 0; i < columns; ++i) Line(x + i * cellWidth, y, x + i * cellWidth, y + height);
    Line(x + width - 1, y, x + width - 1, y + height);
    const int rows = height / cellHeight + 1;
    for (int j = 0; j < rows; ++j) Line(x, y + j * cellHeight, x + width, y + j * cellHeight);
    Line(x, y + height - 1, x + width, y + height - 1);
    // Any pen selected before the call is gone too; the device context is back on its original
    // one.
    ReleasePen();
}
