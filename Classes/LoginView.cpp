/*
 * Builds the login screen and carries a login from a button press to the request that is sent. The
 * login and register buttons ask m_flow what to do, and act() performs the step it answers;
 * results of the platform and microblog logins come back through act() as well. Account and guest
 * logins share one path: wait view, short delay, ServerReach::prepare(), then sendLogin().
 * initViewByPlat() brings the panels, m_curPlatType and m_flow in line with the platform centre's
 * type, so it has to run again after a platform change. Callbacks that may fire late hold the
 * screen weakly and do nothing to it once it is gone.
 */
#include "Classes/LoginView.h"

#include <cstdio>

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "AccessPlat/PlatChooser.h"
#include "Classes/AccountBindView.h"
#include "Classes/AccountRegisterView.h"
#include "Classes/AccountView.h"
#include "Classes/BindCheck.h"
#include "Classes/ScreenButton.h"
#include "Classes/ScreenField.h"
#include "Classes/ServerReach.h"
#include "FzClient/data/Account.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/SinaRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "IPhoneView/Transitions.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKImage.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

namespace {

constexpr double kWidth = SKCanvas::kWidthPoints, kHeight = SKCanvas::kHeightPoints;

// The name is appended as it is, so it must start with a slash. Callers test the result and carry
// on without the picture when it is null.
std::shared_ptr<SKImage> bundleImage(const PlatCenter& center, const char* name) {
    return SKImage::shipped(center.bondlePath() + name);
}

} // namespace

LoginView::LoginView(SKApplication& app, PlatCenter& center, Services services)
    : UpdateCtlView(app, center),
      m_services(std::move(services)),
      m_flow(center.platType(), center.multiPlatEnable()) {}

LoginView::~LoginView() = default;

// shared_from_this() needs a shared_ptr that already owns the screen, so this cannot be used from
// the constructor.
std::shared_ptr<LoginView> LoginView::self() { return std::static_pointer_cast<LoginView>(shared_from_this()); }

// The pointer shares the screen's ownership count but points at its IRequestScreen part. Returned
// as a weak_ptr, it expires together with the screen and does not keep it alive.
std::weak_ptr<IRequestScreen> LoginView::requestScreen() {
    std::shared_ptr<LoginView> me = self();
    return std::shared_ptr<IRequestScreen>(me, static_cast<IRequestScreen*>(me.get()));
}

std::shared_ptr<SKButton> LoginView::button(const SKRect& frame, const std::string& title, void (LoginView::*press)()) {
    return screenButton(*this, frame, title, press);
}

