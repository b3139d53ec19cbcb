// The modeless world-map editor window.
#pragma once

#include <windows.h>

class cWorldMapWnd {
public:
    virtual ~cWorldMapWnd() = default;
    HWND m_hWnd = nullptr;
    int m_bReady = 0;
    int m_bMinimized = 0;
    virtual void ShowAll() {}
    virtual void HideAll() {}
};
