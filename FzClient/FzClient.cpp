/*
 * Builds, runs and takes down the client. The constructor makes the device and installs the
 * services; initClient then loads the configuration, sets up the camera and builds the first
 * views; after that the shell feeds in sizes, touches and frames. HTTP workers change the data
 * pool too, so the code that touches it holds CDataPool::s_critSec. Nothing is drawn before the
 * first SizeChange, and RenderScene hands the exit code back each time.
 */
#include "FzClient/FzClient.h"

#include <GLES/gl.h>
#include <tinyxml.h>

#include <cstdio>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CAnimalActorFactory.h"
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/CRanchInfoService.h"
#include "FzClient/CScreenShot.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/ToastPresenter.h"
#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/ICameraSceneNode.h"
#include "FzCore/scene/IMeshCache.h"
#include "FzCore/scene/IModelCache.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/TTFBitmap.h"
#include "FzCore/ui/Toast.h"
#include "FzCore/video/ITextureCache.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

namespace {

// One size and one rule centre the view on anchor in both directions. A view without layout
// parameters only gets its size.
void centreIn(CView* view, CView* anchor, int width, int height) {
    view->setSize(width, height);
    if (CUIRelativeLayoutParams* lp = view->getLayoutParams())
        lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, anchor);
}

} // namespace

// ---- listeners ----------------------------------------------------------------

void FzClient::MessageBoxExitListener::mouseClicked(const CUIMouseEvent&) {
    // The box is hidden and not deleted, so it can be shown again.
    if (m_pBox) m_pBox->setVisible(false);
}

void FzClient::RewardAnimator::showAnimation(int animId, int gold, int exp, int exp1, const std::string& text,
                                             int ms) {
    // peekInstance and not getInstance: without a pool the call does nothing, where getInstance is
    // the call that LoadConfigFiles uses to obtain one.
    if (CAnimatePool* pool = CAnimatePool::peekInstance()) pool->showAnimation(animId, gold, exp, exp1, text, ms);
}

// ---- life -----------------------------------------------------------------------

FzClient::FzClient() {
    // A starting size only; the real one comes with SizeChange.
    const int size[2] = {480, 320};
    m_pDevice = createDevice(5, size, 16, true, false, true);
    // This pointer and the four after it are borrowed from the device. The destructor releases the
    // device alone and sets them to null.
    m_pUIManager = m_pDevice->getUIManager();
    m_pEventMgr = m_pDevice->getUIEventManager();
    m_pSceneMgr = m_pDevice->getSceneManager();
    m_pInput = m_pSceneMgr->getActivateInput();
    m_pDriver = m_pSceneMgr->getVedioDriver();

    // A touch that no view takes goes to the ranch.
    m_pEventMgr->addSceneManager(m_pSceneMgr);

    const std::string sizeMap = getSavePath() + "/res/size-height-map.xml";
    TTFBitmap::loadPlatformFontSizeAndFontHeightMap(sizeMap.c_str());

    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Every screen folder's screens, and the frame stack for reply handling.
        installClientScreens();
        CDataPool::getInsance()->setSceneMgr(m_pSceneMgr);
        // Ranch loads give the animals their 3D actors.
        CAnimalActorFactory::install();
        // Polls pull what changed, and other replies' ranch sections are read.
        CRanchInfoService::install();
        // Replies hand the server's next poll times to the pollers.
        CDataPool::setEventTimeSink(CRanchStateMgr::eventTimeSink());
    }
    // The result is not used: without bitmap fonts the client still starts, and InitFont has
    // logged the reason.
    InitFont();
}

