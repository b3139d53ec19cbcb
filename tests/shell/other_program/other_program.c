/* Another program the author goes to while the editor works on (a text editor, say): a window of
 * class "VxOtherProgram" holding one edit box that takes what is typed. It shows where its command
 * line says ("x y", else the top left of the screen) without taking the activation: the author's
 * click into it is what brings it in front. It ends on WM_CLOSE. */
#include <windows.h>
#include <stdlib.h>

static HWND g_edit;

static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        g_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 8,
                                 8, 304, 84, hwnd, (HMENU)1, GetModuleHandleA(NULL), NULL);
        return 0;
    case WM_SETFOCUS:
        if (g_edit) SetFocus(g_edit);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WNDCLASSA wc;
    HWND hwnd;
    MSG msg;
    RECT r = {0, 0, 320, 100};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    int x = 20, y = 20;
    char* end = NULL;
    (void)previous;
    (void)show;
    if (commandLine && *commandLine) {
        x = (int)strtol(commandLine, &end, 10);
        if (end && *end) y = (int)strtol(end, NULL, 10);
    }
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "VxOtherProgram";
    if (!RegisterClassA(&wc)) return 1;
    AdjustWindowRect(&r, style, FALSE);
    hwnd = CreateWindowExA(0, "VxOtherProgram", "other program", style, x, y, r.right - r.left, r.bottom - r.top, NULL,
                           NULL, instance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
