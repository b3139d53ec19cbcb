// What a window or a message box that opens over the others takes from them while it is open,
// and gives back before it goes: the windows it hid, the windows it disabled, and the activation.
//
// Every hold of the program goes through here (the dialogs' open flags, the message boxes, the
// window manager's ShowAll/EnableAll for the sheets and data windows), and each window counts the
// holds that keep it hidden and those that keep it disabled. A hold takes a window that is shown
// (enabled), or that another hold keeps hidden (disabled); the window shows (is enabled) again
// when the last hold that took it ends, whatever the order the holds end in. A window hidden
// (disabled) before any hold took it stays so. The activation goes back to the window that was
// active when the hold was taken: when a window goes while the others are still disabled, the
// window system hands the activation to the next window that can take it, which is the hidden
// frame window, and every key is lost until a click.
#pragma once

#include <windows.h>

#include <vector>

class cWindowHold {
public:
    cWindowHold() = default;
    cWindowHold(const cWindowHold&) = delete;
    cWindowHold& operator=(const cWindowHold&) = delete;
    // A hold still taken gives its windows back (not the activation).
    ~cWindowHold();

    // Notes the active window, then hides `hide` and disables `disable` (as Hide and Disable). A
    // hold already taken is given back first.
    void Take(const std::vector<HWND>& hide, const std::vector<HWND>& disable);
    // Adds to what this hold keeps hidden (disabled) those of `windows` that it does not keep yet
    // and that are shown (enabled) or kept hidden (disabled) by another hold.
    void Hide(const std::vector<HWND>& windows);
    void Disable(const std::vector<HWND>& windows);
    // Gives back what this hold hid (disabled): each window shows, without being activated (is
    // enabled), unless another hold still keeps it.
    void Show();
    void Enable();
    // Both. Called before the window that took the hold goes, so the system's own hand-over
    // finds the others enabled.
    void Release();
    // The window active at Take gets the activation again, when it can take it (see
    // GiveActivationTo). Once only; Release first.
    void GiveBackActivation();
    bool Taken() const { return m_bTaken; }
    // Keeps no window hidden or disabled.
    bool Empty() const { return m_Hidden.empty() && m_Disabled.empty(); }
    HWND ActiveBefore() const { return m_hActiveBefore; }

private:
    bool m_bTaken = false;
    HWND m_hActiveBefore = nullptr;
    std::vector<HWND> m_Hidden;
    std::vector<HWND> m_Disabled;
};

// True while a hold keeps the window hidden (disabled).
bool HeldHidden(HWND window);
bool HeldDisabled(HWND window);

// Makes `window` the active window when it exists, is shown, is enabled and is not the hidden
// frame window; true when it is the active window afterwards.
bool GiveActivationTo(HWND window);

// Every activation of the program goes through GiveActivationTo or the two below: a hidden or
// disabled window (one that a box or a sheet waits over) is never made active, put in front or
// given the keys.

// GiveActivationTo, then the keyboard focus on `window` itself (off its items); nothing when it
// cannot take the activation. True when it has the focus afterwards.
bool GiveKeysTo(HWND window);

// After the program has been in the background (test play), the window the author was using
// comes in front and takes the activation and the keys: `mainWindow` when it can take it (a tool
// window beside it, such as a palette, gives way to it); else the window of this thread last
// active among those `mainWindow`'s owner owns (the open box, sheet or dialog that holds it), when
// it can take it; else the window in front of those that can. The window it brought forward, or
// nothing.
HWND BringWindowInUseForward(HWND mainWindow);

// Ends a menu of this thread that is open (a popup menu or a menu bar being tracked) as Esc does:
// nothing is chosen. True when one was open. A menu is a window of its own over its owner, and it
// takes every key while it is open; a window brought forward or given the focus meanwhile is
// raised above it on the display, so that the menu vanishes from the screen but goes on taking
// the keys, and runs its item on the next Return. Called from inside the menu's own loop (a
// message sent to us while it runs), the menu goes once that message has been answered.
bool EndOpenMenu();
// Whether a menu of this thread is open.
bool MenuOpen();

