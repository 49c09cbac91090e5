/*
 * Puts the platform's login, account and pay screens over the application window and carries their
 * requests to the service. LocalPlatformKit forwards its calls to one shared State, which owns the
 * screen shown, the login values and the current order. A button press reaches a State method,
 * send() posts a form through the loader, and the reply passes readAnswer() on its way to a
 * handler that updates the screen or tells the observers. One screen is open at a time, and a
 * generation number ties a reply to the screen that asked. The application id and key must be set
 * before login, since requests read them when sent.
 */
#include "Platform/services/LocalPlatformKit.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <functional>
#include <vector>

#include "FzCore/base/CSettings.h"
#include "Platform/services/QueryValue.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKKeys.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {
namespace {

// The service's answer: its code (-1 when the reply is not one) and its elements' texts.
struct ServiceAnswer {
    int code = -1;
    std::string text;
    // An element the reply lacks reads as an empty string, the same as one that is present but
    // empty.
    std::string value(const char* name) const {
        const auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> values;
};

// Code stays -1 for a failed load, a wrong status, a foreign root or a missing Code element, so
// callers need only test for a code other than 0. In all those cases text is filled, so there is
// something to show the player.
ServiceAnswer readAnswer(const tag_url_result& result) {
    ServiceAnswer a;
    if (!result.ok) {
        a.text = "连接平台失败，请稍后再试";
        return a;
    }
    TiXmlDocument doc;
    doc.Parse(result.body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.RootElement();
    if (result.status != 200 || !root || root->ValueStr() != "Platform") {
        a.text = "平台的回答看不懂";
        return a;
    }
    // Only the root's direct children are read; a repeated name keeps the last text. GetText()
    // gives null for an element without text, which must not reach std::string.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        a.values[e->ValueStr()] = e->GetText() ? e->GetText() : "";
    const std::string code = a.value("Code");
    a.code = code.empty() ? -1 : std::atoi(code.c_str());
    a.text = a.value("Text");
    if (a.code != 0 && a.text.empty()) a.text = "平台的回答看不懂";
    return a;
}

std::shared_ptr<SKLabel> label(const SKRect& frame, const std::string& text, int size, int tag = 0) {
    auto l = std::make_shared<SKLabel>(frame, text);
    l->setFont(SKFont::system(size));
    l->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    l->setTag(tag);
    return l;
}

std::shared_ptr<SKTextField> field(const SKRect& frame, const std::string& placeholder, int tag) {
    auto f = std::make_shared<SKTextField>(frame);
    f->setPlaceholder(placeholder);
    f->setBordered(true);
    f->setTag(tag);
    return f;
}

// A kit screen over the window; Esc does what its close button does, where it has one.
class KitScreen : public SKView {
public:
    KitScreen(const SKRect& frame, std::function<void()> onEscape) : SKView(frame), m_onEscape(std::move(onEscape)) {}
    const char* className() const override { return "KitScreen"; }
    bool keyDown(e_SKKey key, int) override {
        // Without a handler the key is left unhandled. Only the login screen passes one to open();
        // the account and pay screens do not react to Esc.
        if (key != SK_KEY_ESCAPE || !m_onEscape) return false;
        const std::function<void()> escape = m_onEscape;  // the call closes this screen
        escape();
        return true;
    }

private:
    std::function<void()> m_onEscape;
};

} // namespace

// The kit's state, shared with the loader's callbacks (which hold it weakly).
struct LocalPlatformKit::State : std::enable_shared_from_this<State> {
    std::shared_ptr<IUrlLoader> loader;
    std::string baseUrl;
    int appId = 0;
    std::string appKey;
    int orientation = 0;
    tag_platform_login_values values;
    std::vector<LoginFinished> observers;

    // The screen shown: its kind, its views and a number that changes with
    // every screen, so a reply for a closed one is recognised.
    std::string kind;
    std::shared_ptr<SKView> screen;
    std::shared_ptr<SKView> retired;  // the last closed screen, kept alive through its own dispatch
    // Only equality is tested. From 0, the first screen makes it 1, closing that makes it 2 and
    // the next screen 3, so a reply sent for 1 matches neither later value.
    unsigned generation = 0;
    uint64_t attempt = 0;  // the running request of the screen, 0 when none
    tag_platform_order order;
    bool paid = false;

    ~State() {
        wipeSecret(appKey);
        wipeSecret(values.sessionId);
    }

