/*
 * Registers a new game account from four typed fields, then either logs the player in with it or,
 * for a player coming from trial play, hands over the ranch and returns to the game. A press
 * checks the form and sends it in stages: a delayed start, a server probe, then the request. Its
 * reply ends in an error alert or in the success path, where a normal registration goes on to a
 * login with the updater prepared beforehand. The stages hold the screen weakly and share one
 * form, so leaving midway drops the rest and wipes the form's password.
 */
#include "Classes/AccountRegisterView.h"

#include "AccessPlat/PlatCenter.h"
#include "Classes/LoginFlow.h"
#include "Classes/RegisterRules.h"
#include "Classes/ScreenButton.h"
#include "Classes/ScreenField.h"
#include "FzClient/IGuideScreens.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/EAGLView.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// What one press hands to the delayed send; the password is wiped once the
// request holds its own copy (or when nothing is sent).
struct AccountRegisterView::Form {
    std::string name, password, invite;
    ~Form() { wipeSecret(password); }
};

namespace {

constexpr double kWidth = SKCanvas::kWidthPoints, kHeight = SKCanvas::kHeightPoints;
constexpr const char* kFarmViewKey = "FarmView";

// Return in one field moves on to the next; in the last it registers.
void onReturn(SKTextField& field, std::weak_ptr<SKViewController> weak, std::function<void(AccountRegisterView&)> next) {
    // The closure is stored in a field that the screen owns, so it holds the screen weakly to
    // avoid a cycle. Once the screen is gone, Return does nothing.
    field.shouldReturn = [weak, next] {
        if (auto screen = std::static_pointer_cast<AccountRegisterView>(weak.lock())) next(*screen);
        return true;
    };
}

} // namespace

AccountRegisterView::AccountRegisterView(SKApplication& app, PlatCenter& center, Services services)
    : UpdateCtlView(app, center), m_services(std::move(services)) {
    setTitle(kTitle);
}

AccountRegisterView::~AccountRegisterView() {
    // Whatever was typed goes with the screen.
    if (m_txtPassword) m_txtPassword->wipe();
    // The fields exist only after loadView(), hence the null checks.
    if (m_txtPasswordAgian) m_txtPasswordAgian->wipe();
}

std::shared_ptr<AccountRegisterView> AccountRegisterView::self() {
    return std::static_pointer_cast<AccountRegisterView>(shared_from_this());
}

std::weak_ptr<IRequestScreen> AccountRegisterView::requestScreen() {
    std::shared_ptr<AccountRegisterView> me = self();
    // Points at the IRequestScreen base but shares the screen's reference count, so the weak
    // pointer handed to a request expires together with the screen.
    return std::shared_ptr<IRequestScreen>(me, static_cast<IRequestScreen*>(me.get()));
}

std::shared_ptr<SKButton> AccountRegisterView::button(const SKRect& frame, const std::string& title,
                                                      void (AccountRegisterView::*press)()) {
    return screenButton(*this, frame, title, press);
}

void AccountRegisterView::loadView() {
    auto root = std::make_shared<SKView>(SKRect{0, 0, kWidth, kHeight});
    root->setBackgroundColor(SKColor::rgb(156, 222, 145));
    auto background = button({0, 0, kWidth, kHeight}, "", &AccountRegisterView::hiddenKeyBoard);
    // The button covers the whole root view, so it is made fully transparent to let the green
    // underneath show.
    background->setBackgroundColor(SKColor{0, 0, 0, 0});
    root->addSubview(background);
    auto title = std::make_shared<SKLabel>(SKRect{0, 16, kWidth, 32}, kTitle);
    title->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    title->setFont(SKFont::boldSystem(22));
    root->addSubview(title);

    // Positions inside the panel are relative to its corner: the invite field at 120 sits at 60 +
    // 120 = 180 on the screen. The label width of 80 and the field width of 220 together fill the
    // panel's 300.
    auto panel = std::make_shared<SKView>(SKRect{90, 60, 300, 250});
    m_txtName = labelledField(*panel, 0, 0, 80, 220, "账号", kNameTag);
    m_txtPassword = labelledField(*panel, 0, 40, 80, 220, "密码", kPasswordTag, true);
    m_txtPasswordAgian = labelledField(*panel, 0, 80, 80, 220, "确认密码", kAgainTag, true);
    m_txtInvitePeople = labelledField(*panel, 0, 120, 80, 220, "邀请码", kInviteTag);
    m_txtInvitePeople->setPlaceholder("邀请码（可不填）");
    panel->addSubview(button({80, 176, 100, 40}, kTextRegister, &AccountRegisterView::onRegistActionClick));
    panel->addSubview(button({200, 176, 100, 40}, kTextBack, &AccountRegisterView::onBtnBackClick));
    root->addSubview(panel);
    setView(root);

    std::weak_ptr<SKViewController> weak = weak_from_this();
    onReturn(*m_txtName, weak, [](AccountRegisterView& s) { s.m_txtPassword->becomeFirstResponder(); });
    onReturn(*m_txtPassword, weak, [](AccountRegisterView& s) { s.m_txtPasswordAgian->becomeFirstResponder(); });
    onReturn(*m_txtPasswordAgian, weak, [](AccountRegisterView& s) { s.m_txtInvitePeople->becomeFirstResponder(); });
    onReturn(*m_txtInvitePeople, weak, [](AccountRegisterView& s) { s.onRegistActionClick(); });
    for (SKTextField* field : {m_txtName.get(), m_txtPassword.get(), m_txtPasswordAgian.get(), m_txtInvitePeople.get()}) {
        // The fields live in this screen's view: their closures cannot outlive it.
        field->didBeginEditing = [this, field] { textFieldDidBeginEditing(*field); };
        field->didEndEditing = [this, field] { textFieldDidEndEditing(*field); };
    }
}

