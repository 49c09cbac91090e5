#include "tests/support/ClientTour.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CCamera.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/ExitCode.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/QvMidFrame.h"
#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CMatchSignUpDialog.h"
#include "FzClient/dialog/CMessDialog.h"
#include "FzClient/dialog/CSaleProoductDialog.h"
#include "FzClient/dialog/PresentDialog.h"
#include "FzClient/dialog/CTaskFinish.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/protocol/LoginWaiter.h"
#include "FzClient/animalList/CGeniusGraphCell.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/GraphAction.h"
#include "FzClient/animalList/GraphTaskDialog.h"
#include "FzClient/animalList/GraphVariationDialog.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/lottery/CLotteryDiskFrame.h"
#include "FzClient/lottery/CLotteryFrame.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainScreenActions.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/RanchPick.h"
#include "tests/support/RepliesHandled.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/respack/lib/BundleWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

// The friend whose ranch the tour visits: in both scenarios a good friend with
// something for every act of a visit.
constexpr uint32_t kFriend = 20004;
// Where an animal is tapped: this far above its place, about its middle.
constexpr float kAnimalMiddle = 20.0f;
// The news screen's button that enters the ranch.
constexpr int kEnterRanchKind = 3;
// The main screen's info panel's friends, info and shop buttons, and its
// lottery button.
constexpr const char* kFriendsButton = "203/302";
constexpr const char* kInfoButton = "203/301";
constexpr const char* kShopButton = "203/304";
constexpr const char* kLotteryButton = "225";

// The dialog a stop stands on (its paths start at it), and that dialog's close
// button; 0 for a stop on the screen on top.
int dialogOf(TourStop s) {
    switch (s) {
    case TourStop::Atlas: return NavigateAction::VIEW_ID_GENIUS_GRAPH;
    case TourStop::AtlasTasks: return NavigateAction::VIEW_ID_GRAPH_TASK;
    case TourStop::Variations: return NavigateAction::VIEW_ID_GRAPH_VARIATION;
    case TourStop::Compound: return NavigateAction::VIEW_ID_COMPOUND;
    case TourStop::SaleAll: return NavigateAction::VIEW_ID_SALE_PRODUCT;
    case TourStop::Gift: return NavigateAction::VIEW_ID_PRESENT;
    case TourStop::Match: return NavigateAction::VIEW_ID_MATCH_SIGN_UP;
    case TourStop::Medals: return NavigateAction::VIEW_ID_BADGE;
    case TourStop::Guide: return NavigateAction::VIEW_ID_NEW_GUIDE;
    case TourStop::LoginGift: return NavigateAction::VIEW_ID_LOGIN_GIFT;
    case TourStop::HelpPages: return NavigateAction::VIEW_ID_HELP_OVERLAY;
    default: return 0;
    }
}
int dialogCloseOf(TourStop s) {
    switch (s) {
    case TourStop::Atlas: return CGeniusGraphDialog::kCloseId;
    case TourStop::AtlasTasks: return GraphTaskDialog::kCloseId;
    case TourStop::Variations: return GraphVariationDialog::kCloseId;
    case TourStop::Compound: return CompoundDialog::kCloseId;
    case TourStop::SaleAll: return CSaleProoductDialog::ID_CANCEL;
    case TourStop::Gift: return PresentDialog::ID_CANCEL;
    case TourStop::Match: return CMatchSignUpDialog::kCloseId;
    case TourStop::Medals: return CBadgeDialog::kCloseId;
    default: return 0;
    }
}

// The top-level dialog of that id when it shows, else null.
CView* shownDialog(int id) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    CView* dialog = content && id ? content->getChildViewById(id) : nullptr;
    return dialog && dialog->isVisible() ? dialog : nullptr;
}
// Its store button.
constexpr const char* kStoreButton = "203/303";
// The store's products and feed tabs, its cells (by number), its compose and
// sell-all buttons, and the give button of an item shown for a gift.
constexpr const char* kStoreProductsTab = "200/301/401/505";
constexpr const char* kStoreFeedTab = "200/301/401/502";
constexpr const char* kStoreCell = "200/301/402/500/#";
constexpr int kStoreCells = 9;
constexpr const char* kStoreComposeButton = "200/301/402/#1/403";
constexpr const char* kStoreSaleAllButton = "200/302/119";
constexpr const char* kStoreGiveButton = "200/302/100/121";
// The friend's ranch's help bar and its gift button.
constexpr const char* kHelpBarButton = "206/302";
constexpr const char* kGiftButton = "231/305";
// The main screen's task line.
constexpr const char* kTaskLine = "229";
// The info centre's menu, its match and medal buttons.
const std::string kInfoMenu = "200/301/401/";
constexpr int kMatchButton = 422;
constexpr int kMedalsButton = 423;
// The dialogs a row or a way may leave over the screen, by the button that closes
// each: the breed error, energy, gift, sell-all, VIP, advert, leave-game and
// payment dialogs, and the trough's (the store's feed opens it too).
constexpr const char* kDialogClosers[] = {"@11/202", "@30/302", "@45/303", "@39/302", "@27/302",
                                          "@34/302", "@37/302", "@43/303", "@44/302",
                                          // The info centre's own: the weather panel, the
                                          // avatar picker, the message detail.
                                          "14/#0/1412", "13/#0/1301/401", "#mess/#0/3408"};
