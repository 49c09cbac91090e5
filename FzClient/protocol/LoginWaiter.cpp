#include "FzClient/protocol/LoginWaiter.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "FzClient/protocol/OSInputDelegate.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzCore/base/CSettings.h"

namespace GEngine {

namespace {

// Where the reply's outcome meets the waiting thread; shared, so a reply that
// comes after the wait gave up finds it still there.
struct Outcome {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool ok = false;
    std::string error;
    bool released = false;
    std::chrono::steady_clock::time_point releasedAt;
    // A waiter that waits for the release is woken by it alone: waking it at
    // the answer too would cost the worker a futex call for a wake-up that
    // only goes back to sleep.
    bool waitsForRelease = false;

    void finish(bool success, const std::string& why) {
        std::lock_guard<std::mutex> lock(mutex);
        if (finished) return;
        finished = true;
        ok = success;
        error = why;
        if (!waitsForRelease) done.notify_all();
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        releasedAt = std::chrono::steady_clock::now();
        done.notify_all();
    }
};

// Only the login's answers matter here; the request deletes its delegate.
class LoginDelegate : public OSInputDelegate {
public:
    explicit LoginDelegate(std::shared_ptr<Outcome> outcome) : m_outcome(std::move(outcome)) {}
    ~LoginDelegate() override {
        m_outcome->finish(false, "the login request ended without an answer");
        m_outcome->release();
    }

    void didSuccessLogin() override { m_outcome->finish(true, std::string()); }
    void didFailWithError(eHttpError error, const char*) override {
        m_outcome->finish(false, "the game server did not answer (HTTP error " + std::to_string(error) + ")");
    }
    void xmlBaseFormatError(const char*) override { m_outcome->finish(false, "the login reply was malformed"); }
    void didRequestError(e_error_code code, const char*) override {
        m_outcome->finish(false, "the game server refused the login (code " + std::to_string(code) + ")");
    }

    void didSetting() override {}
    void didSendMsgGM() override {}
    void didLeaveMess() override {}
    void didUseBar() override {}
    void didZADererResult(int) override {}
    void didBindAccount(int, int) override {}
    void didCreateNewQvAccount(int) override {}
    void didMyPassword() override {}
    void didAddFriend() override {}
    void didFetchUserInfo() override {}
    void didSuccessRegister(tag_login_info&, unsigned int) override {}
    void didApplyMatch() override {}
    void didSupportFriend() override {}
    void didModifySign() override {}

private:
    std::shared_ptr<Outcome> m_outcome;
};

} // namespace

namespace {

// Starts the request with start() and waits for its outcome.
template <class Start>
bool waitFor(Start start, std::chrono::milliseconds limit, std::string* error,
             std::chrono::steady_clock::time_point* ended = nullptr) {
    auto outcome = std::make_shared<Outcome>();
    outcome->waitsForRelease = ended != nullptr;
    OSInputRequest* request = new OSInputRequest();
    request->setDelegate(new LoginDelegate(outcome));
    if (!start(*request)) {
        if (error) *error = "the login request could not be started";
        return false;
    }
    std::unique_lock<std::mutex> lock(outcome->mutex);
    if (!outcome->done.wait_for(lock, limit, [&] { return outcome->finished && (!ended || outcome->released); })) {
        if (error) *error = "the game server did not answer the login in time";
        return false;
    }
    if (ended) *ended = outcome->releasedAt;
    if (!outcome->ok && error) *error = outcome->error;
    return outcome->ok;
}

} // namespace

bool LoginWaiter::login(const std::string& account, std::string& password, std::chrono::milliseconds limit,
                        std::string* error, std::chrono::steady_clock::time_point* ended) {
    return waitFor(
        [&](OSInputRequest& request) {
            const bool started = request.userLogin(account.c_str(), password.c_str(), nullptr, nullptr, false, false);
            wipeSecret(password);
            return started;
        },
        limit, error, ended);
}

bool LoginWaiter::guestLogin(std::chrono::milliseconds limit, std::string* error) {
    return waitFor([](OSInputRequest& request) { return request.VisitLogin(0, nullptr, nullptr); }, limit, error);
}

} // namespace GEngine
