/*
 * Copies the user, scene, animal, inventory and shop sections of a reply out of the XML into the
 * records of the data pool. A parser picks its records by ranch or from the single inventory and
 * shop, updates a held record in place or makes a new one, and leaves the stored stamp standing
 * when the section carries none. The user and lasting-scene parsers read the same element, and the
 * second of them stores its stamp. Animals take two passes: the parser marks new records as
 * waiting for placement, and the scene pass, called after it, gives them their nodes and clears
 * the mark.
 */
#include "FzClient/protocol/RanchReply.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/IAnimalActor.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/ReplyText.h"
#include "FzCore/base/CTimer.h"

#include <tinyxml.h>

#include <memory>
#include <vector>

namespace GEngine {
namespace {

// End times are stored against this clock. A reply gives seconds left and the parsers add them to
// it, so 90 seconds left at second 5000 is kept as 5090 and needs no counting down.
int64_t nowSeconds() { return static_cast<int64_t>(CTimer::getRealTime() / 1000); }

// The children of one name, in order.
template <class F>
void forEachChild(const TiXmlElement* parent, const char* name, F&& f) {
    // The next sibling is looked up after f returns, so f must leave e in the tree. With no child
    // of that name f is not called.
    for (const TiXmlElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) f(e);
}

// Inventory kinds in the order the reply is read, with their element names.
struct PackKind {
    // A single bit, because parsePackage ORs the kinds together into the arrived flags.
    e_package_act kind;
    const char* element;
    bool friendUse;  // the record carries "uFrdUse"
};
// Both loops of parsePackage follow this table. A row with friendUse set also needs its case in
// friendUseOf; without one the value is skipped silently.
constexpr PackKind kPackKinds[] = {
    {PACK_ACT_EGG, "Egg", false},   {PACK_ACT_PRODUCT, "Prdt", false}, {PACK_ACT_FEED, "Feed", true},
    {PACK_ACT_TOOL, "Prps", true},  {PACK_ACT_DECORATE, "Ornm", true},
};

// The casts rely on packKind() naming the real type of the record. Eggs and products have no such
// field and give null; otherwise the pointer leads into the item and lives as long as it does.
uint32_t* friendUseOf(tag_base_pack_data& item) {
    switch (item.packKind()) {
    case PACK_ACT_FEED: return &static_cast<tag_user_feed&>(item).uFrdUse;
    case PACK_ACT_TOOL: return &static_cast<tag_user_tool&>(item).uFrdUse;
    case PACK_ACT_DECORATE: return &static_cast<tag_decorate&>(item).uFrdUse;
    default: return nullptr;
    }
}

// One inventory element: an update, a new record, or a removal.
void parsePackItem(CDataPool& pool, const PackKind& k, const TiXmlElement* e, int mode) {
    PackageInfo& pack = pool.m_packageInfo;
    // An element without an id is skipped whole. In parsePackage it still counts as a sign that
    // its kind is present.
    const int id = getElementInt(e, "uObjID", -1);
    if (id == -1) return;
    const auto objId = static_cast<uint32_t>(id);
    // Removal needs the id alone, so no other value of the element is read.
    if (mode == RanchReply::kPackModeErase) {
        pack.erasePackElementById(k.kind, objId);
        return;
    }
    // Stays null when the record is already held, which is how the end of the function tells an
    // update from an addition. A new record is owned here until it is handed to the inventory, so
    // leaving early frees it.
    std::unique_ptr<tag_base_pack_data> made;
    tag_base_pack_data* item = pack.valuePackElementById(k.kind, objId);
    if (!item) {
        made = tag_base_pack_data::create(k.kind);
        item = made.get();
    }
    item->uObjID = objId;
    item->bindBase(pool.m_baseData);
    // These counts fall back to 0, not to the held value, so an update must carry them in full. A
    // held item with uNum 5 whose element has no uNum reads as 0 and is removed below.
    item->uNum = static_cast<uint32_t>(getElementInt(e, "uNum", 0));
    item->uPrice = static_cast<uint32_t>(getElementInt(e, "uPrice", 0));
    item->uGift = static_cast<uint32_t>(getElementInt(e, "uGift", 0));
    item->uBuyNum = static_cast<uint32_t>(getElementInt(e, "uBuyNum", 0));
    item->uFees = static_cast<uint32_t>(getElementInt(e, "uFees", 0));
    if (k.friendUse)
        if (uint32_t* use = friendUseOf(*item)) *use = static_cast<uint32_t>(getElementInt(e, "uFrdUse", 0));
    if (item->uNum == 0) {
        // None left: a held record goes, a new one is never added.
        if (!made) pack.erasePackElementById(k.kind, objId);
        return;
    }
    // The inventory takes ownership here, with the fields already filled.
    if (made) pack.addPackElement(std::move(made));
}

// The fields every shop kind shares, up to the per-purchase limit.
void parseShopHead(const TiXmlElement* e, tag_base_shop_data& item, int defaultLevel) {
    // Missing values overwrite those of a held item: no uSoldOut means 0, and no uLevel means the
    // default of the kind, which is 0 for animals and 1 for the others.
    item.uLevel = static_cast<uint32_t>(getElementInt(e, "uLevel", defaultLevel));
    item.uGold = static_cast<uint32_t>(getElementInt(e, "uGold", 0));
    item.uQvB = static_cast<uint32_t>(getElementInt(e, "uQvB", 0));
    item.uSoldOut = static_cast<uint32_t>(getElementInt(e, "uSoldOut", 0));
}

// The held shop record of that kind and id, or a new one appended.
template <class T>
T* shopRecord(CDataPool& pool, e_shop_act kind, uint32_t objId) {
    ShopInfo& shop = pool.m_shopInfo;
    // The cast holds only while each kind is used with one record type, so the calls in parseShop
    // must keep their pairs of T and kind.
    if (tag_base_shop_data* held = shop.getShopVecElementById(kind, objId)) return static_cast<T*>(held);
    auto made = std::make_unique<T>();
    made->uObjID = objId;
    made->bindBase(pool.m_baseData);
    // Taken before the move empties made. The shop owns the record from then on, and the caller
    // fills the remaining fields through this pointer.
    T* item = made.get();
    shop.addShopElement(std::move(made));
    return item;
}

template <class T, class F>
void forEachShopItem(CDataPool& pool, const TiXmlElement* mkt, const char* name, e_shop_act kind, F&& fill) {
    // The record is found or added before fill runs, so two elements with the same id fill one
    // record and the values of the later one stand.
    forEachChild(mkt, name, [&](const TiXmlElement* e) {
        const int id = getElementInt(e, "uObjID", -1);
        if (id == -1) return;
        fill(e, *shopRecord<T>(pool, kind, static_cast<uint32_t>(id)));
    });
}

// Feed and tool items: level 1 by default, an ownership limit before the discount.
template <class T>
void parseShopGoods(CDataPool& pool, const TiXmlElement* mkt, const char* name, e_shop_act kind) {
    forEachShopItem<T>(pool, mkt, name, kind, [](const TiXmlElement* e, T& item) {
        parseShopHead(e, item, 1);
        // A missing per-purchase limit means 10, while the other limits and the discount fall back
        // to 0.
        item.uPerLmt = static_cast<uint32_t>(getElementInt(e, "uPerLmt", 10));
        item.uSellLimit = static_cast<uint32_t>(getElementInt(e, "uSellLimit", 0));
        item.uOwnLimit = static_cast<uint32_t>(getElementInt(e, "uOwnLimit", 0));
        item.uDiscount = static_cast<uint32_t>(getElementInt(e, "uDiscount", 0));
    });
}

void parsePet(const TiXmlElement* e, Pet& pet) {
    // Pet values are kept when missing, so an element may carry just those that changed.
    keepElementInt(e, "uPetATK", pet.uPetATK);
    keepElementInt(e, "uPetDEF", pet.uPetDEF);
    keepElementInt(e, "uPetSTA", pet.uPetSTA);
    keepElementInt(e, "uPetSEE", pet.uPetSEE);
    keepElementInt(e, "uPetMOR", pet.uPetMOR);
    keepElementInt(e, "uPetHP", pet.uPetHP);
    keepElementInt(e, "uPetMAXHP", pet.uPetMAXHP);
    keepElementInt(e, "uPetSleep", pet.uPetSleep);
    keepElementInt(e, "uFeed", pet.uFeed);
}

void parseBeast(const TiXmlElement* e, Animal& a) {
    // The caller sets pKind before this runs. When the base data has no entry for the animal, the
    // size stays as it was.
    if (a.pKind) a.nSize = a.pKind->Star;
    keepElementInt(e, "uCurSeason", a.uCurSeason);
    keepElementInt(e, "uGrowTime", a.uGrowTime);
    keepElementInt(e, "uLeftTime", a.uLeftTime);
    // From here on a missing child means 0, unlike the three times above. A held animal with uSick
    // 1 whose element leaves uSick out is no longer sick.
    a.nSex = getElementInt(e, "nSex", 0);
    a.uSick = getElementInt(e, "uSick", 0);
    a.uHunger = getElementInt(e, "uHunger", 0);
    a.uNeedSex = getElementInt(e, "uNeedSex", 0);
    a.uWait = getElementInt(e, "uWait", 0);
    a.uBear = getElementInt(e, "uBear", 0);
    a.uFeedID = static_cast<uint32_t>(getElementInt(e, "uFeedID", 0));
    a.uBearTime = static_cast<uint32_t>(getElementInt(e, "uBearTime", 0));
    a.uCanBear = getElementInt(e, "uCanBear", 0);
    a.uLigation = getElementInt(e, "uLigation", 0);
}

} // namespace

// Stores no stamp. parseConstSceneInfo does that for the same element, so calling it after this
// one keeps the stamp from moving on before the user data is in.
void RanchReply::parseUserInfo(CDataPool& pool, const TiXmlElement* lscene, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!lscene) return;
    tag_user_info& u = pool.getCurUserInfo(whose);
    const int mode = getElementInt(lscene, "Mode", 0);
    // Must come before the reads: the kept fields below then fall back to what initS left and not
    // to values from an earlier reply.
    if (mode == 1) u.initS();
    u.setPhotoId(getElementInt(lscene, "uPhotoID", static_cast<int>(u.uPhotoID)));
    keepElementInt(lscene, "uLevel", u.uLevel);
    keepElementInt(lscene, "uStar", u.uStar);
    keepElementInt(lscene, "uQvB", u.uQvB);
    keepElementInt(lscene, "uGold", u.uGold);
    keepElementInt(lscene, "uWthID", u.uWthID);
    keepElementInt(lscene, "uPetID", u.uPetID);
    keepElementInt(lscene, "uCloakID", u.uCloakID);
    keepElementInt(lscene, "uExp", u.uExp);
    keepElementInt(lscene, "uCurExp", u.uCurExp);
    keepElementInt(lscene, "uLevelExp", u.uLevelExp);
    keepElementInt(lscene, "uFeedLevel", u.uFeedLevel);
    keepElementInt(lscene, "uMaxFeedLevel", u.uMaxFeedLevel);
    keepElementInt(lscene, "uUpGold", u.uUpGold);
    keepElementInt(lscene, "uUpQvB", u.uUpQvB);
    keepElementInt(lscene, "uFeedMax", u.uFeedMax);
    keepElementInt(lscene, "uSex", u.uSex);
    keepElementInt(lscene, "uDayGift", u.uDayGift);
    keepElementInt(lscene, "uGreener", u.uGreener);
    keepElementInt(lscene, "uTask", u.uTask);
    keepElementInt(lscene, "uVip", u.uVip);
    u.SinaID = getElementInt64(lscene, "SinaID", u.SinaID);
    keepElementInt(lscene, "uLTicket", u.uLTicket);
    keepElementInt(lscene, "uEnergy", u.uEnergy);
    takeReplyText(lscene, "strNick", u.strNick);
    takeReplyText(lscene, "strSinaWeibo", u.strSinaWeibo);
    // Seconds of prison left; a missing value ends any prison time.
    const int prison = getElementInt(lscene, "uPM", 0);
    // A value of -1 leaves the stored end time alone. Otherwise 120 at second 1000 stores 1120,
    // and 0 stores the present second, which is an end already reached.
    if (prison != -1) u.uPM = nowSeconds() + prison;
    keepElementInt(lscene, "uStealAnimal", u.uStealAnimal);
    takeReplyText(lscene, "uDesignation", u.strDesignation);
    takeReplyText(lscene, "L", u.L);
    // Tells an empty signature from an absent one. Text replaces the stored signature, an empty
    // tag clears it in mode 0, and an absent tag leaves it, which after mode 1 means as initS left
    // it.
    bool sigPresent = false;
    const char* sig = getElementTextJudgeTag(lscene, "strSig1", sigPresent);
    if (sig)
        u.strSig1 = replyTextGbk(sig);
    else if (sigPresent && mode == 0)
        u.strSig1.clear();
}