// The dialogs over the screen whose close button lies deeper: by id, its close.
constexpr std::pair<int, int> kDeepDialogs[] = {{NavigateAction::VIEW_ID_MATCH_SIGN_UP, CMatchSignUpDialog::kCloseId},
                                                {NavigateAction::VIEW_ID_BADGE, CBadgeDialog::kCloseId}};

TourStop parentOf(TourStop s) {
    switch (s) {
    case TourStop::OwnRanch: return TourStop::Welcome;
    case TourStop::CloseUp: return TourStop::OwnRanch;
    case TourStop::PetCloseUp: return TourStop::CloseUp;
    case TourStop::VisitedRanch: return TourStop::OwnRanch;
    case TourStop::VisitedCloseUp: return TourStop::VisitedRanch;
    case TourStop::Prison:
    case TourStop::Guide:
    case TourStop::LoginGift: return TourStop::Welcome;
    case TourStop::HelpPages: return TourStop::OwnRanch;
    case TourStop::Breeding: return TourStop::CloseUp;
    case TourStop::JailedRanch:
    case TourStop::OtherRanch:
    case TourStop::Friends:
    case TourStop::Shop:
    case TourStop::InfoCentre:
    case TourStop::Lottery:
    case TourStop::Store:
    case TourStop::Screen: return TourStop::OwnRanch;
    case TourStop::Atlas: return TourStop::InfoCentre;
    case TourStop::AtlasTasks:
    case TourStop::Variations: return TourStop::Atlas;
    case TourStop::Compound:
    case TourStop::SaleAll: return TourStop::Store;
    case TourStop::GiftStore: return TourStop::VisitedRanch;
    case TourStop::Gift: return TourStop::GiftStore;
    case TourStop::Match:
    case TourStop::Medals: return TourStop::InfoCentre;
    case TourStop::Welcome: break;
    }
    return TourStop::Welcome;
}

// Whether `to` is reached from `from` by going down only.
bool below(TourStop from, TourStop to) {
    for (TourStop s = to; s != TourStop::Welcome; s = parentOf(s))
        if (parentOf(s) == from) return true;
    return false;
}

// A Latin letter outside the double-byte characters of a GBK text.
bool hasLatinLetter(const std::string& gbk) {
    const auto* s = reinterpret_cast<const unsigned char*>(gbk.c_str());
    for (size_t i = 0; i < gbk.size();) {
        if (s[i] >= 0x81 && i + 1 < gbk.size()) {
            i += 2;
            continue;
        }
        if (std::isalpha(s[i])) return true;
        ++i;
    }
    return false;
}

std::string readable(const std::string& gbk) {
    std::string utf8;
    return gbkToUtf8(gbk, utf8) ? utf8 : gbk;
}

template <class Set>
std::string joined(const Set& items) {
    std::ostringstream out;
    for (const auto& item : items) out << ' ' << item;
    return out.str();
}

// Puts the player of that ranch in prison: "uPM" is the prison term left, in
// seconds from the reply.
bool jail(std::string& xml, uint32_t uid) {
    const size_t ranch = xml.find("<Ranch uid=\"" + std::to_string(uid) + "\"");
    const size_t scene = ranch == std::string::npos ? ranch : xml.find("<LScene", ranch);
    const size_t open = scene == std::string::npos ? scene : xml.find('>', scene);
    if (open == std::string::npos) return false;
    xml.insert(open + 1, "<uPM>3600</uPM>");
    return true;
}

std::vector<CView*> childViews(CView* parent) {
    std::vector<CView*> out;
    for (CNode* c = parent->FindFirstChild(); c; c = parent->FindNextChild(c))
        if (CView* v = dynamic_cast<CView*>(c)) out.push_back(v);
    return out;
}

bool isGuideCopy(CView* view) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    auto* guide = content ? dynamic_cast<CNewGuideFrame*>(content->getChildViewById(NavigateAction::VIEW_ID_NEW_GUIDE))
                          : nullptr;
    if (!guide) return false;
    const auto copies = guide->getCopies();
    return std::find(copies.begin(), copies.end(), view) != copies.end();
}

bool isMessDetail(CView* view) { return dynamic_cast<CMessDialog*>(view) != nullptr; }

// Views without an id whose place among their siblings moves are named by what
// they are: the message detail (every list of the info centre makes its own)
// and the guide's copy of the button its step points at (it takes the tip's
// place among the overlay's children as the step is laid out). A path element
// of such a name finds the first one shown.
struct NamedKind {
    const char* name;
    bool (*is)(CView*);
};
constexpr NamedKind kNamedKinds[] = {{"#mess", isMessDetail}, {"#copy", isGuideCopy}};

const NamedKind* namedKindOf(CView* view) {
    for (const NamedKind& kind : kNamedKinds)
        if (kind.is(view)) return &kind;
    return nullptr;
}

const NamedKind* namedKindCalled(const std::string& element) {
    for (const NamedKind& kind : kNamedKinds)
        if (element == kind.name) return &kind;
    return nullptr;
}

