#include "FzClient/http/CSystemProxy.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace GEngine;

TEST(CSystemProxy, ParsesTheFormsOfHttpProxy) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        unsigned port;
    } cases[] = {
        {"http://proxy.lan:3128/", true, "proxy.lan", 3128},
        {"proxy.lan:8080", true, "proxy.lan", 8080},
        {"http://proxy.lan", true, "proxy.lan", 80},
        {"HTTP://user:secret@10.0.0.1:3128", true, "10.0.0.1", 3128},
        {"  proxy.lan:81  ", true, "proxy.lan", 81},
        {"", false, "", 0},
        {"socks5://proxy.lan:1080", false, "", 0},
        {"http://proxy.lan:99999", false, "", 0},
        {"http://proxy.lan:x", false, "", 0},
        {"http://:3128", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host = "stale";
        unsigned port = 7;
        EXPECT_EQ(CSystemProxy::parse(c.text, host, port), c.ok);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

TEST(CSystemProxy, ReadsTheEnvironment) {
    const char* old = std::getenv("http_proxy");
    std::string saved = old ? old : "";
    std::string host;
    unsigned port = 0;
    unsetenv("http_proxy");
    EXPECT_FALSE(CSystemProxy::fromEnvironment(host, port));
    setenv("http_proxy", "http://127.0.0.1:3128/", 1);
    EXPECT_TRUE(CSystemProxy::fromEnvironment(host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 3128u);
    if (old)
        setenv("http_proxy", saved.c_str(), 1);
    else
        unsetenv("http_proxy");
}
