/*
 * Watches a game process from a separate thread and posts a message when it ends; the serial
 * travels with the message, so the receiver can tell which launch it belongs to.
 */
#include "stage_editor/test_play_watch.h"

#include <new>

unsigned g_TestPlaySerial = 0;
DWORD g_TestPlayProcessId = 0;
int g_bTestPlayKeyAsked = 0;
unsigned g_TestPlayKeyPress = 0;

namespace {

struct GameWatch {
    HANDLE process;
    HWND notify;
    unsigned serial;
};

DWORD WINAPI WatchRoutine(void* argument) {
    GameWatch* watch = static_cast<GameWatch*>(argument);
    WaitForSingleObject(watch->process, INFINITE);
    CloseHandle(watch->process);
    PostMessageA(watch->notify, kMsgGameEnded, static_cast<WPARAM>(watch->serial), 0);
    delete watch;
    return 0;
}

}  // namespace

bool WatchGameProcess(HANDLE process, HWND notify, unsigned serial) {
    if (!process) return false;
    GameWatch* watch = new (std::nothrow) GameWatch{process, notify, serial};
    HANDLE thread = watch ? CreateThread(nullptr, 0, &WatchRoutine, watch, 0, nullptr) : nullptr;
    // On failure no thread took over, so handle and record are released here; otherwise
    // WatchRoutine releases both.
    if (!thread) {
        CloseHandle(process);
        delete watch;
        return false;
    }
    CloseHandle(thread);
    return true;
}