    // The service's address names the application; the values go in the body.
    std::string url(const std::string& what) const { return baseUrl + what + "?appid=" + std::to_string(appId); }
    // Values are escaped, names are not, so names must be plain literals: uin "7" and pwd "a&b"
    // give "uin=7&pwd=a%26b".
    static std::string form(const std::vector<std::pair<std::string, std::string>>& values) {
        std::string body;
        for (const auto& v : values) body += (body.empty() ? "" : "&") + v.first + "=" + queryValue(v.second);
        return body;
    }

    // Posts the values (secrets included) as a form; done runs on the main
    // thread only while the screen it was sent for is still shown.
    void send(const std::string& what, std::vector<std::pair<std::string, std::string>> fields,
              std::function<void(State&, const ServiceAnswer&)> done, bool forScreen = true) {
        tag_url_request request;
        request.method = "POST";
        request.url = url(what);
        request.body = form(fields);
        // The body now holds the encoded values, so the separate copies are wiped here and the
        // body itself once load() has taken the request.
        for (auto& f : fields) wipeSecret(f.second);
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.timeoutMs = 10000;
        // A weak pointer lets the kit go away while a request runs; the reply then finds no State
        // and is dropped. While a handler runs, the locked pointer keeps State alive even if an
        // observer releases the kit.
        std::weak_ptr<State> weak = shared_from_this();
        const unsigned sentFor = generation;
        const uint64_t id = loader->load(request, [weak, sentFor, forScreen, done](const tag_url_result& r) {
            std::shared_ptr<State> self = weak.lock();
            if (!self) return;
            if (forScreen) {
                if (self->generation != sentFor) return;  // its screen is gone
                // Cleared before the handler runs, so a refused login or payment can be sent again
                // and close() does not cancel a finished request.
                self->attempt = 0;
            }
            if (done) done(*self, readAnswer(r));
        });
        // The callback has to come after load() returns; otherwise this would mark a finished
        // request as still running. Requests not tied to a screen are left out, so close() does
        // not cancel them.
        if (forScreen) attempt = id;
        wipeSecret(request.body);
    }

    void notify(bool success, int error) {
        // Iterates over a copy because an observer may add another one during the call, which
        // could reallocate the vector. The newcomer is first told of the next outcome.
        const std::vector<LoginFinished> told = observers;
        for (const LoginFinished& o : told) o(success, error);
    }

    // Finds the label by its tag in the screen now shown; does nothing when there is no screen or
    // no such label.
    void message(const std::string& text) {
        if (!screen) return;
        if (auto* l = dynamic_cast<SKLabel*>(screen->viewWithTag(kTagMessage))) l->setText(text);
    }

    // Does nothing when no screen is shown, so it may be called repeatedly. It tells no observer;
    // callers that need that do it themselves afterwards.
    void close() {
        if (!screen) return;
        if (attempt) loader->cancel(attempt);
        attempt = 0;
        ++generation;
        // The press or key that closes a screen is still running inside one of its views. Holding
        // the view here until the next close keeps that code from returning into a destroyed
        // object.
        retired = screen;
        screen->removeFromSuperview();
        screen.reset();
        kind.clear();
    }

    // A new screen over the whole window, in place of any shown.
    SKView* open(const std::string& what, const std::string& title, std::function<void(State&)> onEscape = {}) {
        // The old screen goes even if the new one cannot be made, so after a null return nothing
        // is shown and kind is empty.
        close();
        SKApplication* app = SKApplication::shared();
        if (!app) {
            std::fprintf(stderr, "tillora: the platform kit has no window for its %s screen\n", what.c_str());
            return nullptr;
        }
        const SKRect b = app->window().bounds();
        std::function<void()> escape;
        if (onEscape) {
            // State owns the screen and the screen owns this handler; a strong pointer here would
            // form a cycle and neither would be freed.
            std::weak_ptr<State> weak = shared_from_this();
            escape = [weak, onEscape] {
                if (std::shared_ptr<State> self = weak.lock()) onEscape(*self);
            };
        }
        auto view = std::make_shared<KitScreen>(b, std::move(escape));
        view->setTag(kTagScreen);
        view->setBackgroundColor(SKColor::groupTableBackground());
        auto bar = label({0, 0, b.width, 44}, title, 18);
        bar->setBackgroundColor(SKColor::rgb(255, 140, 0));
        bar->setTextColor(SKColor::white());
        view->addSubview(bar);
        ++generation;
        kind = what;
        screen = view;
        app->window().root().addSubview(view);
        return view.get();
    }