void RanchReply::parseConstSceneInfo(CDataPool& pool, const TiXmlElement* lscene, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!lscene) return;
    DataState& state = pool.getDataState(whose);
    // Falling back to the stored stamp makes the final setStt write the same value again when the
    // section has none.
    const int stamp = getElementInt(lscene, "Stt", state.getStt(STT_LSCENE));
    tag_scene_info& scene = pool.getSceneInfo(whose);
    // A ranch that is not shown keeps its ids in the record; its nodes go up when
    // it is entered again (the full load puts up the stored scene).
    ISceneApplier* applier = pool.getShownRanch() == whose ? &pool : nullptr;
    scene.applyTotemId(getElementInt(lscene, "uTotemID", -1), &pool.m_baseData, applier);
    scene.applySceneId(getElementInt(lscene, "uSceneID", -1), &pool.m_baseData, applier);
    // The id and the pointer change together, so pWeather stays the entry looked up for uWthID.
    // The same child also feeds the uWthID of the user record in parseUserInfo.
    const int weather = getElementInt(lscene, "uWthID", -1);
    if (weather != -1) {
        scene.uWthID = static_cast<uint32_t>(weather);
        scene.pWeather = pool.valueBaseSceneById(scene.uWthID);
    }
    keepElementInt(lscene, "WthPeriod", scene.WthPeriod);
    // Not kept when missing, unlike WthPeriod: the start goes back to the default.
    scene.WthFrom = static_cast<uint32_t>(getElementInt(lscene, "WthFrom", tag_scene_info::kDefaultWeatherStart));
    state.setStt(STT_LSCENE, stamp);
}

