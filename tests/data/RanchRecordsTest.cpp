/*
 * Tests the user, login and scene records and the inventory and shop lists. A fixture loads small
 * base tables from XML, and its helpers create an item by kind, give it an id, bind it to its base
 * record and hand it to a list that then owns it. Lookups by type, the product mask, the feed walk
 * and the shop sort all depend on that bound record, so the tests also add ids that the tables
 * lack. The scene tests use the same tables with an applier that logs its calls.
 */
#include "FzClient/data/CBaseData.h"
#include "FzClient/data/ISceneApplier.h"
#include "FzClient/data/PackageInfo.h"
#include "FzClient/data/ShopInfo.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/data/tag_login_info.h"
#include "FzClient/data/tag_scene_info.h"
#include "FzClient/data/tag_user_info.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// Base tables for the records: animals with masks, products of two classes,
// feeds of several types, tools, decorations.
class RanchBase : public testing::Test {
protected:
    void SetUp() override {
        respack::BaseDataXml xml;
        xml.item("Animals", {{"Id", "101"}, {"nMask", "7"}});
        xml.item("Animals", {{"Id", "102"}, {"nMask", "3"}});
        xml.item("Products", {{"Id", "201"}, {"Class", "1"}});
        xml.item("Products", {{"Id", "202"}, {"Class", "2"}});
        xml.item("Products", {{"Id", "203"}, {"Class", "3"}});
        // In the feed walk below, types 2 and 3 count as gold and 5 and 7 as premium, while type 4
        // belongs to neither.
        for (auto [id, type] : std::vector<std::pair<int, int>>{{301, 2}, {302, 5}, {303, 3}, {304, 7}, {305, 4}})
            xml.item("Feeds", {{"Id", std::to_string(id)}, {"Type", std::to_string(type)}});
        xml.item("Tools", {{"Id", "401"}, {"Type", "17"}});
        xml.item("Tools", {{"Id", "402"}, {"Type", "20"}});
        xml.item("Scenes", {{"Id", "11201"}, {"Type", "21"}, {"Model", "71"}});
        xml.item("Scenes", {{"Id", "11202"}, {"Type", "22"}, {"Model", "72"}});
        xml.item("Scenes", {{"Id", "11210"}, {"Type", "22"}, {"Model", "73"}});
        TiXmlDocument doc;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // half-loaded tables.
        ASSERT_TRUE(parseXmlText(doc, respack::writeBaseDataXml(xml).c_str()));
        ASSERT_TRUE(m_base.loadBaseData(doc));
    }

    // T only sets the type of the returned pointer. The static_cast is not checked, so the caller
    // must name the class that create makes for that kind.
    template <typename T = tag_base_pack_data>
    T* addPack(int kind, uint32_t id, uint32_t num = 1) {
        auto item = tag_base_pack_data::create(kind);
        item->uObjID = id;
        item->uNum = num;
        // Binding looks the base record up by uObjID, so the id has to be set before it.
        item->bindBase(m_base);
        // The pointer is taken before the move, because item is empty afterwards. The pack owns
        // the object, and the pointer is good only until the item is erased or its list is
        // cleared.
        T* raw = static_cast<T*>(item.get());
        EXPECT_TRUE(m_pack.addPackElement(std::move(item)));
        return raw;
    }

    // Works like addPack, with the shop list as owner. The level and gold set here are the sort
    // keys for items that have no base record.
    ShopAnimal* addShopAnimal(uint32_t id, uint32_t level = 0, uint32_t gold = 0) {
        auto item = tag_base_shop_data::create(SHOP_ACT_ANIMAL);
        item->uObjID = id;
        item->uLevel = level;
        item->uGold = gold;
        item->bindBase(m_base);
        auto* raw = static_cast<ShopAnimal*>(item.get());
        EXPECT_TRUE(m_shop.addShopElement(std::move(item)));
        return raw;
    }