// Creates every widget the other methods dereference. The default panel and the platform panel
// overlap on the canvas; initViewByPlat() shows one and hides the other.
void LoginView::loadView() {
    auto root = std::make_shared<SKView>(SKRect{0, 0, kWidth, kHeight});
    root->setBackgroundColor(SKColor::rgb(156, 222, 145));
    // A tap on the background puts the keyboard away.
    auto background = button({0, 0, kWidth, kHeight}, "", &LoginView::hiddenKeyBoard);
    // Fully transparent, so the green of the root shows through when the picture is missing. The
    // button is added before the other views so that it lies beneath them and gets only the taps
    // they leave.
    background->setBackgroundColor(SKColor{0, 0, 0, 0});
    if (auto picture = bundleImage(center(), "/login_res/bg.png")) background->setBackgroundImage(picture);
    root->addSubview(background);
    auto title = std::make_shared<SKLabel>(SKRect{0, 48, kWidth, 32}, "Tillora");
    title->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    title->setFont(SKFont::boldSystem(26));
    root->addSubview(title);

    m_viewDefault = std::make_shared<SKView>(SKRect{90, 86, 300, 180});
    m_txtName = labelledField(*m_viewDefault, 0, 4, 60, 200, "账号", kNameTag);
    m_viewDefault->addSubview(button({264, 4, 36, 32}, kTextAccounts, &LoginView::onAccoutSelecterClick));
    m_txtPassword = labelledField(*m_viewDefault, 0, 44, 60, 200, "密码", kPasswordTag);
    m_txtPassword->setSecure(true);
    m_btnCheck = button({60, 84, 110, 28}, kTextRemember, &LoginView::onBtnCheckClick);
    if (auto off = bundleImage(center(), "/login_res/btnUnChecked.png")) m_btnCheck->setImage(off);
    if (auto on = bundleImage(center(), "/login_res/btnChecked.png")) m_btnCheck->setImage(on, SK_STATE_SELECTED);
    m_viewDefault->addSubview(m_btnCheck);
    m_viewDefault->addSubview(button({190, 84, 70, 28}, kTextRegister, &LoginView::onRegistClick));
    m_viewDefault->addSubview(button({60, 124, 95, 40}, kTextLogin, &LoginView::onLoginClick));
    m_viewDefault->addSubview(button({165, 124, 95, 40}, kTextTryPlay, &LoginView::onTryPlay));
    root->addSubview(m_viewDefault);

    m_viewND = std::make_shared<SKView>(SKRect{90, 120, 300, 120});
    m_viewND->addSubview(button({60, 0, 200, 40}, kTextPlatformLogin, &LoginView::onZADererClick));
    m_viewND->addSubview(button({60, 56, 200, 40}, kTextTryPlay, &LoginView::onTryPlay));
    root->addSubview(m_viewND);

    m_labPlat = std::make_shared<SKLabel>(SKRect{10, kHeight - 34, 120, 24});
    root->addSubview(m_labPlat);
    m_btnPlat = button({130, kHeight - 37, 90, 30}, kTextChoosePlatform, &LoginView::onPlatSelecterClick);
    root->addSubview(m_btnPlat);
    m_labVersion = std::make_shared<SKLabel>(SKRect{kWidth - 110, kHeight - 34, 100, 24});
    m_labVersion->setTextAlignment(SK_TEXT_ALIGN_RIGHT);
    root->addSubview(m_labVersion);
    setView(root);

    // Return in the name moves on to the password; in the password it logs in.
    std::weak_ptr<SKViewController> weak = weak_from_this();
    // The screen owns the field and the field owns this closure, so a strong pointer here would
    // form a cycle and the screen would never be freed.
    m_txtName->shouldReturn = [weak] {
        if (auto screen = std::static_pointer_cast<LoginView>(weak.lock())) screen->m_txtPassword->becomeFirstResponder();
        return true;
    };
    m_txtPassword->shouldReturn = [weak] {
        if (auto screen = std::static_pointer_cast<LoginView>(weak.lock())) screen->onLoginClick();
        return true;
    };
}

void LoginView::viewDidLoad() {
    m_labVersion->setText("V" + m_services.version);
    initViewByPlat();
}

// Calls view() first because the labels and panels below come from loadView(). It runs at first
// load and again after the chooser has switched the platform.
void LoginView::initViewByPlat() {
    view();
    const int platType = center().platType();
    center().setPlatType(platType);
    m_curPlatType = platType;
    m_flow.setPlatType(platType);
    if (center().multiPlatEnable()) {
        m_labPlat->setHidden(false);
        m_btnPlat->setHidden(false);
        // Looks up the display name by id and stops at the first match; without a match the label
        // keeps the text it had.
        for (const PlatInfo& p : center().platInfoArr()) {
            if (p.platId != platType) continue;
            m_labPlat->setText(p.platName);
            break;
        }
    } else {
        m_labPlat->setHidden(true);
        m_btnPlat->setHidden(true);
    }
    const bool platform = platType == NDDataCenter::kPlatType;
    m_viewDefault->setHidden(platform);
    m_viewND->setHidden(!platform);
    // The platform panel has no name or password field, so remembered accounts are loaded only for
    // the other types.
    if (!platform) initUseFirstAccount();
}