    // Makes a button whose action gets State only if it still exists. As with Esc, the capture is
    // weak because State owns the screen that holds the button.
    std::shared_ptr<SKButton> button(const SKRect& frame, const std::string& title, int tag,
                                     std::function<void(State&)> action) {
        auto b = std::make_shared<SKButton>(frame);
        b->setTitle(title);
        b->setTag(tag);
        std::weak_ptr<State> weak = shared_from_this();
        b->addAction([weak, action](SKButton&) {
            if (std::shared_ptr<State> self = weak.lock()) action(*self);
        });
        return b;
    }

    void showLogin() {
        // Shared by the close button and Esc. Closing comes before notifying, so an observer that
        // opens a new screen from its callback does not have it closed again.
        const auto closeLogin = [](State& s) {
            s.close();
            s.notify(false, kErrorLoginClosed);
        };
        SKView* view = open("login", "91账号登录", closeLogin);
        // Without a window there is nothing to wait for, so the observers hear of the failure at
        // once, inside the login() call.
        if (!view) {
            notify(false, -1);
            return;
        }
        // Centres a column 260 wide: in a window 480 wide x is 110 and the fields end at 370. The
        // two buttons of 120 with a gap of 20 fill the same span.
        const double x = view->bounds().width / 2 - 130;
        view->addSubview(field({x, 64, 260, 32}, "91账号", kTagNumber));
        auto password = field({x, 106, 260, 32}, "密码", kTagPassword);
        password->setSecure(true);
        view->addSubview(password);
        view->addSubview(label({x - 40, 146, 340, 40}, "", 14, kTagMessage));
        view->addSubview(button({x, 196, 120, 40}, "登录", kTagConfirm, [](State& s) { s.sendLogin(); }));
        view->addSubview(button({x + 140, 196, 120, 40}, "关闭", kTagClose, closeLogin));
    }

    void sendLogin() {
        if (!screen || attempt) return;  // one request at a time
        auto* number = dynamic_cast<SKTextField*>(screen->viewWithTag(kTagNumber));
        auto* password = dynamic_cast<SKTextField*>(screen->viewWithTag(kTagPassword));
        if (!number || !password) return;
        if (number->text().empty() || password->text().empty()) {
            message("请填写91账号和密码");
            return;
        }
        // The text is copied out before the field is wiped. The number field is left as it is, so
        // after a refusal the player still has it there.
        std::string typed = password->text();
        password->wipe();
        std::vector<std::pair<std::string, std::string>> fields{{"appkey", appKey}, {"uin", number->text()}, {"pwd", typed}};
        wipeSecret(typed);
        message("正在登录...");
        send("login", std::move(fields), [](State& s, const ServiceAnswer& a) {
            if (a.code != 0) {
                s.message(a.text);
                return;
            }
            // The values are stored before the observers are told, because they may read
            // loginValues() from the callback.
            wipeSecret(s.values.sessionId);
            s.values.sessionId = a.value("Session");
            s.values.uin = a.value("Uin");
            s.values.nickName = a.value("Nick");
            s.values.appName = a.value("AppName");
            s.close();
            s.notify(true, 0);
        });
    }

    void showAccount() {
        SKView* view = open("account", "91设置中心");
        if (!view) return;
        const double w = view->bounds().width;
        if (values.sessionId.empty()) {
            view->addSubview(label({20, 70, w - 40, 30}, "还没有登录91账号", 16, kTagMessage));
        } else {
            view->addSubview(label({20, 60, w - 40, 26}, "91账号：" + values.uin, 16));
            view->addSubview(label({20, 90, w - 40, 26}, "昵称：" + values.nickName, 16));
            view->addSubview(label({20, 120, w - 40, 26}, "应用：" + values.appName, 16));
            view->addSubview(label({20, 150, w - 40, 26}, "", 14, kTagMessage));
            view->addSubview(button({w / 2 - 130, 196, 120, 40}, "注销", kTagConfirm, [](State& s) {
                // The logout request is not tied to the screen, so closing right after it neither
                // cancels it nor touches its reply.
                s.endSession();
                s.close();
            }));
        }
        view->addSubview(button({w / 2 + 10, 196, 120, 40}, "关闭", kTagClose, [](State& s) { s.close(); }));
    }

    // Shared by logout() and the account screen's button; without a session no request is sent.
    // The number, nickname and application name remain, so the session id alone tells whether
    // someone is logged in.
    void endSession() {
        if (values.sessionId.empty()) return;
        // Sent before the wipe, since the form needs the id. No handler is given: the session is
        // dropped here whatever the service answers.
        send("logout", {{"session", values.sessionId}}, nullptr, false);
        wipeSecret(values.sessionId);
    }

