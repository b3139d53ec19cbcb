/*
 * Feeds timeGetTime to one shared frame counter and one frame scheduler, and paces the main loop
 * by polling the scheduler between sleeps.
 */
#include "common/win/frame_timing.h"

#include <windows.h>
#include <mmsystem.h>

#include "common/core/frame_clock.h"

namespace {
uint32_t g_StartTime = 0;
cFpsCounter g_Fps;
cFrameScheduler g_Frames;
}  // namespace

void StartClock() { g_StartTime = timeGetTime(); }
uint32_t ClockStartTime() { return g_StartTime; }
int CountFps() { return g_Fps.Count(timeGetTime()); }
bool WaitFrame(unsigned framesPerSecond) { return g_Frames.Due(timeGetTime(), framesPerSecond); }
uint32_t FrameWaitRemaining() { return g_Frames.Remaining(timeGetTime()); }

void PaceFrame(unsigned framesPerSecond) {
    while (!WaitFrame(framesPerSecond)) {
        // With 16 ms left the first sleep asks for 15 ms; the next poll then decides whether more
        // is needed.
        uint32_t remaining = FrameWaitRemaining();
        // Sleep through all but the last millisecond, then in single milliseconds.
        Sleep(remaining > 1 ? remaining - 1 : 1);
    }
}
