// The game program started for test play: when it was launched, and a watch on its process. The
// game reports the end of test play with WM_COPYDATA; a game that ends without doing so (it
// crashed or was killed) is noticed through its process, so the editor never stays locked.
#pragma once

#include <windows.h>

// Posted to the frame window when a watched game process has ended; wParam is the launch's
// serial number.
constexpr UINT kMsgGameEnded = WM_APP + 40;

// timeGetTime() at the last launch, and the number of the last launch.
extern DWORD g_TestPlayLaunch;
extern unsigned g_TestPlaySerial;

// The last test-play request was turned down with a box, at timeGetTime() g_TestPlayTurnedDownAt:
// a request within kSamePressMs of it is the same key press, and is dropped without a box.
extern int g_bTestPlayTurnedDown;
extern DWORD g_TestPlayTurnedDownAt;
constexpr DWORD kSamePressMs = 1000;

// Waits for `process` on a thread of its own and posts kMsgGameEnded(serial) to `notify` when
// it ends. Takes the handle over (it is closed after the wait). False when the watch could not
// be started (the handle is closed then too).
bool WatchGameProcess(HANDLE process, HWND notify, unsigned serial);
