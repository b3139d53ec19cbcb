#include "common/win/keyboard_hook.h"

#include <imm.h>

#include "common/win/message_box.h"
#include "common/win/window_class.h"

namespace {
const char kHookProp[] = "cHook";
HHOOK g_Hook = nullptr;
unsigned g_KeyPresses = 0;

// Ctrl as the keyboard says for the key being handled. The Ctrl key itself counts by its own
// transition; any other key asks the thread's key state, which follows every Ctrl that went up,
// also one let go while a window without the hook (a file dialog, a progress window) was in front.
bool CtrlHeldFor(WPARAM key, LPARAM lParam) {
    if (key == VK_CONTROL) return !(lParam & 0x80000000);
    return GetKeyState(VK_CONTROL) < 0;
}

// The window's IME holds a composition string. A window without an input context writes the
// debug message (shown only while tracing).
bool Composing(HWND hwnd) {
    HIMC imc = ImmGetContext(hwnd);
    if (!imc) {
        DebugMessagef("Err ImmGetContext");
        return false;
    }
    LONG length = ImmGetCompositionStringA(imc, GCS_COMPSTR, nullptr, 0);
    ImmReleaseContext(hwnd, imc);
    return length > 0;
}

// Keys that belong to the menus: Alt and F10 open the menu bar, any key typed with Alt held picks a
// menu by its letter, and while a menu is open every key is the menu's. A copy of such a key
// reaching the dialog or the menu loop would pick an item the user did not choose.
bool IsMenuKey(WPARAM key, LPARAM lParam) {
    if (key == VK_MENU || key == VK_F10 || (lParam & (KF_ALTDOWN << 16))) return true;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE));
}

// A combo box whose list is open takes Enter and Esc itself (the list closes on them): a copy
// would press the dialog's default button or cancel the whole dialog as well.
bool ComboListOpen(HWND window) {
    return IsWindowOfClass(window, "ComboBox") && SendMessageA(window, CB_GETDROPPEDSTATE, 0, 0);
}

bool FocusListOpen(HWND dialog) {
    HWND focus = GetFocus();
    if (!focus || focus == dialog || !IsChild(dialog, focus)) return false;
    return ComboListOpen(focus) || ComboListOpen(GetParent(focus));  // the combo or its edit
}

// The focused item of the dialog takes Enter itself (a multi-line edit that starts a new line).
bool FocusWantsEnter(HWND dialog) {
    if (FocusListOpen(dialog)) return true;
    HWND focus = GetFocus();
    if (!focus || focus == dialog || !IsChild(dialog, focus)) return false;
    MSG msg = {};
    msg.hwnd = focus;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    return (SendMessageA(focus, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTMESSAGE) != 0;
}

bool IsNavigationKey(WPARAM key) {
    switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        return true;
    default:
        return key >= VK_F1 && key <= VK_F8;
    }
}
}  // namespace

cHook::cHook() {}
cHook::~cHook() { Uninstall(); }

bool cHook::Install(HWND hwnd, int modeless) {
    m_hWnd = hwnd;
    m_bModeless = modeless;
    if (hwnd) SetPropA(hwnd, kHookProp, reinterpret_cast<HANDLE>(this));
    if (!g_Hook) g_Hook = SetWindowsHookExA(WH_KEYBOARD, &KeyboardHookProc, nullptr, GetCurrentThreadId());
    return g_Hook != nullptr;
}

void cHook::Uninstall() {
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kHookProp) == reinterpret_cast<HANDLE>(this))
        RemovePropA(m_hWnd, kHookProp);
    m_hWnd = nullptr;
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(g_Hook, code, wParam, lParam);
    // A key that goes down (not the repeats of one held down) is a new press, whichever window has it.
    if (!(lParam & 0xC0000000)) ++g_KeyPresses;
    HWND active = GetActiveWindow();
    cHook* hook = active ? reinterpret_cast<cHook*>(GetPropA(active, kHookProp)) : nullptr;
    if (!hook || hook->m_hWnd != active) return CallNextHookEx(g_Hook, code, wParam, lParam);

    const bool ctrlHeld = CtrlHeldFor(wParam, lParam);
    if (lParam & 0x80000000) {  // key up
        if (!(hook->m_bModeless && ctrlHeld) && !IsMenuKey(wParam, lParam))
            PostMessageA(active, WM_KEYUP, wParam, lParam);
        return CallNextHookEx(g_Hook, code, wParam, lParam);
    }
    if (IsMenuKey(wParam, lParam)) return CallNextHookEx(g_Hook, code, wParam, lParam);
    if (wParam == VK_RETURN) {
        if (Composing(active) || FocusWantsEnter(active)) return CallNextHookEx(g_Hook, code, wParam, lParam);
    } else if (wParam == VK_ESCAPE) {
        if (FocusListOpen(active)) return CallNextHookEx(g_Hook, code, wParam, lParam);
    } else if (wParam == VK_TAB) {
        return CallNextHookEx(g_Hook, code, wParam, lParam);
    } else {
        if (IsNavigationKey(wParam) && !Composing(active)) {
            PostMessageA(active, WM_HOOKKEY, wParam, lParam);
            return CallNextHookEx(g_Hook, code, wParam, lParam);
        }
    }
    if (!(hook->m_bModeless && ctrlHeld)) PostMessageA(active, WM_KEYDOWN, wParam, lParam);
    return CallNextHookEx(g_Hook, code, wParam, lParam);
}

void RemoveKeyboardHook() {
    if (g_Hook) UnhookWindowsHookEx(g_Hook);
    g_Hook = nullptr;
}

bool KeyboardHookInstalled() { return g_Hook != nullptr; }

unsigned KeyPressCount() { return g_KeyPresses; }

int HookCtrlHeld() { return GetKeyState(VK_CONTROL) < 0 ? 1 : 0; }
