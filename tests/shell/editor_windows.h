// The windows of a running Editor.exe seen from a test program: their rectangles as xdotool
// points, a toolbar button's place, the map view, the page a sheet shows, and a window named for a
// failure message.
// Nothing here sends the editor a message that would wake its loop, except where the toolbar is
// asked for a button's rectangle.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/dc_pixels.h"
#include "tests/common/time_factor.h"

namespace vxtest {

// Polls `done` every 20 ms until it holds or `timeoutMs`, grown by the time factor, has passed;
// whether it held.
inline bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD limit = Scaled(timeoutMs);
    for (DWORD start = GetTickCount();; Sleep(20)) {
        if (done()) return true;
        if (GetTickCount() - start >= limit) return done();
    }
}

inline RECT Rect(HWND w) {
    RECT r = {0, 0, 0, 0};
    GetWindowRect(w, &r);
    return r;
}

// The text of an item of the editor's (a standard message, which the system carries across).
inline std::string ItemText(HWND item) {
    char text[2048] = "";
    SendMessageA(item, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// The window with the keyboard focus in the thread of `w` (asked of the window server, so a
// stuck editor still gives it).
inline HWND FocusOf(HWND w) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) ? info.hwndFocus : nullptr;
}

// A shown child window of the editor's by class and text (the kind buttons of the command chooser).
inline HWND ChildByText(HWND parent, const char* className, const std::string& text) {
    struct Ctx {
        const char* cls;
        const std::string* text;
        HWND found;
    } ctx{className, &text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lp) -> BOOL {
            Ctx* c = reinterpret_cast<Ctx*>(lp);
            char cls[64] = "", caption[256] = "";
            GetClassNameA(child, cls, sizeof cls);
            GetWindowTextA(child, caption, sizeof caption);
            if (lstrcmpiA(cls, c->cls) == 0 && *c->text == caption && IsWindowVisible(child)) {
                c->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

inline std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
inline std::string Centre(const RECT& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
inline std::string Centre(HWND w) { return Centre(Rect(w)); }

// xdotool's click on the middle of the window's caption, which activates it as a user's click does.
inline std::string ClickCaption(HWND w) {
    const RECT r = Rect(w);
    const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    return "mousemove " + Point((r.left + r.right) / 2, y) + " click 1";
}

// The colour of the window's caption as the screen shows it, at its left end (where the gradient
// starts and no text is drawn; a window without an icon there).
inline COLORREF CaptionColour(HWND w) {
    const RECT r = Rect(w);
    HDC screen = GetDC(nullptr);
    const COLORREF c =
        GetPixel(screen, r.left + GetSystemMetrics(SM_CXFIXEDFRAME) + 2, r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + 2);
    ReleaseDC(nullptr, screen);
    return c;
}
// Whether the caption is drawn as the active window's is.
inline bool CaptionDrawnActive(HWND w) { return CaptionColour(w) == GetSysColor(COLOR_ACTIVECAPTION); }

// A window as a failure message names it: caption and class, and whether it is the editor's.
inline std::string Describe(HWND w, DWORD editorPid) {
    if (!w) return "nothing";
    char caption[256] = "", cls[64] = "";
    GetWindowTextA(w, caption, sizeof caption);
    GetClassNameA(w, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return "\"" + std::string(caption) + "\" (" + cls + (pid == editorPid ? ")" : ", not the editor's)");
}

// The screen rectangle of a toolbar button: the toolbar writes it into the editor's memory, from
// where it is read.
inline RECT ToolbarButton(DWORD pid, HWND toolbar, int command) {
    RECT r = {0, 0, 0, 0};
    const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process || index < 0) return r;
    void* remote = VirtualAllocEx(process, nullptr, sizeof r, MEM_COMMIT, PAGE_READWRITE);
    if (remote && SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)))
        ReadProcessMemory(process, remote, &r, sizeof r, nullptr);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The pixels of a rectangle of the screen as it shows now (0x00RRGGBB, row by row): what a person
// sees there, read in one go.
inline std::vector<unsigned> ScreenPixels(const RECT& r) {
    HDC screen = GetDC(nullptr);
    std::vector<unsigned> pixels = DcPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (screen) ReleaseDC(nullptr, screen);
    return pixels;
}

// The largest visible child of a window: the map view of the editing window, the view of a palette.
inline HWND LargestChild(HWND window) {
    HWND largest = nullptr;
    long area = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT r = Rect(child);
        const long a = static_cast<long>(r.right - r.left) * (r.bottom - r.top);
        if (IsWindowVisible(child) && a > area) {
            area = a;
            largest = child;
        }
    }
    return largest;
}

// The map view of the editing window.
inline HWND MapView(HWND editor) { return LargestChild(editor); }

// What a map view shows inside a cell of 32 pixels (the view scrolled to its top left): its
// middle, clear of the frames the editor draws on a cell's border (the pen's, a selection's).
inline std::vector<unsigned> CellLook(HWND view, int col, int row) {
    const RECT r = Rect(view);
    const int x = r.left + col * 32, y = r.top + row * 32;
    return ScreenPixels(RECT{x + 6, y + 6, x + 26, y + 26});
}

// Whether a palette window shows entry `index` picked: the white frame round it in its view (the
// largest child; eight entries of 32 pixels a row, scrolled to the top).
inline bool PaletteShowsPicked(HWND palette, int index) {
    const RECT v = Rect(LargestChild(palette));
    const int x = v.left + (index % 8) * 32, y = v.top + (index / 8) * 32;
    const std::vector<unsigned> px = ScreenPixels(RECT{x - 2, y - 2, x + 35, y + 35});  // 37 x 37
    if (px.size() != 37u * 37u) return false;
    auto white = [&](int dx, int dy) { return px[static_cast<size_t>((dy + 2) * 37 + dx + 2)] == 0xFFFFFFu; };
    // The middle of each side, on the line or a pixel beside it.
    auto side = [&](int dx, int dy, bool across) {
        for (int d = -1; d <= 1; ++d)
            if (across ? white(dx + d, dy) : white(dx, dy + d)) return true;
        return false;
    };
    return side(16, 0, false) && side(16, 32, false) && side(0, 16, true) && side(32, 16, true);
}

// The page a property sheet of the editor's shows; null when the sheet did not answer in 5 s (grown
// by the time factor).
inline HWND CurrentPage(HWND sheet) {
    DWORD_PTR page = 0;
    return SendMessageTimeoutA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_BLOCK, Scaled(5000), &page)
               ? reinterpret_cast<HWND>(page)
               : nullptr;
}

}  // namespace vxtest