// The path element of a view among its siblings: its kind's name, or its id
// when that names it alone.
std::string elementOf(const std::vector<CView*>& siblings, size_t index) {
    if (const NamedKind* kind = namedKindOf(siblings[index])) return kind->name;
    const int id = siblings[index]->getId();
    bool alone = id > 0;
    for (size_t k = 0; alone && k < index; ++k) alone = siblings[k]->getId() != id;
    return alone ? std::to_string(id) : "#" + std::to_string(index);
}

void collectButtons(CView* view, const std::string& path, std::set<std::string>& out) {
    const std::vector<CView*> children = childViews(view);
    for (size_t i = 0; i < children.size(); ++i) {
        CView* child = children[i];
        if (!child->isVisible()) continue;
        const std::string at = (path.empty() ? "" : path + "/") + elementOf(children, i);
        const Rect& r = child->getTouchRect();
        if (dynamic_cast<CButton*>(child) && r.x2 > r.x1 && r.y2 > r.y1) out.insert(at);
        collectButtons(child, at, out);
    }
}

// The lottery's wheel on top turns (its close button is hidden until it rests).
bool wheelTurning() {
    auto* lottery = dynamic_cast<CLotteryFrame*>(NavigateAction::topQvFrame());
    return lottery && lottery->getDiskFrame() && lottery->getDiskFrame()->isRotate();
}

// The newcomer guide's overlay or its phase box shows.
bool guideShown() {
    return shownDialog(NavigateAction::VIEW_ID_NEW_GUIDE) || shownDialog(NavigateAction::VIEW_ID_GUIDE_DIALOG);
}

// No guide step is on its way: a tap on a copy reaches the step shown (between
// steps the guide ignores taps on its copies).
bool guideTakesTaps() {
    auto* guide = dynamic_cast<CNewGuideFrame*>(shownDialog(NavigateAction::VIEW_ID_NEW_GUIDE));
    return !guide || !guide->getOverlay()->isVisible() || guide->getCopies().empty() || guide->isTapsAccepted();
}

CMessageBox* shownBox() {
    CUIManager* ui = CUIManager::peekInstance();
    auto* box = ui ? dynamic_cast<CMessageBox*>(ui->getMessageBox()) : nullptr;
    return box && box->isVisible() ? box : nullptr;
}

} // namespace

const char* stopName(TourStop stop) {
    switch (stop) {
    case TourStop::Welcome: return "welcome";
    case TourStop::OwnRanch: return "own ranch";
    case TourStop::CloseUp: return "close-up";
    case TourStop::PetCloseUp: return "pet close-up";
    case TourStop::VisitedRanch: return "visited ranch";
    case TourStop::VisitedCloseUp: return "visited close-up";
    case TourStop::Prison: return "prison";
    case TourStop::JailedRanch: return "jailed ranch";
    case TourStop::OtherRanch: return "other ranch";
    case TourStop::Breeding: return "breeding screen";
    case TourStop::Friends: return "friends screen";
    case TourStop::Shop: return "shop";
    case TourStop::InfoCentre: return "info centre";
    case TourStop::Atlas: return "atlas";
    case TourStop::AtlasTasks: return "atlas tasks";
    case TourStop::Variations: return "variation list";
    case TourStop::Lottery: return "lottery";
    case TourStop::Store: return "store screen";
    case TourStop::Compound: return "compound dialog";
    case TourStop::SaleAll: return "sell-all dialog";
    case TourStop::GiftStore: return "store for a gift";
    case TourStop::Gift: return "gift dialog";
    case TourStop::Match: return "match sign-up";
    case TourStop::Medals: return "medals";
    case TourStop::Guide: return "newcomer guide";
    case TourStop::LoginGift: return "login gift";
    case TourStop::HelpPages: return "help pages";
    case TourStop::Screen: return "screen over the ranch";
    }
    return "?";
}

void PrintTo(const TourCase& c, std::ostream* out) {
    *out << c.scenario << " at the " << stopName(c.stop);
    if (c.jailed) *out << ", " << c.jailed << " in prison";
    if (c.guest) *out << ", a guest";
}

TourStep tap(const std::string& path) { return {TourStep::TAP, path}; }
TourStep tapIfShown(const std::string& path) { return {TourStep::TAP_IF_SHOWN, path}; }
TourStep boxYes() { return {TourStep::BOX_YES, ""}; }
TourStep boxNo() { return {TourStep::BOX_NO, ""}; }
TourStep tapAnimal() { return {TourStep::TAP_ANIMAL, ""}; }

void ClientTour::SetUp() {
    ClientRun::SetUp();
    if (HasFatalFailure()) return;
    // The demo bundle over the test bundle's folder: its configuration pack,
    // packages and tables take the place of the test ones (the test fonts stay).
    std::string error;
    ASSERT_TRUE(DemoBundleEnv::bundle().write(bundle.path(), &error)) << error;
    const std::string demo = TILLORA_DEMO_SCENARIO;
    std::string file = demo.substr(0, demo.rfind('/') + 1) + GetParam().scenario;
    if (file != demo || GetParam().jailed) {
        if (GetParam().jailed) {
            std::string xml = readFile(file);
            ASSERT_TRUE(jail(xml, GetParam().jailed)) << "no ranch " << GetParam().jailed << " in " << file;
            file = bundle.dir().write("tour-scenario.xml", xml);
        }
        devserver::Scenario scenario;
        ASSERT_TRUE(scenario.load(file)) << scenario.error();
        devserver::installActHandlers(server.server(), scenario);
        // The tour's player logs in as in every scenario.
        accounts.install(server.server());
    }
    CMissingAssets::clear();
}

