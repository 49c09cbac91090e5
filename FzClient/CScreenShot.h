#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace GEngine {

// Captures the rendered frame as 24-bit RGB, either of the 3D scene alone or of the
// scene with the UI over it. The frame calls both capture points every frame (after
// the scene, after the UI); a request is taken by the matching one and cleared.
// Frame thread only, under the game lock.
class CScreenShot {
public:
    enum eState {
        STATE_NONE = 0,
        STATE_DONE = 2,
        STATE_FAILED = 3,
    };

    // After the 3D scene: captures when a request without the UI is pending.
    static void saveScreenShotWithoutUI();
    // After the UI: captures when a request with the UI is pending.
    static void saveScreenShotWithUI();
    // The capture itself, at the UI manager's size. Rows top-down, three bytes a pixel
    // (red, green, blue), each row padded to a multiple of 4 bytes.
    static void saveScreenShot();
    // Frees the last capture (state unchanged).
    static void clear();

    // Bytes of one captured row for a width (3 bytes a pixel, padded to 4).
    static unsigned rowBytes(int width) { return (static_cast<unsigned>(width) * 3u + 3u) & ~3u; }

    static bool mbSaveScreenShot;
    static bool mBWithUI;
    static int m_nScreenShotState;
    static std::unique_ptr<uint8_t[]> pPixels;
    static unsigned uLen;
    // Width and height of the last capture.
    static int mWidth;
    static int mHeight;
    static std::string mStrPath;
};

} // namespace GEngine
