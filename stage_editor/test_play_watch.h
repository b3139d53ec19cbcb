// The game program started for test play: the launch's number, and a watch on its process. The
// game reports the end of test play with WM_COPYDATA; a game that ends without doing so (it
// crashed or was killed) is noticed through its process, so the editor never stays locked.
#pragma once

#include <windows.h>

// Posted to the frame window when a watched game process has ended; wParam is the launch's
// serial number.
constexpr UINT kMsgGameEnded = WM_APP + 40;

// The number of the last launch, and the game's process it started (0 when unknown): a window of
// that process in front is the game's, whatever window its end-of-test-play message names.
extern unsigned g_TestPlaySerial;
extern DWORD g_TestPlayProcessId;

// A test-play request was made by a key press, KeyPressCount() g_TestPlayKeyPress: a further
// request by that same press is not a new one.
extern int g_bTestPlayKeyAsked;
extern unsigned g_TestPlayKeyPress;

// Waits for `process` on a thread of its own and posts kMsgGameEnded(serial) to `notify` when
// it ends. Takes the handle over (it is closed after the wait). False when the watch could not
// be started (the handle is closed then too).
bool WatchGameProcess(HANDLE process, HWND notify, unsigned serial);