void ClientTour::play(const std::vector<TourRow>& rows) {
    const TourStop stop = GetParam().stop;
    if (GetParam().guest) {
        std::string error;
        ASSERT_TRUE(LoginWaiter::guestLogin(std::chrono::seconds(20), &error)) << error;
    } else {
        ASSERT_TRUE(login());
    }
    bool ok = false;
    locked([&] { startClient(&ok); });
    ASSERT_TRUE(ok) << client->lastError();
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    ASSERT_TRUE(settle());
    // The login gift slides in over the welcome screen after the first pull.
    loginGiftUp();
    report("the start");
    ASSERT_TRUE(goTo(stop)) << "the way to the " << stopName(stop);
    report(std::string("the way to the ") + stopName(stop));
    int played = 0;
    for (const TourRow& row : rows) {
        if (row.from != stop) continue;
        ++played;
        if (!goTo(stop)) {
            ADD_FAILURE() << "after the row before \"" << row.what << "\" the tour found no way back to the "
                          << stopName(stop);
            return;
        }
        report(std::string("the way back to the ") + stopName(stop));
        const size_t sentBefore = server->requestCount();
        for (size_t k = 0; k < row.steps.size(); ++k) {
            const std::string failed = step(row.steps[k]);
            if (failed.empty()) continue;
            std::string screen;
            // The dialog the stop stands on, when it shows, else the screen on top.
            locked([&] {
                CView* dialog = shownDialog(dialogOf(stop));
                screen = UiDriver::dump(dialog ? dialog : NavigateAction::topQvFrame());
            });
            ADD_FAILURE() << row.what << ": step " << k + 1 << ": " << failed << "; the frame is "
                          << saveFrame("row-" + std::to_string(played))
                          << ", the screen on top:\n"
                          << readable(screen);
            break;
        }
        report(row.what);
        if (!row.acts.empty()) {
            const std::vector<devserver::RecordedRequest> sent = server->requests();
            for (size_t i = sentBefore; i < sent.size(); ++i) {
                const int act = sent[i].act;
                const bool game = act >= 2000 && act < 4000;
                EXPECT_TRUE(!game || std::count(row.acts.begin(), row.acts.end(), act))
                    << row.what << ": sent act " << act << ", not one of its own:" << joined(row.acts);
            }
        }
        // What a row leaves behind: a native screen asked for (the shell's part),
        // a box or a pop-up bar still open (the box first: it holds the touches).
        locked([] { ExitCode::s_RetCode = ExitCode::RET_NONE; });
        bool boxLeft = false;
        locked([&] { boxLeft = shownBox() != nullptr; });
        if (boxLeft) tapBoxButton(false);
        closePopUps();
        closeDialogs();
        claimFinishedTask();
        closeHelpPages();
        report(std::string(row.what) + ", tidied up");
    }
    EXPECT_GT(played, 0) << "no row starts at the " << stopName(stop);
    std::set<std::string> untapped;
    for (const std::string& path : m_seen[stop])
        if (!m_tapped[stop].count(path)) untapped.insert(path);
    EXPECT_TRUE(untapped.empty()) << "buttons of the " << stopName(stop) << " that no row taps:" << joined(untapped);
}

void ClientTour::report(const std::string& what) {
    const std::set<int> pictures = CMissingAssets::pictures();
    const std::set<int> texts = CMissingAssets::texts();
    CMissingAssets::clear();
    EXPECT_TRUE(pictures.empty()) << what << ": no picture" << joined(pictures);
    EXPECT_TRUE(texts.empty()) << what << ": no text" << joined(texts);
    for (const std::string& text : m_read)
        EXPECT_FALSE(hasLatinLetter(text)) << what << ": the player reads \"" << readable(text) << "\"";
    m_read.clear();
}

std::string ClientTour::step(const TourStep& s) {
    switch (s.kind) {
    case TourStep::TAP: return tapPath(s.path);
    case TourStep::TAP_IF_SHOWN: return resolve(s.path) ? tapPath(s.path) : std::string();
    case TourStep::BOX_YES: return tapBoxButton(true);
    case TourStep::BOX_NO: return tapBoxButton(false);
    case TourStep::TAP_ANIMAL: return tapAnimalInView(false);
    }
    return "no such step";
}

// ---- where the client is and the ways between the stops -----------------------

