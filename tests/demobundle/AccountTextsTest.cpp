// The texts the login, update and registration screens show for the codes of
// the account replies, read back from the demo bundle's table as the client
// reads it (GBK, converted for display).
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/TextCodec.h"
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/TextFits.h"

#include <gtest/gtest.h>

#include <string>

using namespace GEngine;
using tillora::test::DemoBundleEnv;

namespace {

TEST(AccountTexts, EveryCodeTheLoginScreensShowHasATextThatSaysWhatHappened) {
    DemoBundleEnv env;
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    const struct {
        int code;
        const char* says;
    } cases[] = {
        // The update verdicts: the version refused, the update required, offered.
        {20010, "版本"},
        {20030, "升级"},
        {20040, "升级"},
        // The login and registration refusals of the local server.
        {10003, "登录"},
        {10028, "已经有人用"},
        {10029, "邀请码"},
        {10030, "4-20"},
        {20001, "不存在"},
        {20002, "密码"},
        {20004, "填写"},
        {54004, "绑定"},
    };
    for (const auto& c : cases) {
        bool found = false;
        const std::string gbk = getErrStr(c.code, &found);
        ASSERT_TRUE(found) << c.code;
        std::string utf8;
        ASSERT_TRUE(gbkToUtf8(gbk, utf8)) << c.code;
        EXPECT_NE(utf8.find(c.says), std::string::npos) << c.code << ": " << utf8;
        // Shown as they stand: no conversion that would read a missing argument.
        EXPECT_TRUE(tillora::test::textFits(gbk.c_str(), {})) << c.code;
    }
    // The verdict alerts hold at most 511 bytes once converted.
    for (int code : {20010, 20030, 20040}) {
        std::string utf8;
        ASSERT_TRUE(gbkToUtf8(getErrStr(code), utf8));
        EXPECT_LE(utf8.size(), 511u) << code;
        EXPECT_NE(getErrStr(code), getErrStr(code == 20040 ? 20030 : 20040)) << "each verdict says its own";
    }
    CLanguage::destroyInstance();
}

} // namespace