    // The tables are declared before the lists and are therefore destroyed after them, so the
    // items' pointers to base records stay valid for as long as the items live.
    CBaseData m_base;
    PackageInfo m_pack;
    ShopInfo m_shop;
};

// Logs one line for each call, with "none" in place of the model when no base record is passed.
struct RecordingApplier : ISceneApplier {
    std::vector<std::string> calls;
    void applyTotem(uint32_t id, const tag_base_scene_info* r) override {
        calls.push_back("totem " + std::to_string(id) + " model " + (r ? std::to_string(r->Model) : "none"));
    }
    void applyScene(uint32_t id, const tag_base_scene_info* r) override {
        calls.push_back("scene " + std::to_string(id) + " model " + (r ? std::to_string(r->Model) : "none"));
    }
};

} // namespace

TEST(UserInfo, InitSClearsWhatAModeOneReplyRefills) {
    // The fields that initS clears and those it keeps are all given values first, so a field that
    // moves from one group to the other shows up.
    tag_user_info u;
    u.uUserID = 42;
    u.uWthID = 5;
    u.IsSteal = 1;
    u.strDesignation = "title";
    u.SinaID = 77;
    u.uFeedNum = 9;
    u.uStgFill = 8;
    u.FrdSet = 1;
    u.City = "c";
    u.strReserved2 = "kept";
    u.uLevel = u.uGold = u.uQvB = u.uExp = u.uPetID = u.uVip = u.uEnergy = u.uLTicket = 3;
    u.uPM = 123456;
    u.uReserved1 = u.uReserved2 = 4;
    u.uSex = 1;
    u.strNick = "n";
    u.strSig1 = "s1";
    u.strSig2 = "s2";
    u.L = "l";
    u.strSinaWeibo = "w";
    u.strReserved1 = "r";
    u.uPhotoID = 800;
    // This is not a full reset. Level, money, nick, signatures and photo go, while the user id,
    // designation, feed number and city stay from before, so a record reused for another user
    // would still carry them.
    u.initS();
    EXPECT_EQ(u.uLevel + u.uGold + u.uQvB + u.uExp + u.uPetID + u.uVip + u.uEnergy + u.uLTicket, 0u);
    EXPECT_EQ(u.uPM, 0);
    // uPhotoID becomes a plain 0 here, a value that setPhotoId would turn into 832.
    EXPECT_EQ(u.uReserved1 + u.uReserved2 + u.uPhotoID, 0u);
    EXPECT_EQ(u.uSex, 0);
    EXPECT_TRUE(u.strNick.empty() && u.strSig1.empty() && u.strSig2.empty() && u.L.empty());
    EXPECT_TRUE(u.strSinaWeibo.empty() && u.strReserved1.empty());
    EXPECT_EQ(u.uUserID, 42u);
    EXPECT_EQ(u.uWthID, 5u);
    EXPECT_EQ(u.IsSteal, 1u);
    EXPECT_EQ(u.strDesignation, "title");
    EXPECT_EQ(u.SinaID, 77u);
    EXPECT_EQ(u.uFeedNum, 9u);
    EXPECT_EQ(u.uStgFill, 8u);
    EXPECT_EQ(u.FrdSet, 1);
    EXPECT_EQ(u.City, "c");
    EXPECT_EQ(u.strReserved2, "kept");

    tag_user_info copy = u;
    EXPECT_EQ(copy.strDesignation, "title");
    // Changing the copy must leave the original alone, which a shared text buffer would not.
    copy.strDesignation = "other";
    EXPECT_EQ(u.strDesignation, "title") << "a copy owns its texts";
}