void RanchReply::parseVolatileSceneInfo(CDataPool& pool, const TiXmlElement* vscene, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!vscene) return;
    DataState& state = pool.getDataState(whose);
    const int stamp = getElementInt(vscene, "Stt", state.getStt(STT_VSCENE));
    tag_user_info& u = pool.getCurUserInfo(whose);
    tag_scene_info& scene = pool.getSceneInfo(whose);
    // Clears before reading, so that kept values such as uFeedNum and the track id do not survive
    // from the earlier state when a full section leaves them out.
    if (getElementInt(vscene, "Mode", 0) == 1) {
        u.uFeedNum = u.uStgFill = u.uLeftMatches = u.ToLimit = u.UFTrackTime = 0;
        u.nTrackEndTime = 0;
        scene.uCurTrackID = 0;
    }
    keepElementInt(vscene, "uFeedNum", u.uFeedNum);
    keepElementInt(vscene, "uCurTrackID", scene.uCurTrackID);
    // Looked up on every pass, from the new id or the kept one, so the pointer follows the id; id
    // 0 means no track.
    scene.pTrack = scene.uCurTrackID ? pool.valueBaseSceneById(scene.uCurTrackID) : nullptr;
    // Only a track time the reply carries restarts the countdown; without one
    // the running countdown is left to end when it was due.
    const int track = getElementInt(vscene, "UFTrackTime", 0);
    if (track != 0) {
        u.UFTrackTime = static_cast<uint32_t>(track);
        // With 300 seconds left at second 2000 the countdown ends at 2300.
        u.nTrackEndTime = nowSeconds() + track;
    }
    keepElementInt(vscene, "uStgFill", u.uStgFill);
    // Missing means 0 for these two, even in a section that carries changes only.
    u.uLeftMatches = static_cast<uint32_t>(getElementInt(vscene, "uLeftMatches", 0));
    u.ToLimit = static_cast<uint32_t>(getElementInt(vscene, "ToLimit", 0));
    takeReplyText(vscene, "strSig2", u.strSig2);
    state.setStt(STT_VSCENE, stamp);
}

