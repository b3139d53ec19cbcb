// cTopWindow: the base of the top-level windows of a window class of their own (the frame
// window). It adds the OnCreate slot, which WM_CREATE reaches.
#pragma once

#include "common/win/window.h"

class cTopWindow : public cWindow {
public:
    cTopWindow() = default;
    int OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnCreate(WPARAM wParam, LPARAM lParam);
};
