/*
 * Ties a fresh platform login to a game account, new or existing, and then lets the player into
 * the game. A press starts the wait view and sends one request whose form depends on the platform
 * type; the reply comes back through the delegate to a handler, which lets RegisterRules decide
 * between entering the game and showing an error. Entering and going back both end in close(),
 * which wipes the typed text, takes the view away and queues the release. The closed flag set
 * there makes later presses and a late success reply do nothing more.
 */
#include "Classes/AccountBindView.h"

#include <algorithm>

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "Classes/RegisterRules.h"
#include "Classes/ScreenButton.h"
#include "Classes/ScreenField.h"
#include "Classes/TilloraAppDelegate.h"
#include "FzClient/data/ActSystemType.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "IPhoneView/Transitions.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

namespace {

constexpr double kWidth = SKCanvas::kWidthPoints, kHeight = SKCanvas::kHeightPoints;

// The data pool keeps the microblog login's name and password for the
// requests of this screen only; once the login is bound or given up they go.
void wipeMicroblogLogin() {
    // Both strings are wiped under one hold of the pool's lock, so code that takes the same lock
    // cannot meet a half-wiped login.
    CAutoLock lock(&CDataPool::s_critSec);
    SinaUser& sina = CDataPool::getInsance()->m_sinaUser;
    wipeSecret(sina.strPassword);
    wipeSecret(sina.strUserName);
}

} // namespace

std::shared_ptr<AccountBindView> AccountBindView::open(SKApplication& app, PlatCenter& center, SKView& over,
                                                       Services services) {
    // The screen must be owned by a shared_ptr, because its buttons, replies and release all go
    // through shared_from_this() or weak_from_this(). The parent is given just the view, so
    // dropping the returned pointer would leave a view on show whose handlers find no screen.
    auto screen = std::make_shared<AccountBindView>(app, center, std::move(services));
    over.addSubview(screen->view());
    animatePush(5, over);
    return screen;
}

// The platform type is copied once here. A later change in the centre does not alter which
// requests this screen sends or how it judges their replies.
AccountBindView::AccountBindView(SKApplication& app, PlatCenter& center, Services services)
    : m_app(app), m_center(center), m_services(std::move(services)), m_platType(center.platType()) {}

AccountBindView::~AccountBindView() {
    // The fields are made in loadView(), so a screen whose view was never loaded has none to wipe.
    if (m_txtPassword) m_txtPassword->wipe();
}

std::weak_ptr<IRequestScreen> AccountBindView::requestScreen() {
    auto me = std::static_pointer_cast<AccountBindView>(shared_from_this());
    // This pointer shares the screen's own reference count but points at its IRequestScreen base.
    // Returned as a weak pointer, it lets a pending request find the screen without keeping it
    // alive.
    return std::shared_ptr<IRequestScreen>(me, static_cast<IRequestScreen*>(me.get()));
}

std::shared_ptr<SKButton> AccountBindView::button(const SKRect& frame, const std::string& title,
                                                  void (AccountBindView::*press)(), e_SKButtonStyle style) {
    return screenButton(*this, frame, title, press, style);
}

void AccountBindView::loadView() {
    auto root = std::make_shared<SKView>(SKRect{0, 0, kWidth, kHeight});
    root->setTag(kViewTag);
    root->setBackgroundColor(SKColor::rgb(156, 222, 145));
    // The whole screen takes the touches the login screen underneath would
    // get; a tap on the background puts the keyboard away.
    root->addSubview(button({0, 0, kWidth, kHeight}, "", &AccountBindView::hiddenKeyBoard, SK_BUTTON_CUSTOM));
    auto title = std::make_shared<SKLabel>(SKRect{0, 24, kWidth, 32}, kTextTitle);
    title->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    title->setFont(SKFont::boldSystem(22));
    root->addSubview(title);
    m_labInfo = std::make_shared<SKLabel>(SKRect{20, 64, kWidth - 40, 24});
    m_labInfo->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    root->addSubview(m_labInfo);

    m_txtName = labelledField(*root, 100, 104, 60, 220, "账号", kNameTag);
    m_txtPassword = labelledField(*root, 100, 146, 60, 220, "密码", kPasswordTag);
    m_txtPassword->setSecure(true);
    root->addSubview(button({100, 196, 130, 40}, kTextBind, &AccountBindView::onBindOldAccountClick));
    root->addSubview(button({250, 196, 130, 40}, kTextCreate, &AccountBindView::onCreateNewAccountClick));
    root->addSubview(button({10, 10, 64, 32}, kTextBack, &AccountBindView::onBtnBackClick));
    setView(root);

    // Return in the name moves on to the password; in the password it binds.
    std::weak_ptr<SKViewController> weak = weak_from_this();
    // The screen owns the field and the field owns this closure, so a strong pointer captured here
    // would form a cycle and the screen would never be destroyed.
    m_txtName->shouldReturn = [weak] {
        if (auto screen = std::static_pointer_cast<AccountBindView>(weak.lock()))
            screen->m_txtPassword->becomeFirstResponder();
        return true;
    };
    m_txtPassword->shouldReturn = [weak] {
        if (auto screen = std::static_pointer_cast<AccountBindView>(weak.lock())) screen->onBindOldAccountClick();
        return true;
    };
}

