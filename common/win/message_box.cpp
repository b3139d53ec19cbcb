#include "common/win/message_box.h"

#include <algorithm>
#include <cstdarg>

#include "common/core/box_text_fit.h"
#include "common/core/report_log.h"
#include "common/core/work_area_fit.h"
#include "common/win/app_handles.h"
#include "common/win/window_class.h"
#include "common/win/window.h"
#include "common/win/window_hold.h"

namespace {
MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

// The box opens centred over the window that asked, inside the work area, instead of in the
// middle of the screen. An owner that lies off the screen (the frame window) leaves the box where
// the system puts it.
HHOOK g_PlaceHook = nullptr;
HWND g_PlaceOwner = nullptr;

// Runs after the box's own WM_INITDIALOG, which puts it in the middle of the screen.
LRESULT CALLBACK PlaceBoxProc(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call && call->message == WM_INITDIALOG && g_PlaceOwner &&
        IsWindowOfClass(call->hwnd, "#32770")) {
        HWND box = call->hwnd;
        RECT owner, rect;
        if (GetWindowRect(g_PlaceOwner, &owner) && GetWindowRect(box, &rect)) {
            const RECT work = DesktopWorkArea(g_PlaceOwner);
            RECT seen;
            if (IntersectRect(&seen, &owner, &work)) {
                int x = 0, y = 0;
                CentreInsideWorkArea(ToScreenBox(work), ToScreenBox(owner), x, y, rect.right - rect.left,
                                     rect.bottom - rect.top);
                SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        g_PlaceOwner = nullptr;  // only the box itself, not what it may open
    }
    return CallNextHookEx(g_PlaceHook, code, wParam, lParam);
}

// The text as the box shows it. The box is as wide as its longest line and as tall as its lines:
// no line may be wider than half the work area near the owner (less the icon and the margins
// beside the text; the system wraps breakable text about there too, so it keeps these lines as
// they are), and the lines must leave room for the caption and the buttons.
std::string FitTextToWorkArea(HWND owner, const char* text, UINT type) {
    const RECT work = DesktopWorkArea(owner ? owner : GetActiveWindow());
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    HFONT font = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
                     ? CreateFontIndirectA(&metrics.lfMessageFont)
                     : nullptr;
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    const int line = tm.tmHeight > 0 ? tm.tmHeight : 16;
    const int margin = GetSystemMetrics(SM_CXICON);  // the space the box keeps around its text
    const int icon = (type & MB_ICONMASK) ? GetSystemMetrics(SM_CXICON) : 0;
    const int maxWidth = (work.right - work.left) / 2 - icon - 2 * margin;
    // Caption, frame, the margins above and below the text, and the row of buttons.
    const int around = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFIXEDFRAME) +
                       std::max(3 * line, 2 * GetSystemMetrics(SM_CYICON));
    const int maxLines = ((work.bottom - work.top) - around) / line;
    std::string fitted = FitBoxText(text ? text : "", maxWidth, maxLines, [dc](const char* s, size_t n) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, s, static_cast<int>(n), &size);
        return static_cast<int>(size.cx);
    });
    if (previous) SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    if (font) DeleteObject(font);
    return fitted;
}

// A box that opens while the author is in another program (the end of a load, a damaged file
// found at the start) shows without taking the activation: that program keeps the keys until the
// author comes to the box. The box's own procedure sees its showing first.
HHOOK g_QuietHook = nullptr;
WNDPROC g_QuietBoxProc = nullptr;
LRESULT CALLBACK QuietBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING && lParam) {
        WINDOWPOS* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos->flags & SWP_SHOWWINDOW) pos->flags |= SWP_NOACTIVATE;
    }
    return CallWindowProcA(g_QuietBoxProc, hwnd, message, wParam, lParam);
}
LRESULT CALLBACK QuietBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call && call->message == WM_CREATE && !g_QuietBoxProc &&
        IsWindowOfClass(call->hwnd, "#32770"))
        g_QuietBoxProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(call->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QuietBoxProc)));
    return CallNextHookEx(g_QuietHook, code, wParam, lParam);
}

int ShowBoxPlaced(HWND owner, const char* text, const char* caption, UINT type);

int ShowBoxOverOwner(HWND owner, const char* text, const char* caption, UINT type) {
    if (g_QuietHook || !AuthorInOtherProgram()) return ShowBoxPlaced(owner, text, caption, type);
    g_QuietHook = SetWindowsHookExA(WH_CALLWNDPROCRET, &QuietBoxHook, nullptr, GetCurrentThreadId());
    const int result = ShowBoxPlaced(owner, text, caption, type);
    if (g_QuietHook) UnhookWindowsHookEx(g_QuietHook);
    g_QuietHook = nullptr;
    g_QuietBoxProc = nullptr;
    return result;
}

int ShowBoxPlaced(HWND owner, const char* text, const char* caption, UINT type) {
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (!top || !IsWindowVisible(top) || g_PlaceHook) return MessageBoxA(owner, text, caption, type);
    g_PlaceOwner = top;
    g_PlaceHook = SetWindowsHookExA(WH_CALLWNDPROCRET, &PlaceBoxProc, nullptr, GetCurrentThreadId());
    const int result = MessageBoxA(owner, text, caption, type);
    if (g_PlaceHook) UnhookWindowsHookEx(g_PlaceHook);
    g_PlaceHook = nullptr;
    g_PlaceOwner = nullptr;
    return result;
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { BoxHandler() = std::move(handler); }

int MessageBoxRouted(HWND owner, const char* text, const char* caption, UINT type) {
    if (BoxHandler()) return BoxHandler()(MessageBoxCall{owner, text ? text : "", caption ? caption : "", type});
    // The box disables its owner; the windows the owner owns wait for the answer too (a box of
    // the hidden frame window would leave every window of the editor working under it). The
    // window the author was in is active again afterwards, not the owner the box hands back to.
    cWindowHold others;
    others.Take({}, OwnedTopLevelWindows(owner));
    const int result = ShowBoxOverOwner(owner, FitTextToWorkArea(owner, text, type).c_str(), caption, type);
    others.Release();
    others.GiveBackActivation();
    return result;
}

int MessageBoxOwned(HWND owner, const char* text, const char* caption, UINT type) {
    return MessageBoxRouted(owner, text, caption, type);
}

int MessageBoxActive(const char* text, const char* caption, UINT type) {
    return MessageBoxRouted(GetActiveWindow(), text, caption, type);
}

int ErrorBox(const char* text) { return MessageBoxActive(text, "エラー", MB_OK); }

int ErrorMessagef(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return ErrorBox(text.c_str());
}

int ErrorMessagefOwned(HWND owner, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return MessageBoxOwned(owner, text.c_str(), "エラー", MB_OK);
}

int DebugMessagef(const char* format, ...) {
    if (!TraceEnabled()) return 0;
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return MessageBoxActive(text.c_str(), "エラー", MB_OK);
}

void OutOfMemory() {
    ErrorBox("メモリが不足しています！");
    if (g_MainWnd) PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
}

bool ConfirmExit(HWND owner) {
    return MessageBoxRouted(owner, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES;
}
