// A stand-in for the editor being closed: a frame window of the editor's class whose close asks
// "終了確認" and, after Yes, asks "保存確認" as many times as its file name says ("asks_3.exe":
// three times), then ends with exit code 0.
#include <windows.h>

#include <stdlib.h>
#include <string.h>

static int Questions(void) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, sizeof path);
    const char* name = strrchr(path, '\\');
    name = name ? name + 1 : path;
    return strncmp(name, "asks_", 5) == 0 ? atoi(name + 5) : 0;
}

static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        if (MessageBoxA(hwnd, "エディターを終了しますか？", "終了確認", MB_YESNO) != IDYES) return 0;
        const int questions = Questions();
        for (int i = 0; i < questions; ++i) MessageBoxA(hwnd, "ステージを保存しますか？", "保存確認", MB_YESNOCANCEL);
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Verdanix4";
    if (!RegisterClassA(&wc)) return 2;
    if (!CreateWindowA("Verdanix4", "Verdanix4", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200, NULL, NULL, instance,
                       NULL))
        return 2;
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