FzClient::~FzClient() {
    // Nothing may run a reply or a poll while the game goes down: the pollers and
    // the HTTP workers finish and are joined first, without the game lock, which
    // they take to apply what they have. The sink goes first, under the lock the
    // replies hand their times over in: a reply handled before the workers are
    // joined would build the pollers again.
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::setEventTimeSink(nullptr);
    }
    CRanchStateMgr::destroyInstance();
    ConnectionMgr::destroyInstance();
    CAddrMgr::destroyInstance();
    // After the joins, because a reply still being handled could call through the service
    // pointers.
    CRanchInfoService::uninstall();

    // Held to the end of the destructor, which is possible only now that no worker is left to wait
    // for it.
    CAutoLock lock(&CDataPool::s_critSec);
    // The pointers cleared here were set to members of this object or to its toast presenter, so
    // they must be gone before those are destroyed.
    setRewardAnimator(nullptr);
    setErrorPresenter(nullptr);
    setMainScreenLink(nullptr);
    setMainScreenActions(nullptr);
    setAnimalBarScreens(nullptr);
    setMainScreenDialogs(nullptr);
    setInputScreens(nullptr);
    setGuideScreens(nullptr);
    CAnimatePool::destroyInstance();
    NavigateAction::clearFrameQueue();
    uninstallClientScreens();
    // Screens may read the data pool as they go, so the view tree goes first; the
    // animals' actors are scene nodes, so the pool goes while the scene is there.
    if (CCamera* camera = CCamera::peekInstance()) camera->setScreens(nullptr);
    if (m_pUIManager) m_pUIManager->removeAllViews();
    CDataPool::destroy();
    CAnimalActorFactory::uninstall();
    // The code is static and outlives this object; a leave code left in it would reach the next
    // client's first frame.
    ExitCode::s_RetCode = ExitCode::RET_NONE;
    // The capture is static too and would otherwise keep its memory after the client is gone.
    CScreenShot::clear();

    if (m_pDevice) m_pDevice->release();
    m_pDevice = nullptr;
    m_pSceneMgr = nullptr;
    m_pUIManager = nullptr;
    m_pEventMgr = nullptr;
    m_pInput = nullptr;
    m_pDriver = nullptr;

    // The next login registers its fonts again, from a file it opens again.
    CImageFont::releaseLib();
    CLanguage::destroyInstance();
    delete m_pToastPresenter;
    m_pToastPresenter = nullptr;
}

// Returns false in every case, so a loader can end in "|| fail(...)" and record the reason in the
// same expression.
bool FzClient::fail(const std::string& why) {
    m_strError = why;
    std::fprintf(stderr, "tillora: start-up failed: %s\n", why.c_str());
    return false;
}

bool FzClient::InitFont() {
    const std::string path = getRunPath() + "/res/font.dat";
    std::string error;
    // The number of font sets loaded; 0 counts as failure.
    m_nFontSets = CImageFont::loadFontLib(path, &error);
    if (m_nFontSets == 0) std::fprintf(stderr, "tillora: no bitmap fonts (%s)\n", error.c_str());
    return m_nFontSets > 0;
}

// ---- initClient ---------------------------------------------------------------

bool FzClient::initClient() {
    // A message from an earlier attempt must not survive. The chain below stops at the first step
    // that fails, so m_strError then tells about that step.
    m_strError.clear();
    return LoadConfigFiles() && SetUpSceneNodes() && BuildViews();
}

// Reads one entry of the configuration pack and parses it into doc. Either failure is recorded
// with the entry's name in front, such as "mesh.xml: ...", so the four loaders need no message for
// it.
bool FzClient::readConfigEntry(const char* name, TiXmlDocument& doc) {
    std::string error;
    std::unique_ptr<char[]> bytes = readCfgData(getCfgPackPath(), name, nullptr, &error);
    if (!bytes) return fail(std::string(name) + ": " + error);
    // TinyXML copies the text into its own nodes, so the buffer may go at the end of this function
    // while doc lives on in the caller.
    doc.Parse(bytes.get());
    if (doc.Error()) return fail(std::string(name) + ": " + doc.ErrorDesc());
    return true;
}

bool FzClient::LoadTextureConfig() {
    TiXmlDocument doc;
    if (!readConfigEntry("texture.xml", doc)) return false;
    // fail runs only when the cache returns false, since || stops at the first true value.
    return m_pDriver->getTextureCache()->LoadConfigFile(doc) || fail("texture.xml: refused by the texture cache");
}

bool FzClient::LoadMeshConfig() {
    TiXmlDocument doc;
    if (!readConfigEntry("mesh.xml", doc)) return false;
    return m_pSceneMgr->getMeshCache()->LoadConfigFile(doc) || fail("mesh.xml: refused by the mesh cache");
}

bool FzClient::LoadModelConfig() {
    TiXmlDocument doc;
    if (!readConfigEntry("model.xml", doc)) return false;
    // No area name: every area is read.
    return m_pSceneMgr->getModelCache()->LoadConfigFile(doc, std::string()) ||
           fail("model.xml: refused by the model cache");
}

