/*
 * Tests the services that tell the game about its surroundings: which proxy to use, what device it
 * runs on, and when its window is minimised, restored or closed. The proxy tests set environment
 * variables for the length of a scope, and the device test pairs a settings object with an id file
 * in a temporary folder. The lifecycle tests build SDL events by hand, so they need no window;
 * feedSdlLifecycleEvent passes them to CAppLifecycle, whose handlers run once the queue it posts
 * to is emptied.
 */
#include "FzCore/base/CSettings.h"
#include "Platform/services/CAppLifecycle.h"
#include "Platform/services/CDeviceInfo.h"
#include "Platform/services/CEnvSystemProxy.h"
#include "Platform/services/CSettingsDeviceInfo.h"
#include "Platform/services/SdlLifecycleEvents.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace GEngine;
using namespace tillora::test;

TEST(CEnvSystemProxy, ExemptsTheHostsOfNoProxy) {
    struct Case {
        const char* noProxy;
        const char* host;
        bool exempted;
    };
    // An entry covers the host itself and its subdomains, with or without a leading dot, but
    // matches only at a dot: example.com covers game.example.com and not badexample.com. Letter
    // case, a final dot on the host, a port on the entry and the brackets round an IPv6 address
    // make no difference. Commas and spaces both separate entries, and empty entries match
    // nothing.
    const Case cases[] = {
        {nullptr, "game.example.com", false},
        {"", "game.example.com", false},
        {"*", "game.example.com", true},
        {"example.com", "example.com", true},
        {"example.com", "game.example.com", true},
        {".example.com", "game.example.com", true},
        {".example.com", "example.com", true},
        {"example.com", "badexample.com", false},
        {"EXAMPLE.com", "Game.Example.COM.", true},
        {"localhost, 127.0.0.1", "127.0.0.1", true},
        {"localhost 127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1:8080", "127.0.0.1", true},
        {"127.0.0.2", "127.0.0.1", false},
        {"[::1]", "::1", true},
        {",,", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEnvSystemProxy::exempted(c.noProxy, c.host), c.exempted)
            << (c.noProxy ? c.noProxy : "(null)") << " / " << c.host;
}

TEST(CEnvSystemProxy, ReadsHttpProxyAndNoProxyAtEveryCall) {
    CEnvSystemProxy proxy;
    // Both outputs start with leftovers, so the checks below show that a call that finds no proxy
    // clears them.
    std::string host = "x";
    unsigned port = 9;
    {
        ScopedEnv unset("http_proxy", nullptr);
        EXPECT_FALSE(proxy.proxyFor("game.example.com", host, port));
        EXPECT_EQ(host, "");
        EXPECT_EQ(port, 0u);
    }
    // The user name, password and final slash must not end up in the host or port.
    ScopedEnv set("http_proxy", "http://user:pw@proxy.lan:3128/");
    // Kept unset from here on because no_proxy outranks NO_PROXY; a value from the environment the
    // tests run in would otherwise decide the results.
    ScopedEnv noLower("no_proxy", nullptr);
    {
        ScopedEnv noUpper("NO_PROXY", nullptr);
        ASSERT_TRUE(proxy.proxyFor("game.example.com", host, port));
        EXPECT_EQ(host, "proxy.lan");
        EXPECT_EQ(port, 3128u);
    }
    {
        ScopedEnv upper("NO_PROXY", ".example.com");
        EXPECT_FALSE(proxy.proxyFor("game.example.com", host, port));
        EXPECT_EQ(host, "");
        EXPECT_TRUE(proxy.proxyFor("other.org", host, port));
    }
    {
        // The two lists are not merged: NO_PROXY alone would exempt game.example.com, but no_proxy
        // is set and does not name it, so the proxy is used.
        ScopedEnv lower("no_proxy", "other.org");
        ScopedEnv upper("NO_PROXY", ".example.com");
        EXPECT_TRUE(proxy.proxyFor("game.example.com", host, port)) << "the lower-case list wins";
    }
    // A proxy address with the socks5 scheme counts as no proxy.
    ScopedEnv bad("http_proxy", "socks5://proxy.lan:1080");
    EXPECT_FALSE(proxy.proxyFor("game.example.com", host, port));
}

TEST(CSettingsDeviceInfo, IdiomFromTheSettingsAndTheKeptId) {
    struct Case {
        const char* value;  // null: no setting
        e_device_idiom idiom;
        bool valid;
    };
    // Only the two exact lower-case words are valid. "Tablet" and the empty value fall back to the
    // phone and are reported as invalid, while a missing setting gives the phone and is valid.
    const Case cases[] = {{nullptr, DEVICE_IDIOM_PHONE, true},
                          {"phone", DEVICE_IDIOM_PHONE, true},
                          {"tablet", DEVICE_IDIOM_TABLET, true},
                          {"Tablet", DEVICE_IDIOM_PHONE, false},
                          {"", DEVICE_IDIOM_PHONE, false}};
    // The cases share one folder, so the later ones meet an id file that is already there.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        CSettings settings;
        if (c.value) settings.set(CSettingsDeviceInfo::kIdiomSetting, c.value);
        CSettingsDeviceInfo device(dir.path(), &settings);
        EXPECT_EQ(device.idiom(), c.idiom);
        EXPECT_EQ(device.idiomSettingValid(), c.valid);
        EXPECT_EQ(device.deviceType(), 1);
        EXPECT_TRUE(CDeviceInfo::isDeviceId(device.deviceId()));
        // The file may hold more after the id, so only its first kIdLength characters are
        // compared.
        EXPECT_EQ(device.deviceId(), readFile(dir.file(CDeviceInfo::kFileName)).substr(0, CDeviceInfo::kIdLength));
    }
    CSettingsDeviceInfo none(dir.path(), nullptr);
    EXPECT_EQ(none.idiom(), DEVICE_IDIOM_PHONE);
    EXPECT_EQ(none.deviceId(), CSettingsDeviceInfo(dir.path(), nullptr).deviceId()) << "the same id every time";
}

