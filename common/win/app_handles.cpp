/*
 * Defines the shared handles and the action that ends the program through its frame window; while
 * g_MainWnd is null the action does nothing.
 */
#include "common/win/app_handles.h"

#include "common/core/checked_vector.h"

HINSTANCE g_Instance = nullptr;
HWND g_MainWnd = nullptr;

namespace {
void CloseThroughFrame(vx::IndexFailMode mode) {
    if (!g_MainWnd) return;
    if (mode == vx::IndexFailMode::DestroyFrame)
        DestroyWindow(g_MainWnd);
    else
        PostMessageA(g_MainWnd, WM_CLOSE, 0, 0);
}
}  // namespace

void InstallIndexFailAction() { vx::SetIndexFailAction(&CloseThroughFrame); }