TourStop ClientTour::currentStop() {
    TourStop stop = TourStop::Welcome;
    locked([&] {
        QvFrame* top = NavigateAction::topQvFrame();
        CDataPool* pool = CDataPool::peekInstance();
        const bool own = pool && pool->getShownRanch() == WHOSE_OWN_RANCH;
        const bool friends = !own && pool->getCurRanchId() == kFriend;
        const bool jailed = pool && (own ? mainrules::playerInPrison(*pool) : mainrules::shownUserInPrison(*pool));
        if (shownDialog(dialogOf(TourStop::HelpPages))) {
            stop = TourStop::HelpPages;
        } else if (guideShown()) {
            // The guide stands over whichever screen its step needs.
            stop = TourStop::Guide;
        } else if (shownDialog(dialogOf(TourStop::LoginGift))) {
            stop = TourStop::LoginGift;
        } else if (dynamic_cast<CMainFrame*>(top)) {
            if (own)
                stop = jailed ? TourStop::Prison : TourStop::OwnRanch;
            else if (friends)
                stop = jailed ? TourStop::JailedRanch : TourStop::VisitedRanch;
            else
                stop = TourStop::OtherRanch;
        } else if (dynamic_cast<CSingleMainFrame*>(top)) {
            const Animal* picked = pool ? pool->getCurRanchAnimalData().getPickAnimal() : nullptr;
            if (!own)
                stop = friends ? TourStop::VisitedCloseUp : TourStop::OtherRanch;
            else
                stop = picked && picked->isPet() ? TourStop::PetCloseUp : TourStop::CloseUp;
        } else if (dynamic_cast<CBreedFrame*>(top)) {
            stop = TourStop::Breeding;
        } else if (dynamic_cast<CFriendFrame*>(top)) {
            stop = TourStop::Friends;
        } else if (dynamic_cast<CShopFrame*>(top)) {
            stop = TourStop::Shop;
        } else if (dynamic_cast<CMessFrame*>(top)) {
            // The atlas's lists lie over the atlas, the atlas over the centre.
            stop = TourStop::InfoCentre;
            for (TourStop s : {TourStop::Variations, TourStop::AtlasTasks, TourStop::Atlas, TourStop::Match,
                               TourStop::Medals})
                if (shownDialog(dialogOf(s))) {
                    stop = s;
                    break;
                }
        } else if (dynamic_cast<CLotteryFrame*>(top)) {
            stop = TourStop::Lottery;
        } else if (dynamic_cast<CStoreFrame*>(top)) {
            // The store over a visited ranch is the one for a gift.
            stop = own ? TourStop::Store : TourStop::GiftStore;
            for (TourStop s : {TourStop::Compound, TourStop::SaleAll, TourStop::Gift})
                if (shownDialog(dialogOf(s)) && parentOf(s) == stop) {
                    stop = s;
                    break;
                }
        } else if (top && !dynamic_cast<CFrameWelcome*>(top)) {
            stop = TourStop::Screen;
        }
    });
    return stop;
}

bool ClientTour::goTo(TourStop stop) {
    for (int ways = 0; ways < 8; ++ways) {
        // A box the way armed (a main task done on arrival) is answered first.
        claimFinishedTask();
        if (stop != TourStop::HelpPages) closeHelpPages();
        if (currentStop() == stop) return true;
        // The dialogs left over the screen go first: the stop may be one of them.
        closeDialogs();
        const TourStop now = currentStop();
        if (now == stop) return true;
        if (!moveTowards(now, stop)) return false;
    }
    return false;
}

