/*
 * Carries out the detail panel's buttons on the goods currently selected. Selling, giving and
 * hatching look the stack up again and cap the chosen count to what is owned, because the package
 * can change between choice and click. A failed check shows a text and ends the handler; otherwise
 * a request goes out or a screen or dialog opens. Replies to the item requests arrive at
 * StoreGoodsActionDelegate. Tools pass the level rules in userProp first, then useTool picks the
 * animal screen or a case of its own.
 */
#include "FzClient/storeFrame/StoreAction.h"

#include <algorithm>
#include <string>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CSaleProoductDialog.h"
#include "FzClient/dialog/PresentDialog.h"
#include "FzClient/lottery/CLotteryDelegate.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/storeFrame/StoreGoodsActionDelegate.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzClient/storeFrame/StoreViews.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

using namespace storerules;

// Animal state masks of the tools that act on one animal.
constexpr uint32_t kMaskSex = 0xDE100000;
constexpr uint32_t kMaskTease = 0xFE500000;
constexpr uint32_t kMaskBear = 0x00000001;
constexpr uint32_t kMaskSick = 0x04000000;
constexpr uint32_t kMaskMedicine = 0x00400000;
constexpr uint32_t kMaskMedicine2 = 0x00000400;
constexpr uint32_t kMaskRebearFemale = 0x01800000;
constexpr uint32_t kMaskRebearMale = 0x00800010;
constexpr uint32_t kMaskPet = 0x00000100;
constexpr uint32_t kRebearFemaleTool = 13501;
constexpr uint32_t kRebearMaleTool = 13502;
constexpr int kHospitalParam = 76;
constexpr int kHospitalOpen = 1000;

// The single-animal screen's second bars.
enum { BAR_NONE = 0, BAR_FEED = 1, BAR_TEASE = 2, BAR_PET_FEED = 3, BAR_HOSPITAL = 4 };

// Level rules of the tools: the parameter and the text that names it.
struct LevelRule {
    int toolType;
    int param;
    int text;
};
// A tool type missing from this table has no level limit. The needed level is read from the
// parameter when the tool is used, not stored here.
const LevelRule kLevelRules[] = {
    {TOOL_SEX2, 2, 53123},
    {TOOL_SPEAKER, 5, 53144},
    {TOOL_SPEAKER2, 5, 53144},
    {TOOL_TEASE, 1, 53122},
    {TOOL_BEAR, 3, 53178},
};

// Tools that open the single-animal screen: mask, second bar, the text when no
// animal fits, and whether they are for the own ranch only (0) or a visited one
// only (1), or either (-1).
struct AnimalTool {
    int toolType;
    uint32_t mask;
    int bar;
    int refusal;
};
// Ranch restrictions are not part of this table: useTool tests them before it walks the rows, so a
// tool refused for the ranch never reaches the animal search.
const AnimalTool kAnimalTools[] = {
    {TOOL_SEX, kMaskSex, BAR_NONE, 41023},
    {TOOL_SEX2, kMaskSex, BAR_NONE, 41023},
    {TOOL_TEASE, kMaskTease, BAR_TEASE, 51004},
    {TOOL_BEAR, kMaskBear, BAR_NONE, 36051},
    {TOOL_LIGATION, kMaskSex, BAR_NONE, 41085},
    {TOOL_HOSPITAL, kMaskSick, BAR_HOSPITAL, 41083},
    {TOOL_MEDICINE, kMaskMedicine, BAR_HOSPITAL, 53192},
    {TOOL_MEDICINE2, kMaskMedicine2, BAR_HOSPITAL, 53192},
};

CDataPool& pool() { return *CDataPool::getInsance(); }

bool ownRanch() { return pool().isInSelfRanch(); }

// A kind without an index falls back to slot 0, which keeps a negative index away from m_nCounts.
int kindSlot(int kind) {
    const int i = kindIndex(kind);
    return i < 0 ? 0 : i;
}


void waiting() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
}