void AccountRegisterView::textFieldDidBeginEditing(SKTextField& field) {
    // Without a keyboard on show nothing is covered, so the view stays where it is. The name and
    // password fields do not move it either.
    if (app().keyboard().height() <= 0) return;
    double y = 0;
    if (&field == m_txtPasswordAgian.get())
        y = kAgainShift;
    else if (&field == m_txtInvitePeople.get())
        y = kInviteShift;
    else
        return;
    // Remembers which field moved the view, because only that field's end of editing may move it
    // back.
    m_txtCurrent = &field;
    SKRect moved = view()->frame();
    moved.y = y;
    view()->animateFrame(moved);
}

void AccountRegisterView::textFieldDidEndEditing(SKTextField& field) {
    // If the invite field has begun editing before the repeated password reports its end, the
    // current field is already the invite field. The late report is then ignored and does not pull
    // the view down under the new field.
    if (&field != m_txtCurrent) return;
    m_txtCurrent = nullptr;
    SKRect back = view()->frame();
    back.y = 0;
    view()->animateFrame(back);
}

void AccountRegisterView::hiddenKeyBoard() {
    for (SKTextField* field : {m_txtName.get(), m_txtPassword.get(), m_txtPasswordAgian.get(), m_txtInvitePeople.get()})
        field->resignFirstResponder();
}

void AccountRegisterView::onRegistActionClick() {
    // Called for its effect: it makes sure the view is loaded, since the fields read below do not
    // exist before that.
    view();
    // The wait view blocks every press while a registration runs; a call
    // from elsewhere meanwhile sends nothing more.
    if (m_registering) return;
    hiddenKeyBoard();
    auto form = std::make_shared<Form>();
    form->name = m_txtName->text();
    form->password = m_txtPassword->text();
    std::string again = m_txtPasswordAgian->text();
    // The rules return an empty string for a valid form, otherwise the text to show. The repeated
    // password serves this comparison alone and is wiped straight after it; on a broken rule the
    // form's destructor wipes the other copy.
    const std::string broken = RegisterRules::check(form->name, form->password, again);
    wipeSecret(again);
    if (!broken.empty()) return showTip(broken);
    form->invite = m_txtInvitePeople->text();
    // Set only once the form has passed the check, so that a rejected form does not block the next
    // press.
    m_registering = true;
    startWaitView(kTextRegistering);
    std::weak_ptr<AccountRegisterView> weak = self();
    // The closure shares the form but holds the screen weakly. If the screen goes during the
    // delay, the form is released with the closure and nothing is sent.
    app().mainQueue().postDelayed(kStartDelay, [weak, form] {
        if (auto screen = weak.lock()) screen->runRegisterDelay(form);
    });
}

void AccountRegisterView::runRegisterDelay(std::shared_ptr<Form> form) {
    std::weak_ptr<AccountRegisterView> weak = self();
    // The probe's answer decides between sending the form and showing the failure text that comes
    // with it. The form travels on in the callback, so its strings outlive this method.
    ServerReach::prepare(center(), app().mainQueue(), weak, m_services.probe,
                         [weak, form](bool reached, const std::string& failure) {
        auto screen = weak.lock();
        // No wipe is needed on this way out: the form's destructor does it when the callback lets
        // go of the last reference.
        if (!screen) return;
        if (reached) screen->sendRegister(*form);
        screen->m_registering = false;
        if (!reached) screen->showTip(failure);
        wipeSecret(form->password);
    });
}

void AccountRegisterView::sendRegister(Form& form) {
    const std::string channel = center().hasChannelId() ? center().channelId() : std::string();
    auto* request = new OSInputRequest();
    request->setDelegate(new FarmViewDelegate(requestScreen(), app().mainQueue()));
    // An invite left empty is passed as a null pointer, not as an empty string. The other pointers
    // stay valid only as long as the form does, so the request has to copy them during the call.
    if (!request->userRegister(form.name.c_str(), form.password.c_str(), channel.c_str(), m_services.deviceId.c_str(),
                               form.invite.empty() ? nullptr : form.invite.c_str()))
        showTip(LoginFlow::kTextNoServer);
}

