#include "Classes/TilloraAppDelegate.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AccessPlat/CHttpUrlLoader.h"
#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "Classes/ILoginView.h"
#include "Classes/LoginFlow.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CPlistValue.h"
#include "FzCore/base/CPlistWriter.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/EAGLViewController.h"
#include "IPhoneView/ESRenderer.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/PlaceholderScreen.h"
#include "Platform/services/CAppLifecycle.h"
#include "Platform/services/CEnvSystemProxy.h"
#include "Platform/services/CSettingsDeviceInfo.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

TilloraAppDelegate::TilloraAppDelegate(Services services) : m_services(std::move(services)) {}

TilloraAppDelegate::~TilloraAppDelegate() {
    if (m_services.lifecycle) m_services.lifecycle->setHandlers({});
    if (m_services.app)
        for (int token : m_observers) m_services.app->notifications().removeObserver(token);
}

void TilloraAppDelegate::makeStandIns() {
    if (!m_services.lifecycle) {
        SKMainQueue* queue = &m_services.app->mainQueue();
        auto lifecycle = std::make_unique<CAppLifecycle>([queue](std::function<void()> task) { queue->post(std::move(task)); });
        // SIGTERM ends the application as closing its window does.
        if (!lifecycle->watchTerminateSignal()) std::fprintf(stderr, "tillora: SIGTERM is not watched\n");
        m_services.lifecycle = lifecycle.get();
        m_ownLifecycle = std::move(lifecycle);
    }
    if (!m_services.device) {
        auto device = std::make_unique<CSettingsDeviceInfo>(getSavePath(), CSettings::instance());
        if (!device->idiomSettingValid())
            std::fprintf(stderr, "tillora: %s is neither phone nor tablet; playing a phone\n",
                         CSettingsDeviceInfo::kIdiomSetting);
        m_services.device = device.get();
        m_ownDevice = std::move(device);
    }
    if (!m_services.proxy) {
        m_ownProxy = std::make_unique<CEnvSystemProxy>();
        m_services.proxy = m_ownProxy.get();
    }
    if (!m_services.urlLoader) {
        SKMainQueue* queue = &m_services.app->mainQueue();
        m_ownUrlLoader = std::make_unique<CHttpUrlLoader>([queue](std::function<void()> task) { queue->post(std::move(task)); });
        m_services.urlLoader = m_ownUrlLoader.get();
    }
    PlatCenter* center = m_services.platCenter;
    // Made on first use only: a run that never meets the store platform never makes its kit.
    if (!m_services.storeLogout)
        m_services.storeLogout = [center](bool switchAccount) { center->getNDDataCenter().ndLogout(switchAccount ? 1 : 0); };
    if (!m_services.storeLogin)
        m_services.storeLogin = [this, center] {
            std::shared_ptr<ILoginView> login = m_LoginView;
            ILoginView* screen = login.get();
            // The centre runs the callback only while its target lives.
            center->getNDDataCenter().zaDererWithTarget(login, [screen](bool success, int error) {
                screen->NDSNSLoginOk(success, error);
            });
        };
    if (!m_services.quit)
        m_services.quit = [] {
            std::fflush(nullptr);
            std::_Exit(0);
        };
}

bool TilloraAppDelegate::didFinishLaunching() {
    makeStandIns();
    IAppLifecycle::Handlers handlers;
    handlers.resignActive = [this] { applicationWillResignActive(); };
    handlers.becomeActive = [this] { applicationDidBecomeActive(); };
    handlers.terminate = [this] { applicationWillTerminate(); };
    m_services.lifecycle->setHandlers(std::move(handlers));

    m_LoginView = m_services.makeLoginView();
    SKNotificationCenter& center = m_services.app->notifications();
    m_observers.push_back(center.addObserver(kLoginToGameNotify, [this](const SKNotification&) { loginToGame(); }));
    m_observers.push_back(center.addObserver(EAGLView::kGameWillExitNotification, [this](const SKNotification& n) {
        auto it = n.userInfo.find(EAGLView::kExitCodeKey);
        gameWillExit(it == n.userInfo.end() ? 0 : std::atoi(it->second.c_str()));
    }));
    m_vcNavigation = std::make_shared<SKNavigationController>(m_LoginView);
    m_vcNavigation->setNavigationBarHidden(true);
    m_services.app->window().setRootViewController(m_vcNavigation);
    return true;
}

void TilloraAppDelegate::loginToGame() {
    m_LoginView->startLoadGameWait();
    // Two hops: the first lets this turn end and the wait view be drawn, the
    // second makes the game view on the turn after that.
    SKMainQueue* queue = &m_services.app->mainQueue();
    queue->post([this, queue] { queue->post([this] { loadGameView(); }); });
}