// A null element returns 0, which a caller cannot tell from a section in mode 0.
int RanchReply::parseAnimalInfo(CDataPool& pool, const TiXmlElement* anml, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!anml) return 0;
    DataState& state = pool.getDataState(whose);
    const int stamp = getElementInt(anml, "Stt", state.getStt(STT_ANML));
    const int mode = getElementInt(anml, "Mode", 0);
    ISceneManager* manager = CDataPool::getSceneMgr();
    // Records need the scene their actors live in. Without it nothing is taken,
    // and the stamp stays so that the animals are asked for again.
    if (!manager) return mode;
    AnimalData& animals = pool.getAnimalData(whose);
    // Filled in full mode only. With 1, 2 and 3 held and 2 and 4 listed, 4 is added and the
    // animals 1 and 3 go. An empty full section leaves this empty, so no animal but the pets
    // remains.
    std::vector<Animal*> listed;
    forEachChild(anml, "Item", [&](const TiXmlElement* e) {
        const auto id = static_cast<uint32_t>(getElementInt(e, "uID", 0));
        if (mode == kAnimalModeErase) {
            animals.eraseActiveAnimalById(id, true);
            return;
        }
        Animal* a = animals.valueActiveAnimalById(id);
        if (!a) {
            // The record joins the list before its fields are filled. It gets no node here; the
            // mark makes updateAnimalInfo place it once its ranch is the one shown.
            a = animals.addActiveAnimal(std::make_unique<Animal>(manager));
            a->bPlacePending = true;
        }
        a->updateTime();
        a->uID = id;
        a->uBaseID = static_cast<uint32_t>(getElementInt(e, "uBaseID", 0));
        // Has to be set before parseBeast, which takes the size from it.
        a->pKind = pool.valueBaseAnimalById(a->uBaseID);
        if (getElementInt(e, "uIsPet", 0) != 0)
            parsePet(e, a->makePet());
        else
            parseBeast(e, *a);
        a->setAnimalFlag();
        keepElementInt(e, "uNextFeed", a->uNextFeed);
        keepElementInt(e, "uLastFeed", a->uLastFeed);
        if (mode == kAnimalModeFull) listed.push_back(a);
    });
    // The complete list: animals it leaves out are gone (pets stay).
    if (mode == kAnimalModeFull) animals.delOutRangedAnimal(listed, false);
    state.setStt(STT_ANML, stamp);
    return mode;
}

