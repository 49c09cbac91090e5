/*
 * Keeps one deadline, m_next, which start() sets and wait() moves on.
 */
#include "Platform/gl/FramePacer.h"

#include <thread>

namespace GEngine {

// A rate of 0 or less falls back to 60.
FramePacer::FramePacer(double framesPerSecond)
    : m_interval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)))) {
    start();
}

void FramePacer::start() { m_next = std::chrono::steady_clock::now() + m_interval; }

void FramePacer::wait() {
    const auto now = std::chrono::steady_clock::now();
    if (now < m_next) {
        std::this_thread::sleep_until(m_next);
        // Stepping from the old deadline keeps late wake-ups from adding up.
        m_next += m_interval;
    } else {
        m_next = now + m_interval;
    }
}

} // namespace GEngine
