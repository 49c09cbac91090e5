/*
 * Drives the game loop from the host's display refresh: displayFrame() picks the refreshes that
 * draw, and drawView() renders one and acts on the code it returned. Code 0 leaves the loop
 * running; another code stops it, and then the view leaves the game, hands over to a native
 * screen, or clears the code and restarts. m_InIOSUI and m_bLeaving hold the loop off, because
 * startAnimation() tests both. initData() has to succeed before the loop can start.
 */
#include "IPhoneView/EAGLView.h"

#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "Platform/shellkit/SKNotificationCenter.h"

namespace GEngine {

EAGLView::EAGLView(Services services) : m_services(std::move(services)) {}

EAGLView::~EAGLView() {
    // The observer's closure holds a bare this, so it is removed before the members go.
    stopObserving();
    m_renderer.reset();
}

bool EAGLView::initData() {
    m_bInit = false;
    // A renderer left from a failed call is used again, so a retry repeats only initGame().
    if (!m_renderer && m_services.makeRenderer) m_renderer = m_services.makeRenderer();
    if (!m_renderer) return false;
    if (!m_renderer->initGame()) return false;
    m_bInit = true;
    return true;
}

void EAGLView::initLayer() {
    m_animating = false;
    m_animationFrameInterval = 1;
    m_displayFrames = 0;
    observe();
}

void EAGLView::observe() {
    // A non-zero m_observer means it is already registered, so a second initLayer() adds no
    // duplicate.
    if (m_observer || !m_services.notifications) return;
    m_observer = m_services.notifications->addObserver(kIPhoneToGameNotify,
                                                       [this](const SKNotification&) { iphoneViewToGame(); });
}

void EAGLView::stopObserving() {
    if (m_observer && m_services.notifications) m_services.notifications->removeObserver(m_observer);
    m_observer = 0;
}

void EAGLView::startAnimation() {
    // Nothing restarts a game that is leaving or has no client.
    if (m_InIOSUI || m_animating || m_bLeaving || !m_bInit) return;
    m_displayFrames = 0;
    m_animating = true;
}

void EAGLView::stopAnimation() { m_animating = false; }

void EAGLView::setAnimationFrameInterval(int interval) {
    if (interval < 1) return;
    m_animationFrameInterval = interval;
    if (m_animating) {
        stopAnimation();
        startAnimation();
    }
}

void EAGLView::displayFrame() {
    if (!m_animating) return;
    // The count is tested before it grows and starts at 0, so the first refresh after a start
    // draws. With an interval of 3, refreshes 0, 3 and 6 draw.
    if (m_displayFrames++ % m_animationFrameInterval == 0) drawView();
}

int EAGLView::drawView() {
    if (!m_renderer) return 0;
    const int code = m_renderer->render();
    if (code == 0) return 0;
    // Set before the switch so that startAnimation() refuses while a screen is up; the branches
    // that open none clear it again.
    m_InIOSUI = true;
    stopAnimation();
    const int platType = m_services.platType ? m_services.platType() : 0;
    const tag_exit_choice choice = ExitCodeSwitch::choose(code, platType, m_eDeviceType);
    switch (choice.action) {
    case EXIT_LEAVE: {
        // Held while the login screen takes over, so no reply changes the game
        // between the decision and the platform type's restoration.
        CAutoLock lock(&CDataPool::s_critSec);
        // The password editor checked against it; nothing needs it once the game is left.
        if (CDataPool* pool = CDataPool::peekInstance()) wipeSecret(pool->m_loginInfo.strPassword);
        // state() tests this flag first, so it must be false for STATE_LEAVING to show.
        m_InIOSUI = false;
        m_bLeaving = true;
        exitToLoginViewDelay(code);
        break;
    }
    case EXIT_OPEN_SCREEN:
        if (m_services.openScreen) {
            m_services.openScreen(choice);
            break;
        }
        // No screens: the code is dropped.
        [[fallthrough]];
    case EXIT_RESET:
    case EXIT_GO_ON:
        m_InIOSUI = false;
        // The code is cleared before the loop restarts, so that the next frame does not report it
        // again.
        m_renderer->resetRetCode();
        startAnimation();
        break;
    }
    return code;
}

void EAGLView::exitToLoginViewDelay(int code) {
    const int platType = m_services.platType ? m_services.platType() : 0;
    const tag_exit_choice choice = ExitCodeSwitch::choose(code, platType, m_eDeviceType);
    if (choice.storeLogout && m_services.storeLogout) m_services.storeLogout(choice.switchAccount);
    if (m_services.notifications)
        m_services.notifications->post(
            SKNotification{kGameWillExitNotification, nullptr, {{kExitCodeKey, std::to_string(code)}}});
}

void EAGLView::touchesBegan(int x, int y) {
    if (m_animating && m_renderer) m_renderer->processMouseUpDown(0, 0, x, y);
}

void EAGLView::touchesMoved(int x, int y) {
    if (m_animating && m_renderer) m_renderer->processMouseMove(x, y);
}

void EAGLView::touchesEnded(int x, int y) {
    if (m_animating && m_renderer) m_renderer->processMouseUpDown(0, 1, x, y);
}

void EAGLView::iphoneViewToGame() {
    m_InIOSUI = false;
    // The code that opened the screen is dropped here. If the game is leaving, startAnimation()
    // still refuses.
    if (m_renderer) m_renderer->resetRetCode();
    startAnimation();
}

void EAGLView::reset() {
    // The loop cannot start again until initData() succeeds once more.
    m_bInit = false;
    m_renderer.reset();
    m_animating = false;
    m_animationFrameInterval = 1;
    stopObserving();
}

EAGLView::e_state EAGLView::state() const {
    if (m_InIOSUI) return STATE_NATIVE;
    if (m_bLeaving) return STATE_LEAVING;
    return m_animating ? STATE_RUNNING : STATE_PAUSED;
}

} // namespace GEngine