void RanchReply::updateAnimalInfo(CDataPool& pool, AnimalData& animals, int) {
    GENGINE_ASSERT_GAME_LOCK();
    ISceneManager* manager = CDataPool::getSceneMgr();
    // Compares addresses, so the caller must pass the pool's own object and not a copy. On this
    // early return the placement marks stay set, and a later call for the shown ranch does the
    // work.
    if (!manager || &animals != &pool.getCurRanchAnimalData()) return;
    for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
        Animal* a = animals.valueActiveAnimalByIndex(i);
        if (a->bPlacePending) {
            // The node id is set first because the actor is fetched right after it, and the model
            // is chosen before the actor enters the scene.
            a->setObject3DId(static_cast<int>(a->uID));
            if (IAnimalActor* actor = a->getObject3D()) {
                a->autoSetModelId();
                actor->placeInScene(manager);
            }
            // Sends later passes to the branch that only picks the model, so an animal already
            // standing in the scene is not put back at a first position.
            a->bPlacePending = false;
        } else {
            a->autoSetModelId();
        }
        a->updateBillBoard();
    }
}

void RanchReply::parsePackage(CDataPool& pool, const TiXmlElement* pack, int askedKinds) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!pack) return;
    DataState& own = pool.getDataState(WHOSE_OWN_RANCH);
    const int mode = getElementInt(pack, "Mode", 0);
    const int stamp = getElementInt(pack, "Stt", own.getStt(STT_PACK));
    // A kind asked for counts as arrived even when the reply has nothing of it. Otherwise an empty
    // kind would keep the next request going out as never received. Asked for bits 1 and 2 with
    // bit 8 in the reply gives 11.
    int arrived = askedKinds;
    for (const PackKind& k : kPackKinds)
        if (pack->FirstChildElement(k.element)) arrived |= k.kind;
    pool.m_packageInfo.setPackReqFlag(arrived);
    for (const PackKind& k : kPackKinds) {
        // A kind without elements keeps its list, in replace mode too. A single element without an
        // id is enough to empty a kind in that mode: the list is cleared and the element is then
        // skipped.
        if (!pack->FirstChildElement(k.element)) continue;
        // Cleared once per kind, before its items are read; doing it per item would leave just the
        // last one.
        if (mode == kPackModeReplace) pool.m_packageInfo.clearPackKind(k.kind);
        forEachChild(pack, k.element, [&](const TiXmlElement* e) { parsePackItem(pool, k, e, mode); });
    }
    own.setStt(STT_PACK, stamp);
}