void TilloraAppDelegate::loadGameView() {
    m_LoginView->removeUpdateView();
    m_services.platCenter->setPlatType(m_services.platCenter->platType());
    m_LoginView->stopLoadGaemWait();
    m_bGlViewAdd = true;
    if (m_LoginView->isTryPlay()) writeTryPlay();

    EAGLView::Services view;
    view.notifications = &m_services.app->notifications();
    view.makeRenderer = m_services.makeRenderer;
    PlatCenter* center = m_services.platCenter;
    view.platType = [center] { return center->platType(); };
    view.openScreen = [this](const tag_exit_choice& choice) { openNativeScreen(choice); };
    view.storeLogout = m_services.storeLogout;
    auto controller = std::make_shared<EAGLViewController>(std::move(view));
    controller->glView().setDeviceType(m_services.device->deviceType());
    m_vcGLView = controller;
    m_vcNavigation->pushViewController(controller, true);
    if (controller->failed()) {
        std::fprintf(stderr, "tillora: the game could not start\n");
        // Back to the login screen once the push has settled.
        std::weak_ptr<EAGLViewController> weak = controller;
        m_services.app->mainQueue().post([this, weak] {
            if (weak.lock() && weak.lock() == m_vcGLView.lock()) gameWillExit(1);
        });
    }
}

void TilloraAppDelegate::writeTryPlay() {
    uint32_t visitId = 0;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        if (CDataPool* pool = CDataPool::peekInstance()) visitId = pool->getGuideVisitId();
    }
    CPlistValue dict(CPlistValue::PLIST_DICT);
    dict.addEntry(kTryPlayKey, CPlistValue::string(std::to_string(static_cast<int>(visitId))));
    CPlistWriter writer;
    const std::string path = LoginFlow::guestFilePath(m_services.platCenter->documentPath());
    // The next guest login then starts a new trial ranch.
    if (!writer.writeToFile(path, dict)) std::fprintf(stderr, "tillora: %s not written: %s\n", kTryPlayFile, writer.getError().c_str());
}

void TilloraAppDelegate::openNativeScreen(const tag_exit_choice& choice) {
    std::shared_ptr<SKViewController> screen;
    if (m_services.makeNativeScreen) screen = m_services.makeNativeScreen(choice);
    // Screens that sit in the native frame open in it, each with its own maker
    // once it has one and as the bare frame with its title until then.
    if (!screen && choice.inFrame &&
        NativeScreenFrame::open(choice, *m_vcNavigation, SKRect{0, 0, SKCanvas::kWidthPoints, SKCanvas::kHeightPoints}))
        return;
    if (!screen) {
        std::string name = ExitCodeSwitch::screenName(choice.screen);
        if (choice.screen == SCREEN_LEAVE_MES) name += " " + std::to_string(choice.leaveType);
        screen = std::make_shared<PlaceholderScreen>(name, m_services.app->notifications());
    }
    m_vcNavigation->pushViewController(screen, true);
}

void TilloraAppDelegate::gameWillExit(int exitCode) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        m_bGlViewAdd = false;
        m_LoginView->initUseFirstAccount();
        m_services.platCenter->setPlatType(m_services.platCenter->platType());
    }
    if (m_services.platCenter->platType() == 10002 && exitCode == 20 && m_services.storeLogin) m_services.storeLogin();
    // This runs inside the frame that asked to leave, under the game lock: the
    // controller (and with it the client) must not go here. The stack holds it
    // through the pop; the posted task holds it at least to the next turn, so
    // it is freed on the main queue, outside the frame and the lock.
    std::shared_ptr<SKViewController> popped = m_vcNavigation->popViewControllerAnimated(true);
    // The client, and the data pool with it, goes on that turn too, not when
    // the pop's transition ends: a login started at once would lose to it what
    // its requests put into the pool.
    std::shared_ptr<EAGLViewController> game = m_vcGLView.lock();
    m_vcGLView.reset();
    if (popped || game) m_services.app->mainQueue().post([popped, game] {
        if (game) game->glView().reset();
    });
}

void TilloraAppDelegate::netReachableTest(std::function<void(bool)> done) {
    m_services.platCenter->netReachableTest(*m_services.urlLoader, *m_services.proxy, std::move(done));
}

void TilloraAppDelegate::applicationDidBecomeActive() {
    if (EAGLViewController* game = gameController()) game->glView().startAnimation();
}

void TilloraAppDelegate::applicationWillResignActive() {
    if (EAGLViewController* game = gameController()) game->glView().stopAnimation();
}

void TilloraAppDelegate::applicationWillTerminate() {
    if (EAGLViewController* game = gameController()) game->glView().stopAnimation();
    m_services.quit();
}

void TilloraAppDelegate::applicationDidReceiveMemoryWarning() { std::fprintf(stderr, "Memory warning\n"); }

EAGLViewController* TilloraAppDelegate::gameController() const { return m_vcGLView.lock().get(); }

bool TilloraAppDelegate::gameShown() const {
    EAGLViewController* game = gameController();
    return game && m_vcNavigation && m_vcNavigation->topViewController() == game && m_vcNavigation->leavingCount() == 0;
}

} // namespace GEngine