bool ClientTour::moveTowards(TourStop from, TourStop to) {
    const bool down = below(from, to);
    TourStop next = to;
    if (down)
        while (parentOf(next) != from) next = parentOf(next);
    auto tapNow = [&](CView* view) { return view && waitForToastOff(view) && tapView(view) && settle(); };
    if (down) {
        switch (next) {
        case TourStop::OwnRanch:
        case TourStop::Prison:
        case TourStop::Guide: {
            if (!closeLoginGift()) return false;
            CView* enter = nullptr;
            locked([&] {
                if (auto* welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame()))
                    enter = welcome->getNewsFrame()->getKindButton(kEnterRanchKind);
            });
            return tapNow(enter);
        }
        case TourStop::CloseUp:
        case TourStop::VisitedCloseUp: return tapAnimalInView(false).empty();
        case TourStop::Friends: return tapNow(resolve(kFriendsButton));
        case TourStop::Shop: return tapNow(resolve(kShopButton));
        case TourStop::InfoCentre: return tapNow(resolve(kInfoButton));
        case TourStop::Lottery: return tapNow(resolve(kLotteryButton));
        case TourStop::Atlas:
            return tapNow(resolve(std::to_string(QvMidFrame::kPanelId) + "/" +
                                  std::to_string(UserMesButtonFrame::kViewId) + "/" +
                                  std::to_string(UserMesButtonFrame::kPanelId) + "/" +
                                  std::to_string(UserMesButtonFrame::kAtlasId)));
        case TourStop::AtlasTasks:
        case TourStop::Variations: {
            CView* opener = nullptr;
            CView* kind = nullptr;
            locked([&] {
                CView* atlas = shownDialog(dialogOf(TourStop::Atlas));
                if (!atlas) return;
                opener = atlas->findViewById(next == TourStop::AtlasTasks ? CGeniusGraphDialog::kTaskButtonId
                                                                          : CGeniusGraphDialog::kVariationButtonId);
                // The variation list opens for a kind some pair gives: the first
                // such kind on the atlas's page is selected first.
                std::vector<CView*> pending = {atlas};
                while (next == TourStop::Variations && !kind && !pending.empty()) {
                    CView* view = pending.back();
                    pending.pop_back();
                    auto* cell = dynamic_cast<CGeniusGraphCell*>(view);
                    if (cell && cell->isAbsoluteVisible() && cell->getKindId()) {
                        GraphAction pairs;
                        pairs.setVariationInfo(cell->getKindId());
                        if (!pairs.getVariationInfo().rows.empty()) kind = cell;
                    }
                    const std::vector<CView*> children = childViews(view);
                    pending.insert(pending.end(), children.rbegin(), children.rend());
                }
            });
            if (next == TourStop::Variations && !tapNow(kind)) return false;
            return tapNow(opener);
        }
        case TourStop::Store: return tapNow(resolve(kStoreButton));
        case TourStop::Compound:
            return tapNow(resolve(kStoreProductsTab)) && tapNow(resolve(kStoreComposeButton));
        case TourStop::SaleAll: return tapNow(resolve(kStoreProductsTab)) && tapNow(resolve(kStoreSaleAllButton));
        case TourStop::GiftStore: return tapNow(resolve(kHelpBarButton)) && tapNow(resolve(kGiftButton));
        case TourStop::Gift: {
            // The first item of the products, then of the feed, that may be given.
            for (const char* tab : {kStoreProductsTab, kStoreFeedTab}) {
                if (!tapNow(resolve(tab))) return false;
                for (int k = 0; k < kStoreCells; ++k) {
                    CView* cell = resolve(std::string(kStoreCell) + std::to_string(k));
                    if (!cell) break;
                    if (!tapNow(cell)) return false;
                    if (CView* give = resolve(kStoreGiveButton)) return tapNow(give) && currentStop() == next;
                }
            }
            return false;
        }
        case TourStop::HelpPages:
            // The task line opens the task tab, and the help pages of an early
            // task slide in over it.
            return tapNow(resolve(kTaskLine)) &&
                   framesUntil([&] { return currentStop() == next; }, std::chrono::seconds(20));
        case TourStop::Match: return tapNow(resolve(kInfoMenu + std::to_string(kMatchButton)));
        case TourStop::Medals: return tapNow(resolve(kInfoMenu + std::to_string(kMedalsButton)));
        case TourStop::VisitedRanch:
        case TourStop::JailedRanch: {
            // Straight to the friend's ranch (the friends screen's rows visit from
            // its grid).
            locked([] { MainFrameHelper::loadRanch(kFriend, WHOSE_FRIEND_RANCH, MainScreenActions::kFriendSections); });
            return settle();
        }
        case TourStop::PetCloseUp: break;
        case TourStop::Breeding: {
            // The first animal from this one on that may breed opens the screen.
            int animals = 0;
            locked([&] { animals = CDataPool::getInsance()->getCurRanchAnimalData().getActiveAniamlSize(); });
            for (int i = 0; i <= animals; ++i) {
                if (!tapNow(resolve(std::to_string(CSingleMainFrame::ID_OWN_UNIT_BAR) + "/" +
                                    std::to_string(CUnitAnimal::ID_BREED))))
                    return false;
                if (currentStop() == TourStop::Breeding) return true;
                if (!tapNow(resolve(std::to_string(CSingleMainFrame::ID_NEXT)))) return false;
            }
            return false;
        }
        case TourStop::Welcome:
        case TourStop::OtherRanch:
        case TourStop::LoginGift:
        case TourStop::Screen: return false;
        }
    }
    // The close-up steps through the animals until the kind asked for shows:
    // one back first (a row that stepped on from it), then onwards.
    // (Only between the two close-ups: from elsewhere, the way up comes first.)
    if ((next == TourStop::PetCloseUp && from == TourStop::CloseUp) || from == TourStop::PetCloseUp) {
        const TourStop wanted = down ? TourStop::PetCloseUp : TourStop::CloseUp;
        int animals = 0;
        locked([&] { animals = CDataPool::getInsance()->getCurRanchAnimalData().getActiveAniamlSize(); });
        for (int i = 0; i <= animals && currentStop() != wanted; ++i) {
            const int arrow = i == 0 ? CSingleMainFrame::ID_PREV : CSingleMainFrame::ID_NEXT;
            if (!tapNow(resolve(std::to_string(arrow)))) return false;
        }
        return currentStop() == wanted;
    }
    if (from == TourStop::LoginGift) return closeLoginGift() && currentStop() != from;
    if (from == TourStop::HelpPages) {
        closeHelpPages();
        return currentStop() != from;
    }
    if (const int dialog = dialogOf(from)) {
        CView* close = nullptr;
        locked([&] {
            if (CView* shown = shownDialog(dialog)) close = shown->findViewById(dialogCloseOf(from));
        });
        return tapNow(close);
    }
    switch (from) {
    case TourStop::Breeding:
    case TourStop::Friends:
    case TourStop::Shop:
    case TourStop::InfoCentre:
    case TourStop::Lottery:
    case TourStop::Store:
    case TourStop::GiftStore:
    case TourStop::Screen:
        return tapNow(resolve(std::to_string(QvMidFrame::kPanelId) + "/" + std::to_string(QvMidFrame::kTitleBarId) +
                              "/" + std::to_string(CTitleBarFrame::kCloseButtonId)));
    case TourStop::CloseUp:
    case TourStop::VisitedCloseUp: return tapNow(resolve(std::to_string(CSingleMainFrame::ID_BACK)));
    case TourStop::VisitedRanch:
    case TourStop::JailedRanch: return tapNow(resolve(std::to_string(CMainFrame::ID_HOME)));
    case TourStop::OtherRanch: {
        bool closeUp = false;
        locked([&] { closeUp = dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame()) != nullptr; });
        const int button = closeUp ? static_cast<int>(CSingleMainFrame::ID_BACK) : static_cast<int>(CMainFrame::ID_HOME);
        return tapNow(resolve(std::to_string(button)));
    }
    default: return false;
    }
}