void messageBox(int title, const std::string& content, CUIMouseListener* positive) {
    CUIManager::getInstance()->showMessageBox(getErrStr(title), content, std::string(), positive);
}

// A request for the ranch on screen.
GoodsActionRequest* currentRequest(GoodsActionDelegate* d) {
    CDataPool& p = pool();
    auto* r = new GoodsActionRequest(p.getShownRanch(), p.getCurRanchId());
    // Passing null selects the store's standard replies, which is what the callers here do.
    r->setDelegate(d ? d : new StoreGoodsActionDelegate());
    return r;
}

const tag_base_animal_info* shownKind(unsigned objId) { return pool().valueBaseAnimalById(objId); }

} // namespace

StoreAction::StoreAction() { init(); }

void StoreAction::init() {
    m_pRecord.reset();
    m_bHatched = m_bEmptyNotice = m_bChanged = m_bDonate = m_bSpare = false;
    m_nShownObjId = 0;
    m_nShownIndex = -1;
    m_eShownKind = m_ePrevKind = static_cast<e_package_act>(0);
    std::fill(m_nCounts, m_nCounts + 5, 1);
}

int& StoreAction::countOf(int kind) { return m_nCounts[kindSlot(kind)]; }

int StoreAction::getCount(int kind) const { return m_nCounts[kindSlot(kind)]; }

int StoreAction::getCurSpinNum() const { return getCount(m_eShownKind); }

tag_base_pack_data* StoreAction::shownItem() const {
    // The index only tells whether something is shown. The stack itself is found by kind and id,
    // so it is still found after the list has been reordered.
    if (m_nShownIndex < 0) return nullptr;
    return pool().m_packageInfo.valuePackElementById(m_eShownKind, m_nShownObjId);
}

// ---- selling and giving ---------------------------------------------------------

void StoreAction::saleObj() {
    // The stack may have shrunk since the count was chosen.
    const tag_base_pack_data* item = shownItem();
    // A stack that is gone counts as 0 owned.
    const int count = clampToOwned(getCurSpinNum(), item ? item->uNum : 0);
    if (count <= 0) {
        showErrCode(TEXT_NOTHING_TO_SELL);
        return;
    }
    // The capped count is stored back, so the panel's count agrees with the number sent. If 10
    // were chosen and 4 are left, both become 4.
    countOf(m_eShownKind) = count;
    waiting();
    (new GoodsActionRequest())
        ->setDelegate(new StoreGoodsActionDelegate())
        ->startSaleObj(m_nShownObjId, static_cast<unsigned>(count), m_eShownKind);
}

// No request is sent from here. The count is capped in the same way as for a sale and then handed
// to the dialog with the id and kind.
void StoreAction::giftObj() {
    const tag_base_pack_data* item = shownItem();
    const int count = clampToOwned(getCurSpinNum(), item ? item->uNum : 0);
    if (count <= 0) {
        showErrCode(TEXT_NOTHING_TO_GIVE);
        return;
    }
    countOf(m_eShownKind) = count;
    // The gift dialog checks the fee and sends the gift.
    if (PresentDialog* dialog = NavigateAction::createPresentDialog())
        dialog->showDialog(m_nShownObjId, m_eShownKind, static_cast<unsigned>(count));
}

// The listener has one owner at any time: the message box once it is shown, or this method, which
// deletes it when the kind is unknown and no box appears.
void StoreAction::askSaleEggs(CUIMouseListener* sale) {
    const tag_base_animal_info* kind = shownKind(m_nShownObjId);
    if (!kind) {
        delete sale;
        return;
    }
    messageBox(TEXT_SALE_TITLE, getFmtStr(TEXT_SELL_EGGS, getCurSpinNum(), kind->Name), sale);
}

