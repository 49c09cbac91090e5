// The delegate interfaces: a screen overrides what it needs, everything else is
// a do-nothing default, and the request deletes a delegate through its base.
#include "FzClient/data/tag_scene_info.h"
#include "FzClient/data/tag_user_info.h"
#include "FzClient/protocol/CGetFriendListDelegete.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/OSInputDelegate.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzClient/protocol/SetInfoDelegate.h"
#include "FzClient/protocol/SinaRequestDelegate.h"
#include "FzClient/protocol/StateDelegate.h"
#include "FzClient/protocol/TaskSyncDelegate.h"
#include "FzClient/update/ResUpdateDelegate.h"

#include <gtest/gtest.h>

#include <memory>

using namespace GEngine;

namespace {

// Checks three delegate interfaces through their base classes. Three small delegates each override
// one callback and write what they hear into a Log that they share by reference, so the Log must
// outlive them. The test creates each one behind a unique_ptr to its base, calls the overridden
// callback and some that are left to the base, then resets the pointer. The log must end up
// holding exactly the overridden calls, and the destroyed count must reach three.
struct Log {
    std::vector<std::string> calls;
    int destroyed = 0;
};

class HarvestDelegate : public RanchActDelegate {
public:
    explicit HarvestDelegate(Log& log) : m_log(log) {}
    ~HarvestDelegate() override { ++m_log.destroyed; }
    void didHarvestMyAniml(unsigned int exp, std::string& text) override {
        m_log.calls.push_back("harvest " + std::to_string(exp) + " " + text);
    }

private:
    Log& m_log;
};

class ShopDelegate : public GoodsActionDelegate {
public:
    explicit ShopDelegate(Log& log) : m_log(log) {}
    ~ShopDelegate() override { ++m_log.destroyed; }
    void didPurchaseObj(unsigned int gold, unsigned int qvB, unsigned int num) override {
        m_log.calls.push_back("purchase " + std::to_string(gold) + " " + std::to_string(qvB) + " " + std::to_string(num));
    }

private:
    Log& m_log;
};

class SceneDelegate : public RanchInfoDelegate {
public:
    explicit SceneDelegate(Log& log) : m_log(log) {}
    ~SceneDelegate() override { ++m_log.destroyed; }
    void didRecevieFinish(RanchUpdateMode mode, e_whose_ranch whose) override {
        // Both enums are written as numbers, so the expected "finish 2 1" also pins the values of
        // RANCH_UPDATE_CHANGES and WHOSE_FRIEND_RANCH.
        m_log.calls.push_back("finish " + std::to_string(mode) + " " + std::to_string(whose));
    }

private:
    Log& m_log;
};

TEST(Delegates, OverriddenCallbacksRunThroughTheBaseTheRestDoNothing) {
    Log log;
    std::unique_ptr<RanchActDelegate> act(new HarvestDelegate(log));
    std::string text = "t";
    act->didHarvestMyAniml(15, text);
    act->didUpdata();
    // The text goes in by non-const reference, so a default that wrote to it would show in the
    // final check that it is still "t".
    act->didStealFriend(1, 2, text, 3, 4, 5, 6);
    act->didLotteryBeginObj(1, "x", 2);
    // The deletion goes through the base pointer, so the derived destructor, and with it the
    // count, is reached because the base destructor is virtual.
    act.reset();

    std::unique_ptr<GoodsActionDelegate> goods(new ShopDelegate(log));
    goods->didPurchaseObj(10, 2, 1);
    goods->didSaleObj(1, 1, 1, PACK_ACT_TOOL);
    goods->didDayGift(1, 2, 3, text);
    goods.reset();

    std::unique_ptr<RanchInfoDelegate> info(new SceneDelegate(log));
    tag_scene_info scene;
    tag_user_info user;
    info->didReceiveLScene(RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, scene, user);
    info->didRecevieFinish(RANCH_UPDATE_CHANGES, WHOSE_FRIEND_RANCH);
    info.reset();

    EXPECT_EQ(log.calls, (std::vector<std::string>{"harvest 15 t", "purchase 10 2 1", "finish 2 1"}));
    EXPECT_EQ(log.destroyed, 3);
    EXPECT_EQ(text, "t");
}

} // namespace