// Fills the form from account 0 of the current platform type. With no remembered account both
// fields end up empty and the remember box is off.
void LoginView::initUseFirstAccount() {
    view();
    Account first;
    bool found = false;
    {
        // The pool is shared, so the account is copied inside this block and the fields are filled
        // after the lock is released. The pointer from getAccount() must not be used past the
        // block.
        CAutoLock lock(&CDataPool::s_critSec);
        AccountInfo& accounts = CDataPool::getInsance()->m_accountInfo;
        const auto system = static_cast<e_act_sysyem_type>(m_curPlatType);
        if (const Account* a = accounts.size(system) > 0 ? accounts.getAccount(0, system) : nullptr) {
            first = *a;
            found = true;
        }
    }
    initAccountInfoForView(found ? first.strName : std::string(), found ? first.strPwd : std::string(),
                           found && first.bPassRem, found && first.bAutoLogin);
    // The copy may hold a password, so it is emptied as soon as the form has been filled.
    first.clear();
}

// Used for the first account and for one picked from the list. Without passRem the given password
// is ignored and the field wiped, so one account's password cannot stay beside another's name. The
// auto-login argument has no effect here.
void LoginView::initAccountInfoForView(const std::string& name, const std::string& password, bool passRem, bool) {
    m_txtName->setText(name);
    if (passRem)
        m_txtPassword->setText(password);
    else
        m_txtPassword->wipe();
    m_bRemChecked = passRem;
    m_btnCheck->setSelected(passRem);
}

void LoginView::hiddenKeyBoard() {
    m_txtName->resignFirstResponder();
    m_txtPassword->resignFirstResponder();
}

// m_bRemChecked is what the login reads; the button's selected state only mirrors it, so the two
// must change together.
void LoginView::onBtnCheckClick() {
    m_bRemChecked = !m_bRemChecked;
    m_btnCheck->setSelected(m_bRemChecked);
}

// act() takes the password by reference and makes its own copy for a delayed login, so the local
// one may be wiped only after act() returns.
void LoginView::onLoginClick() {
    const std::string name = m_txtName->text();
    std::string password = m_txtPassword->text();
    act(m_flow.press(LOGIN_BUTTON_ACCOUNT, name, password), name, password);
    wipeSecret(password);
}

void LoginView::onTryPlay() { act(m_flow.press(LOGIN_BUTTON_TRY_PLAY, "", ""), "", ""); }

void LoginView::onZADererClick() { act(m_flow.press(LOGIN_BUTTON_PLATFORM, "", ""), "", ""); }

void LoginView::onRegistClick() { act(m_flow.press(LOGIN_BUTTON_REGISTER, "", ""), "", ""); }