void StoreAction::askSaleProducts(CUIMouseListener* sale) {
    const tag_base_product* product = pool().valueBaseProductById(m_nShownObjId);
    // Products of class 1 or lower are sold at once without a question, so their listener is freed
    // unused. An unknown product is neither sold nor asked about. Only a class of 2 or more
    // reaches the box.
    if (!product || product->Class <= 1) {
        delete sale;
        if (product) saleObj();
        return;
    }
    const tag_base_pack_data* item = shownItem();
    messageBox(TEXT_SALE_TITLE, getFmtStr(TEXT_SELL_PRODUCTS, item ? item->uNum : 0u, product->Name), sale);
}

void StoreAction::showSaleAllDialog() {
    if (CSaleProoductDialog* dialog = NavigateAction::createSaleProductDialog()) dialog->showDialog();
}

// ---- hatching -------------------------------------------------------------------

bool StoreAction::hatchPlaces(int& n) const {
    if (!ownRanch()) {
        showErrCode(TEXT_NOT_OWN_HATCH);
        return false;
    }
    const tag_base_animal_info* kind = shownKind(m_nShownObjId);
    if (!kind) {
        showErrCode(TEXT_NO_KIND);
        return false;
    }
    // Only kinds whose nEarth is above kLimitedEarth compete for places. Other kinds leave n
    // unchanged and pass.
    if (kind->nEarth > kLimitedEarth) {
        CDataPool& p = pool();
        const int param = p.getParam(kPlacesParam);
        // The free places follow from the feed level, the parameter and the animals already active
        // on the same kind of earth.
        const int places = freePlaces(p.m_myUserInfo.uFeedLevel, param,
                                      p.getAnimalData(WHOSE_OWN_RANCH).getActiveAnimalNumByEarth(kind->nEarth));
        if (places <= 0) {
            showLevelErr(TEXT_HATCH_NO_PLACE, param);
            return false;
        }
        // A partly full ranch hatches fewer eggs instead of refusing: with n at 5 and 3 places
        // free, n becomes 3.
        n = std::min(n, places);
    }
    return true;
}

void StoreAction::sendHatch(int n) {
    // The counts by sex are taken before the request goes out, so the delegate holds the state
    // from before the hatch.
    const AnimalData& own = pool().getAnimalData(WHOSE_OWN_RANCH);
    (new GoodsActionRequest())
        ->setDelegate(new StoreGoodsActionDelegate(static_cast<unsigned>(own.getAnimalSizeBySex(true)),
                                                   static_cast<unsigned>(own.getAnimalSizeBySex(false))))
        ->startHatchAnimal(m_nShownObjId, static_cast<unsigned>(n));
}

// Checks run from the cheapest refusal to the level question, and the request is sent only after
// the last one. The count used is that of the eggs kind, whatever kind is shown.
void StoreAction::hatchAnimal(CUIMouseListener* force) {
    // The box takes the listener; every other way out frees it.
    std::unique_ptr<CUIMouseListener> owned(force);
    if (!ownRanch()) {
        showErrCode(TEXT_NOT_OWN_HATCH);
        return;
    }
    const tag_base_animal_info* kind = shownKind(m_nShownObjId);
    if (!kind) {
        showErrCode(TEXT_NO_KIND);
        return;
    }
    CDataPool& p = pool();
    const AnimalData& own = p.getAnimalData(WHOSE_OWN_RANCH);
    const tag_base_pack_data* item = shownItem();
    int n = clampToOwned(getCount(PACK_ACT_EGG), item ? item->uNum : 0);
    if (n <= 0) {
        showErrCode(TEXT_NO_KIND);
        return;
    }
    // The room left is compared with the Star value of the kind alone, not multiplied by the
    // number of eggs.
    if (own.getLeavePopulation() < kind->Star) {
        showErrCode(TEXT_HATCH_NO_ROOM);
        return;
    }
    // The sum is made in 64 bits so that a large count cannot overflow. It uses the count before
    // hatchPlaces lowers it, so the total limit applies to the number the player asked for.
    if (static_cast<long long>(n) + own.getAnimalSize() > kMaxAnimals) {
        showErrCode(TEXT_HATCH_TOO_MANY);
        return;
    }
    // This call may lower n, so the number sent below can be smaller than the one chosen.
    if (!hatchPlaces(n)) return;
    // A kind above the player's level is not refused but asked about. The box receives the
    // listener through release, and the method returns without sending; on the other paths the
    // unique_ptr frees it.
    if (kind->nLvl > static_cast<int>(p.m_myUserInfo.uLevel)) {
        messageBox(TEXT_LEVEL_TITLE, getFmtStr(TEXT_KIND_LEVEL, kind->nLvl, kind->Name), owned.release());
        return;
    }
    sendHatch(n);
    m_bHatched = true;
}