    void showPay(const tag_platform_order& wanted) {
        SKView* view = open("pay", "91豆支付");
        if (!view) return;
        // Kept in State because the confirm button acts later, when the caller's order may be
        // gone. Resetting paid lets the new order be confirmed.
        order = wanted;
        paid = false;
        const double w = view->bounds().width;
        const std::string total = order.totalText();
        view->addSubview(label({20, 60, w - 40, 26}, "购买：" + std::to_string(order.count) + " " + order.productName, 16));
        view->addSubview(label({20, 90, w - 40, 26}, "合计：" + total + " 91豆", 16));
        view->addSubview(label({20, 130, w - 40, 40}, "", 14, kTagMessage));
        // A refused order gets no confirm button, and that button is the only way to sendPay(). A
        // missing login is reported ahead of a bad order.
        if (values.sessionId.empty() || total.empty() || order.count <= 0) {
            message(values.sessionId.empty() ? "请先登录91账号" : "订单不对");
        } else {
            view->addSubview(button({w / 2 - 130, 196, 120, 40}, "确认支付", kTagConfirm, [](State& s) { s.sendPay(); }));
        }
        view->addSubview(button({w / 2 + 10, 196, 120, 40}, "取消", kTagClose, [](State& s) { s.close(); }));
    }

    void sendPay() {
        // Blocks a second press while a request runs and another payment of an order already paid.
        if (!screen || attempt || paid) return;
        message("正在支付...");
        // The serial comes from the stored order, so a retry after a refusal carries the same one.
        send("pay", {{"session", values.sessionId}, {"serial", order.serial}, {"count", std::to_string(order.count)}},
             [](State& s, const ServiceAnswer& a) {
                 if (a.code != 0) {
                     s.message(a.text);  // the same order may be confirmed again
                     return;
                 }
                 s.paid = true;
                 s.message("支付成功，得到 " + a.value("Credited") + " " + s.order.productName);
                 // Once paid, only the closing button is left, renamed to show that the purchase
                 // is finished.
                 if (SKView* confirm = s.screen ? s.screen->viewWithTag(kTagConfirm) : nullptr) confirm->setHidden(true);
                 if (auto* done = dynamic_cast<SKButton*>(s.screen ? s.screen->viewWithTag(kTagClose) : nullptr))
                     done->setTitle("完成");
             });
    }
};

// State must be made by make_shared, since its methods call shared_from_this(). This is its one
// lasting owner; callbacks lock it only while they run.
LocalPlatformKit::LocalPlatformKit(std::shared_ptr<IUrlLoader> loader, const std::string& baseUrl)
    : m_state(std::make_shared<State>()) {
    m_state->loader = std::move(loader);
    m_state->baseUrl = baseUrl;
    if (!m_state->baseUrl.empty() && m_state->baseUrl.back() != '/') m_state->baseUrl += '/';
}

// Takes the screen off the window and cancels its request; otherwise the window would keep a view
// whose buttons do nothing.
LocalPlatformKit::~LocalPlatformKit() { m_state->close(); }

void LocalPlatformKit::setAppId(int appId) { m_state->appId = appId; }

void LocalPlatformKit::setAppKey(const std::string& appKey) {
    // The old key is wiped first, because plain assignment may leave its characters behind in
    // memory.
    wipeSecret(m_state->appKey);
    m_state->appKey = appKey;
}

void LocalPlatformKit::login(int /*mode*/) { m_state->showLogin(); }

void LocalPlatformKit::logout(int /*flag*/) {
    // Switching account or not, the session ends; the next login asks again.
    m_state->endSession();
}

void LocalPlatformKit::setScreenOrientation(int orientation) { m_state->orientation = orientation; }

void LocalPlatformKit::enterAccountCenter(int /*mode*/) { m_state->showAccount(); }

void LocalPlatformKit::pay(const tag_platform_order& order) { m_state->showPay(order); }

// Returns a copy, so a session already handed out is not changed by a later logout.
tag_platform_login_values LocalPlatformKit::loginValues() const { return m_state->values; }

void LocalPlatformKit::addLoginObserver(LoginFinished observer) { m_state->observers.push_back(std::move(observer)); }

std::string LocalPlatformKit::screenShown() const { return m_state->kind; }

int LocalPlatformKit::orientation() const { return m_state->orientation; }

} // namespace GEngine