TEST(UserInfo, PhotoIdsOutsideTheRangeBecome832) {
    // Each pair is the id passed in and the id stored. The accepted range runs from 799 to 832
    // with both ends included, and 798 and 833 lie just outside it. A negative id also has to
    // become 832, since the field is unsigned.
    const int cases[][2] = {{798, 832}, {799, 799}, {815, 815}, {832, 832}, {833, 832}, {0, 832}, {-1, 832}};
    tag_user_info u;
    for (const auto& c : cases) {
        u.setPhotoId(c[0]);
        EXPECT_EQ(u.uPhotoID, static_cast<uint32_t>(c[1])) << c[0];
    }
}

TEST(LoginInfo, StartsEmpty) {
    tag_login_info l;
    EXPECT_EQ(l.uUserID, 0u);
    EXPECT_TRUE(l.strAccount.empty() && l.strPassword.empty() && l.strSession.empty() && l.strSessionKey.empty());
}

TEST_F(RanchBase, TotemAndSceneApplyOnceUntilReset) {
    tag_scene_info s;
    RecordingApplier applier;
    EXPECT_EQ(s.nTotemKind, 21);
    EXPECT_TRUE(s.bTotemPending && s.bScenePending);

    // A successful call stores the id and its base record, takes the kind from the record's Type,
    // lowers the pending flag and tells the applier. For 11202 that gives model 72 and kind 22.
    EXPECT_TRUE(s.applyTotemId(0, &m_base, &applier)) << "0 reads as 11202";
    EXPECT_EQ(s.uTotemID, 11202u);
    ASSERT_TRUE(s.pTotem);
    EXPECT_EQ(s.pTotem->Model, 72);
    EXPECT_EQ(s.nTotemKind, 22);
    EXPECT_FALSE(s.bTotemPending);
    EXPECT_FALSE(s.applyTotemId(11210, &m_base, &applier)) << "a second totem waits for the reset";
    EXPECT_EQ(s.uTotemID, 11202u);

    // For scenes an id of -1 reads as 11201, just as 0 reads as 11202 for the totem.
    EXPECT_TRUE(s.applySceneId(-1, &m_base, &applier));
    EXPECT_EQ(s.uSceneID, 11201u);
    EXPECT_EQ(s.nSceneKind, 21);
    EXPECT_FALSE(s.applySceneId(11201, &m_base, &applier));

    s.uCurTrackID = 3;
    s.WthFrom = 5;
    // Resetting drops the ids and the record, puts the kind back to 21 and raises both pending
    // flags, so the next ids are accepted again.
    s.reset();
    EXPECT_EQ(s.uTotemID, 0u);
    EXPECT_EQ(s.pTotem, nullptr);
    EXPECT_EQ(s.nTotemKind, 21);
    EXPECT_TRUE(s.bTotemPending && s.bScenePending);
    EXPECT_EQ(s.uCurTrackID, 0u);
    EXPECT_EQ(s.WthFrom, 0u);

    EXPECT_TRUE(s.applyTotemId(11210, &m_base, &applier));
    // The totem just applied has lowered the flag, so this call returns false and the null tables
    // and applier do not matter.
    EXPECT_TRUE(s.applyTotemId(-1, nullptr, nullptr) == false) << "no longer pending";
    s.reset();
    // The applier may be null even when the id is accepted, and the call still counts as done.
    EXPECT_TRUE(s.applyTotemId(999, &m_base, nullptr)) << "an unknown id has no record";
    EXPECT_EQ(s.pTotem, nullptr);

    // Three lines only: the refused calls log nothing, and the last accepted one had no applier.
    EXPECT_EQ(applier.calls, (std::vector<std::string>{"totem 11202 model 72", "scene 11201 model 71",
                                                         "totem 11210 model 73"}));
}

TEST_F(RanchBase, PendingTotemEqualToTheStoredIdStaysPending) {
    tag_scene_info s;
    s.uTotemID = 11202;
    RecordingApplier applier;
    // The 0 is turned into 11202 before the comparison, so it matches the stored id. Nothing is
    // applied, and the flag stays up for a different id.
    EXPECT_FALSE(s.applyTotemId(0, &m_base, &applier));
    EXPECT_TRUE(s.bTotemPending);
    EXPECT_TRUE(applier.calls.empty());
}

