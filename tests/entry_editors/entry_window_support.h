// What the Windows tests of the entry pages and the graphic cell picker share: sheets whose
// every cell has its own colour, and a script run inside a modal dialog's own message loop once
// the dialog shows (the pixels a window or surface shows: tests/common/dc_pixels.h).
#pragma once

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <commctrl.h>
#include <prsht.h>

#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/surface.h"
#include "stage_editor/cell_drawing.h"
#include <gtest/gtest.h>

#include "tests/common/dc_pixels.h"
#include "tests/common/taken_input.h"
#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "shell/project_loading.h"

namespace vxtest {

// The pixels of a surface, read as a window's are (DcPixels); empty for an empty surface.
inline std::vector<unsigned> SurfacePixels(const cSurface& s, int x, int y, int w, int h) {
    if (s.IsEmpty()) return {};
    return DcPixels(s.Dc(), x, y, w, h);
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

// What a test program of the entry windows sets up once, as the program does at its start: its
// instance, the scroll bars' ids, the common controls and the global data; with `sheets`, the
// fixture's sheets too.
inline void SetUpEntryWindowSuite(bool sheets = true) {
    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    InitCommonControls();
    SetGlobalDataContext();
    if (sheets) MakeFixtureSheets();
}

// Every common graphic a cell drawer reads (blocks, the chara sheets, items, shots, marks),
// each 16-pixel square its own colour, and the character bitmaps of a table of `bitmaps`
// entries; the drawers are pointed at them.
inline unsigned GraphicSquareColour(int graphic, int x, int y) {
    const unsigned h = static_cast<unsigned>(graphic * 7919 + (x / 16) * 131 + (y / 16) * 17);
    return ((h * 2654435761u) >> 8) & 0xFFFFFF;
}
inline void FillSquares(cSurface& s, int graphic, int w, int h) {
    s.Release();
    s.Create(w, h, 32, 0);
    for (int y = 0; y < h; y += 16) {
        for (int x = 0; x < w; x += 16) {
            const unsigned c = GraphicSquareColour(graphic, x, y);
            HBRUSH brush = CreateSolidBrush(RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
            RECT r = {x, y, x + 16, y + 16};
            FillRect(s.Dc(), &r, brush);
            DeleteObject(brush);
        }
    }
    GdiFlush();
}
inline void InstallFixtureGraphics(int bitmaps) {
    FillSquares(CommonGraphics[kGraphicBlock], kGraphicBlock, 256, 480);
    for (int g = kGraphicChara; g < kGraphicItem; ++g) FillSquares(CommonGraphics[g], g, 1280, 480);
    FillSquares(CommonGraphics[kGraphicItem], kGraphicItem, 512, 480);
    FillSquares(CommonGraphics[kGraphicShot], kGraphicShot, 128, 480);
    FillSquares(CommonGraphics[kGraphicMark], kGraphicMark, 256, 480);
    Database.m_BmpCharaExc.Resize(static_cast<size_t>(bitmaps));
    CharaBitmaps.Resize(static_cast<size_t>(2 * bitmaps));
    for (int i = 2; i < 2 * bitmaps; ++i) FillSquares(CharaBitmaps.At(i), 100 + i, 512, 512);
    cCellSheets sheets;
    sheets.graphics = CommonGraphics;
    sheets.charaBitmaps = &CharaBitmaps;
    sheets.animeSets = &Database.m_AnimeSet;
    sheets.bmpCharaExc = &Database.m_BmpCharaExc;
    SetCellSheets(sheets);
}

// The 32 x 32 picture a drawer makes on black.
template <class DrawFn>
std::vector<unsigned> DrawnCell(DrawFn draw) {
    cSurface s;
    s.Create(32, 32, 32, 0);
    s.Fill(RGB(0, 0, 0));
    draw(s);
    GdiFlush();
    return SurfacePixels(s, 0, 0, 32, 32);
}

// The dialog items of a page as a user's actions reach them.
struct PageInput {
    static HWND Item(cDialog* page, int id) { return GetDlgItem(page->m_hWnd, id); }
    static std::string Text(cDialog* page, int id) {
        char buf[512] = {0};
        GetWindowTextA(Item(page, id), buf, sizeof buf);
        return buf;
    }
    static bool Enabled(cDialog* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
    static bool Visible(cDialog* page, int id) { return IsWindowVisible(Item(page, id)) != 0; }
    static bool Checked(cDialog* page, int id) {
        return SendMessageA(Item(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static int ComboPos(cDialog* page, int id) {
        return static_cast<int>(SendMessageA(Item(page, id), CB_GETCURSEL, 0, 0));
    }
    static std::vector<std::string> ComboRows(cDialog* page, int id) {
        std::vector<std::string> rows;
        HWND combo = Item(page, id);
        const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[512] = {0};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        return rows;
    }
    static std::vector<std::string> ListRows(cDialog* page, int id) {
        std::vector<std::string> rows;
        HWND list = Item(page, id);
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[512] = {0};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        return rows;
    }
    // Typing into an edit: the text replaced, then the focus moved on as a Tab would.
    static void Type(cDialog* page, int id, const char* text) {
        SetWindowTextA(Item(page, id), text);
        Pump(WindowManager, 5, 500);
    }
    static void Choose(cDialog* page, int id, int pos) {
        HWND combo = Item(page, id);
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        Pump(WindowManager, 5, 500);
    }
    static void Click(cDialog* page, int id) {
        SendMessageA(Item(page, id), BM_CLICK, 0, 0);
        Pump(WindowManager, 5, 500);
    }
    static void Command(cDialog* page, int id) {
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump(WindowManager, 5, 500);
    }
    // A command of a list's keys or popup menu (`code` 1: a key's), which reaches the page only while
    // the list has the focus, as the click that opens the menu gives it. The focus goes to the list
    // right before the command, with no message handled in between: on the shared display another
    // test program's window may take the activation, and the focus with it, whenever messages are.
    static void ListCommand(cDialog* page, int list, int id, int code = 0) {
        SetFocus(Item(page, list));
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), 0);
        Pump(WindowManager, 5, 500);
    }
    // OK, Apply or Cancel of a sheet.
    static void Press(HWND sheet, int button) {
        SendMessageA(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        Pump(WindowManager, 20, 2000);
    }
    static bool ApplyEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, 0x3021)) != 0; }
};

// Real mouse input on a dialog running modally: once the dialog is the window under the point
// (it is raised in Windows and on the X display) and the display shows it, the pointer goes there
// and `then` follows the move ("click 1" or nothing); then `done` tells whether its effect shows
// (it waits for it itself). One input: when the dialog never comes under the point or the effect
// does not show, the failure says what was in front. True when done.
inline bool MouseOnDialog(HWND dialog, int x, int y, const std::string& then, const std::function<bool()>& done) {
    POINT p = {x, y};
    ClientToScreen(dialog, &p);
    char caption[256] = {0};
    GetWindowTextA(dialog, caption, sizeof caption);
    auto pump = [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    };
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    auto under = [&] {
        HWND hit = WindowFromPoint(p);
        return hit && (hit == dialog || IsChild(dialog, hit));
    };
    const DWORD limit = Scaled(5000);
    for (DWORD start = GetTickCount(); !under() && GetTickCount() - start < limit; Sleep(10)) pump();
    if (!under()) {
        ADD_FAILURE() << "\"" << caption << "\" never came under (" << p.x << ", " << p.y << "); " << InFront();
        return false;
    }
    // A click comes as a hand's next click: never taken for the second of a double click.
    TakenInput::Start();
    for (DWORD start = GetTickCount(); !TakenInput::PastDoubleClick() && GetTickCount() - start < limit; Sleep(10))
        pump();
    const std::string raise = FocusCommand(dialog);  // a unique caption for xdotool to find
    const std::string unique = raise.substr(strlen("search --name "), raise.find(' ', strlen("search --name ")) -
                                                                          strlen("search --name "));
    // After a click the pointer is parked in the screen's bottom-right corner, away from the
    // windows of the other test programs (some draw what lies under the pointer).
    std::string park;
    if (then.find("click") != std::string::npos)
        park = " sleep 0.2 mousemove " + std::to_string(GetSystemMetrics(SM_CXSCREEN) - 1) + " " +
               std::to_string(GetSystemMetrics(SM_CYSCREEN) - 1);
    const bool given = RunUnixCommand(ShownOnDisplay(dialog) + "; xdotool search --sync --name " + unique +
                                          " windowraise mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) +
                                          " sleep 0.2 " + then + park,
                                      10000, [&] {
                                          pump();
                                          MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
                                      });
    if (IsWindow(dialog)) SetWindowTextA(dialog, caption);
    const bool ok = given && (!done || done());
    if (!ok)
        ADD_FAILURE() << "the mouse on \"" << caption << "\" at (" << p.x << ", " << p.y << ") then \"" << then
                      << "\": " << (given ? "its effect never showed" : "xdotool never ended") << "; input taken: "
                      << TakenInput::Describe() << "; " << InFront();
    return ok;
}

// Whether the window is hidden within two seconds, grown by the time factor (the input that
// closes it is handled first).
inline bool HiddenSoon(HWND window) {
    return PumpUntil(WindowManager, [window] { return !IsWindowVisible(window); }, 2000);
}

// The visible top-level window of this thread with the caption, or null.
inline HWND ThreadWindow(const std::string& caption) {
    struct Find {
        const std::string* caption;
        HWND found;
    } find = {&caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            Find* f = reinterpret_cast<Find*>(lParam);
            char text[256] = {0};
            GetWindowTextA(hwnd, text, sizeof text);
            if (IsWindowVisible(hwnd) && *f->caption == text) {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Runs `script` inside the message loop of the next shown top-level window with `caption` (a
// modal dialog about to open), from a thread timer; a window the script leaves open is closed
// then, so a failing test never hangs in the modal loop.
struct ModalScript {
    static std::string& Caption() { static std::string c; return c; }
    static std::function<void(HWND)>& Script() { static std::function<void(HWND)> s; return s; }
    static UINT_PTR& Timer() { static UINT_PTR t = 0; return t; }
    static int& Ran() { static int n = 0; return n; }
    // Whether a window the script leaves open is closed after it (not while the script chains
    // a nested dialog by a posted click).
    static bool& CloseAfter() { static bool c = true; return c; }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND window = ThreadWindow(Caption());
        if (!window) return;
        KillTimer(nullptr, Timer());
        Timer() = 0;
        ++Ran();
        const std::function<void(HWND)> script = Script();  // the script may arm the next one
        if (script) script(window);
        if (CloseAfter() && IsWindow(window) && IsWindowVisible(window)) PostMessageA(window, WM_CLOSE, 0, 0);
    }
    // Arms the script for the next dialog.
    static void Arm(const std::string& caption, std::function<void(HWND)> script) {
        Caption() = caption;
        Script() = std::move(script);
        Ran() = 0;
        CloseAfter() = true;
        if (Timer()) KillTimer(nullptr, Timer());
        Timer() = SetTimer(nullptr, 0, 30, &Tick);
    }
    static void Disarm() {
        if (Timer()) KillTimer(nullptr, Timer());
        Timer() = 0;
    }
};

}  // namespace vxtest