void AccountRegisterView::showErrorTipWithArgs(const std::string& message, int code) {
    // The code becomes a set of bits, one per field, and each is tested on its own, so one error
    // may clear several fields. The two passwords are wiped, while the name and invite, which are
    // not secret, are just set to empty text.
    const unsigned cleared = RegisterRules::clearedFields(code);
    if (cleared & REGISTER_FIELD_NAME) m_txtName->setText(std::string());
    if (cleared & REGISTER_FIELD_PASSWORD) m_txtPassword->wipe();
    if (cleared & REGISTER_FIELD_AGAIN) m_txtPasswordAgian->wipe();
    if (cleared & REGISTER_FIELD_INVITE) m_txtInvitePeople->setText(std::string());
    // Cleared along with the wait view, so that the corrected form can be sent again.
    m_registering = false;
    stopWaitView();
    auto alert = std::make_shared<SKAlertView>(RegisterRules::kTextFailedTitle, message,
                                               std::weak_ptr<SKAlertViewDelegate>(), kTextOk);
    alert->show();
}

void AccountRegisterView::successRegister() {
    // The account exists now; what was typed is of no further use here.
    m_txtPassword->wipe();
    m_txtPasswordAgian->wipe();
    // A trial player is already in the game, so no login follows: the ranch is handed over and the
    // screen leaves.
    if (m_isFromTryPlay) {
        handOverTrialRanch();
        stopWaitView();
        return leave(true);
    }
    startWaitView(kTextLoggingIn);
    // The wait view may still be up from the registration, so the new tip is also set on it
    // directly.
    waitView()->setM_strTip(kTextLoggingIn);
    // The updater has to be ready before the login goes out, because the login reply may bring an
    // update with it. If the login cannot be sent, it is stopped again below.
    prepareUpdate();
    std::string name, password;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const CDataPool* pool = CDataPool::getInsance();
        // The fields were wiped above, so the login uses the name and password kept in the data
        // pool. They are copied under the lock and used after its release.
        name = pool->m_loginInfo.strAccount;
        password = pool->m_loginInfo.strPassword;
    }
    const std::string channel = center().hasChannelId() ? center().channelId() : std::string();
    auto* request = new OSInputRequest();
    request->setDelegate(new FarmViewDelegate(requestScreen(), app().mainQueue()));
    if (!request->userLogin(name.c_str(), password.c_str(), channel.c_str(), m_services.deviceId.c_str(), true, false)) {
        stopUpdater();
        showTip(LoginFlow::kTextNoServer);
    }
    // Reached whether or not the login was sent, so the local copy of the password never outlasts
    // the call.
    wipeSecret(password);
}

void AccountRegisterView::handOverTrialRanch() {
    // Without a client there is no game to hand a ranch to, nor a frame loop
    // to keep out; with one, the game's objects are touched only under its lock.
    if (!m_services.clientExists || !m_services.clientExists()) return;
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    // Both guide flags are read under the same lock as the work that follows, so the guide's state
    // cannot change between the decision and the hand-over by code that takes that lock.
    if (!RegisterRules::guestGetsOwnRanch(pool->m_guideData.isRunning(), pool->m_guideData.isEnded())) return;
    // The guide is hidden before the player's own ranch is requested. There may be no guide
    // screens at all, which does not stop the request.
    if (IGuideScreens* guide = getGuideScreens()) guide->hideGuide();
    auto* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->m_loginInfo.uUserID);
    request->InitMyFarm();
}

void AccountRegisterView::registerToLoginSuccess() {
    stopWaitView();
    // A reply without an update element brings no finish from the updater.
    loginReported();
}

void AccountRegisterView::otherPlatAccHasBindVerify() {
    // The base class handles the answer first, while this screen is still on the stack; only then
    // does it leave, without animation.
    UpdateCtlView::otherPlatAccHasBindVerify();
    leave(false);
}

void AccountRegisterView::onBtnBackClick() {
    hiddenKeyBoard();
    leave(true);
}

void AccountRegisterView::leave(bool animated) {
    // Held through the pop, which lets go of the stack's reference.
    std::shared_ptr<AccountRegisterView> keep = self();
    if (SKNavigationController* nav = navigationController()) nav->popViewControllerAnimated(animated);
    // A normal registration ends with the pop. After trial play the game is also told that this
    // screen has gone, even when there was no navigation controller to pop from.
    if (!m_isFromTryPlay) return;
    SKNotification n{EAGLView::kIPhoneToGameNotify, this, {}};
    n.userInfo[kFarmViewKey] = "AccountRegisterView";
    app().notifications().post(n);
}

} // namespace GEngine
