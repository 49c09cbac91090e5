#pragma once
// The web-page screens' fixture against the local game server: its /web/ pages
// over the player book and its pay page, the player alice logged in, the data pool's level 12
// and 500 gold, and the session suffix the pages are asked with.
#include <memory>
#include <string>

#include "IPhoneView/WebScreens.h"
#include "tests/support/InputNetFixture.h"
#include "tools/devserver/lib/PayPage.h"
#include "tools/devserver/lib/WebPages.h"

namespace tillora::test {

class WebPageNetFixture : public InputNetFixture {
protected:
    WebPageNetFixture() {
        acts.addUser("alice", "pa", 20005);
        devserver::installWebPages(env.server().server(), std::make_shared<devserver::AccountActs>(acts), nullptr);
        devserver::PayPage::install(env.server().server());
    }
    void SetUp() override {
        InputNetFixture::SetUp();
        httptest::Recorder login;
        ASSERT_TRUE(requestInto(login)->userLogin("alice", "pa", "", nullptr, 0, 0));
        ASSERT_TRUE(login.waitGone());
        pool([](GEngine::CDataPool& p) {
            p.getCurUserInfo(GEngine::WHOSE_OWN_RANCH).uLevel = 12;
            p.getCurUserInfo(GEngine::WHOSE_OWN_RANCH).uGold = 500;
            p.m_strWebUrl.clear();
        });
        suffix = GEngine::WebScreens::bridgeConfig().suffix();
    }
    // The server's address of the path.
    std::string own(const std::string& path) { return env.server().url(path); }

    std::string suffix;
};

} // namespace tillora::test
