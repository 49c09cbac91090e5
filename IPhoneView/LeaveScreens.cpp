/*
 * Connects three native screen kinds to the functions that build them, so the native frame can
 * open them by kind alone. The leave-message and find-friend makers need only the frame and the
 * choice, while the invitation maker gathers its texts, contacts and outbox each time it runs.
 * Uninstalling removes the same three entries.
 */
#include "IPhoneView/LeaveScreens.h"

#include <memory>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/AddFriendView.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "IPhoneView/InvistView.h"
#include "IPhoneView/LeaveMesView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/SmsInvitation.h"
#include "Platform/services/OutboxSmsSender.h"
#include "Platform/services/VCardAddressBook.h"

namespace GEngine {

namespace {

constexpr int kInvitationText = 55003;
constexpr int kInvitationNote = 55002;
constexpr size_t kTextBytes = 1023;

// A language text as UTF-8; empty when the table has none.
std::string languageText(int id) {
    // The found flag decides, not the returned text, so whatever a failed lookup returns is never
    // shown.
    bool found = false;
    const std::string text = getErrStr(id, &found);
    return found ? FarmViewDelegate::utf8Text(text.c_str(), kTextBytes) : std::string();
}

std::shared_ptr<FarmView> makeInvitations(const SKRect& frame, const std::string& savePath) {
    std::string invitation, note;
    {
        // The account and both texts are copied out under the data pool's lock, which is released
        // before the settings and the contacts are read.
        CAutoLock lock(&CDataPool::s_critSec);
        const std::string account =
            FarmViewDelegate::utf8Text(CDataPool::getInsance()->getLoginInfo().strAccount.c_str(), kTextBytes);
        invitation = SmsInvitation::invitationText(languageText(kInvitationText), account);
        note = languageText(kInvitationNote);
    }
    const CSettings* settings = CSettings::instance();
    // The book can be a local because the list reads it only in its constructor. The sender is
    // shared, since the list keeps it for the message screens opened later.
    VCardAddressBook book(VCardAddressBook::contactsDir(settings, savePath));
    auto sender = std::make_shared<OutboxSmsSender>(OutboxSmsSender::outboxDir(settings, savePath));
    return std::make_shared<InvistView>(frame, book, sender, invitation, note);
}

} // namespace

void installLeaveScreens(std::function<std::string()> savePath) {
    NativeScreenFrame::setMaker(SCREEN_LEAVE_MES, [](const SKRect& frame, const tag_exit_choice& choice) {
        // The range is tested before the cast, so a leave type of 7 opens the message form instead
        // of becoming an enum value that sendAction has no case for.
        const bool known = choice.leaveType >= LEAVE_TYPE_SHOUT && choice.leaveType <= LEAVE_TYPE_FEEDBACK;
        return std::make_shared<LeaveMesView>(frame, known ? static_cast<e_leave_type>(choice.leaveType)
                                                           : LEAVE_TYPE_MESSAGE);
    });
    NativeScreenFrame::setMaker(SCREEN_ADD_FRIEND, [](const SKRect& frame, const tag_exit_choice&) {
        return std::make_shared<AddFriendView>(frame);
    });
    // The closure keeps its own copy of savePath and calls it on opening, so a folder changed
    // since installation is picked up. An empty function means the current directory.
    NativeScreenFrame::setMaker(SCREEN_INVIST, [savePath](const SKRect& frame, const tag_exit_choice&) {
        return makeInvitations(frame, savePath ? savePath() : std::string("."));
    });
}

void uninstallLeaveScreens() {
    // A null maker erases the entry, after which these kinds open as the bare titled frame.
    for (e_native_screen screen : {SCREEN_LEAVE_MES, SCREEN_ADD_FRIEND, SCREEN_INVIST})
        NativeScreenFrame::setMaker(screen, nullptr);
}

} // namespace GEngine
