// The stand-in game program (Game.exe). Test play starts the game program of the project folder
// with the stage file's path as its only parameter (or with none, to play the whole game). This
// program shows that path in a window captioned "テストプレイ" and, when the window is closed,
// tells the editor that test play has ended: WM_COPYDATA with dwData 0 and a data block of one
// 32-bit value, sent to the window of class "Verdanix4".
//
// Keys:
//   Esc  closes the window (test play ends, dwData 0 is sent).
//   1    sends WM_COPYDATA with dwData 1 at once and keeps running: a notice that is not the
//        end of test play, which the editor must ignore. Tests use it.
//   2    the game ends by itself a second later, as a game does once the stage is cleared: the
//        window goes on its own, whatever the author does meanwhile (dwData 0 is sent).
//
// The editor recognises this program by its string resource 1, "GAME" (game.rc).
#include <windows.h>

#include <string>

#include "game_resource.h"

namespace {

const wchar_t kClassName[] = L"VxGameStandIn";
HINSTANCE g_instance;
std::wstring g_stagePath;
bool g_endSent = false;
HFONT g_font;
// The timer after which the game ends by itself.
const UINT_PTR kEndTimer = 1;
const UINT kEndDelayMs = 1000;

std::wstring LoadText(UINT id) {
    const wchar_t* text = nullptr;
    int n = LoadStringW(g_instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    return n > 0 ? std::wstring(text, n) : std::wstring();
}

// The parameter part of the command line, taken whole: the editor passes the stage path
// unquoted, so a path with blanks arrives as several words. Surrounding quotes are removed.
std::wstring StagePathFromCommandLine() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    while (*p == L' ' || *p == L'\t') ++p;
    std::wstring rest = p;
    while (!rest.empty() && (rest.back() == L' ' || rest.back() == L'\t' || rest.back() == L'\r' || rest.back() == L'\n'))
        rest.pop_back();
    if (rest.size() >= 2 && rest.front() == L'"' && rest.back() == L'"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Sends WM_COPYDATA to the editor's frame window, when one exists. A hung editor does not hold
// the game up for more than a few seconds.
void NotifyEditor(HWND self, ULONG_PTR code) {
    HWND editor = FindWindowA("Verdanix4", nullptr);
    if (!editor) return;
    DWORD value = 0;
    COPYDATASTRUCT data;
    data.dwData = code;
    data.cbData = sizeof value;
    data.lpData = &value;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(self), reinterpret_cast<LPARAM>(&data),
                        SMTO_ABORTIFHUNG | SMTO_NORMAL, 5000, &result);
}

HWND AddText(HWND parent, int id, const std::wstring& text, int x, int y, int w, int h) {
    HWND item = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, x, y, w,
                                h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, nullptr);
    if (item && g_font) SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
    return item;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: {
            AddText(hwnd, IDC_TITLE, LoadText(IDS_TITLE), 16, 14, 460, 20);
            AddText(hwnd, IDC_STAGE_LABEL, LoadText(IDS_STAGE_LABEL), 16, 44, 70, 20);
            AddText(hwnd, IDC_STAGE_PATH, g_stagePath.empty() ? LoadText(IDS_WHOLE_GAME) : g_stagePath, 90, 44, 390,
                    40);
            AddText(hwnd, IDC_HINT, LoadText(IDS_HINT), 16, 94, 460, 72);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
                return 0;
            }
            if (wParam == '1') {
                NotifyEditor(hwnd, 1);
                return 0;
            }
            if (wParam == '2') {
                SetTimer(hwnd, kEndTimer, kEndDelayMs, nullptr);
                return 0;
            }
            break;
        case WM_TIMER:
            if (wParam == kEndTimer) {
                KillTimer(hwnd, kEndTimer);
                DestroyWindow(hwnd);
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case WM_CLOSE:
            // The editor hears of the end before the window goes: taking a window off the screen
            // can take a while (the X11 driver waits for the window manager), and the editor
            // should not wait for that.
            if (!g_endSent) {
                g_endSent = true;
                NotifyEditor(hwnd, 0);
            }
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            // However else the window goes, test play ends once.
            if (!g_endSent) {
                g_endSent = true;
                NotifyEditor(hwnd, 0);
            }
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    g_instance = instance;
    g_stagePath = StagePathFromCommandLine();
    g_font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS UI Gothic");

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return 1;

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT r = {0, 0, 496, 180};
    AdjustWindowRect(&r, style, FALSE);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    HWND hwnd = CreateWindowExW(0, kClassName, LoadText(IDS_CAPTION).c_str(), style, x, y, w, h, nullptr, nullptr,
                                instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(hwnd);
    SetForegroundWindow(hwnd);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (g_font) DeleteObject(g_font);
    return 0;
}
