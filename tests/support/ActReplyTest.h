#pragma once
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/ActCode.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/ActDelegates.h"
#include "tests/support/DataPoolEnv.h"

namespace tillora::test {

// The base of the suites of an act family's own reply part (Reply is
// RanchActReply or GoodsActionReply, Delegate the family's logging delegate):
// the game lock held for the whole case, a data pool with the test base data,
// the player 20001 logged in with his ranch the one shown, and the context
// pointing at the delegate (which logs into log) and at params.
template <class Reply, class Delegate>
class ActReplyTest : public ::testing::Test {
protected:
    ActReplyTest() : lock(&GEngine::CDataPool::s_critSec) {
        pool = GEngine::CDataPool::getInsance();
        EXPECT_TRUE(pool->loadBaseData(folders.path(), folders.path()));
        pool->setLoginSession(kUser, "s", "k");
        pool->m_myUserInfo.uUserID = kUser;
        pool->setCurRanchId(kUser);
        context.delegate = &delegate;
        context.params = &params;
    }

    static constexpr unsigned kUser = 20001;

    // Parses "<Result>xml</Result>" as the act's reply, with the success code
    // first unless withError is false; the element lives until the next call.
    TiXmlElement* result(const std::string& xml, bool withError = true) {
        doc = std::make_unique<TiXmlDocument>();
        const std::string text =
            std::string("<Result>") + (withError ? "<Error><Code>10000</Code></Error>" : "") + xml + "</Result>";
        doc->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        EXPECT_FALSE(doc->Error()) << text;
        return doc->RootElement();
    }
    // The reply part applied to the pool as the act's.
    void parse(GEngine::e_act_code act, const std::string& xml, bool withError = true) {
        if (TiXmlElement* root = result(xml, withError)) Reply::parse(act, root, context, *pool);
    }
    // What the delegate heard, joined by "|".
    std::string heard() { return log->joined(); }

    DataPoolEnv folders;
    GEngine::CAutoLock lock;
    GEngine::CDataPool* pool = nullptr;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    Delegate delegate{log};
    std::map<std::string, std::string> params;
    typename Reply::Context context;
    std::unique_ptr<TiXmlDocument> doc;
};

} // namespace tillora::test
