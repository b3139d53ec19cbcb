// The fonts tools/setup.sh gives the Wine prefix: the dialog, caption, menu, message and status
// fonts draw an underscore inside its character cell (a "_" button, a "_" in a label, an edit or
// a title must not vanish), and Marlett, the font of the caption buttons' symbols, is there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The dark pixels that `text` leaves inside its own cell (the width the font gives it, the font's
// height) when drawn black on white, clipped to that cell as a control clips its text.
int DarkPixelsInCell(const LOGFONTA& lf, const char* text) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 64;
    bi.bmiHeader.biHeight = -64;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all = {0, 0, 64, 64};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SIZE size = {};
    const int length = static_cast<int>(strlen(text));
    GetTextExtentPoint32A(dc, text, length, &size);
    RECT cell = {0, 0, size.cx, tm.tmHeight};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, 0, 0, ETO_CLIPPED, &cell, text, static_cast<UINT>(length), nullptr);
    GdiFlush();
    int dark = 0;
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((p[y * 64 + x] & 0xFF) < 128) ++dark;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(font);
    DeleteObject(bmp);
    DeleteDC(dc);
    return dark;
}

// What the registry holds for the caption font: the face of the LOGFONTW kept under `key`, or why
// there is none. Wine reads the temporary key first.
std::string CaptionFontIn(const char* key) {
    std::vector<BYTE> value(512);
    DWORD size = static_cast<DWORD>(value.size());
    const LSTATUS status = RegGetValueA(HKEY_CURRENT_USER, key, "CaptionFont", RRF_RT_REG_BINARY, nullptr,
                                        value.data(), &size);
    if (status != ERROR_SUCCESS) return "none (" + std::to_string(status) + ")";
    if (size != sizeof(LOGFONTW)) return std::to_string(size) + " bytes";
    LOGFONTW lf;
    memcpy(&lf, value.data(), sizeof lf);
    char face[LF_FACESIZE * 2] = "";
    WideCharToMultiByte(CP_UTF8, 0, lf.lfFaceName, -1, face, sizeof face, nullptr, nullptr);
    return face;
}

TEST(WineFonts, EveryUiFontDrawsTheUnderscoreInsideItsCell) {
    // The dialogs' font: FONT 9, "MS UI Gothic" at the screen's resolution.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTA dialog = {};
    dialog.lfHeight = -MulDiv(9, dpi, 72);
    dialog.lfWeight = FW_NORMAL;
    dialog.lfCharSet = SHIFTJIS_CHARSET;
    strcpy(dialog.lfFaceName, "MS UI Gothic");
    // The fonts Wine draws titles, menus, message boxes and status bars with.
    NONCLIENTMETRICSA m = {};
    m.cbSize = sizeof m;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
    const struct {
        const char* what;
        LOGFONTA font;
    } fonts[] = {{"dialog", dialog},          {"caption", m.lfCaptionFont}, {"small caption", m.lfSmCaptionFont},
                 {"menu", m.lfMenuFont},      {"message", m.lfMessageFont}, {"status", m.lfStatusFont}};
    const std::string kept = std::string("; the registry keeps the caption font ") +
                             CaptionFontIn("Control Panel\\Desktop\\WindowMetrics") + ", for this session " +
                             CaptionFontIn("Software\\Wine\\Temporary System Parameters\\Control Panel\\Desktop\\WindowMetrics");
    for (const auto& f : fonts) {
        EXPECT_GT(DarkPixelsInCell(f.font, "_"), 0) << f.what << " font " << f.font.lfFaceName << kept;
        // The underscore between letters as in "#C1_3z.": more ink than the letters alone.
        EXPECT_GT(DarkPixelsInCell(f.font, "1_3"), DarkPixelsInCell(f.font, "13")) << f.what;
    }
}

TEST(WineFonts, TheCaptionButtonsFontIsMarlett) {
    LOGFONTA lf = {};
    lf.lfHeight = -13;
    lf.lfCharSet = SYMBOL_CHARSET;
    strcpy(lf.lfFaceName, "Marlett");
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    EXPECT_EQ(std::string(face), "Marlett") << "without it the minimise, maximise and close buttons read \"0 1 r\"";
}

}  // namespace