void ClientTour::closeDialogs() {
    for (const char* closer : kDialogClosers)
        if (CView* button = resolve(closer)) {
            // A toast the row left over the button would take the tap.
            waitForToastOff(button);
            if ((button = resolve(closer))) tapView(button);
            settle();
        }
    for (const auto& [dialog, close] : kDeepDialogs) {
        CView* button = nullptr;
        locked([&, dialog = dialog, close = close] {
            if (CView* shown = shownDialog(dialog)) button = shown->findViewById(close);
        });
        if (button && button->isVisible()) {
            tapView(button);
            settle();
        }
    }
}

void ClientTour::closePopUps() {
    std::vector<CView*> openers;
    locked([&] {
        std::vector<CView*> pending = {NavigateAction::topQvFrame()};
        while (!pending.empty()) {
            CView* view = pending.back();
            pending.pop_back();
            if (!view || !view->isVisible()) continue;
            if (auto* bar = dynamic_cast<CommandBar*>(view))
                for (unsigned i = 0; i < bar->getItemCount(); ++i) {
                    CommandBar* second = bar->getPlacedSecondBar(i);
                    if (second && second->isVisible()) openers.push_back(bar->valueItemInfo(i)->view);
                }
            for (CView* child : childViews(view)) pending.push_back(child);
        }
    });
    for (CView* opener : openers) {
        tapView(opener);
        settle();
    }
}

void ClientTour::claimFinishedTask() {
    bool armed = false;
    locked([&] {
        CTaskFinish* box = CTaskFinish::peekInstance();
        armed = box && (box->isClockRegistered() || box->isVisible());
    });
    if (!armed) return;
    const std::string ok = "@" + std::to_string(NavigateAction::VIEW_ID_TASK_FINISH) + "/1/4";
    const std::string failed = tapPath(ok);
    if (!failed.empty()) {
        ADD_FAILURE() << "the task-finished box: " << failed;
        return;
    }
}

void ClientTour::closeHelpPages() {
    // The panel (#0 the screen, 5 the panel): 2/3 its spinner, 1 the page, 4 the
    // close button, which show after the slide-in.
    const std::string help = "@" + std::to_string(NavigateAction::VIEW_ID_HELP_OVERLAY) + "/#0/5/";
    if (!resolve(help)) return;
    framesUntil([&] { return resolve(help + "4") != nullptr; }, std::chrono::seconds(20));
    for (const char* part : {"2/3/#0", "2/3/#2", "1", "4"})
        if (resolve(help + part)) tapPath(help + part);
    if (resolve(help)) ADD_FAILURE() << "the help pages did not close";
}

// ---- taps ------------------------------------------------------------------------

CView* ClientTour::resolve(const std::string& path, std::string* named) {
    CView* view = nullptr;
    std::string name;
    locked([&] {
        view = NavigateAction::topQvFrame();
        std::istringstream parts(path);
        std::string part;
        if (!path.empty() && path[0] == '@' && std::getline(parts, part, '/')) {
            CView* content = CUIManager::getInstance()->getContentView();
            view = content ? content->getChildViewById(std::stoi(part.substr(1))) : nullptr;
            if (view && !view->isVisible()) view = nullptr;
            name = part;
        }
        while (view && std::getline(parts, part, '/')) {
            const std::vector<CView*> children = childViews(view);
            size_t k = children.size();
            if (const NamedKind* kind = namedKindCalled(part)) {
                k = std::find_if(children.begin(), children.end(),
                                 [kind](CView* c) { return kind->is(c) && c->isVisible(); }) -
                    children.begin();
            } else if (!part.empty() && part[0] == '#') {
                k = std::stoul(part.substr(1));
            } else {
                const int id = std::stoi(part);
                k = std::find_if(children.begin(), children.end(), [id](CView* c) { return c->getId() == id; }) -
                    children.begin();
            }
            view = k < children.size() && children[k]->isVisible() ? children[k] : nullptr;
            if (view) name += (name.empty() ? "" : "/") + elementOf(children, k);
        }
    });
    if (named) *named = view ? name : path;
    return view;
}

// What settle() says when the client did not come to rest.
const char* const kRestless = "the client did not come to rest after it";

std::string ClientTour::tapPath(const std::string& path) {
    CView* view = nullptr;
    // A pop-up may come a few frames after the tap that opens it.
    std::string named;
    if (!framesUntil([&] { return (view = resolve(path, &named)) != nullptr && guideTakesTaps(); },
                     std::chrono::seconds(20)))
        return (view ? "the guide takes no taps at " : "no view shows at ") + path;
    m_tapped[currentStop()].insert(named);
    if (!waitForToastOff(view)) return "a toast over " + path + " did not go";
    if (!(view = resolve(path))) return "no view shows at " + path;
    tapView(view);
    return settle() ? std::string() : std::string(kRestless) + " (" + path + ")";
}

