// The local server's web top-up page: the account of the client's pay address
// shown, escaped, whatever the rest of the path.
#include "tools/devserver/lib/PayPage.h"

#include "tests/support/ScenarioActsNet.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace devserver;

namespace {
// Plays an empty scenario on the loopback server, requests the top-up page with different query
// strings and checks that the account span holds N, percent-decoded and then HTML-escaped. A last
// check calls the page builder directly, without the server.
class PayPageNet : public tillora::test::ScenarioActsNet {};
} // namespace

TEST_F(PayPageNet, ThePageNamesTheAccountOfItsAddressEscaped) {
    play("<Scenario/>");
    httplib::Client client("127.0.0.1", server.port());
    struct Case {
        const char* target;
        const char* shown;
    };
    // The fourth target shows both steps: %3Cb%3E%26 decodes to <b>&, which must appear as
    // &lt;b&gt;&amp;. Without N the page still answers 200, with an empty span.
    const Case cases[] = {
        {"/wap/index.php?N=demo", "<span id=\"account\">demo</span>"},
        {"/wap/index.php?N=mumu%40weibo", "<span id=\"account\">mumu@weibo</span>"},
        {"/wap/index.php?N=%E7%89%A7%E5%9C%BA", "<span id=\"account\">牧场</span>"},
        {"/wap/index.php?N=%3Cb%3E%26", "<span id=\"account\">&lt;b&gt;&amp;</span>"},
        {"/wap/other?N=x", "<span id=\"account\">x</span>"},
        {"/wap/index.php", "<span id=\"account\"></span>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        httplib::Result r = client.Get(c.target);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=UTF-8");
        EXPECT_NE(r->body.find(c.shown), std::string::npos) << r->body;
        EXPECT_NE(r->body.find("<title>Qv豆充值</title>"), std::string::npos);
    }
    // Needs a non-empty name, since an empty span is also followed by "<", from its closing tag.
    EXPECT_EQ(PayPage::html("<").find("<span id=\"account\"><"), std::string::npos);
}