TEST_F(RanchBase, PackageListsByKind) {
    addPack(PACK_ACT_EGG, 101);
    addPack(PACK_ACT_EGG, 102, 4);
    addPack(PACK_ACT_PRODUCT, 201);
    addPack(PACK_ACT_FEED, 305);
    auto* tool = addPack<tag_user_tool>(PACK_ACT_TOOL, 402);
    addPack(PACK_ACT_DECORATE, 11210);
    auto* unknown = addPack<tag_sprite_egg>(PACK_ACT_EGG, 999);

    EXPECT_EQ(m_pack.getPackVecSize(PACK_ACT_EGG), 3u);
    // The kinds are single bits, 1 to 16, and each has its own list. A combination such as 3 names
    // no list, so it has size 0 and no elements.
    EXPECT_EQ(m_pack.getPackVecSize(3), 0u);
    EXPECT_EQ(m_pack.getPackVecElement(3, 0), nullptr);
    EXPECT_EQ(m_pack.getPackVecElement(PACK_ACT_EGG, 3), nullptr);
    EXPECT_EQ(m_pack.getPackVecElement(PACK_ACT_EGG, 1)->uNum, 4u);
    EXPECT_EQ(unknown->getBaseObj(), nullptr) << "an unknown id gives no base record";
    EXPECT_EQ(m_pack.valuePackElementById(PACK_ACT_EGG, 102)->getBaseObj(), m_base.valueBaseAnimalById(102));
    EXPECT_EQ(m_pack.valuePackElementById(PACK_ACT_FEED, 102), nullptr);

    EXPECT_EQ(m_pack.locateIndexById(PACK_ACT_EGG, 101), 0);
    EXPECT_EQ(m_pack.locateIndexById(PACK_ACT_EGG, 102), 1);
    // A result of 0 can mean the first item or no item. A caller that must tell them apart has to
    // check with valuePackElementById.
    EXPECT_EQ(m_pack.locateIndexById(PACK_ACT_EGG, 555), 0) << "absent also gives 0";

    // Erasing closes the gap: 102 moves from index 1 to 0, so an index taken earlier no longer
    // fits.
    EXPECT_TRUE(m_pack.erasePackElementById(PACK_ACT_EGG, 101));
    EXPECT_FALSE(m_pack.erasePackElementById(PACK_ACT_EGG, 101));
    EXPECT_FALSE(m_pack.erasePackElementById(5, 102));
    EXPECT_EQ(m_pack.locateIndexById(PACK_ACT_EGG, 102), 0);

    EXPECT_EQ(m_pack.valueToolByType(20), tool);
    EXPECT_EQ(m_pack.valueToolById(402), tool);
    // Tool 401 is in the base tables but not in the inventory, and so is feed 301 of type 2 below.
    // The lookups search only what is held.
    EXPECT_EQ(m_pack.valueToolById(401), nullptr);
    EXPECT_EQ(m_pack.valueFeedByType(4)->uObjID, 305u);
    EXPECT_EQ(m_pack.valueFeedByType(2), nullptr);

    // Each kind's items arrive on their own: the tools' arrival says nothing of the eggs.
    EXPECT_FALSE(m_pack.isPackActRequest(PACK_ACT_EGG));
    m_pack.setPackReqFlag(PACK_ACT_TOOL);
    EXPECT_TRUE(m_pack.isPackActRequest(PACK_ACT_TOOL));
    EXPECT_FALSE(m_pack.isPackActRequest(PACK_ACT_EGG));
    // A mask with several kinds is true only when all of them have arrived. An empty mask asks for
    // nothing and still gives false.
    EXPECT_FALSE(m_pack.isPackActRequest(PACK_ACT_TOOL | PACK_ACT_EGG));
    EXPECT_FALSE(m_pack.isPackActRequest(0));
    // Flags add up, so the tools' flag from before stays set. The 64 is dropped because no kind
    // has that bit.
    m_pack.setPackReqFlag(PACK_ACT_EGG | 64);
    EXPECT_TRUE(m_pack.isPackActRequest(PACK_ACT_TOOL | PACK_ACT_EGG));
    EXPECT_FALSE(m_pack.isPackActRequest(64)) << "no such kind";

    // The egg objects are destroyed with their list, so the pointer in unknown must not be used
    // from here on.
    m_pack.clearPackKind(PACK_ACT_EGG);
    EXPECT_EQ(m_pack.getPackVecSize(PACK_ACT_EGG), 0u);
    EXPECT_EQ(m_pack.getPackVecSize(PACK_ACT_TOOL), 1u) << "other kinds stay";
    EXPECT_FALSE(m_pack.addPackElement(nullptr));
    EXPECT_EQ(tag_base_pack_data::create(3), nullptr);
    // Unlike clearPackKind above, this empties all the lists. The arrival flags go too, so the
    // items count as not yet received.
    m_pack.clearPackage();
    for (int kind : {1, 2, 4, 8, 16}) EXPECT_EQ(m_pack.getPackVecSize(kind), 0u);
    EXPECT_FALSE(m_pack.isPackActRequest(PACK_ACT_TOOL)) << "an emptied inventory holds no kind";
}