// Sends the hatch without asking about the level again. The count and the free places are worked
// out afresh, since both may have changed while the question was open.
void StoreAction::forceHatchAnimal() {
    const tag_base_pack_data* item = shownItem();
    int n = clampToOwned(getCount(PACK_ACT_EGG), item ? item->uNum : 0);
    if (n <= 0) return;
    if (!hatchPlaces(n)) return;
    sendHatch(n);
}

// ---- feed and tools -------------------------------------------------------------

void StoreAction::openAnimalScreen(uint32_t mask, int secondBar, int refusal) {
    Animal* animal = pool().getCurRanchAnimalData().hasThisAnimal(mask);
    if (!animal) {
        showErrCode(refusal);
        return;
    }
    // The id is copied out before any screen changes, and the animal pointer is not used after
    // that.
    const unsigned id = animal->uID;
    // The animal screen shows the pick when it comes up.
    pool().getCurRanchAnimalData().setPickAnimal(static_cast<int>(id));
    // The store leaves the stack before the animal screen goes on, so the new screen does not end
    // up above it.
    if (storeviews::storeOnTop()) NavigateAction::popQvFrame();
    CSingleMainFrame* screen = NavigateAction::createSingleMainFrame();
    if (!screen) return;
    // The screen may already be on top, in which case a second push is skipped. The test after the
    // push stops the method from driving a screen that did not come up.
    if (NavigateAction::topQvFrame() != screen) NavigateAction::pushQvFrame(screen, true);
    if (NavigateAction::topQvFrame() != screen) return;
    screen->showAnimal(id);
    if (secondBar != BAR_NONE) screen->showSecondBar(secondBar);
}

// The feed type picks the route. Type 0, also used when there is no record, is the normal feed; 4
// to 7 need an animal matching the pet mask on the own ranch; 2 and 3 need one matching the sick
// mask. Other values, such as 1, do nothing.
void StoreAction::useFeed() {
    const int type = m_pRecord ? m_pRecord->feedType : 0;
    if (type == 0) {
        CommandAction::useNormalFeed();
    } else if (type >= 4 && type <= 7) {
        if (!ownRanch()) {
            showErrCode(TEXT_PET_FEED_OWN_ONLY);
            return;
        }
        openAnimalScreen(kMaskPet, BAR_PET_FEED, 51006);
    } else if (type == 2 || type == 3) {
        openAnimalScreen(kMaskSick, BAR_FEED, 41083);
    }
}

// Without a record the type is 0, so the call still goes through the level rules and the switch.
void StoreAction::useProp() { userProp(m_pRecord ? m_pRecord->toolType : 0, m_nShownObjId); }

// Compares the player's level with the tool's rule before anything else happens. Reaching the
// level is enough: with a parameter of 10, level 9 is refused and level 10 goes on to useTool.
void StoreAction::userProp(int toolType, unsigned objId) {
    const int level = static_cast<int>(pool().m_myUserInfo.uLevel);
    for (const LevelRule& r : kLevelRules) {
        if (r.toolType != toolType) continue;
        const int needed = pool().getParam(r.param);
        if (level < needed) {
            showLevelErr(r.text, needed);
            return;
        }
    }
    useTool(toolType, objId);
}