// Whether the author is in another program: the window in front belongs to a process other than
// ours, than `counted`'s and than the process `countedProcess` (the game's window and process,
// which the end of test play takes the keys back from). No window in front, or the desktop, is no
// program.
bool OtherProgramInFront(HWND counted = nullptr, DWORD countedProcess = 0);

// The window in front when the program started (the one it was started from), until the start has
// ended (nullptr): the program's first windows and boxes come in front of it.
void SetStartedFrom(HWND window);
// OtherProgramInFront, the program started from counted as ours while the program starts: the
// author went to another program, and what the program opens now is no answer to the author's input.
bool AuthorInOtherProgram();

// While one is alive (and was made with `away` true), the windows the program opens show without
// taking the activation, and GiveActivationTo and SeatFocusAgain do nothing: work the program ends
// on its own (a stage load, the start) while the author is in another program leaves that program
// in front with the keys. Under Wine a window shown, activated or given the focus while another
// program is in front raises itself over it and takes the display's keyboard.
class cOpenInBackground {
public:
    explicit cOpenInBackground(bool away);
    cOpenInBackground(const cOpenInBackground&) = delete;
    cOpenInBackground& operator=(const cOpenInBackground&) = delete;
    ~cOpenInBackground();

private:
    bool m_bAway;
};
// Before a window of ours goes while the author is in another program: when it is the active
// window, this thread is left with none. Else the window system hands the activation to the next
// window of ours as it goes, and under Wine that window takes the display's keyboard from the
// program in front. True when another program is in front (nothing of ours is to take the
// activation back then).
bool LetGoOfActivationForOtherProgram(HWND going);

// Whether a cOpenInBackground made with `away` true is alive; a window's show command (SW_SHOW
// becomes SW_SHOWNA).
bool OpeningInBackground();
int ShowCommandNow(int show);

// How long a focus request dated by a message of `messageTime` waits, the tick count being `now`:
// until the message is a tenth of a second old (a message dated ahead of the clock waits the more).
DWORD FocusRequestWait(DWORD messageTime, DWORD now);

// After another program's window that held the display's keyboard has gone (the game's, when
// test play ends), the keys come back to the window the author was using: when no window of ours
// that can take it is active (the display left the foreground on no window, or the window system
// activated the hidden frame window in place of the one that went), BringWindowInUseForward
// (mainWindow); then the active window takes its focus again (SeatFocusAgain; the keys, when its
// focus was on no window), dated by the message being handled, whatever the window system counted
// active before; the request waits FocusRequestWait(messageTime, now). Nothing while a menu is
// open: the author is in it, and its owner has the keyboard. When another program's window is in
// front, the author went there: nothing either. The first form takes the message being handled.
void TakeKeysBackAfterOtherWindowWent(HWND mainWindow);
void TakeKeysBackAfterOtherWindowWent(HWND mainWindow, DWORD messageTime, DWORD now);

// A press on the caption of the window that is already active (`msg`, as the loop took it): the
// author asks for its keys. Under Wine the display's keyboard can be on no window while the
// window system still counts ours active (it was on another window, of ours or the game's, that
// went off the screen): the press changes no activation and moves no focus, so the keys stayed
// lost however often the author clicked. The window takes its focus again, dated by the press,
// and the display's keyboard follows. Nothing for any other message.
void TakeKeysOnCaptionPress(const MSG& msg);

// Takes the focus of `window` again when it is shown and active and its focus is inside it. A
// window builds its items, and takes the focus, before it is on the screen; under Wine the
// display's keyboard moves only when the focus moves, and a request for a window not yet on the
// screen is dropped. When the window that had the keyboard was hidden to make room for this one
// (the database, the system settings), the keys typed next reached no window until a click.
void SeatFocusAgain(HWND window);
// The same for a window that has just shown while its owner is hidden (or it has none): the
// owner held the display's keyboard and lost it when it was hidden. A window shown over its
// owner leaves the keyboard where it is, on a window that stays.
void SeatFocusOverHiddenOwner(HWND window);

// The top-level windows of this thread that `owner`'s top-level window owns, directly or through
// other owned windows (a message box over `owner` keeps them disabled while it is open).
std::vector<HWND> OwnedTopLevelWindows(HWND owner);