TEST_F(RanchBase, HaveProductMasksTheClassesHeld) {
    EXPECT_EQ(m_pack.haveProduct(), 0);
    // Class 1 gives bit 1, class 2 gives bit 2 and class 3 gives none. So 203 alone leaves 0,
    // adding 202 makes 2, and adding 201 makes 3.
    addPack(PACK_ACT_PRODUCT, 203);
    addPack(PACK_ACT_PRODUCT, 999);  // no base record: ignored
    EXPECT_EQ(m_pack.haveProduct(), 0);
    addPack(PACK_ACT_PRODUCT, 202);
    EXPECT_EQ(m_pack.haveProduct(), 2);
    addPack(PACK_ACT_PRODUCT, 201);
    EXPECT_EQ(m_pack.haveProduct(), 3);
}

TEST_F(RanchBase, PackagePropFeedWalk) {
    // The id without a base record stands in the middle on purpose: the walk has to step over it
    // and still reach 303 and 304.
    for (uint32_t id : {301u, 302u, 999u, 303u, 304u, 305u}) addPack(PACK_ACT_FEED, id);
    std::vector<uint32_t> premium, gold;
    // The pack remembers where the walk is, and firstPropFeed starts it again from the front. The
    // same flag has to be passed at each step, because it chooses which feeds the step may stop
    // at.
    for (tag_user_feed* f = m_pack.firstPropFeed(true); f; f = m_pack.nextPropFeed(true)) premium.push_back(f->uObjID);
    for (tag_user_feed* f = m_pack.firstPropFeed(false); f; f = m_pack.nextPropFeed(false)) gold.push_back(f->uObjID);
    EXPECT_EQ(premium, (std::vector<uint32_t>{302, 304}));
    EXPECT_EQ(gold, (std::vector<uint32_t>{301, 303}));
    EXPECT_EQ(m_pack.nextPropFeed(false), nullptr);
    // The walk survives the list shrinking under it.
    ASSERT_TRUE(m_pack.firstPropFeed(true));
    // The saved position now lies past the end of the list, and the next step has to notice this
    // and not read there.
    m_pack.clearPackKind(PACK_ACT_FEED);
    EXPECT_EQ(m_pack.nextPropFeed(true), nullptr);
}

