#include "common/win/window_hold.h"

#include "common/win/app_handles.h"

namespace {
// Through the window style, as the window manager disables its windows: the keyboard focus
// inside a window stays where it was.
bool IsDisabled(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_DISABLED) != 0; }
void SetDisabled(HWND w, bool disabled) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE));
    SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(disabled ? style | WS_DISABLED : style & ~WS_DISABLED));
}
bool IsShown(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0; }
}  // namespace

cWindowHold::~cWindowHold() { Release(); }

void cWindowHold::Take(const std::vector<HWND>& hide, const std::vector<HWND>& disable) {
    if (m_bTaken) {
        Release();
        GiveBackActivation();
    }
    m_hActiveBefore = GetActiveWindow();
    m_Hidden.clear();
    m_Disabled.clear();
    for (HWND w : hide)
        if (w && IsWindow(w) && IsShown(w)) {
            ShowWindow(w, SW_HIDE);
            m_Hidden.push_back(w);
        }
    for (HWND w : disable)
        if (w && IsWindow(w) && !IsDisabled(w)) {
            SetDisabled(w, true);
            m_Disabled.push_back(w);
        }
    m_bTaken = true;
}

void cWindowHold::Release() {
    if (!m_bTaken) return;
    m_bTaken = false;
    for (HWND w : m_Disabled)
        if (IsWindow(w)) SetDisabled(w, false);
    for (HWND w : m_Hidden)
        if (IsWindow(w)) ShowWindow(w, SW_SHOWNA);
    m_Disabled.clear();
    m_Hidden.clear();
}

void cWindowHold::GiveBackActivation() {
    const HWND w = m_hActiveBefore;
    m_hActiveBefore = nullptr;
    GiveActivationTo(w);
}

bool GiveActivationTo(HWND window) {
    if (!window || !IsWindow(window) || window == g_MainWnd) return false;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    if (GetActiveWindow() != window) SetActiveWindow(window);
    return GetActiveWindow() == window;
}

namespace {
bool CanTakeActivation(HWND window) {
    return window && IsWindow(window) && window != g_MainWnd &&
           GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && IsWindowVisible(window) &&
           IsWindowEnabled(window);
}

struct FrontQuery {
    HWND found;
};

// The first window in the order of the screen, front first, that can take the activation and has
// a caption: a box, a sheet, a dialog or a window of the editor.
BOOL CALLBACK FindFront(HWND w, LPARAM lp) {
    FrontQuery* q = reinterpret_cast<FrontQuery*>(lp);
    if ((GetWindowLongA(w, GWL_STYLE) & WS_CAPTION) != WS_CAPTION || !CanTakeActivation(w)) return TRUE;
    q->found = w;
    return FALSE;
}
}  // namespace

bool GiveKeysTo(HWND window) {
    if (!GiveActivationTo(window)) return false;
    if (GetFocus() != window) SetFocus(window);
    return GetFocus() == window;
}

HWND BringWindowInUseForward(HWND mainWindow) {
    HWND root = mainWindow && IsWindow(mainWindow) ? GetAncestor(mainWindow, GA_ROOTOWNER) : nullptr;
    HWND last = root ? GetLastActivePopup(root) : nullptr;
    HWND chosen = nullptr;
    if (CanTakeActivation(last) && GetAncestor(last, GA_ROOTOWNER) == root)
        chosen = last;
    else if (CanTakeActivation(mainWindow))
        chosen = mainWindow;
    else {
        FrontQuery q{nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &FindFront, reinterpret_cast<LPARAM>(&q));
        chosen = q.found;
    }
    if (!CanTakeActivation(chosen)) return nullptr;
    // Another program's window (the game's) may still be in front: this one comes before it, or
    // that window going would hand the activation to whichever of ours lies next. In front first:
    // a window activated while another program's is in front draws its caption grey, and stays so.
    if (GetForegroundWindow() != chosen) SetForegroundWindow(chosen);
    return GiveActivationTo(chosen) ? chosen : nullptr;
}

void SeatFocusAgain(HWND window) {
    if (!window || !IsWindowVisible(window) || GetActiveWindow() != window) return;
    HWND focus = GetFocus();
    if (!focus || (focus != window && !IsChild(window, focus))) return;
    // The same window again is no change: the focus leaves for a moment.
    SetFocus(nullptr);
    SetFocus(focus);
}

void SeatFocusOverHiddenOwner(HWND window) {
    HWND owner = window ? GetWindow(window, GW_OWNER) : nullptr;
    if (owner && IsWindowVisible(owner)) return;
    SeatFocusAgain(window);
}

namespace {
struct OwnedQuery {
    HWND root;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectOwned(HWND w, LPARAM lp) {
    OwnedQuery* q = reinterpret_cast<OwnedQuery*>(lp);
    if (w == q->root) return TRUE;
    // The chain of owners is short (frame, editing window, palette, sheet); the bound only guards
    // against a loop.
    HWND owner = GetWindow(w, GW_OWNER);
    for (int depth = 0; owner && depth < 32; ++depth) {
        if (owner == q->root) {
            q->found.push_back(w);
            break;
        }
        owner = GetWindow(owner, GW_OWNER);
    }
    return TRUE;
}
}  // namespace

std::vector<HWND> OwnedTopLevelWindows(HWND owner) {
    OwnedQuery q{owner ? GetAncestor(owner, GA_ROOT) : nullptr, {}};
    if (!q.root) return {};
    EnumThreadWindows(GetCurrentThreadId(), &CollectOwned, reinterpret_cast<LPARAM>(&q));
    return q.found;
}
