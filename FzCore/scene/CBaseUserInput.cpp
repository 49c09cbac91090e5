/*
 * Latches touch events as flags and points for later polling; resetUserInput lowers the flags,
 * except m_fingerDown, and restarts movement from the current point.
 */
#include "FzCore/scene/CBaseUserInput.h"

namespace GEngine {

void CBaseUserInput::importTouchDown(int x, int y, int id) {
    m_touchId = id;
    m_inputPending = true;
    m_pressPending = true;
    m_fingerDown = true;
    setTouchDownPoint(x, y);
}

void CBaseUserInput::setTouchDownPoint(int x, int y) {
    m_press = {x, y};
    m_current = {x, y};
    m_previous = {x, y};
}

void CBaseUserInput::importTouchMove(int x, int y) {
    m_inputPending = true;
    m_dragging = true;
    m_current = {x, y};
}

void CBaseUserInput::importTouchUp(int x, int y, int id) {
    m_touchId = id;
    m_inputPending = true;
    m_releasePending = true;
    m_fingerDown = false;
    m_dragging = false;
    // m_current keeps the last moved-to point, so the release point adds nothing to getMoveX or
    // getMoveY.
    m_release = {x, y};
}

void CBaseUserInput::resetUserInput() {
    m_inputPending = false;
    m_pressPending = false;
    m_releasePending = false;
    m_dragging = false;
    m_previous = m_current;
}

} // namespace GEngine
