#include "common/core/frame_clock.h"

int cFpsCounter::Count(uint32_t now) {
    if (!m_bStarted) {
        m_bStarted = true;
        m_Start = now;
    }
    if (now - m_Start < 1000u) {
        ++m_Frames;
        return m_Figure;
    }
    m_Figure = m_Frames;
    m_Start = now;
    m_Frames = 0;
    return m_Figure;
}

bool cFrameScheduler::Due(uint32_t now, unsigned fps) {
    if (!m_bStarted) {
        m_bStarted = true;
        m_Due = now;
    }
    if (fps == 0) return true;
    if (ClockBefore(now, m_Due)) return false;
    m_Due = now + 1000u / fps;
    return true;
}

uint32_t cFrameScheduler::Remaining(uint32_t now) const {
    if (!m_bStarted || !ClockBefore(now, m_Due)) return 0;
    return m_Due - now;
}