void AccountBindView::viewDidLoad() {
    // Any other platform type leaves the line empty; such a type also has no request to send in
    // the two click handlers.
    if (m_platType == ACT_SYS_91) m_labInfo->setText(kTextInfoStore);
    if (m_platType == ACT_SYS_SINA) m_labInfo->setText(kTextInfoMicroblog);
}

void AccountBindView::hiddenKeyBoard() {
    m_txtName->resignFirstResponder();
    m_txtPassword->resignFirstResponder();
}

void AccountBindView::startWaitView(const std::string& tip) {
    if (!m_WaitView) {
        m_WaitView = std::make_shared<WaitView>(SK_ACTIVITY_WHITE_LARGE, tip);
        const SKRect b = view()->bounds();
        m_WaitView->setFrame({(b.width - WaitView::kWidth) / 2, (b.height - WaitView::kHeight) / 2, WaitView::kWidth,
                              WaitView::kHeight});
        view()->addSubview(m_WaitView);
    }
    // Creating and binding each say what they do, whichever came first.
    m_WaitView->setM_strTip(tip);
    // An already running wait view gets just the new tip. Starting is skipped while it ignores
    // events, so a second call does not start the blocking twice.
    if (!m_WaitView->ignoresEvents()) m_WaitView->startAnimateWithEgnoreEvent();
}

void AccountBindView::stopWaitView() {
    if (m_WaitView) m_WaitView->stopAnimating();
}

void AccountBindView::showErrorTip(const std::string& message) {
    // The wait view goes first, since the player must be able to press the alert's button. The
    // alert has no delegate: nothing here depends on how it is answered.
    stopWaitView();
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, message, std::weak_ptr<SKAlertViewDelegate>(), kTextOk);
    alert->show();
}

OSInputRequest* AccountBindView::newRequest() {
    auto* request = new OSInputRequest();
    // The delegate gets the weak screen pointer and the main queue, which is how replies reach a
    // screen that may have closed in the meantime. Each press makes a new request and a new
    // delegate.
    request->setDelegate(new FarmViewDelegate(requestScreen(), m_app.mainQueue()));
    return request;
}

void AccountBindView::onCreateNewAccountClick() {
    if (m_closed) return;
    hiddenKeyBoard();
    startWaitView(kTextCreating);
    const std::string channel = m_center.hasChannelId() ? m_center.channelId() : std::string();
    // Stays false when the platform type matches neither branch, so the player gets the failure
    // alert at the end instead of an endless wait view.
    bool sent = false;
    if (m_platType == ACT_SYS_91) {
        {
            // The inner block releases the lock right after the pool write, before the store
            // centre is fetched and the request is sent.
            CAutoLock lock(&CDataPool::s_critSec);
            CDataPool::getInsance()->setActType(ACT_SYS_91);
        }
        const NDDataCenter& nd = m_center.getNDDataCenter();
        sent = newRequest()->createNewQvAccount(nd.zaDererUin().c_str(), nd.ndSessionId().c_str(),
                                                nd.ndNickName().c_str(), channel.c_str(),
                                                m_services.deviceId.c_str());
    } else if (m_platType == ACT_SYS_SINA) {
        // No name or password is passed for the microblog login: the request relies on those kept
        // in the data pool. That is why they may be wiped no earlier than in close().
        sent = newRequest()->createNewQvAccoutForSina(channel.c_str(), true);
    }
    if (!sent) showErrorTip(RegisterRules::kTextCreateFailed);
}

