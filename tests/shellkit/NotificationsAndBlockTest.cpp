// Notifications by token and the touch block counted per owner.
#include <gtest/gtest.h>

#include <string>

#include "Platform/shellkit/SKInteractionBlock.h"
#include "Platform/shellkit/SKNotificationCenter.h"

using namespace GEngine;

// Checks two small bookkeeping classes directly, with no application or window around them. The
// notification center is judged by a string its observers append to, which shows both who was
// called and in what order. The interaction block is keyed by owner addresses and keeps a count
// for each, so it stays blocked until no owner has a begin left open.
TEST(NotificationCenter, ObserversHearTheirNameWithUserInfoUntilRemoved) {
    SKNotificationCenter center;
    std::string log;
    const int a = center.addObserver("IPhoneToGameNotify", [&](const SKNotification& n) { log += "a" + n.userInfo.at("k"); });
    center.addObserver("other", [&](const SKNotification&) { log += "x"; });
    SKNotification n{"IPhoneToGameNotify", nullptr, {{"k", "1"}}};
    center.post(n);
    center.removeObserver(a);
    center.post(n);
    EXPECT_EQ(log, "a1");
    EXPECT_EQ(center.observerCount("IPhoneToGameNotify"), 0u);
    EXPECT_EQ(center.observerCount("other"), 1u);
}

TEST(NotificationCenter, AnObserverRemovingAnotherDuringDeliveryStopsItsCall) {
    SKNotificationCenter center;
    std::string log;
    // Declared before the observers because the first lambda captures it by reference; the real
    // token is in place before anything is posted.
    int second = 0;
    center.addObserver("n", [&](const SKNotification&) {
        log += "1";
        center.removeObserver(second);
    });
    second = center.addObserver("n", [&](const SKNotification&) { log += "2"; });
    int self = 0;
    self = center.addObserver("n", [&](const SKNotification&) {
        log += "3";
        center.removeObserver(self);  // removing itself while it runs
    });
    // The first post gives "1", skips the removed second observer, then gives "3". The next post
    // finds just the first one, whose repeated removal of a stale token does no harm, hence "131".
    center.post("n");
    center.post("n");
    EXPECT_EQ(log, "131");
}

TEST(InteractionBlock, TwoOwnersBlockAndUnblockIndependently) {
    SKInteractionBlock block;
    int loginScreen = 0, settingsScreen = 0;
    struct Step {
        char op;  // b begin, e end
        const void* owner;
        bool blockedAfter;
    };
    // Counts stop at zero: the second end for the settings owner is not carried as a debt, so the
    // next begin blocks at once. After that, two begins need two ends.
    const Step steps[] = {
        {'b', &loginScreen, true},    {'b', &settingsScreen, true}, {'e', &loginScreen, true},
        {'e', &loginScreen, true},    // an unpaired end of one owner does not free the other
        {'e', &settingsScreen, false}, {'e', &settingsScreen, false}, {'b', &loginScreen, true},
        {'b', &loginScreen, true},    {'e', &loginScreen, true},   {'e', &loginScreen, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.op == 'b')
            block.begin(s.owner);
        else
            block.end(s.owner);
        EXPECT_EQ(block.blocked(), s.blockedAfter) << "step " << i;
        ++i;
    }
}

TEST(InteractionBlock, AnEndWithoutABeginReportsNothingToUndoAndEndAllClearsAnOwner) {
    SKInteractionBlock block;
    int a = 0, b = 0;
    EXPECT_FALSE(block.end(&a));
    block.begin(&a);
    block.begin(&a);
    block.begin(&b);
    EXPECT_EQ(block.count(&a), 2);
    // Drops both begins of this owner in one call and leaves the other owner's alone, so the block
    // still holds.
    block.endAll(&a);
    EXPECT_EQ(block.count(&a), 0);
    EXPECT_TRUE(block.blocked());
    EXPECT_TRUE(block.end(&b));
    EXPECT_FALSE(block.blocked());
}
