// The update verdicts as alerts and next steps, and the bind check after them.
#include "Classes/BindCheck.h"
#include "Classes/VerdictRules.h"

#include <gtest/gtest.h>

using namespace GEngine;
using Buttons = std::vector<std::string>;

TEST(VerdictRules, EntryAlertsByCodes) {
    struct Case {
        int version;
        int valid;
        e_verdict_tip tip;
        int text;
        Buttons buttons;
    };
    // The version code is looked at first: 20010 and 20020 give the application alert even when
    // the resources have a verdict of their own, as in 20020/20040. The resource code decides only
    // once the version is 10000, and 20050 then raises no alert, just like 10000. Note that 20010
    // has a single button, so index 1 does not exist there.
    const Case cases[] = {
        {10000, 10000, VERDICT_TIP_NONE, 0, {}},
        {10000, 20030, VERDICT_TIP_SOURCE, 20030, {"返回", "开始升级"}},
        {10000, 20040, VERDICT_TIP_SOURCE, 20040, {"继续使用", "开始升级"}},
        {10000, 20050, VERDICT_TIP_NONE, 0, {}},
        {20010, 20040, VERDICT_TIP_APP, 20010, {"返回"}},
        {20020, 10000, VERDICT_TIP_APP, 20020, {"返回", "继续"}},
        {20020, 20040, VERDICT_TIP_APP, 20020, {"返回", "继续"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.valid));
        const tag_verdict_alert a = VerdictRules::entry(c.version, c.valid);
        EXPECT_EQ(a.tip, c.tip);
        EXPECT_EQ(a.textCode, c.text);
        EXPECT_EQ(a.buttons, c.buttons);
    }
}

TEST(VerdictRules, ButtonsLeadOn) {
    struct Case {
        e_verdict_tip tip;
        int index;
        int valid;
        int step;
        e_verdict_next next;
    };
    // The step counts only for "开始升级" on the resource alert: 20030 with step 1 fetches the list,
    // with step 2 or 0 it goes straight to the files. On the application alert the resource code
    // decides what "继续" does, and the rows with steps 1 and 2 lead to the same next alert.
    const Case cases[] = {
        // "继续" on the application alert.
        {VERDICT_TIP_APP, 1, 20040, 1, VERDICT_NEXT_SOURCE_ALERT},
        {VERDICT_TIP_APP, 1, 20030, 2, VERDICT_NEXT_SOURCE_ALERT},
        {VERDICT_TIP_APP, 1, 10000, 0, VERDICT_NEXT_STOP_AND_BIND_CHECK},
        {VERDICT_TIP_APP, 1, 20050, 0, VERDICT_NEXT_NOTHING},
        // "返回" on the application alert, whatever the resources.
        {VERDICT_TIP_APP, 0, 20040, 1, VERDICT_NEXT_STOP_AND_STAY},
        {VERDICT_TIP_APP, 0, 10000, 0, VERDICT_NEXT_STOP_AND_STAY},
        // "开始升级": the list first on step 1, only the damaged files otherwise.
        {VERDICT_TIP_SOURCE, 1, 20040, 1, VERDICT_NEXT_FETCH_LIST},
        {VERDICT_TIP_SOURCE, 1, 20030, 1, VERDICT_NEXT_FETCH_LIST},
        {VERDICT_TIP_SOURCE, 1, 20030, 2, VERDICT_NEXT_DOWNLOAD_FILES},
        {VERDICT_TIP_SOURCE, 1, 20030, 0, VERDICT_NEXT_DOWNLOAD_FILES},
        {VERDICT_TIP_SOURCE, 1, 10000, 1, VERDICT_NEXT_NOTHING},
        // "返回" on 20030, "继续使用" on 20040.
        {VERDICT_TIP_SOURCE, 0, 20030, 1, VERDICT_NEXT_STOP_AND_STAY},
        {VERDICT_TIP_SOURCE, 0, 20040, 1, VERDICT_NEXT_STOP_AND_BIND_CHECK},
        {VERDICT_TIP_NONE, 1, 20040, 1, VERDICT_NEXT_NOTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tip) + " index " + std::to_string(c.index) + " valid " +
                     std::to_string(c.valid) + " step " + std::to_string(c.step));
        // The tip is part of the input because index 0 and 1 mean different things on the two
        // alerts.
        EXPECT_EQ(VerdictRules::button(c.tip, c.index, c.valid, c.step), c.next);
    }
}