// Carries out one step from m_flow. Name and password matter only to the account and microblog
// steps, which is why the other callers pass empty strings.
void LoginView::act(const tag_login_step& step, const std::string& name, const std::string& password) {
    std::weak_ptr<LoginView> weak = self();
    switch (step.step) {
    case LOGIN_STEP_NOTHING:
        return;
    case LOGIN_STEP_ALERT:
        return showTip(step.message);
    case LOGIN_STEP_RUN_ACCOUNT: {
        hiddenKeyBoard();
        startWaitView(step.message);
        // The values sit behind one shared_ptr because closures get copied; held by value, each
        // copy would carry its own password and a single wipe would not reach them all.
        auto values = std::make_shared<tag_login_values>();
        values->name = name;
        values->password = password;
        // The remember choice is fixed at the press; toggling the box during the delay does not
        // change this login.
        values->remember = m_bRemChecked;
        // Dividing by 1000.0 keeps fractions: 500 ms becomes 0.5 s, where an integer division
        // would give 0. If the screen is gone when the timer fires, the password is wiped here
        // instead.
        app().mainQueue().postDelayed(step.delayMs / 1000.0, [weak, values] {
            // The copy goes on to the send, which wipes it.
            if (auto screen = weak.lock()) return screen->runLoginActionDelay(values);
            wipeSecret(values->password);
        });
        return;
    }
    case LOGIN_STEP_RUN_GUEST:
        hiddenKeyBoard();
        startWaitView(step.message);
        app().mainQueue().postDelayed(step.delayMs / 1000.0, [weak] {
            if (auto screen = weak.lock()) screen->runTryPlayActionDelay();
        });
        return;
    case LOGIN_STEP_CHECK_MICROBLOG: {
        hiddenKeyBoard();
        startWaitView(step.message);
        // Created at the first microblog login and reused afterwards. The request is given a bare
        // pointer, so the member has to keep the delegate alive after this method returns.
        if (!m_sina) {
            std::shared_ptr<LoginView> me = self();
            m_sina = std::make_shared<SinaDelegate>(std::shared_ptr<IMicroblogAnswer>(me, static_cast<IMicroblogAnswer*>(me.get())),
                                                    app().mainQueue());
        }
        auto* request = new SinaRequest();
        request->setDelegate(m_sina.get());
        request->startVerifyCredentials(name.c_str(), password.c_str());
        return;
    }
    case LOGIN_STEP_OPEN_PLATFORM:
        return openPlatformLogin();
    case LOGIN_STEP_OPEN_REGISTER:
        hiddenKeyBoard();
        return openRegisterScreen();
    case LOGIN_STEP_QUIT:
        // Calling an empty std::function throws, hence the test for a quit handler that was not
        // supplied.
        if (m_services.quit) m_services.quit();
        return;
    case LOGIN_STEP_RETRY_ALERT:
        return showTipOtherButton(step.message, kRetryAlertTag, LoginFlow::kTextRetry, LoginFlow::kTextQuit);
    case LOGIN_STEP_RELOGIN_PLATFORM:
        // The current platform session is ended before the login is opened again.
        center().getNDDataCenter().ndLogout(0);
        return openPlatformLogin();
    }
}

void LoginView::openRegisterScreen() {
    AccountRegisterView::Services services;
    services.deviceId = m_services.deviceId;
    services.probe = m_services.probe;
    if (SKNavigationController* nav = navigationController())
        nav->pushViewController(std::make_shared<AccountRegisterView>(app(), center(), std::move(services)), true);
}

void LoginView::openPlatformLogin() {
    std::shared_ptr<LoginView> me = self();
    std::weak_ptr<LoginView> weak = me;
    center().getNDDataCenter().zaDererWithTarget(std::shared_ptr<void>(me), [weak](bool result, int error) {
        if (auto screen = weak.lock()) screen->NDSNSLoginOk(result, error);
    });
}

// Readies the resources and probes the server before sending. The password is wiped at the end of
// the callback on every path: sent, not reached, or screen gone.
void LoginView::runLoginActionDelay(std::shared_ptr<tag_login_values> values) {
    std::weak_ptr<LoginView> weak = self();
    ServerReach::prepare(center(), app().mainQueue(), weak, m_services.probe,
                         [weak, values](bool reached, const std::string& failure) {
        auto screen = weak.lock();
        if (screen && !reached) {
            screen->m_flow.accountStarted();
            screen->showErrorTip(failure);
        }
        if (screen && reached) {
            // The road is asked for before accountStarted() tells m_flow that the login is under
            // way; keep that order, since both work on the same flow object.
            screen->sendLogin(screen->m_flow.accountRoad(), *values);
            screen->m_flow.accountStarted();
        }
        wipeSecret(values->password);
    });
}

// Passes no probe, so prepare() reports the server as reached once the resources are in place. A
// failure shown here therefore comes from the resource copy, not from the network.
void LoginView::runTryPlayActionDelay() {
    m_flow.guestStarted();
    std::weak_ptr<LoginView> weak = self();
    ServerReach::prepare(center(), app().mainQueue(), weak, {}, [weak](bool reached, const std::string& failure) {
        auto screen = weak.lock();
        if (!screen) return;
        if (!reached) return screen->showErrorTip(failure);
        tag_login_values values;
        values.visitId = LoginFlow::guestVisitId(screen->center().documentPath());
        screen->sendLogin(LOGIN_ROAD_GUEST, values);
    });
}

