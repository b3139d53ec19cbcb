/*
 * Lets the base class handle each message first, then gives WM_CREATE to OnCreate.
 */
#include "common/win/top_window.h"

int cTopWindow::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = cWindow::OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CREATE) OnCreate(wParam, lParam);
    return result;
}

void cTopWindow::OnCreate(WPARAM, LPARAM) {}
