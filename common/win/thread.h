// cThread: one worker thread. The stage loader reads a stage on it while the UI thread waits;
// the frame window stops it at the end. A stop request reaches the worker as WM_QUIT in its
// thread queue (QuitRequested); a routine must end by itself. Stop returns only once the thread
// has really ended, so the UI never touches data the worker still writes.
#pragma once

#include <windows.h>

class cThread {
public:
    using Routine = unsigned(__stdcall*)(void* argument);

    cThread() = default;
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;
    // Stops a running thread (waiting for its end).
    ~cThread();

    // Starts the routine on a new thread; 0 when none was created (or one is still running).
    int Start(Routine routine, void* argument);
    // True when there is no thread or it runs (again).
    bool Resume();
    // Asks the thread to end and waits at most `milliseconds` (posting the request again every
    // millisecond); true when it has ended (the handle is then closed), false while it still runs.
    bool TryStop(unsigned milliseconds = 200);
    // Asks the thread to end and waits until it has: first as TryStop, then for as long as it
    // takes, repeating the request.
    void Stop();
    // The thread exists and has not ended.
    bool IsRunning() const;
    // Waits up to `milliseconds` for the end; true when it has ended.
    bool Wait(unsigned milliseconds) const;
    // For routines: a stop request (WM_QUIT) is waiting in the calling thread's queue.
    static bool QuitRequested();

    unsigned m_ThreadId = 0;
    HANDLE m_hThread = nullptr;

private:
    void Release();
};
