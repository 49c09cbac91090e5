/*
 * Leads a login from the updater's verdicts to the game, asking the player where a verdict calls
 * for it. prepareUpdate must come first in an attempt: it resets the codes and makes the update
 * view and the updater's delegate. verdictsArrived then stores the codes, updateCtrl picks an
 * alert, and the button pressed leads to a second alert, the download, a stop or the bind check.
 * VerdictRules and BindCheck decide each step; this class keeps the codes between steps and
 * carries the decisions out.
 */
#include "Classes/UpdateCtlView.h"

#include <algorithm>
#include <cstdio>

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "AccessPlat/SinaCenter.h"
#include "Classes/BindCheck.h"
#include "Classes/TilloraAppDelegate.h"
#include "FzClient/data/ActSystemType.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/update/ResUpdate.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "IPhoneView/Transitions.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKNotificationCenter.h"

namespace GEngine {

namespace {

// A verdict code's text from the language table, in UTF-8.
std::string verdictText(int code) {
    bool found = false;
    const std::string gbk = getErrStr(code, &found);
    const std::string text = FarmViewDelegate::utf8Text(gbk.c_str(), FarmViewDelegate::kRequestTextBytes);
    // A code whose text comes out empty is shown as its digits, so code 57 without a text gives
    // "57" and the alert still has a message.
    return text.empty() ? std::to_string(code) : text;
}

} // namespace

UpdateCtlView::UpdateCtlView(SKApplication& app, PlatCenter& center) : m_app(app), m_center(center) {}

UpdateCtlView::~UpdateCtlView() = default;

void UpdateCtlView::startWaitView(const std::string& tip) {
    if (!m_WaitView) {
        m_WaitView = std::make_shared<WaitView>(SK_ACTIVITY_WHITE_LARGE, tip);
        const SKRect b = view()->bounds();
        // The longer side counts as the width, so the centre is that of a landscape screen however
        // the bounds are turned: 320 by 480 and 480 by 320 both give 240, 160.
        const double x = std::max(b.width, b.height) / 2, y = std::min(b.width, b.height) / 2;
        m_WaitView->setFrame({x - WaitView::kWidth / 2, y - WaitView::kHeight / 2, WaitView::kWidth, WaitView::kHeight});
        view()->addSubview(m_WaitView);
    }
    // A wait view already turning is left as it is (one block per showing).
    if (!m_WaitView->ignoresEvents()) m_WaitView->startAnimateWithEgnoreEvent();
}

void UpdateCtlView::stopWaitView() {
    if (m_WaitView) m_WaitView->stopAnimating();
}

void UpdateCtlView::showTip(const std::string& message) {
    stopWaitView();
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, message, std::weak_ptr<SKAlertViewDelegate>(), kTextOk);
    alert->show();
}

void UpdateCtlView::showTipOtherButton(const std::string& message, int tag, const std::string& cancelTitle,
                                       const std::string& otherTitle) {
    stopWaitView();
    // Points at the delegate base but shares the screen's ownership count, so it expires with the
    // screen. The screen must itself be held by a shared_ptr for shared_from_this to work.
    std::weak_ptr<SKAlertViewDelegate> self =
        std::shared_ptr<SKAlertViewDelegate>(shared_from_this(), static_cast<SKAlertViewDelegate*>(this));
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, message, self, cancelTitle,
                                               std::vector<std::string>{otherTitle});
    alert->setTag(tag);
    alert->show();
}

void UpdateCtlView::prepareUpdate() {
    // The old view has to leave the screen before the member is replaced; afterwards
    // removeUpdateView could no longer reach it.
    if (m_UpdateView) m_UpdateView->removeFromSuperview();
    m_versionCode = VerdictRules::kNothingToDo;
    m_validCode = VerdictRules::kStartValidCode;
    m_step = VerdictRules::kStartStep;
    const SKRect b = view()->bounds();
    std::shared_ptr<UpdateCtlView> self = std::static_pointer_cast<UpdateCtlView>(shared_from_this());
    m_UpdateView = std::make_shared<UpdateView>(SKRect{0, 0, b.width, b.height},
                                                std::shared_ptr<IUpdateViewOwner>(self, static_cast<IUpdateViewOwner*>(self.get())));
    ResUpdate::getInstance()->setDelegate(new UpdateDelegate(
        std::shared_ptr<IVerdictAnswer>(self, static_cast<IVerdictAnswer*>(self.get())), m_UpdateView, m_app.mainQueue()));
}

void UpdateCtlView::stopUpdater() { ResUpdate::stopUpdate(); }

void UpdateCtlView::loginReported() {
    const bool quiet = m_versionCode == VerdictRules::kNothingToDo && m_validCode == VerdictRules::kNothingToDo;
    // Finishes only if no update view is on the screen and no verdict alert is open; otherwise the
    // flow would run past a download or an unanswered question.
    if (quiet && m_UpdateView && !m_UpdateView->superview() && !m_AlertView.lock()) m_UpdateView->updateFinish();
}