void AccountBindView::onBindOldAccountClick() {
    if (m_closed) return;
    hiddenKeyBoard();
    const std::string name = m_txtName->text();
    std::string password = m_txtPassword->text();
    // This is checked before the wait view starts and before anything is sent. The local password
    // copy is wiped on this way out too, while the fields keep their text for the player to
    // complete.
    if (name.empty() || password.empty()) {
        wipeSecret(password);
        return showErrorTip(kTextFieldsEmpty);
    }
    startWaitView(kTextBinding);
    bool sent = false;
    if (m_platType == ACT_SYS_91) {
        const NDDataCenter& nd = m_center.getNDDataCenter();
        sent = newRequest()->bindQvAccount(name.c_str(), password.c_str(), nd.zaDererUin().c_str(),
                                           nd.ndSessionId().c_str());
    } else if (m_platType == ACT_SYS_SINA) {
        sent = newRequest()->bindQvAccountForSina(name.c_str(), password.c_str(), true);
    }
    // The request holds its own copy; the typed one goes now.
    wipeSecret(password);
    // The field is emptied whether or not the request went out, so another try needs the password
    // typed again; the name stays.
    m_txtPassword->wipe();
    // Nothing went out (a platform with nothing to bind): presses work again.
    if (!sent) showErrorTip(std::string());
}

void AccountBindView::onCreateNewAccout(int usr) {
    stopWaitView();
    const tag_bind_reply reply = RegisterRules::createReply(usr);
    // A success needs no message, as the screen closes. After a refusal it stays open and both
    // buttons can be tried again.
    if (reply.enter) return enterGame();
    showErrorTip(reply.message);
}

void AccountBindView::onAccountBind(int usr, int status) {
    stopWaitView();
    const tag_bind_reply reply = RegisterRules::bindReply(m_platType, usr, status);
    if (reply.enter) return enterGame();
    // A refused binding clears the name as well, unlike a request that could not be sent.
    m_txtName->wipe();
    m_txtPassword->wipe();
    showErrorTip(reply.message);
}

void AccountBindView::enterGame() {
    // A success reply can arrive after the player went back, or a second one after the first. The
    // flag keeps the game from being told to start again.
    if (m_closed) return;
    SKNotification n{TilloraAppDelegate::kLoginToGameNotify, this, {}};
    n.userInfo[kUpdateViewKey] = "1";
    m_app.notifications().post(n);
    close();
}

void AccountBindView::onBtnBackClick() {
    if (m_closed) return;
    hiddenKeyBoard();
    // Read before close(), which detaches the view and so loses its superview.
    SKView* parent = view()->superview();
    if (parent) animatePush(5, *parent);
    if (m_platType == ACT_SYS_91) {
        // The store session is ended before its login is offered again. The hook may be empty, and
        // then the player simply returns to the screen underneath.
        m_center.getNDDataCenter().ndLogout(1);
        if (m_services.reopenPlatformLogin) m_services.reopenPlatformLogin();
    } else if (parent) {
        animatePush(5, *parent);
    }
    close();
}

void AccountBindView::close() {
    // Set before the clean-up, so that a handler reached during it returns early.
    m_closed = true;
    if (m_platType == ACT_SYS_SINA) wipeMicroblogLogin();
    m_txtName->wipe();
    m_txtPassword->wipe();
    stopWaitView();
    view()->removeFromSuperview();
    // Whoever called in here may still be running on this screen (a button's
    // action, a reply's closure): the screen is let go on a later turn.
    if (!m_services.release) return;
    std::weak_ptr<SKViewController> weak = weak_from_this();
    // The closure carries its own copy of the release function and a weak pointer to the screen.
    // If the holder has already dropped the screen, nothing runs; otherwise the locked pointer
    // keeps it alive until release has returned.
    m_app.mainQueue().post([weak, release = m_services.release] {
        if (auto screen = std::static_pointer_cast<AccountBindView>(weak.lock())) release(*screen);
    });
}

} // namespace GEngine