// Completes the values with channel, device id and, on the store road, the platform's session,
// then hands them to a request. The updater is prepared before sending and stopped again when the
// request cannot be sent.
void LoginView::sendLogin(e_login_road road, tag_login_values& values) {
    prepareUpdate();
    values.channel = center().hasChannelId() ? center().channelId() : std::string();
    values.deviceId = m_services.deviceId;
    // Only this road identifies the player by the platform session; the other roads leave these
    // three values as the caller set them.
    if (road == LOGIN_ROAD_STORE_PLATFORM) {
        NDDataCenter& nd = center().getNDDataCenter();
        values.platformUin = nd.zaDererUin();
        values.platformSession = nd.ndSessionId();
        values.platformNick = nd.ndNickName();
    }
    auto* request = new OSInputRequest();
    request->setDelegate(new FarmViewDelegate(requestScreen(), app().mainQueue()));
    if (!LoginFlow::send(request, road, values)) {
        stopUpdater();
        return showTip(LoginFlow::kTextNoServer);
    }
    // The request holds its own copy; a remembered password comes back from
    // the credential store with the account.
    if (road == LOGIN_ROAD_OWN) m_txtPassword->wipe();
}

// The flow judges the result first. Only when it answers with an account login is the centre
// switched to the platform type and the login data taken over, before act() starts the delayed
// send.
void LoginView::NDSNSLoginOk(bool result, int error) {
    const tag_login_step step = m_flow.platformLoginFinished(result, error);
    if (step.step == LOGIN_STEP_RUN_ACCOUNT) {
        center().setPlatType(NDDataCenter::kPlatType);
        center().getNDDataCenter().takeLoginValues();
        center().getNDDataCenter().setQvAccountBindFlag(0);
    }
    act(step, "", "");
}

void LoginView::successToSina() { act(m_flow.microblogAccepted(), "", ""); }

// The flow is told before anything is shown. On the microblog platform the code is then stored as
// the bind flag and the message is not displayed; on other types showErrorTip() decides.
void LoginView::microblogRefused(const std::string& message, int code) {
    m_flow.microblogRefused();
    showErrorTipWithArgs(message, code);
}

void LoginView::microblogUnreachable(const std::string& message) {
    m_flow.microblogRefused();
    showErrorTip(message);
}

// The platform type picks the form of the error. The retry alert shows its own fixed text and
// drops the given message; its buttons come back through alertOther().
void LoginView::showErrorTip(const std::string& message) {
    switch (LoginFlow::errorShow(m_curPlatType, center().multiPlatEnable())) {
    case LOGIN_ERROR_PLAIN_ALERT:
        return showTip(message);
    case LOGIN_ERROR_RETRY_ALERT:
        return showTipOtherButton(LoginFlow::kTextPlatformFailed, kRetryAlertTag, LoginFlow::kTextRetry,
                                  LoginFlow::kTextQuit);
    case LOGIN_ERROR_NO_ALERT:
        // No alert for this type, but the screen must take presses again.
        return stopWaitView();
    }
}

void LoginView::showErrorTipWithArgs(const std::string& message, int code) {
    if (m_curPlatType == ACT_SYS_SINA) return otherPlatLoginQvServerResult(code);
    showErrorTip(message);
}

void LoginView::successlogin() {
    stopWaitView();
    // Without an update element no finish comes from the updater; the login
    // would end here with the game never asked for.
    loginReported();
}