TEST_F(RanchBase, ShopAnimalsSortByMaskThenLevelAndGold) {
    addShopAnimal(101);           // mask 7
    addShopAnimal(900, 3, 10);    // no base record
    addShopAnimal(102);           // mask 3
    addShopAnimal(901, 2, 50);    // no base record, lower level
    addShopAnimal(902, 3, 5);     // no base record, same level, cheaper
    addShopAnimal(903, 3, 5);     // equal to the one before: keeps its place
    // The smaller mask comes first, so 102 with 3 precedes 101 with 7, and items without a base
    // record follow both. Among those, 901 leads with level 2 although it costs most. The rest
    // share level 3 and go by gold, 5 before 10. The sort must be stable to keep 902 before 903.
    m_shop.sortShopAnimal();
    std::vector<uint32_t> order;
    for (size_t i = 0; i < m_shop.getShopVecSize(SHOP_ACT_ANIMAL); ++i)
        order.push_back(m_shop.getShopVecElement(SHOP_ACT_ANIMAL, i)->uObjID);
    EXPECT_EQ(order, (std::vector<uint32_t>{102, 101, 901, 902, 903, 900}));
}

TEST_F(RanchBase, ShopListsByKind) {
    auto feed = tag_base_shop_data::create(SHOP_ACT_FEED);
    EXPECT_EQ(feed->uPerLmt, 10u) << "per-purchase limit defaults to 10";
    feed->uObjID = 301;
    feed->bindBase(m_base);
    EXPECT_TRUE(m_shop.addShopElement(std::move(feed)));
    for (uint32_t id : {401u, 402u}) {
        auto tool = tag_base_shop_data::create(SHOP_ACT_TOOL);
        tool->uObjID = id;
        tool->bindBase(m_base);
        m_shop.addShopElement(std::move(tool));
    }
    auto orn = tag_base_shop_data::create(SHOP_ACT_DECORATE);
    orn->uObjID = 11201;
    orn->bindBase(m_base);
    m_shop.addShopElement(std::move(orn));

    EXPECT_EQ(m_shop.getShopVecSize(SHOP_ACT_TOOL), 2u);
    EXPECT_EQ(m_shop.getShopVecSize(SHOP_ACT_SKILL), 0u);
    EXPECT_EQ(m_shop.getShopVecSize(6), 0u);
    EXPECT_EQ(m_shop.valueShopToolByType(20)->uObjID, 402u);
    EXPECT_EQ(m_shop.valueShopToolByType(99), nullptr);
    // The item holds the table's own record and not a copy, so the two pointers are equal.
    EXPECT_EQ(m_shop.getShopVecElementById(SHOP_ACT_DECORATE, 11201)->getBaseObj(), m_base.valueBaseSceneById(11201));
    EXPECT_EQ(m_shop.locateIndexById(SHOP_ACT_TOOL, 402), 1);
    // As in the inventory, an absent id gives 0, which is also the index of tool 401.
    EXPECT_EQ(m_shop.locateIndexById(SHOP_ACT_TOOL, 403), 0);
    EXPECT_EQ(m_shop.getShopVecElement(SHOP_ACT_TOOL, 2), nullptr);
    EXPECT_EQ(tag_base_shop_data::create(0), nullptr);
    // A feed is already in the list, yet the flag is down. Adding items does not set it, so
    // whoever fills the list must call setShopReqFlag as well.
    EXPECT_FALSE(m_shop.isShopActRequst(SHOP_ACT_FEED));
    m_shop.setShopReqFlag(SHOP_ACT_FEED);
    EXPECT_TRUE(m_shop.isShopActRequst(SHOP_ACT_FEED));
    EXPECT_FALSE(m_shop.isShopActRequst(SHOP_ACT_TOOL)) << "the feeds' list is not the tools'";
    // Items and flags go together, so an emptied shop does not pass for one whose lists have
    // arrived.
    m_shop.clearShop();
    EXPECT_EQ(m_shop.getShopVecSize(SHOP_ACT_TOOL), 0u);
    EXPECT_FALSE(m_shop.isShopActRequst(SHOP_ACT_FEED)) << "a cleared shop holds no list";
}
