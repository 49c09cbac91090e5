/*
 * Reads the framebuffer back through OpenGL ES and keeps it as RGB rows in static fields. A caller
 * sets mBWithUI and mbSaveScreenShot; the capture point that matches runs saveScreenShot and then
 * drops the request whether or not it worked, so a failure is not tried again on the next frame.
 * m_nScreenShotState tells how it ended.
 */
#include "FzClient/CScreenShot.h"

#include <GLES/gl.h>

#include <new>
#include <vector>

#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/GlThread.h"

namespace GEngine {

bool CScreenShot::mbSaveScreenShot = false;
bool CScreenShot::mBWithUI = false;
int CScreenShot::m_nScreenShotState = CScreenShot::STATE_NONE;
std::unique_ptr<uint8_t[]> CScreenShot::pPixels;
unsigned CScreenShot::uLen = 0;
int CScreenShot::mWidth = 0;
int CScreenShot::mHeight = 0;
std::string CScreenShot::mStrPath;

namespace {

// Errors left by earlier calls would otherwise be taken for ours.
void drainGlErrors() {
    // Each glGetError call takes one flag. The limit ends the loop where the call keeps reporting
    // an error, as it may without a current context.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

void CScreenShot::saveScreenShotWithoutUI() {
    if (!mbSaveScreenShot || mBWithUI) return;
    saveScreenShot();
    mbSaveScreenShot = false;
}

void CScreenShot::saveScreenShotWithUI() {
    if (!mbSaveScreenShot || !mBWithUI) return;
    saveScreenShot();
    mbSaveScreenShot = false;
}

void CScreenShot::clear() {
    pPixels.reset();
    uLen = 0;
    mWidth = 0;
    mHeight = 0;
}

void CScreenShot::saveScreenShot() {
    GENGINE_ASSERT_GAME_LOCK();
    GENGINE_ASSERT_GL_THREAD();
    CUIManager* ui = CUIManager::peekInstance();
    const int w = ui ? ui->getWidth() : 0;
    const int h = ui ? ui->getHeight() : 0;
    if (w <= 0 || h <= 0) {
        // Only the state changes here and when the source buffer cannot be had; an earlier capture
        // stays. The later failures clear it.
        m_nScreenShotState = STATE_FAILED;
        return;
    }

    // RGBA with unsigned bytes is the one read every ES 1.1 framebuffer allows.
    const size_t sourceRow = static_cast<size_t>(w) * 4u;
    std::vector<uint8_t> source;
    try {
        source.resize(sourceRow * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
        m_nScreenShotState = STATE_FAILED;
        return;
    }

    drainGlErrors();
    // A row of w * 4 bytes is already a multiple of 4, so GL adds no padding and sourceRow is the
    // true distance between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (glGetError() != GL_NO_ERROR) {
        clear();
        m_nScreenShotState = STATE_FAILED;
        return;
    }
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, source.data());
    if (glGetError() != GL_NO_ERROR) {
        clear();
        m_nScreenShotState = STATE_FAILED;
        return;
    }

    // A width of 5 needs 15 bytes and gets 16; a width of 480 needs 1440 and gets no padding.
    const unsigned destRow = rowBytes(w);
    const size_t length = static_cast<size_t>(destRow) * static_cast<size_t>(h);
    // The trailing parentheses zero the buffer, so the padding bytes have a defined value.
    std::unique_ptr<uint8_t[]> dest(new (std::nothrow) uint8_t[length]());
    if (!dest) {
        clear();
        m_nScreenShotState = STATE_FAILED;
        return;
    }
    // GL rows run bottom-up; the capture's run top-down.
    for (int i = 0; i < h; ++i) {
        const uint8_t* in = source.data() + sourceRow * static_cast<size_t>(i);
        // With h at 320, source row 0 goes to row 319 and source row 319 to row 0.
        uint8_t* out = dest.get() + static_cast<size_t>(destRow) * static_cast<size_t>(h - 1 - i);
        for (int x = 0; x < w; ++x) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            in += 4;
            // Three bytes out for four in: alpha is dropped.
            out += 3;
        }
    }
    // The pixels, their length and their size change together, after everything that can fail.
    pPixels = std::move(dest);
    uLen = static_cast<unsigned>(length);
    mWidth = w;
    mHeight = h;
    m_nScreenShotState = STATE_DONE;
}

} // namespace GEngine
