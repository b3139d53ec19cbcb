// cHook: the thread keyboard hook that makes the keys dialog navigation would swallow reach the
// framework dialog in front. Each dialog installs its registration (window property "cHook");
// for the active dialog the hook re-posts every key: Space, the arrows, Delete and F1..F8 as
// message 2024 (the dialog turns it back into WM_KEYDOWN), the others as WM_KEYDOWN / WM_KEYUP.
// Tab, Enter during IME composition, Enter that the focused item takes itself (a multi-line
// edit) and Enter or Esc while the focused combo box has its list open post nothing; neither do
// the menu keys (Alt, F10, keys typed with Alt held, every key while a menu is open). In a
// modeless dialog, keys typed with Ctrl held (as the keyboard has it) are left to the accelerator
// tables. The hook never swallows a key. It counts the key presses taken from the thread's queue,
// whichever window they go to.
#pragma once

#include <windows.h>

// The message by which the hook hands over the navigation keys.
constexpr UINT WM_HOOKKEY = 2024;

class cHook {
public:
    cHook();
    virtual ~cHook();
    // Stores the window and modeless flag, puts this registration on the window and installs the
    // hook unless one is installed; false when the hook cannot be installed.
    bool Install(HWND hwnd, int modeless);
    // Takes the registration off the window (when it is still this one).
    void Uninstall();

    HWND m_hWnd = nullptr;
    int m_bModeless = 0;
};

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
// Removes the hook at shutdown.
void RemoveKeyboardHook();
bool KeyboardHookInstalled();
// The key presses the hook has seen (a key held down is one press): the commands that one press
// gives, each by its own road, see the same count; the next press counts one more.
unsigned KeyPressCount();
// Ctrl held, as the thread's key state gives it for the key message being handled.
int HookCtrlHeld();
