// The personal settings editors' checks in their order, the menu by platform
// type and the detail settings' form.
#include "IPhoneView/SettingsRules.h"

#include <gtest/gtest.h>

using namespace GEngine;

// Type 10002 has no row for changing the password and ends with the 91 settings centre instead.
// The five other types share one list, and the order of the rows is part of the check.
TEST(SettingsRules, MenuRowsByPlatformType) {
    using Rows = std::vector<std::string>;
    EXPECT_EQ(SettingsRules::menuRows(10002), (Rows{"修改昵称", "修改签名", "高级设置", "91设置中心"}));
    for (int t : {10000, 10001, 10003, 10004, 10005})
        EXPECT_EQ(SettingsRules::menuRows(t), (Rows{"修改昵称", "修改签名", "修改密码", "高级设置"})) << t;
}

// An empty message means the nickname is accepted. The limits of 3 and 6 count characters, not
// bytes: "小明哥" is three and passes, though it takes nine bytes in UTF-8. Two and seven characters
// are refused.
TEST(SettingsRules, Nickname) {
    const std::string length = "昵称限制在3-6个字符";
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "昵称不能为空不能为空"},
        {"牧场主", "您的昵称还未修改"},
        {"小明", length.c_str()},
        {"小明哥", ""},
        {"abc", ""},
        {"六个字的名", ""},
        {"六个字的名字", ""},
        {"七个字的名字啊", length.c_str()},
        {"六个\"的名字", "提交的内容长度请不要包含引号"},
        {"ab\"", "提交的内容长度请不要包含引号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The second argument is the nickname now in use. Typing it again is refused as unchanged,
        // although its length is fine.
        EXPECT_EQ(SettingsRules::checkNick(c.text, "牧场主"), c.message);
    }
}

// Twenty characters pass and twenty-one do not. Unlike a nickname, a signature may be empty, as
// long as it differs from the current one.
TEST(SettingsRules, Signature) {
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    struct Case {
        std::string text;
        std::string current;
        std::string message;
    };
    const Case cases[] = {
        {twenty, "", ""},
        {twenty + "多", "", "签名请控制在20个字符"},
        {"有\"引号", "", "提交的内容长度请不要包含引号"},
        {"旧签名", "旧签名", "您的签名并未修改"},
        {"", "旧签名", ""},  // clearing a signature is a change
        {"", "", "您的签名并未修改"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SettingsRules::checkSignature(c.text, c.current), c.message);
    }
}

// The first check that fails decides the message. The old password comes first, then the new one's
// presence and length, the confirmation's presence and match, a new password equal to the old, and
// last the kind of characters. Lengths 4 and 10 pass, 3 and 11 do not. Four Chinese characters
// pass the length check and fail only at the last one.
TEST(SettingsRules, PasswordChecksInOrder) {
    struct Case {
        const char* oldPw;
        const char* newPw;
        const char* confirm;
        const char* message;
    };
    const Case cases[] = {
        {"", "abcd", "abcd", "旧密码不能为空"},
        {"wrong", "abcd", "abcd", "旧密码输入不正确"},
        {"demo1234", "", "", "新密码不能为空"},
        {"demo1234", "abc", "abc", "新密码请控制在4-10字符"},
        {"demo1234", "abcdefghijk", "abcdefghijk", "新密码请控制在4-10字符"},
        {"demo1234", "abcd", "", "新密码确认不能为空"},
        {"demo1234", "abcd", "abce", "两次密码输入不一致"},
        {"demo1234", "abcd", "demo1234", "两次密码输入不一致"},
        {"demo1234", "demo1234", "demo1234", "新旧密码一致无需修改"},
        // The underscore is refused only after every earlier check passed.
        {"demo1234", "ab_c", "ab_d", "两次密码输入不一致"},
        {"demo1234", "ab_cd", "ab_cd", "新密码由英文字母或数字组成，请勿包含其他字符"},
        {"demo1234", "abcd", "abcd", ""},
        {"demo1234", "abcdefghij", "abcdefghij", ""},
        {"demo1234", "密码密码", "密码密码", "新密码由英文字母或数字组成，请勿包含其他字符"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldPw) + " / " + c.newPw + " / " + c.confirm);
        // The last argument is the password in force, which the typed old password has to equal.
        EXPECT_EQ(SettingsRules::checkPassword(c.oldPw, c.newPw, c.confirm, "demo1234"), c.message);
    }
}

// The form carries only what differs from the profile: -1 stands for a number that is not sent,
// and a false flag for a text that is not sent.
TEST(SettingsRules, DetailForm) {
    tag_profile_values profile;
    profile.sex = 0;
    profile.frdSet = 1;
    profile.mchSet = 3;
    profile.tel = "13800000000";

    // A profile sex of 0 shows "帅哥"; an untouched submit then sends Sex 1.
    tag_detail_choice untouched;
    untouched.sexIndex = SettingsRules::sexIndex(profile.sex);
    untouched.frdOn = SettingsRules::switchOn(profile.frdSet);
    untouched.mchOn = SettingsRules::switchOn(profile.mchSet);
    untouched.tel = profile.tel;
    EXPECT_EQ(untouched.sexIndex, 1);
    EXPECT_FALSE(untouched.frdOn);
    EXPECT_TRUE(untouched.mchOn);
    bool changed = false;
    // The choice is compared with the stored values, not with what was first shown. Sex 0 is shown
    // as index 1, which is sent as 1, and 1 differs from 0, so an untouched form still counts as
    // changed.
    SettingObject form = SettingsRules::detailForm(profile, untouched, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(form.nSex, 1);
    EXPECT_EQ(form.nFrdSet, -1);
    EXPECT_EQ(form.nMchSet, 2) << "a stored 3 is on, and on is sent as 2";
    EXPECT_FALSE(form.bTelChanged);

    profile.sex = 1;
    // With 2 stored, a switch that is on already matches what would be sent, and sex 1 matches
    // index 1, so the same untouched choice now changes nothing.
    profile.mchSet = 2;
    form = SettingsRules::detailForm(profile, untouched, changed);
    EXPECT_FALSE(changed) << "信息没有被修改不必提交";

    tag_detail_choice edited = untouched;
    edited.sexIndex = 0;
    edited.frdOn = true;
    edited.tel = "";           // an emptied field is not sent
    edited.qq = "12345";
    edited.email = "a@b.cn";
    form = SettingsRules::detailForm(profile, edited, changed);
    EXPECT_TRUE(changed);
    // Index 0 is sent as 2, against the stored 1. The last line checks the way back: a stored 2
    // shows index 0.
    EXPECT_EQ(form.nSex, 2);
    EXPECT_EQ(form.nFrdSet, 2);
    // The edited copy left this switch on and the profile holds 2, so there is nothing to send for
    // it.
    EXPECT_EQ(form.nMchSet, -1);
    EXPECT_FALSE(form.bTelChanged);
    EXPECT_TRUE(form.bQQChanged);
    EXPECT_EQ(form.strQQ, "12345");
    EXPECT_TRUE(form.bEmailChanged);
    EXPECT_EQ(form.strEmail, "a@b.cn");
    EXPECT_EQ(SettingsRules::sexIndex(2), 0);
}