// Works in three stages: the ranch rules of two animal tools, then the animal table, then the
// switch. A type found in the table returns there, so a case for it in the switch would never run.
void StoreAction::useTool(int toolType, unsigned objId) {
    CDataPool& p = pool();
    const bool own = ownRanch();
    if (toolType == TOOL_TEASE && own) {
        showErrCode(41087);
        return;
    }
    if (toolType == TOOL_HOSPITAL && !own) {
        showErrCode(TEXT_OWN_ONLY);
        return;
    }
    for (const AnimalTool& t : kAnimalTools) {
        if (t.toolType != toolType) continue;
        openAnimalScreen(t.mask, t.bar, t.refusal);
        return;
    }
    switch (toolType) {
    case TOOL_BOX:
        if (!own) {
            showErrCode(TEXT_OWN_RANCH_ONLY);
            return;
        }
        currentRequest(nullptr)->startDrawBox(objId);
        return;
    case TOOL_PET:
    case TOOL_CLOAK: {
        // The same button puts a pet or cloak on and takes it off. If the active id equals objId
        // the request sends 0, otherwise 1. On a visited ranch nothing is sent, and the text
        // depends on whether the tool is in use.
        const uint32_t active = toolType == TOOL_PET ? p.m_myUserInfo.uPetID : p.m_myUserInfo.uCloakID;
        const bool isActive = active == objId;
        if (own)
            currentRequest(nullptr)->startUseProperty(objId, isActive ? 0 : 1, PACK_ACT_TOOL);
        else
            showErrCode(isActive ? TEXT_ORNM_IN_USE_ELSEWHERE : TEXT_TOOL_UNUSED_ELSEWHERE);
        return;
    }
    case TOOL_CUBE:
        waiting();
        currentRequest(nullptr)->startCubeWeather();
        return;
    case TOOL_SPEAKER:
    case TOOL_SPEAKER2:
        ExitCode::s_RetCode = 4;
        return;
    case TOOL_TRACK:
        // A track goes only on a visited ranch that has none yet, where a uCurTrackID of 0 means
        // no track. The request names the friend's ranch explicitly instead of using
        // currentRequest.
        if (own) {
            showErrCode(TEXT_OWN_RANCH_TRACK);
        } else if (p.getSceneInfo(WHOSE_FRIEND_RANCH).uCurTrackID != 0) {
            showErrCode(TEXT_TRACK_THERE);
        } else {
            auto* r = new GoodsActionRequest(WHOSE_FRIEND_RANCH, p.getCurRanchId(WHOSE_FRIEND_RANCH));
            r->setDelegate(new StoreGoodsActionDelegate());
            r->startThrowTrack(objId, nullptr);
        }
        return;
    case TOOL_WEATHER:
        if (own) {
            // On the own ranch only ids 15501 to 15503 are accepted, so 15504 is refused. On a
            // visited ranch the id is sent unchecked here and no waiting view is raised.
            if (objId < 15501 || objId > 15503) {
                showErrCode(TEXT_NOT_THAT_WEATHER);
                return;
            }
            waiting();
        }
        currentRequest(nullptr)->startSetWeather(objId);
        return;
    case TOOL_COMPOUND:
        if (CompoundDialog* dialog = NavigateAction::createCompoundDialog()) dialog->showDialog();
        return;
    case TOOL_CLEAN: {
        if (p.getCurSceneInfo().uCurTrackID == 0) {
            showErrCode(TEXT_NO_TRACK);
            return;
        }
        // The track still counts during its last second: the refusal starts when the clock is past
        // nTrackEndTime, not when it is equal to it.
        if (mainrules::nowSeconds() > p.getCurUserInfo().nTrackEndTime) {
            showErrCode(TEXT_TRACK_ENDED);
            return;
        }
        waiting();
        // The ranch's own reply with no dialog: refresh and the reward.
        CommandAction(p.getCurRanchId(), p.getShownRanch()).createRanchActRequest(nullptr)->clearTrack();
        return;
    }
    case TOOL_REBEAR: {
        // The parameter must be above 1000, so 1000 itself counts as closed. The female tool opens
        // the animal screen whatever this value is; the male tool needs it to be true.
        const bool hospital = p.getParam(kHospitalParam) > kHospitalOpen;
        if (objId == kRebearFemaleTool)
            openAnimalScreen(kMaskRebearFemale, BAR_HOSPITAL, 53194);
        else if (objId == kRebearMaleTool && hospital)
            openAnimalScreen(kMaskRebearMale, BAR_HOSPITAL, 53398);
        else if (objId == kRebearMaleTool)
            showErrCode(53400);
        else if (hospital)
            showErrCode(53398);
        return;
    }
    case TOOL_EXCHANGE: {
        // The tool is read here just for the question's two numbers. The listener takes the id and
        // looks the tool up again on the click, so no pointer has to outlive the open box.
        const tag_base_tool* tool = p.valueBaseToolById(objId);
        if (!tool) return;
        messageBox(TEXT_LEVEL_TITLE, getFmtStr(TEXT_EXCHANGE_QVB, tool->Para1, tool->Para2),
                   new ExchangeGoldtoQvBListener(objId));
        return;
    }
    case TOOL_LOTTERY: {
        if (!own) {
            showErrCode(TEXT_OWN_ONLY);
            return;
        }
        CMainFrame* main = NavigateAction::createMainFrame();
        // If the main frame is not ready for the lottery, or does not exist, the prizes are
        // requested instead of showing the screen.
        if (main && main->isLotteryReady())
            CLotteryDelegate::showScreen();
        else
            CLotteryDelegate::requestPrizes(false);
        return;
    }
    default:
        return;
    }
}