bool ClientTour::waitForToastOff(CView* view) {
    // The middle is read once: a reply may replace the view while the toast fades.
    int x = 0, y = 0;
    locked([&] {
        const Rect& v = view->getTouchRect();
        x = (v.x1 + v.x2) / 2;
        y = (v.y1 + v.y2) / 2;
    });
    auto over = [x, y] {
        auto* toast = dynamic_cast<CToastView*>(CUIManager::getInstance()->getToastView());
        return toast && toast->isShowing() && toast->getTouchRect().isPointInRect(x, y);
    };
    bool covered = false;
    locked([&] { covered = over(); });
    return !covered || framesUntil([&] { return !over(); }, std::chrono::seconds(10));
}

std::string ClientTour::tapBoxButton(bool positive) {
    CView* button = nullptr;
    locked([&] {
        if (CMessageBox* box = shownBox()) {
            CButton* negative = box->getNegativeButton();
            button = positive || !negative || !negative->isVisible() ? box->getPositiveButton() : negative;
        }
    });
    if (!button) return "no message box shows";
    tapView(button);
    return settle() ? std::string() : std::string(kRestless) + " (the box's button)";
}

std::string ClientTour::tapAnimalInView(bool pet) {
    uint32_t id = 0;
    CPoint2di at(-1, -1);
    // A toast in the middle of the screen takes the taps there until it fades.
    framesUntil(
        [] {
            auto* toast = dynamic_cast<CToastView*>(CUIManager::getInstance()->getToastView());
            return !toast || !toast->isShowing();
        },
        std::chrono::seconds(10));
    // Animals walk, and a fence or another animal may stand in front: a few
    // tries, the nearest animal first, then the ones behind it.
    for (int tries = 0; tries < 5; ++tries) {
        if (!framesUntil([&] { return animalInView(pet, kAnimalMiddle, tries, id, at); }, std::chrono::seconds(10)))
            return "no animal in the middle of the screen";
        tapShell(at.x, at.y);
        if (framesUntil([&] { return dynamic_cast<CSingleMainFrame*>(NavigateAction::topQvFrame()) != nullptr; },
                        std::chrono::seconds(2)))
            return settle() ? std::string() : std::string(kRestless) + " (an animal)";
        frames(30);  // past the double tap
    }
    return "animal " + std::to_string(id) + " tapped at " + std::to_string(at.x) + "," + std::to_string(at.y) +
           " opened no close-up";
}

// ---- frames ----------------------------------------------------------------------

bool ClientTour::settle() {
    auto quiet = [&] {
        watch(false);
        CUIManager* ui = CUIManager::getInstance();
        CAnimatePool* rewards = CAnimatePool::peekInstance();
        CCamera* camera = CCamera::peekInstance();
        // Answered is not handled: not every reply shows the waiting view.
        return server->waitForAnswers(server->requestCount(), std::chrono::milliseconds(0)) &&
               repliesHandled(server.server()) && !ui->getWaitingView()->isVisible() && ui->isUIInputEnabled() &&
               // The counters after a reward animation hold the touches too.
               (!rewards || (!rewards->isPlaying() && rewards->getQueueSize() == 0 &&
                             !rewards->isCounterClockRunning())) &&
               (!camera || (camera->getFlyInState() == 0 && !camera->isSwitching() && !camera->isReturning())) &&
               !wheelTurning();
    };
    const bool calm = framesUntil(quiet, std::chrono::seconds(20));
    // What the last reply starts (a toast, a box) shows in the frames after it.
    int more = 10;
    framesUntil([&] {
        watch(calm);
        return more-- <= 0;
    });
    return calm;
}

void ClientTour::watch(bool buttons) {
    CUIManager* ui = CUIManager::getInstance();
    auto* toast = dynamic_cast<CToastView*>(ui->getToastView());
    if (toast && toast->isShowing() && toast->getTextView()) {
        const std::string& text = toast->getTextView()->getText();
        if (text != m_lastToast) m_read.push_back(text);
        m_lastToast = text;
    } else {
        m_lastToast.clear();
    }
    if (CMessageBox* box = shownBox()) {
        const std::string title = box->getTitleView() ? box->getTitleView()->getCaption() : std::string();
        const std::string content = box->getContentView() ? box->getContentView()->getText() : std::string();
        if (title + '\n' + content != m_lastBox) {
            m_read.push_back(title);
            m_read.push_back(content);
        }
        m_lastBox = title + '\n' + content;
    } else {
        m_lastBox.clear();
    }
    if (QvFrame* top = buttons ? NavigateAction::topQvFrame() : nullptr) {
        // currentStop takes the lock again: the game lock is recursive.
        const TourStop stop = currentStop();
        const int dialog = dialogOf(stop);
        if (stop == TourStop::Guide) {
            // The guide's own views only: the screens under it are other stops'.
            for (int id : {NavigateAction::VIEW_ID_NEW_GUIDE, NavigateAction::VIEW_ID_GUIDE_DIALOG})
                if (CView* shown = shownDialog(id)) collectButtons(shown, "@" + std::to_string(id), m_seen[stop]);
        } else if (CView* shown = shownDialog(dialog)) {
            collectButtons(shown, "@" + std::to_string(dialog), m_seen[stop]);
        } else {
            collectButtons(top, "", m_seen[stop]);
        }
    }
}

} // namespace tillora::test
