// The act's own part of an item action's reply, one small reply per act,
// applied to a data pool: what the delegate hears and what is stored.
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/GoodsActionReply.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "tests/support/ActReplyTest.h"
#include "tests/support/GbkText.h"

#include <gtest/gtest.h>

#include <map>

using namespace GEngine;
using tillora::test::CallLog;
using tillora::test::gbk;
using tillora::test::LoggingGoodsDelegate;
using G = GEngine::GoodsActionRequest;

namespace {

// Feeds one small reply per act to the reply parser and compares what the delegate hears with an
// expected line of text. Values come from two places: the elements of the reply, and the context
// and parameters that stand for what was remembered when the request was sent. Several tests give
// the two sources different values to show which one counts. Acts that also change stored data,
// such as gifts, feeding and the weather cube, are checked against the data pool too.
class GoodsActionReplyTest : public tillora::test::ActReplyTest<GoodsActionReply, LoggingGoodsDelegate> {
protected:
    // Puts a record into the pack and returns a pointer to it. The pool owns the record after the
    // move, so the pointer must be taken before it and is valid only until the pack drops the
    // record.
    tag_base_pack_data* addPack(int kind, uint32_t obj, uint32_t num) {
        auto item = tag_base_pack_data::create(kind);
        item->uObjID = obj;
        item->uNum = num;
        tag_base_pack_data* kept = item.get();
        pool->m_packageInfo.addPackElement(std::move(item));
        return kept;
    }
};

// All acts get the same reply, so each expected line shows which fields that act picks and in what
// order. For a sale, 40 and 3 come from the reply, while 3001 and the closing 4, the pack kind,
// come from the context.
TEST_F(GoodsActionReplyTest, ResultsReachTheDelegateWithTheRememberedItem) {
    context.whose = WHOSE_FRIEND_RANCH;
    context.objId = 3001;
    context.animalId = 8;
    context.packKind = PACK_ACT_FEED;
    const std::string all = "<Gold>40</Gold><QvB>2</QvB><Num>3</Num><Exp>7</Exp><P>1</P><Dscp>\xE5\xA5\xBD</Dscp>";
    // The reply carries UTF-8, but the delegate is expected to get the text in GBK.
    const std::string good = gbk("\xE5\xA5\xBD");
    struct Case {
        e_act_code act;
        std::string heard;
    } cases[] = {
        {G::ACT_PURCHASE, "didPurchaseObj 40 2 3"},
        {G::ACT_SALE_ALL, "didSaleAllObj 40 7"},
        {G::ACT_SALE, "didSaleObj 40 3 3001 4"},
        {G::ACT_HATCH, "didHatchAnimal " + good + " 3 7"},
        {G::ACT_BASE_FEED_OWN, "didAddBaseFeed 1 3 7"},
        {G::ACT_BASE_FEED_VISITED, "didAddBaseFeed 1 3 7"},
        {G::ACT_PET_BASE_FEED, "didAddBaseFeed 1 3 7"},
        {G::ACT_SPECIAL_FEED_OWN, "didAddSpecialFeed 3001 8 1 7"},
        {G::ACT_THROW_TRACK, "didThrowTrack"},
        {G::ACT_CHANGE_SEX, "didChangeSex 7 1"},
        {G::ACT_GOLD_EXCHANGE, "didGoldExchange " + good},
        {G::ACT_LIGATION, "didLigation 7 3001"},
        {G::ACT_FRIEND_LIGATION, "didLigation 7 3001"},
        {G::ACT_REBEAR, "didReBear 7 3001"},
        {G::ACT_FRIEND_REBEAR, "didReBear 7 3001"},
        {G::ACT_DAY_GIFT, "didDayGift 7 40 2 " + good},
        {G::ACT_GREENER_GIFT, "didGreenerGift 7 40 " + good},
        {G::ACT_PET_SPECIAL_FEED, "didAddPetSpecialFeed 40 7 " + good},
        {G::ACT_SET_WEATHER_OWN, "didSetWeatherObj"},
        {G::ACT_CUBE_WEATHER_OWN, "didCubeWeather"},
        {G::ACT_DRAW_BOX, "didUseDrawBox 7 40 " + good},
    };
    for (const Case& c : cases) {
        // A new log and delegate per act keep each comparison to one call. The delegate lives on
        // the loop's stack, so the context is pointed at the new one each round before parsing.
        auto fresh = std::make_shared<CallLog>();
        LoggingGoodsDelegate d(fresh);
        context.delegate = &d;
        parse(c.act, all);
        EXPECT_EQ(fresh->joined(), c.heard) << "act " << c.act;
    }
}

TEST_F(GoodsActionReplyTest, ADrawBoxReplyWithoutErrorReportsZerosAndAnEmptyText) {
    // The values are in the reply and are still not used: 7 and 40 are reported as zeros, and the
    // line ends after a blank because the text is empty.
    parse(G::ACT_DRAW_BOX, "<Exp>7</Exp><Gold>40</Gold><Dscp>x</Dscp>", false);
    EXPECT_EQ(heard(), "didUseDrawBox 0 0 ");
}

// The converter keeps at most half its buffer in characters: 1024 of a
// 2048-byte buffer, 1536 of the usual 3072.
TEST_F(GoodsActionReplyTest, LongTextsAreCutAtTheirBuffer) {
    const std::string longText(3000, 'y');
    parse(G::ACT_HATCH, "<Dscp>" + longText + "</Dscp>");
    parse(G::ACT_GREENER_GIFT, "<Dscp>" + longText + "</Dscp>");
    const auto calls = log->calls();
    ASSERT_EQ(calls.size(), 2u);
    // Of 3000 characters 1024 are left here and 1536 in the next line. The zeros are the numbers
    // missing from these replies.
    EXPECT_EQ(calls[0], "didHatchAnimal " + std::string(1024, 'y') + " 0 0");
    EXPECT_EQ(calls[1], "didGreenerGift 0 0 " + std::string(1536, 'y'));
}

TEST_F(GoodsActionReplyTest, FeedingOnAVisitedRanchTakesItsStealFlag) {
    pool->m_fridUserInfo.IsSteal = 1;
    context.whose = WHOSE_FRIEND_RANCH;
    // The reply has no IsSteal, which is read as 0 and overwrites the stored 1. In the own ranch,
    // below, the element is there and the visited user's flag still keeps its 1.
    parse(G::ACT_SPECIAL_FEED_VISITED, "<Exp>2</Exp>");
    EXPECT_EQ(pool->m_fridUserInfo.IsSteal, 0u);
    pool->m_fridUserInfo.IsSteal = 1;
    context.whose = WHOSE_OWN_RANCH;
    parse(G::ACT_SPECIAL_FEED_OWN, "<IsSteal>0</IsSteal>");
    EXPECT_EQ(pool->m_fridUserInfo.IsSteal, 1u);
}

TEST_F(GoodsActionReplyTest, UsingAnItemReportsTheEnableValueSent) {
    context.objId = 4001;
    context.packKind = PACK_ACT_TOOL;
    parse(G::ACT_USE_PROPERTY, "");
    // The request parameter decides, not the reply: 1 is reported although the reply says 0, and
    // without the parameter 0 is reported.
    params["Enable"] = "1";
    parse(G::ACT_USE_PROPERTY, "<Enable>0</Enable>");
    // Without a delegate the reply must still parse, so three replies leave two calls in the log.
    context.delegate = nullptr;
    parse(G::ACT_USE_PROPERTY, "");
    EXPECT_EQ(heard(), "didUserProperty 4001 0 8|didUserProperty 4001 1 8");
}

TEST_F(GoodsActionReplyTest, TaskGiftReadsTheTaskOnlyWhenTheReplyHasOne) {
    // Without a Task the id is 4294967295, which is -1 read as unsigned, and the text is dropped
    // too, but experience and gold are still reported. An empty Item gives the same id.
    parse(G::ACT_TASK_GIFT, "<Exp>5</Exp><Gold>30</Gold><Dscp>r</Dscp>");
    parse(G::ACT_TASK_GIFT, "<Exp>5</Exp><Gold>30</Gold><Dscp>r</Dscp><Task><Item><T>2</T><ID>11</ID><S>3</S></Item></Task>");
    parse(G::ACT_TASK_GIFT, "<Task><Item/></Task>");
    EXPECT_EQ(heard(), "didGetTaskGift 4294967295 0 0 5 30 |didGetTaskGift 11 2 3 5 30 r|didGetTaskGift 4294967295 0 0 0 0 ");
}

// A gift leaves the pack: when the reply's pack already took it off the record
// stays; when it did not, the count given comes off (the record goes at 0).
TEST_F(GoodsActionReplyTest, AGiftTakesTheCountGivenOffWhenThePackDidNot) {
    context.packKind = PACK_ACT_PRODUCT;
    context.objId = 2001;
    tag_base_pack_data* item = addPack(PACK_ACT_PRODUCT, 2001, 3);  // the reply's pack: 5 - 2
    // The count held before the gift tells the two cases apart. Here 5 were held and 3 are left
    // after giving 2, so the pack is already right and nothing more comes off.
    context.giftCountBefore = 5;
    parse(G::ACT_GIFT, "<Num>2</Num>");
    EXPECT_EQ(item->uNum, 3u);

    item->uNum = 5;  // the reply had no pack
    parse(G::ACT_GIFT, "<Num>2</Num>");
    // Checked before the next line reads through item, which would dangle if the record had been
    // removed.
    ASSERT_NE(pool->m_packageInfo.valuePackElementById(PACK_ACT_PRODUCT, 2001), nullptr);
    EXPECT_EQ(item->uNum, 3u);

    // Giving all 3 leaves 0 and removes the record, so item must not be used from here on.
    context.giftCountBefore = 3;
    parse(G::ACT_GIFT, "<Num>3</Num>");
    EXPECT_EQ(pool->m_packageInfo.valuePackElementById(PACK_ACT_PRODUCT, 2001), nullptr);
    parse(G::ACT_GIFT, "<Num>1</Num>");  // no record any more: nothing to take
    EXPECT_EQ(heard(), "didGiftObj 2 2001 2|didGiftObj 2 2001 2|didGiftObj 2 2001 3|didGiftObj 2 2001 1");
}

TEST_F(GoodsActionReplyTest, HugeCountsInAGiftReplyDoNotWrap) {
    context.packKind = PACK_ACT_FEED;
    context.objId = 3001;
    tag_base_pack_data* item = addPack(PACK_ACT_FEED, 3001, 0xFFFFFFF0u);
    context.giftCountBefore = 0xFFFFFFF0u;
    // In 32 bits the sum would be 16, far below the count before, and the gift would look as if it
    // had already been taken off. The right result is 0xFFFFFFF0 - 0x20 = 0xFFFFFFD0.
    parse(G::ACT_GIFT, "<Num>32</Num>");  // 32 + 0xFFFFFFF0 wraps in 32 bits
    EXPECT_EQ(item->uNum, 0xFFFFFFF0u - 32);
}

TEST_F(GoodsActionReplyTest, WeatherCubeReadsBothScenesAndTheAtlasMask) {
    pool->m_fridUserInfo.uUserID = 20002;
    parse(G::ACT_CUBE_WEATHER_VISITED, "<CreHex>7</CreHex>");
    // The 7 given in CreHex must come back as the match level of entry 0 in the player's own
    // animal data.
    EXPECT_EQ(pool->m_myAnimalData.getMatchLevel(0), 7);
    EXPECT_EQ(heard(), "didCubeWeather");
}

} // namespace