// ---- decorations, previews and the shop -----------------------------------------

void StoreAction::useOrnm() {
    // A missing record is treated as a decoration not in use with scene type 0.
    const bool inUse = m_pRecord && m_pRecord->inUse;
    if (!ownRanch()) {
        showErrCode(inUse ? TEXT_ORNM_IN_USE_ELSEWHERE : TEXT_ORNM_UNUSED_ELSEWHERE);
        return;
    }
    const int type = m_pRecord ? m_pRecord->sceneType : 0;
    // The flag is the opposite of the present state: 0 takes a decoration down, 1 puts it up.
    currentRequest(nullptr)->startUseOrnm(m_nShownObjId, inUse ? 0 : 1, static_cast<e_scene_type>(type));
}

void StoreAction::previewOrnm() {
    if (PreviewFrame* preview = NavigateAction::createPreviewFrame()) preview->previewOrnm(m_nShownObjId);
}

void StoreAction::preivewTrack() {
    // The preview is drawn from the tool's PngId and not from the object id, so an unknown tool
    // has nothing to show.
    const tag_base_tool* tool = pool().valueBaseToolById(m_nShownObjId);
    if (!tool) return;
    if (PreviewFrame* preview = NavigateAction::createPreviewFrame()) preview->previewTrack(tool->PngId);
}

void StoreAction::gotoShop() {
    // A result of 0 means the shown kind has no shop page, and the button then does nothing.
    const int kind = shopKindOf(m_eShownKind);
    if (kind == 0) return;
    NavigateAction::showShopById(static_cast<e_shop_act>(kind), m_nShownObjId, storeviews::storeScreen());
}

void ExchangeGoldtoQvBListener::mouseClicked(const CUIMouseEvent&) {
    // The box owns this listener: nothing of it is used once the box is hidden.
    CDataPool& p = pool();
    const tag_base_tool* tool = p.valueBaseToolById(m_nObjId);
    const unsigned objId = m_nObjId;
    // Gold equal to the price is enough: at a Para1 of 5000, 4999 is refused and 5000 is sent. A
    // tool no longer known sends nothing and just closes the box.
    if (tool && static_cast<long long>(p.m_myUserInfo.uGold) < tool->Para1) {
        showErrCode(StoreAction::TEXT_GOLD_SHORT);
    } else if (tool) {
        waiting();
        currentRequest(nullptr)->GoldExchange(objId);
    }
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}

} // namespace GEngine
