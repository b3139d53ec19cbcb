/*
 * Runs a routine on one worker thread and ends it by request, not by force. Start keeps the
 * handle, IsRunning and Wait test it, and TryStop and Stop post WM_QUIT until the routine returns;
 * Release then closes the handle so that Start can be used again.
 */
#include "common/win/thread.h"

#include <process.h>

#include "common/core/report_log.h"

cThread::~cThread() { Stop(); }

int cThread::Start(Routine routine, void* argument) {
    if (!routine) return 0;
    if (m_hThread) {
        if (IsRunning()) return 0;
        // A thread that has ended leaves its handle behind; it is closed before a new one takes
        // its place.
        Release();
    }
    unsigned id = 0;
    uintptr_t handle = _beginthreadex(nullptr, 0, routine, argument, 0, &id);
    if (!handle) return 0;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_ThreadId = id;
    return 1;
}

bool cThread::Resume() {
    if (!m_hThread) return true;
    return ResumeThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::IsRunning() const { return m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT; }

bool cThread::Wait(unsigned milliseconds) const {
    if (!m_hThread) return true;
    return WaitForSingleObject(m_hThread, milliseconds) != WAIT_TIMEOUT;
}

void cThread::Release() {
    if (m_hThread) CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_ThreadId = 0;
}

bool cThread::TryStop(unsigned milliseconds) {
    if (!m_hThread) return true;
    // A suspended thread could never see the request.
    for (int i = 0; i < 1000 && !Resume(); ++i) Sleep(1);
    // ResumeThread returns the suspend count from before the call, so 1 means the thread now runs,
    // while 2 means one more call is needed.
    for (DWORD count = 2; count != static_cast<DWORD>(-1) && count > 1;) count = ResumeThread(m_hThread);
    TraceWrite("Exit A");
    PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0);
    TraceWrite("Exit B");
    TraceWrite("Exit C");
    DWORD start = GetTickCount();
    while (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) {
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(1);
        // A post fails while the worker has no message queue yet, so a single request might be
        // lost.
        PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0);
    }
    TraceWrite("Exit D");
    Release();
    TraceWrite("Exit E");
    return true;
}

void cThread::Stop() {
    if (TryStop(200)) return;
    // Past the usual time: the worker is still writing; keep asking and wait for its end.
    TracePrintf("Thread %u: waiting for its end", m_ThreadId);
    while (WaitForSingleObject(m_hThread, 50) == WAIT_TIMEOUT) PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0);
    TraceWrite("Exit D");
    Release();
    TraceWrite("Exit E");
}

bool cThread::QuitRequested() {
    MSG msg;
    // The -1 limits the search to messages posted to the thread itself; left in the queue, the
    // request is seen by later calls too.
    return PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}