void RanchReply::parseShop(CDataPool& pool, const TiXmlElement* mkt, int askedKinds) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!mkt) return;
    DataState& own = pool.getDataState(WHOSE_OWN_RANCH);
    const int stamp = getElementInt(mkt, "Stt", own.getStt(STT_MKT));
    // Shop animals arrive under the element name "Egg", and these names must match those passed to
    // the item parsers below.
    static constexpr std::pair<int, const char*> kShopKinds[] = {
        {SHOP_ACT_ANIMAL, "Egg"}, {SHOP_ACT_FEED, "Feed"}, {SHOP_ACT_TOOL, "Prps"}, {SHOP_ACT_DECORATE, "Ornm"}};
    // As in parsePackage, an asked kind that comes back empty still counts as arrived.
    int arrived = askedKinds;
    for (const auto& k : kShopKinds)
        if (mkt->FirstChildElement(k.second)) arrived |= k.first;
    pool.m_shopInfo.setShopReqFlag(arrived);
    // Animals start from level 0 and have no ownership limit to read, so they do not go through
    // parseShopGoods.
    forEachShopItem<ShopAnimal>(pool, mkt, "Egg", SHOP_ACT_ANIMAL, [](const TiXmlElement* e, ShopAnimal& item) {
        parseShopHead(e, item, 0);
        item.uPerLmt = static_cast<uint32_t>(getElementInt(e, "uPerLmt", 10));
        item.uSellLimit = static_cast<uint32_t>(getElementInt(e, "uSellLimit", 0));
        item.uDiscount = static_cast<uint32_t>(getElementInt(e, "uDiscount", 0));
    });
    // New records are appended, so the order is restored after the last animal is in.
    pool.m_shopInfo.sortShopAnimal();
    parseShopGoods<tag_shop_feed>(pool, mkt, "Feed", SHOP_ACT_FEED);
    parseShopGoods<tag_shop_tool>(pool, mkt, "Prps", SHOP_ACT_TOOL);
    // Decorations carry a uNum and no per-purchase limit is read for them, which is why they have
    // their own filler.
    forEachShopItem<tag_shop_decorate>(pool, mkt, "Ornm", SHOP_ACT_DECORATE, [](const TiXmlElement* e,
                                                                                tag_shop_decorate& item) {
        parseShopHead(e, item, 1);
        item.uNum = static_cast<uint32_t>(getElementInt(e, "uNum", 0));
        item.uSellLimit = static_cast<uint32_t>(getElementInt(e, "uSellLimit", 0));
        item.uOwnLimit = static_cast<uint32_t>(getElementInt(e, "uOwnLimit", 0));
        item.uDiscount = static_cast<uint32_t>(getElementInt(e, "uDiscount", 0));
    });
    own.setStt(STT_MKT, stamp);
}

} // namespace GEngine
