#pragma once
#include "FzCore/base/CRefBase.h"

namespace GEngine {

// State of the one finger driving the 3D scene. The touch dispatcher feeds it the
// touches no view took; the game camera reads it once per frame and then resets the
// per-frame flags. Points are screen points, origin top left, y growing downwards.
class CBaseUserInput : public CRefBase {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    CBaseUserInput() = default;

    void importTouchDown(int x, int y, int id);
    void importTouchMove(int x, int y);
    void importTouchUp(int x, int y, int id);
    // Press, current and previous point all become (x, y).
    void setTouchDownPoint(int x, int y);

    // A release happened since the last reset, with this touch id.
    bool isTouchUp(int id) const { return m_releasePending && id == m_touchId; }
    // The finger moved since the last reset and is still down.
    bool isDraging() const { return m_inputPending && m_dragging; }
    // Clears the per-frame flags; the movement starts again from the current point.
    void resetUserInput();

    void setDeviceWidthHeight(int w, int h) {
        m_deviceWidth = w;
        m_deviceHeight = h;
    }
    int getDeviceWidth() const { return m_deviceWidth; }
    int getDeviceHeight() const { return m_deviceHeight; }

    bool isInputPending() const { return m_inputPending; }
    bool isFingerDown() const { return m_fingerDown; }
    bool isTouchDown() const { return m_pressPending; }
    int getTouchId() const { return m_touchId; }
    const Point& getTouchDownPoint() const { return m_press; }
    const Point& getTouchUpPoint() const { return m_release; }
    const Point& getCurrentPoint() const { return m_current; }
    const Point& getPreviousPoint() const { return m_previous; }
    // Movement since the last reset: current - previous.
    int getMoveX() const { return m_current.x - m_previous.x; }
    int getMoveY() const { return m_current.y - m_previous.y; }

private:
    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    bool m_inputPending = false;
    bool m_fingerDown = false;
    int m_touchId = 0;
    bool m_pressPending = false;
    bool m_releasePending = false;
    bool m_dragging = false;
    Point m_press;
    Point m_release;
    Point m_current;
    Point m_previous;
};

} // namespace GEngine
