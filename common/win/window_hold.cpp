#include "common/win/window_hold.h"

#include <algorithm>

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

// The holds on each window: how many keep it hidden, how many keep it disabled. A window leaves
// the list when no hold keeps it, or once it has gone.
struct HoldCount {
    HWND window;
    int hidden;
    int disabled;
};
std::vector<HoldCount>& HoldCounts() {
    static std::vector<HoldCount> counts;
    return counts;
}
HoldCount* CountOf(HWND w) {
    std::vector<HoldCount>& counts = HoldCounts();
    counts.erase(std::remove_if(counts.begin(), counts.end(),
                                [](const HoldCount& c) { return !IsWindow(c.window) || (!c.hidden && !c.disabled); }),
                 counts.end());
    for (HoldCount& c : counts)
        if (c.window == w) return &c;
    return nullptr;
}

// One kind of hold (hiding or disabling), as a table of its operations.
struct HoldKind {
    int HoldCount::*count;
    bool (*free)(HWND);       // the window is as no hold would have it (shown, enabled)
    void (*apply)(HWND);      // hides or disables it
    void (*giveBack)(HWND);   // shows (without activating) or enables it
};
const HoldKind kHiding = {&HoldCount::hidden, &IsShown, [](HWND w) { ShowWindow(w, SW_HIDE); },
                          [](HWND w) { ShowWindow(w, SW_SHOWNA); }};
const HoldKind kDisabling = {&HoldCount::disabled, [](HWND w) { return !IsDisabled(w); },
                             [](HWND w) { SetDisabled(w, true); }, [](HWND w) { SetDisabled(w, false); }};

void HoldWindows(const HoldKind& kind, const std::vector<HWND>& windows, std::vector<HWND>& held) {
    for (HWND w : windows) {
        if (!w || !IsWindow(w) || std::find(held.begin(), held.end(), w) != held.end()) continue;
        HoldCount* c = CountOf(w);
        if (c && c->*kind.count > 0) {
            ++(c->*kind.count);
        } else if (kind.free(w)) {
            kind.apply(w);
            if (!c) {
                HoldCounts().push_back(HoldCount{w, 0, 0});
                c = &HoldCounts().back();
            }
            c->*kind.count = 1;
        } else {
            continue;  // hidden (disabled) by no hold: not this hold's to give back
        }
        held.push_back(w);
    }
}

void GiveBackWindows(const HoldKind& kind, std::vector<HWND>& held) {
    std::vector<HWND> windows;
    windows.swap(held);
    for (HWND w : windows) {
        HoldCount* c = CountOf(w);
        if (!c || c->*kind.count <= 0) continue;
        if (--(c->*kind.count) == 0) kind.giveBack(w);
    }
}
}  // namespace

bool HeldHidden(HWND window) {
    const HoldCount* c = window ? CountOf(window) : nullptr;
    return c && c->hidden > 0;
}

bool HeldDisabled(HWND window) {
    const HoldCount* c = window ? CountOf(window) : nullptr;
    return c && c->disabled > 0;
}

cWindowHold::~cWindowHold() { Release(); }

void cWindowHold::Take(const std::vector<HWND>& hide, const std::vector<HWND>& disable) {
    if (m_bTaken) {
        Release();
        GiveBackActivation();
    }
    m_hActiveBefore = GetActiveWindow();
    Hide(hide);
    Disable(disable);
    m_bTaken = true;
}

void cWindowHold::Hide(const std::vector<HWND>& windows) { HoldWindows(kHiding, windows, m_Hidden); }

void cWindowHold::Disable(const std::vector<HWND>& windows) { HoldWindows(kDisabling, windows, m_Disabled); }

void cWindowHold::Show() { GiveBackWindows(kHiding, m_Hidden); }

void cWindowHold::Enable() { GiveBackWindows(kDisabling, m_Disabled); }

void cWindowHold::Release() {
    m_bTaken = false;
    Enable();
    Show();
}

void cWindowHold::GiveBackActivation() {
    const HWND w = m_hActiveBefore;
    m_hActiveBefore = nullptr;
    GiveActivationTo(w);
}

namespace {
int g_BackgroundOpens = 0;
}  // namespace

cOpenInBackground::cOpenInBackground(bool away) : m_bAway(away) {
    if (m_bAway) ++g_BackgroundOpens;
}

cOpenInBackground::~cOpenInBackground() {
    if (m_bAway) --g_BackgroundOpens;
}

bool OpeningInBackground() { return g_BackgroundOpens > 0; }

int ShowCommandNow(int show) {
    if (!OpeningInBackground()) return show;
    switch (show) {
    case SW_SHOW: return SW_SHOWNA;
    case SW_SHOWNORMAL:
    case SW_RESTORE: return SW_SHOWNOACTIVATE;
    default: return show;
    }
}