namespace {

// A main queue for the test: posts are kept and run when the test says.
struct Queue {
    std::vector<std::function<void()>> posted;
    // The returned function captures this Queue by pointer, so the Queue must outlive its user;
    // the tests declare it before the CAppLifecycle.
    CAppLifecycle::Post post() {
        return [this](std::function<void()> f) { posted.push_back(std::move(f)); };
    }
    void runAll() {
        std::vector<std::function<void()>> now;
        // Taking the list out first means a callback that posts again does not grow the vector
        // being walked; its post waits for the next runAll().
        now.swap(posted);
        for (auto& f : now) f();
    }
};

} // namespace

TEST(CAppLifecycle, SdlWindowEventsBecomeResignActiveAndTerminateOnTheMainQueue) {
    Queue queue;
    CAppLifecycle life(queue.post());
    std::vector<std::string> seen;
    life.setHandlers({[&] { seen.push_back("resign"); }, [&] { seen.push_back("active"); },
                      [&] { seen.push_back("terminate"); }});
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    struct Step {
        SDL_Event event;
        bool handled;
        std::vector<std::string> after;
    };
    // The flag tells whether the event is a lifecycle event, not whether it changed anything: a
    // second MINIMIZED is handled yet adds no call, while a key or a lost focus is not handled.
    // The last column is everything seen so far, not just the step's own call.
    const std::vector<Step> steps = {
        {window(SDL_WINDOWEVENT_RESTORED), true, {}},  // active already
        {window(SDL_WINDOWEVENT_MINIMIZED), true, {"resign"}},
        {window(SDL_WINDOWEVENT_MINIMIZED), true, {"resign"}},
        {key, false, {"resign"}},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), false, {"resign"}},
        {window(SDL_WINDOWEVENT_RESTORED), true, {"resign", "active"}},
        {window(SDL_WINDOWEVENT_CLOSE), true, {"resign", "active", "terminate"}},
        {quit, true, {"resign", "active", "terminate"}},  // ended: nothing more
        {window(SDL_WINDOWEVENT_MINIMIZED), true, {"resign", "active", "terminate"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(feedSdlLifecycleEvent(steps[i].event, life), steps[i].handled);
        // At step 5, for example, seen must still hold the one entry of step 4 here, and gets its
        // second from runAll().
        EXPECT_EQ(seen.size(), i == 0 ? 0u : steps[i - 1].after.size()) << "nothing runs before the queue does";
        queue.runAll();
        EXPECT_EQ(seen, steps[i].after);
    }
}

TEST(CAppLifecycle, SdlQuitEndsItToo) {
    Queue queue;
    CAppLifecycle life(queue.post());
    int ends = 0;
    life.setHandlers({nullptr, nullptr, [&] { ++ends; }});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(feedSdlLifecycleEvent(quit, life));
    // The quit has not run yet at this point, and the two endings together must still make one
    // terminate call.
    life.windowClosed();
    queue.runAll();
    EXPECT_EQ(ends, 1);
}