bool FzClient::LoadModelExtraConfig() {
    TiXmlDocument doc;
    if (!readConfigEntry("modelconfig.xml", doc)) return false;
    return m_pSceneMgr->getModelCache()->LoadExtraConfigFile(doc) ||
           fail("modelconfig.xml: refused by the model cache");
}

bool FzClient::LoadConfigFiles() {
    // Evaluated left to right, stopping at the first failure. The extra file goes to the same
    // model cache as model.xml, after it.
    if (!LoadTextureConfig() || !LoadMeshConfig() || !LoadModelConfig() || !LoadModelExtraConfig()) return false;

    CAutoLock lock(&CDataPool::s_critSec);
    CAnimatePool* animations = CAnimatePool::getInstance();
    // The result is kept and tested after the next line, so the pool has its scene manager even if
    // the table failed.
    const bool table = animations->LoadConfigFile(std::string());
    animations->addSceneManager(m_pSceneMgr);
    if (!table) return fail("the reward-animation table did not load");
    // The address of a member, like the link after it: both stay valid for this object's life, and
    // the destructor clears them even after a failed start.
    setRewardAnimator(&m_rewardAnimator);
    setMainScreenLink(&m_mainScreenLink);
    if (!CDataPool::getInsance()->LoadSceneConfig()) return fail("/res/scene.dat: the scene parameters did not load");
    return true;
}

bool FzClient::SetUpSceneNodes() {
    // No step here reports a failure, so the function returns true and is a bool only to fit
    // initClient's chain.
    CAutoLock lock(&CDataPool::s_critSec);
    CCamera* camera = CCamera::getInstance(m_pSceneMgr);
    camera->InitCameral(0);
    // The camera gets a pointer to a member, which the destructor takes back before the views go.
    camera->setScreens(&m_cameraScreens);
    camera->setUpVector(Vector3df(0, 1, 0));
    camera->setTarget(Vector3df(0, 0, 0));
    m_pSceneMgr->addCameraNode(camera);
    return true;
}

bool FzClient::BuildViews() {
    CAutoLock lock(&CDataPool::s_critSec);
    // Comes first, so the error presenter, the toast and the message box are in place while the
    // data loads.
    BuildCommonViews();
    CDataPool* pool = CDataPool::getInsance();
    // Their own failures leave empty tables or caches; the game still runs.
    pool->loadBaseData();
    pool->loadUserSaveDir();

    CFrameWelcome* welcome = NavigateAction::createWelcomeFrame();
    NavigateAction::pushQvFrame(welcome, true);
    // Synchronised after the push, when the frame is already on the stack.
    if (welcome) welcome->syncWelcomeFrame();
    return true;
}

bool FzClient::BuildCommonViews() {
    BuildWaitingView();
    BuildToastView();
    BuildMessageBox();
    // Made once and reused, so a second initClient neither leaks the first presenter nor replaces
    // one in use.
    if (!m_pToastPresenter) m_pToastPresenter = new ToastPresenter();
    setErrorPresenter(m_pToastPresenter);
    setMainScreenActions(&m_mainScreenActions);
    setAnimalBarScreens(&m_animalBarScreens);
    setMainScreenDialogs(&m_mainScreenDialogs);
    setInputScreens(&m_inputScreens);
    setGuideScreens(&m_guideScreens);
    return true;
}

bool FzClient::BuildWaitingView() {
    CFrame* waiting = new CFrame();
    CBlinkView* blink = new CBlinkView();
    // The range includes both ends: every texture id from first to last becomes one picture of the
    // animation, in rising order.
    for (int id = kWaitingFirstTexture; id <= kWaitingLastTexture; ++id) blink->addPicture(id, std::string());
    blink->setIntervalTime(static_cast<float>(kWaitingIntervalMs));
    blink->setRepeatCount(CBlinkView::kEndlessRepeat);
    // Centred on the waiting frame, its own parent; the toast and the message box are centred on
    // the root view.
    centreIn(blink, waiting, 64, 64);
    waiting->addChild(blink, 0, 0, true);
    waiting->setModal(true);
    // Built hidden, like the toast and the message box, so nothing shows until someone asks for
    // it.
    waiting->setVisible(false);
    m_pUIManager->addWaitingView(waiting);
    return true;
}