// The edge cases as the player meets them: alert, button, next alert.
TEST(VerdictRules, PlayerPaths) {
    // Another application code with an offered update: "继续", then "继续使用".
    tag_verdict_alert a = VerdictRules::entry(20020, 20040);
    // The button's text is asserted before its index is used, so a changed button order stops the
    // path here instead of testing another choice.
    ASSERT_EQ(a.buttons.at(1), "继续");
    ASSERT_EQ(VerdictRules::button(a.tip, 1, 20040, 1), VERDICT_NEXT_SOURCE_ALERT);
    // The second alert is built from the resource code alone. Going through entry() again with
    // version 20020 would give the application alert once more.
    a = VerdictRules::sourceAlert(20040);
    ASSERT_EQ(a.buttons.at(0), "继续使用");
    EXPECT_EQ(VerdictRules::button(a.tip, 0, 20040, 1), VERDICT_NEXT_STOP_AND_BIND_CHECK) << "in without a download";

    // Everything current on the server but a damaged local file: 20030, step 2.
    a = VerdictRules::entry(10000, 20030);
    ASSERT_EQ(a.buttons.at(1), "开始升级");
    EXPECT_EQ(VerdictRules::button(a.tip, 1, 20030, 2), VERDICT_NEXT_DOWNLOAD_FILES) << "no list fetch";

    // Before any reply named them, the updater's values keep the flow quiet.
    EXPECT_EQ(VerdictRules::entry(10000, VerdictRules::kStartValidCode).tip, VERDICT_TIP_NONE);
    // The start step is not 1, so an update begun before any reply skips the list fetch.
    EXPECT_EQ(VerdictRules::startUpdate(VerdictRules::kStartStep), VERDICT_NEXT_DOWNLOAD_FILES);
}

TEST(BindCheck, FlagsByPlatformType) {
    struct Case {
        int platType;
        int store;
        int microblog;
        e_bind_next next;
    };
    // Platform 10002 reads the store flag and 10003 the microblog flag; the other types enter the
    // game whatever the flags hold. So 10003 with store 2 and microblog 10028 enters: the store
    // flag is not its own, and 10028 is not the 54004 that opens the binding screen. Only store
    // value 1 on 10002 stops the flow.
    const Case cases[] = {
        {10002, 1, 0, BIND_NEXT_STOP},
        {10002, 2, 0, BIND_NEXT_BIND_SCREEN},
        {10002, 3, 0, BIND_NEXT_ENTER_GAME},
        {10002, 0, 54004, BIND_NEXT_ENTER_GAME},
        {10003, 0, 54004, BIND_NEXT_BIND_SCREEN},
        {10003, 0, 3, BIND_NEXT_ENTER_GAME},
        {10003, 2, 10028, BIND_NEXT_ENTER_GAME},
        {10001, 2, 54004, BIND_NEXT_ENTER_GAME},
        {10005, 1, 54004, BIND_NEXT_ENTER_GAME},
        {10004, 2, 54004, BIND_NEXT_ENTER_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platType) + " " + std::to_string(c.store) + " " + std::to_string(c.microblog));
        EXPECT_EQ(BindCheck::check(c.platType, {c.store, c.microblog}), c.next);
    }
}

TEST(BindCheck, TheLoginAnswerSetsThePlatformsOwnFlag) {
    // One flags object goes through all three answers, so each step also shows that the flag of
    // the other platform is left as it was. The answer 7 for 10001 has no flag to go to and
    // changes neither.
    tag_bind_flags flags;
    BindCheck::loginAnswered(10002, 2, flags);
    EXPECT_EQ(flags.store, 2);
    EXPECT_EQ(flags.microblog, 0);
    BindCheck::loginAnswered(10003, 54004, flags);
    EXPECT_EQ(flags.store, 2);
    EXPECT_EQ(flags.microblog, 54004);
    BindCheck::loginAnswered(10001, 7, flags);
    EXPECT_EQ(flags.store, 2);
    EXPECT_EQ(flags.microblog, 54004);
    EXPECT_TRUE(BindCheck::cancelReopensPlatformLogin(10002));
    EXPECT_FALSE(BindCheck::cancelReopensPlatformLogin(10001));
    EXPECT_FALSE(BindCheck::cancelReopensPlatformLogin(10003));
}
