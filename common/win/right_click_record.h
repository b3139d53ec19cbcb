// The right clicks that reached the windows of a thread, read from the button messages themselves
// as the thread takes them from its queue: the program's loop, the modal dialogs', the menus' and
// the list controls' own loops alike (a thread hook sees every message taken). The button's state
// sampled when some message comes misses a press and release that both arrive before the program
// looks (a tap on a touchpad, any click while the program is busy); the messages never do.
#pragma once

#include <windows.h>

// One click: the press and the release that followed it.
struct cRightClick {
    unsigned press = 0;          // the number of its press (RightPressCount once it came)
    HWND pressedOn = nullptr;    // the window the press went to
    HWND releasedOn = nullptr;   // the window the release went to
    POINT at = {0, 0};           // where the button went up, in screen coordinates
    bool leftHeld = false;       // the left button was down as the right one went up
};

// Starts the record for the calling thread; later calls do nothing.
void RecordRightClicks();
// The number of right presses the thread has taken so far.
unsigned RightPressCount();
// Notes a button message the thread took (the hook calls it for every message taken).
void NoteButtonMessage(const MSG& msg);
// The last click when nobody has taken it yet, its press came after press number `after` and
// both its press and its release went to `window` or its descendants: it is taken (the click
// opens one menu only). The window looks when its next message comes: the release reaches it
// at once, itself or, from a control of its, as the cursor query and the context menu request
// the control hands on to it.
// A release whose press the thread did not take (the press went to another program, or to a
// window that was disabled then) is no click.
bool TakeRightClick(HWND window, unsigned after, cRightClick* click);
