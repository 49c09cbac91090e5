/*
 * Gives the settings editors their common parts: reading the stored profile, showing alerts and
 * sending a request. submit puts up the wait view, builds a request that reports back to this
 * screen and lets the caller's starter send it; showSuccess takes the wait view down and offers
 * the way back. Both call shared_from_this, so the editor must be owned by a shared_ptr by then,
 * which rules them out in a constructor.
 */
#include "IPhoneView/SettingsEditor.h"

#include <memory>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "Platform/shellkit/ISKViewHost.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKNavigationItem.h"

namespace GEngine {

namespace {

// Text that fails to convert becomes empty, so no partly converted text reaches a screen.
std::string utf8(const std::string& gbk) {
    std::string out;
    return gbkToUtf8(gbk, out) ? out : std::string();
}

} // namespace

// The queue is kept by reference and must outlive the editor.
SettingsEditor::SettingsEditor(const SKRect& frame, const std::string& title, SKMainQueue& queue)
    : FarmView(frame, title), m_queue(queue) {
    // The bar lives in this view: the button cannot outlive it.
    m_navigateItem()->setRightBarButtonItem(
        std::make_shared<SKBarButtonItem>(kSubmitTitle, SK_BAR_BUTTON_BORDERED, [this] { sendAction(); }));
}

void SettingsEditor::showAlertView(const std::string& text) {
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, text, std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
}

void SettingsEditor::hideKeyboard() {
    if (ISKViewHost* host = window()) host->resignFocus();
}

tag_settings_profile SettingsEditor::readProfile() {
    tag_settings_profile profile;
    // Held until the function returns, because own refers into the pool while its strings are
    // converted. The result is a copy and needs no lock.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::peekInstance();
    // Without a pool the defaults go back: empty texts, sex 0 and both settings 1.
    if (!pool) return profile;
    const tag_user_info& own = pool->m_myUserInfo;
    profile.nick = utf8(own.strNick);
    profile.sig = utf8(own.strSig1);
    profile.values.sex = own.uSex;
    profile.values.frdSet = own.FrdSet;
    profile.values.mchSet = own.MchSet;
    profile.values.tel = utf8(own.Tel);
    profile.values.qq = utf8(own.QQ);
    profile.values.email = utf8(own.Email);
    return profile;
}

bool SettingsEditor::submit(const std::function<bool(OSInputRequest&)>& start) {
    startActiveView(kSubmitTip);
    // The temporary shared pointer only converts to the base type; the weak one stays valid after
    // it, as it follows the screen's own ownership.
    std::weak_ptr<IRequestScreen> self =
        std::shared_ptr<IRequestScreen>(shared_from_this(), static_cast<IRequestScreen*>(this));
    auto* request = new OSInputRequest;
    request->setDelegate(new FarmViewDelegate(self, m_queue));
    // The request is the HTTP client's from here on, sent or not.
    if (start(*request)) return true;
    // Nothing was sent, so no reply will come to end the wait view; it has to go here. The request
    // itself is not touched again.
    stopActionView();
    return false;
}

void SettingsEditor::showSuccess(const std::string& message, const std::string& backTitle) {
    stopActionView();
    // The alert gets a weak delegate, so it does not keep the editor alive.
    std::weak_ptr<SKAlertViewDelegate> self =
        std::shared_ptr<SKAlertViewDelegate>(shared_from_this(), static_cast<SKAlertViewDelegate*>(this));
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, message, self, backTitle, std::vector<std::string>{"取消"});
    alert->show();
}

} // namespace GEngine