// Ends the wait for every type, but stores the flag only for the two platforms that keep one.
void LoginView::otherPlatLoginQvServerResult(int flag) {
    stopWaitView();
    if (m_curPlatType == ACT_SYS_91) center().getNDDataCenter().setQvAccountBindFlag(flag);
    if (m_curPlatType == ACT_SYS_SINA) center().getSinaData().setSinaBindQvFlag(flag);
}

// Alerts with another tag are ignored here. For the retry alert the button index is translated
// into a step and run like a press.
void LoginView::alertOther(SKAlertView& alert, int index) {
    if (alert.tag() == kRetryAlertTag) act(LoginFlow::retryAlertButton(index), "", "");
}

void LoginView::downloadCancelled() {
    if (BindCheck::cancelReopensPlatformLogin(m_curPlatType)) openPlatformLogin();
}

void LoginView::openBindScreen() {
    std::weak_ptr<LoginView> weak = self();
    AccountBindView::Services s;
    s.deviceId = m_services.deviceId;
    s.reopenPlatformLogin = [weak] {
        if (auto screen = weak.lock()) screen->openPlatformLogin();
    };
    // The address is compared so that a late release from an earlier binding screen cannot drop a
    // newer one held in m_bindView.
    s.release = [weak](AccountBindView& gone) {
        if (auto screen = weak.lock(); screen && screen->m_bindView.get() == &gone) screen->m_bindView.reset();
    };
    m_bindView = AccountBindView::open(app(), center(), *view(), std::move(s));
}

void LoginView::onAccoutSelecterClick() {
    hiddenKeyBoard();
    std::weak_ptr<LoginView> weak = self();
    auto list = AccountView::make(view()->bounds(), m_curPlatType, CDataPool::s_strCommDataPath, [weak](const Account& a) {
        if (auto screen = weak.lock()) screen->initAccountInfoForView(a.strName, a.strPwd, a.bPassRem, a.bAutoLogin);
    });
    view()->addSubview(list);
    // The transition runs on the parent view, so it is skipped while this view is not in a
    // hierarchy; the list is shown either way.
    if (SKView* parent = view()->superview()) animatePush(5, *parent);
}

// Covers the screen with a dark overlay holding one button per platform. Any choice closes the
// overlay, but the screen is rebuilt only when select() accepts the row.
void LoginView::onPlatSelecterClick() {
    hiddenKeyBoard();
    auto chooser = std::make_shared<PlatChooser>(center(), DEVICE_IDIOM_PHONE);
    auto overlay = std::make_shared<SKView>(view()->bounds());
    overlay->setBackgroundColor(SKColor{0, 0, 0, 0.8});
    const int rows = chooser->rowCount();
    // Centres the block of rows: three rows take 114 points, so the first starts 57 points above
    // the middle. Buttons are 4 points lower than their row, which leaves the gap between them.
    const double rowHeight = 38, top = (kHeight - rows * rowHeight) / 2;
    std::weak_ptr<LoginView> weak = self();
    std::weak_ptr<SKView> weakOverlay = overlay;
    for (int row = 0; row < rows; ++row) {
        auto b = std::make_shared<SKButton>(SKRect{(kWidth - 280) / 2, top + row * rowHeight, 280, rowHeight - 4});
        b->setTitle(chooser->rowText(row));
        // The closure owns the chooser, which nothing else keeps after this method returns. The
        // overlay is held weakly because it owns the button that owns this closure.
        b->addAction([weak, weakOverlay, chooser, row](SKButton&) {
            const bool chosen = chooser->select(row);
            if (auto o = weakOverlay.lock()) o->removeFromSuperview();
            if (auto screen = weak.lock(); screen && chosen) {
                // A fresh flow drops any state left from the previous platform. It must be in
                // place before initViewByPlat(), which sets the type on it.
                screen->m_flow = LoginFlow(screen->center().platType(), screen->center().multiPlatEnable());
                screen->initViewByPlat();
            }
        });
        overlay->addSubview(b);
    }
    view()->addSubview(overlay);
}

} // namespace GEngine