bool OtherProgramInFront(HWND counted, DWORD countedProcess) {
    const HWND front = GetForegroundWindow();
    if (!front || front == GetDesktopWindow()) return false;
    DWORD program = 0;
    GetWindowThreadProcessId(front, &program);
    if (!program || program == GetCurrentProcessId() || program == countedProcess) return false;
    DWORD countedProgram = 0;
    if (counted && IsWindow(counted)) GetWindowThreadProcessId(counted, &countedProgram);
    return program != countedProgram;
}

bool LetGoOfActivationForOtherProgram(HWND going) {
    if (!OtherProgramInFront()) return false;
    if (going && GetActiveWindow() == going) SetActiveWindow(nullptr);
    return true;
}

namespace {
HWND g_StartedFrom = nullptr;
}  // namespace

void SetStartedFrom(HWND window) { g_StartedFrom = window; }

bool AuthorInOtherProgram() { return OtherProgramInFront(g_StartedFrom); }

bool GiveActivationTo(HWND window) {
    if (OpeningInBackground()) return false;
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
    // The main window whenever it can take the activation: a window that holds it (a box, a
    // sheet, a dialog) keeps it hidden or disabled, and the tool windows beside it (the palettes,
    // the group bar) are no place to come back to.
    if (CanTakeActivation(mainWindow))
        chosen = mainWindow;
    else if (CanTakeActivation(last) && GetAncestor(last, GA_ROOTOWNER) == root)
        chosen = last;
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

bool MenuOpen() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

bool EndOpenMenu() {
    if (!MenuOpen()) return false;
    EndMenu();
    return true;
}

namespace {
// How old the message being handled must be before a focus request is dated by it (see below).
const DWORD kFocusDateMargin = 100;
}  // namespace

DWORD FocusRequestWait(DWORD messageTime, DWORD now) {
    // The tick count wraps: the difference, read signed, is the message's age (negative when it
    // is dated ahead of the clock).
    const LONG age = static_cast<LONG>(now - messageTime);
    if (age >= static_cast<LONG>(kFocusDateMargin)) return 0;
    // A date far ahead is no date the clock will reach soon: no more than a second's wait.
    if (age < -static_cast<LONG>(1000 - kFocusDateMargin)) return 1000;
    return static_cast<DWORD>(static_cast<LONG>(kFocusDateMargin) - age);
}

void TakeKeysBackAfterOtherWindowWent(HWND mainWindow) {
    TakeKeysBackAfterOtherWindowWent(mainWindow, static_cast<DWORD>(GetMessageTime()), GetTickCount());
}

void TakeKeysBackAfterOtherWindowWent(HWND mainWindow, DWORD messageTime, DWORD now) {
    if (MenuOpen()) return;
    // The display takes a focus request only when its date lies between the other program's last
    // focus change and the display's own time. Under Wine the date is the time of the message
    // being handled, turned into the display's clock by an offset that Wine reckons from the
    // display's events as they arrive, and that offset can run some milliseconds ahead: a request
    // dated by a message posted a moment ago reached the display before the display's clock had
    // come to that date, was turned down, and the keys stayed on no window. The request waits
    // until the message that told us is a little older.
    if (const DWORD wait = FocusRequestWait(messageTime, now)) Sleep(wait);
    // Another program's window in front: the author went there.
    if (OtherProgramInFront()) return;
    // The display hands the foreground to the desktop (or to nothing) when the window of ours that
    // it last gave the keyboard is reported to have lost it after we took the activation again;
    // and the window system, looking for a window to activate in place of the one that went, may
    // have taken the hidden frame window.
    const HWND active = GetActiveWindow();
    if (!CanTakeActivation(active)) BringWindowInUseForward(mainWindow);
    // Whatever the window system counts active, the display's keyboard may be on no window: the
    // window that had it went, and our requests made before were dated earlier than the other
    // program's own and turned down. The request made now is dated by the message that told us.
    const HWND inUse = GetActiveWindow();
    if (!inUse || !IsWindowVisible(inUse)) return;
    if (GetFocus())
        SeatFocusAgain(inUse);
    else
        GiveKeysTo(inUse);
}

void SeatFocusAgain(HWND window) {
    if (OpeningInBackground()) return;
    if (!window || !IsWindowVisible(window) || GetActiveWindow() != window) return;
    HWND focus = GetFocus();
    if (!focus || (focus != window && !IsChild(window, focus))) return;
    // The same window again is no change: the focus leaves for a moment.
    SetFocus(nullptr);
    SetFocus(focus);
}

void TakeKeysOnCaptionPress(const MSG& msg) {
    if (msg.message != WM_NCLBUTTONDOWN || msg.wParam != HTCAPTION) return;
    if (!msg.hwnd || msg.hwnd != GetActiveWindow() || MenuOpen()) return;
    if (!GetFocus()) {
        GiveKeysTo(msg.hwnd);
        return;
    }
    SeatFocusAgain(msg.hwnd);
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
