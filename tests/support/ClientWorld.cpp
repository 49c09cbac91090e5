/*
 * Builds and tears down the process-wide client state that one test runs on: the data pool, the UI
 * singletons, the clock and the reward animator. The constructor fills them in dependency order
 * under the game lock, and the destructor unwinds them so that nothing keeps a pointer to a
 * destroyed object. In between, tests read what the player would see through accessors that each
 * take the same lock. Toast texts go into a vector shared between the toast views and the world.
 */
#include "tests/support/ClientWorld.h"

#include <gtest/gtest.h>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastViewBase.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/video/COpenglDriver.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The UI's toast, keeping every text it was shown with; never on screen, so it
// takes no touch.
class RecordingToast : public CToastViewBase {
public:
    explicit RecordingToast(std::shared_ptr<std::vector<std::string>> shown) : m_shown(std::move(shown)) {
        setVisible(false);
    }
    // A copy gets the same vector, so texts shown through it land in the same list.
    CNode* Copy() override { return finishCopy(new RecordingToast(m_shown)); }
    void setText(const std::string& text) override { m_text = text; }
    void setDuration(int) override {}
    // Recording happens here and not in setText: a text set but never shown leaves no entry, and
    // one shown twice leaves two.
    void show() override { m_shown->push_back(m_text); }
    void hide() override {}

private:
    std::shared_ptr<std::vector<std::string>> m_shown;
    std::string m_text;
};

} // namespace

ClientWorld::ClientWorld(const Options& options)
    : m_manualClock(options.manualClock),
      m_folders(options.resources),
      m_language(options.texts),
      m_toasts(std::make_shared<std::vector<std::string>>()) {
    // Set before the pool and the UI are made, so any time they read while being built already
    // comes from the manual clock.
    if (m_manualClock) setTimeSource(&clock);
    NavigateAction::clearFrameQueue();
    CAutoLock lock(&CDataPool::s_critSec);
    // The screens and the frame stack's link, as the client installs them.
    installClientScreens();
    m_pool = CDataPool::getInsance();
    if (options.resources) {
        EXPECT_TRUE(m_pool->LoadSceneConfig());
        EXPECT_TRUE(m_pool->loadBaseData());
    }
    m_ui = makeUiSingletons();
    if (options.gl) {
        std::string error;
        EXPECT_TRUE(installPictureDriver(m_ui, m_driver, m_pictureDir, "pictures", options.pictures, {}, &error))
            << error;
    }
    m_box = new CMessageBox(CMessageBox::STYLE_POSITIVE);
    m_box->setVisible(false);
    m_ui->addMessageBox(m_box);
    if (options.commonViews) {
        m_ui->addToastView(new RecordingToast(m_toasts));
        m_waiting = new CFrame();
        m_waiting->addChild(new CBlinkView(), 0, 0, true);
        m_waiting->setVisible(false);
        m_ui->addWaitingView(m_waiting);
    }
    if (options.scene) {
        // Without the gl option m_driver is still null here, so the scene manager is made with no
        // driver.
        m_scene = new CSceneManager(m_driver);
        m_pool->setSceneMgr(m_scene);
    }
}

ClientWorld::~ClientWorld() {
    setRewardAnimator(nullptr);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::clearFrameQueue();
        CAnimatePool::destroyInstance();
        dropUiSingletons();
        CDataPool::destroy();
    }
    // The scene manager goes after the pool it was registered with and before the driver it was
    // given.
    if (m_scene) m_scene->release();
    releasePictureDriver(m_driver);
    // The clock is a member and dies right after this body, so the global time source must let go
    // of it first.
    if (m_manualClock) setTimeSource(nullptr);
}

// Takes no lock itself, so the caller must hold it. The uid goes to the session, the user info and
// the current ranch id, which have to agree for the ranch to count as his own.
void ClientWorld::logIn(uint32_t uid, const std::string& session, const std::string& key) {
    m_pool->setLoginSession(uid, session, key);
    m_pool->m_myUserInfo.uUserID = uid;
    m_pool->setCurRanch(WHOSE_OWN_RANCH);
    m_pool->setCurRanchId(uid);
}

std::vector<std::string> ClientWorld::toasts() {
    CAutoLock lock(&CDataPool::s_critSec);
    return *m_toasts;
}

bool ClientWorld::waitingShown() {
    CAutoLock lock(&CDataPool::s_critSec);
    return m_waiting && m_waiting->isVisible();
}

bool ClientWorld::boxShown() {
    CAutoLock lock(&CDataPool::s_critSec);
    return m_box->isVisible();
}

std::string ClientWorld::boxTitle() {
    CAutoLock lock(&CDataPool::s_critSec);
    CStatic* title = m_box->getTitleView();
    return title ? title->getCaption() : std::string();
}

std::string ClientWorld::boxText() {
    CAutoLock lock(&CDataPool::s_critSec);
    CTextView* content = m_box->getContentView();
    return content ? content->getText() : std::string();
}

// Calls the listener directly with no hit test, so it works even while the box is hidden; without
// a button or a listener nothing happens.
void ClientWorld::clickBoxButton() {
    CAutoLock lock(&CDataPool::s_critSec);
    CButton* button = m_box->getPositiveButton();
    CUIMouseListener* listener = button ? button->getMouseListener() : nullptr;
    if (listener) listener->mouseClicked(CUIMouseEvent(0, button, 0, 0));
}

} // namespace tillora::test
