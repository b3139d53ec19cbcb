// Process-wide handles of the program: its module instance and the main (frame) window, through
// which every part of the program ends it or owns its message boxes.
#pragma once

#include <windows.h>

extern HINSTANCE g_Instance;
extern HWND g_MainWnd;

// Makes a bad CheckedVector index close the program through the frame window: the editors'
// form destroys the frame at once, the common library's form posts WM_CLOSE (exit question).
void InstallIndexFailAction();