bool FzClient::BuildToastView() {
    Toast* toast = new Toast();
    toast->setTextureId(kToastTexture, std::string());
    toast->setAlpha(1.0f);
    toast->setVisible(false);
    // Unlike the waiting view the toast is not modal, as it is only a notice.
    toast->setModal(false);
    toast->setViewStyle(42);
    toast->setMaxLines(3);
    centreIn(toast, m_pUIManager->getRootView(), 320, 74);
    m_pUIManager->addToastView(toast);
    return true;
}

bool FzClient::BuildMessageBox() {
    CMessageBox* box = new CMessageBox(CMessageBox::STYLE_BOTH);
    box->setVisible(false);
    box->setTextureId(kMessageBoxTexture, std::string());
    // One pressed picture serves both buttons.
    ITexture* pressed = m_pDriver->getTexture(kPressedTexture, std::string());
    box->setBtnOkTexture(m_pDriver->getTexture(kOkTexture, std::string()), pressed, true);
    box->setBtnCancelTexture(m_pDriver->getTexture(kCancelTexture, std::string()), pressed, true);
    // The listener keeps a plain pointer to the box, and the cancel button then does no more than
    // hide it.
    box->setNegativeButton(new MessageBoxExitListener(box));
    centreIn(box, m_pUIManager->getRootView(), 280, 168);
    m_pUIManager->addMessageBox(box);
    return true;
}

// ---- frames -----------------------------------------------------------------------

void FzClient::SizeChange(int width, int height) {
    // The layout builds the screens' rows from the data pool, which replies on
    // the HTTP workers may be changing.
    CAutoLock lock(&CDataPool::s_critSec);
    // The height divides the width below, so 0 becomes 1. For 480 by 320 the aspect ratio is 1.5.
    if (height == 0) height = 1;
    m_width = width;
    m_height = height;
    m_pDriver->setViewPort(CDimension2d<int>(width, height));
    // Without a camera (a start-up that failed before it was made) there is no
    // projection to set.
    if (ICameraSceneNode* camera = m_pSceneMgr->getActivateCamera()) {
        Matrix4f projection;
        projection.buildProjectionMatrixPerspectiveFovRH(kFieldOfView, static_cast<float>(width) / height,
                                                         kNearPlane, kFarPlane);
        camera->setProjectionMatrix(projection, false);
    }
    // Picking and touches need the new size as well, so the input follows the viewport and the
    // projection.
    if (m_pInput) m_pInput->setDeviceWidthHeight(width, height);
    m_pUIManager->requestLayout(width, height);
    // Lets RenderScene go past its first test from now on.
    m_bSized = true;
}

int FzClient::RenderScene() {
    // The code is returned even when nothing is drawn, so the shell sees a request to leave from
    // any frame.
    if (!m_bSized) return ExitCode::s_RetCode;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The first sized frame only clears the screen and starts the timer. Its successor then gets
    // the time of one frame and not the whole start-up as dt.
    if (!m_bTimerStarted) {
        m_timer.StartTimer();
        m_bTimerStarted = true;
        return ExitCode::s_RetCode;
    }
    const float dt = m_timer.GetTimeElapse();
    {
        // One hold covers input, scene and UI, so no reply can change the data halfway through a
        // frame. The order matters: queued touches are handled before drawing and show in this
        // frame, and the capture without the UI has to sit between drawAll and renderUI.
        CAutoLock lock(&CDataPool::s_critSec);
        m_pEventMgr->processEvent();
        m_pSceneMgr->drawAll(dt, nullptr);
        CScreenShot::saveScreenShotWithoutUI();
        m_pUIManager->renderUI(dt);
        CScreenShot::saveScreenShotWithUI();
    }
    return ExitCode::s_RetCode;
}

// A non-zero up means a release. With a height of 320, a touch at y 20 from the top arrives at 300
// from the bottom.
void FzClient::ProcessMouseUpDown(int, int up, int x, int y) {
    CAutoLock lock(&CDataPool::s_critSec);
    // The shell's origin is the top left, the UI's the bottom left.
    const int uiY = m_height - y;
    if (up)
        m_pEventMgr->importMouseUp(x, uiY);
    else
        m_pEventMgr->importMouseDown(x, uiY);
}

void FzClient::ProcessMouseMove(int x, int y) {
    CAutoLock lock(&CDataPool::s_critSec);
    // The same flip as for presses, so a drag stays in one coordinate system.
    m_pEventMgr->importMouseMove(x, m_height - y);
}

// A single atomic store, so the game lock is not needed.
void FzClient::resetRetCode(int code) { ExitCode::s_RetCode = code; }

} // namespace GEngine
