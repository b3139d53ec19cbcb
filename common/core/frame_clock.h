// The arithmetic of the frame timing: a per-second call counter and a frame scheduler over a
// 32-bit millisecond clock. The clock is passed in, so the Windows side feeds timeGetTime and
// tests feed any sequence of times. Every comparison is made on differences, so the counters keep
// working when the clock wraps around after 49.7 days.
#pragma once

#include <cstdint>

// Counts calls per whole second. The first call starts the first second; a call that finds the
// second over closes it (the figure becomes the count of that second) and is not counted itself.
class cFpsCounter {
public:
    int Count(uint32_t now);
    int Figure() const { return m_Figure; }
    void Reset() { *this = cFpsCounter(); }

private:
    bool m_bStarted = false;
    uint32_t m_Start = 0;
    int m_Frames = 0;
    int m_Figure = 0;
};

// Schedules frames: Due is true when the next frame is due and then schedules the one after it,
// 1000 / fps milliseconds (integer division) after this call. fps 0: always due.
class cFrameScheduler {
public:
    bool Due(uint32_t now, unsigned fps);
    // Milliseconds until the next frame is due; 0 when it is due (or nothing is scheduled yet).
    uint32_t Remaining(uint32_t now) const;
    void Reset() { *this = cFrameScheduler(); }

private:
    bool m_bStarted = false;
    uint32_t m_Due = 0;
};

// True when a lies before b on the wrapping millisecond clock (less than 2^31 ms apart).
inline bool ClockBefore(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }
