// The millisecond clock of the main loop (timeGetTime at 1 ms resolution for the whole run):
// the program's start time, the frames-per-second figure and the frame pacing of the idle step.
#pragma once

#include <cstdint>

// Records timeGetTime as the program's start time.
void StartClock();
uint32_t ClockStartTime();
// The number of calls counted in the last whole second (0 during the first second).
int CountFps();
// True when the next frame is due, and then schedules the one after it 1000 / fps ms later;
// false before. fps 0: always true.
bool WaitFrame(unsigned framesPerSecond);
// Milliseconds until the frame WaitFrame scheduled is due (0 when it is).
uint32_t FrameWaitRemaining();
// Polls WaitFrame until the frame is due, sleeping between polls instead of keeping a processor
// busy; the frame still comes every 1000 / fps ms.
void PaceFrame(unsigned framesPerSecond);