void UpdateCtlView::verdictsArrived(int versionCode, int validCode, int step) {
    m_versionCode = versionCode;
    m_validCode = validCode;
    m_step = step;
    updateCtrl();
}

void UpdateCtlView::updateCtrl() {
    stopWaitView();
    // The application's verdict goes first. If both codes call for an alert, the resources' one
    // waits until a button of the first leads to it.
    if (m_versionCode == VerdictRules::kNothingToDo)
        sourceNeedUpdate();
    else
        appNeedUpdate();
}

void UpdateCtlView::showVerdict(const tag_verdict_alert& verdict) {
    // Also guards buttons[0] below. The first title becomes the cancel button and the rest follow
    // in order: of A, B and C, A cancels.
    if (verdict.tip == VERDICT_TIP_NONE || verdict.buttons.empty()) return;
    m_eTipType = verdict.tip;
    std::weak_ptr<SKAlertViewDelegate> self =
        std::shared_ptr<SKAlertViewDelegate>(shared_from_this(), static_cast<SKAlertViewDelegate*>(this));
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, verdictText(verdict.textCode), self, verdict.buttons[0],
                                               std::vector<std::string>(verdict.buttons.begin() + 1, verdict.buttons.end()));
    m_AlertView = alert;
    alert->show();
}

void UpdateCtlView::appNeedUpdate() { showVerdict(VerdictRules::appAlert(m_versionCode)); }

void UpdateCtlView::sourceNeedUpdate() { showVerdict(VerdictRules::sourceAlert(m_validCode)); }

void UpdateCtlView::alertViewClickedButtonAtIndex(SKAlertView& alert, int index) {
    if (&alert != m_AlertView.lock().get()) return alertOther(alert, index);
    // Cleared before the switch, because sourceNeedUpdate may store a new alert here; clearing
    // later would lose it and send its press to alertOther.
    m_AlertView.reset();
    switch (VerdictRules::button(m_eTipType, index, m_validCode, m_step)) {
    case VERDICT_NEXT_SOURCE_ALERT:
        return sourceNeedUpdate();
    case VERDICT_NEXT_FETCH_LIST:
    case VERDICT_NEXT_DOWNLOAD_FILES:
        return toUpdateView();
    case VERDICT_NEXT_STOP_AND_STAY:
        return stopUpdater();
    case VERDICT_NEXT_STOP_AND_BIND_CHECK:
        stopUpdater();
        return otherPlatAccHasBindVerify();
    case VERDICT_NEXT_NOTHING:
        return;
    }
}

void UpdateCtlView::alertOther(SKAlertView&, int) {}

void UpdateCtlView::toUpdateView() {
    if (!m_UpdateView) return;
    animatePush(4, *view());
    // Added before the download starts; loginReported takes a superview as the sign that the
    // update is showing.
    view()->addSubview(m_UpdateView);
    m_UpdateView->startUpdate(m_step);
}

void UpdateCtlView::otherPlatAccHasBindVerify() {
    const int platType = m_center.platType();
    // Only the current platform's flag is read; the others keep their defaults.
    tag_bind_flags flags;
    if (platType == ACT_SYS_91) flags.store = m_center.getNDDataCenter().qvAccountBindFlag();
    if (platType == ACT_SYS_SINA) flags.microblog = m_center.getSinaData().sinaBindQvFlag();
    switch (BindCheck::check(platType, flags)) {
    case BIND_NEXT_STOP:
        return;
    case BIND_NEXT_BIND_SCREEN:
        return openBindScreen();
    case BIND_NEXT_ENTER_GAME: {
        // TilloraAppDelegate observes this name and answers with loginToGame, which calls
        // startLoadGameWait on its login screen.
        SKNotification n{TilloraAppDelegate::kLoginToGameNotify, this, {}};
        n.userInfo[kUpdateViewKey] = "1";
        m_app.notifications().post(n);
        return;
    }
    }
}

void UpdateCtlView::openBindScreen() {
    std::fprintf(stderr, "tillora: no binding screen over this screen\n");
}

void UpdateCtlView::startLoadGameWait() {
    startWaitView(kTextEnteringGame);
    // Set again because startWaitView uses its tip only when it makes the view; one left from the
    // login would keep the login's text.
    m_WaitView->setM_strTip(kTextEnteringGame);
}

void UpdateCtlView::stopLoadGaemWait() {
    stopWaitView();
}

void UpdateCtlView::removeUpdateView() {
    // The view only leaves the screen; the object stays until the next prepareUpdate replaces it.
    if (m_UpdateView) m_UpdateView->removeFromSuperview();
}

} // namespace GEngine
