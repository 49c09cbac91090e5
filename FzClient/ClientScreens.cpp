/*
 * Makes the screens known to the registry and gives reply handling a way to the frame stack and
 * the return code. installClientScreens runs every folder's registration and then sets the link;
 * uninstallClientScreens takes the link away again. CClientLink holds no data: its methods forward
 * to CFrameStack::get() or ExitCode.
 */
#include "FzClient/ClientScreens.h"

#include "FzClient/CFrameWelcome.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/breedFrame/BreedFrameScreens.h"
#include "FzClient/animalList/AnimalListScreens.h"
#include "FzClient/commctrl/CFrameStack.h"
#include "FzClient/compound/CompoundScreens.h"
#include "FzClient/dialog/DialogsIIIScreens.h"
#include "FzClient/dialog/DialogsIScreens.h"
#include "FzClient/dialog/DialogsIIScreens.h"
#include "FzClient/dialog/HelpScreens.h"
#include "FzClient/friend/FriendScreens.h"
#include "FzClient/lottery/LotteryScreens.h"
#include "FzClient/guide/GuideScreens.h"
#include "FzClient/mainFrame/MainFrameScreens.h"
#include "FzClient/messFrame/MessFrameScreens.h"
#include "FzClient/protocol/IClientLink.h"
#include "FzClient/shopFrame/ShopFrameScreens.h"
#include "FzClient/storeFrame/StoreFrameScreens.h"
#include "FzClient/taskFrame/TaskFrameScreens.h"

namespace GEngine {
namespace {

// The frame stack and the return code, for reply handling.
class CClientLink : public IClientLink {
public:
    void nextReplyStamp() override { ++CFrameStack::get().replyStamp(); }
    // Handed out by reference, as is the friend mask, so a reply handler changes the stack's own
    // mask and not a copy.
    int& ownChangeMask() override { return CFrameStack::get().ownChangeMask(); }
    int& friendChangeMask() override { return CFrameStack::get().friendChangeMask(); }
    void syncTopFrame(int friendFallback) override { CFrameStack::get().syncTop(friendFallback); }
    void popTopFrame() override { CFrameStack::get().pop(); }
    // The target is atomic, so a reply on an HTTP worker can store it while the frame thread reads
    // it.
    void setReturnCode(int code) override { ExitCode::s_RetCode = code; }
};

// Never destroyed, like the stack it leads to.
IClientLink* clientLinkObject() {
    // Built on the first call, which C++ makes safe between threads. With no destructor run at
    // exit, a late caller still finds a live object.
    static IClientLink* const link = new CClientLink;
    return link;
}

} // namespace

void registerClientScreens() {
    ScreenRegistry::add<CFrameWelcome>(NavigateAction::VIEW_ID_WELCOME, ScreenRegistry::Kind::Root);
}

void installClientScreens() {
    // One line per screen folder.
    registerClientScreens();
    registerMainFrameScreens();
    registerBreedFrameScreens();
    registerMessFrameScreens();
    registerAnimalListScreens();
    registerCompoundScreens();
    registerFriendScreens();
    registerLotteryScreens();
    registerGuideScreens();
    registerShopFrameScreens();
    registerStoreFrameScreens();
    registerDialogsIIScreens();
    registerHelpScreens();
    registerDialogsIIIScreens();
    registerTaskFrameScreens();
    registerDialogsIScreens();
    // Set last, so the screens are registered by the time a reply can reach the stack through the
    // link.
    setClientLink(clientLinkObject());
}

void uninstallClientScreens() {
    // Only the pointer is cleared. The link object stays, and a later install sets the same one
    // again.
    setClientLink(nullptr);
    FriendScreens::uninstall();
}

} // namespace GEngine
