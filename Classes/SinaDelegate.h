#pragma once
#include <memory>
#include <string>

#include "FzClient/protocol/SinaRequestDelegate.h"

namespace GEngine {

class SKMainQueue;

// What the credential check's answers reach on the main thread.
class IMicroblogAnswer {
public:
    virtual ~IMicroblogAnswer() = default;
    virtual void successToSina() = 0;
    // The service's code with the language table's text for it.
    virtual void microblogRefused(const std::string& message, int code) = 0;
    virtual void microblogUnreachable(const std::string& message) = 0;
};

// The microblog credential check's answers for the login screen. Called on an
// HTTP worker; each answer goes to the screen on the main thread without
// waiting, with its texts copied into UTF-8. The screen is held weakly: an
// answer for a screen gone is dropped. One lives as long as its screen; a
// request never outlives it there, since the screen lasts for the process.
class SinaDelegate : public SinaRequestDelegate {
public:
    static constexpr const char* kHttpErrorPrefix = "HTTP错误:";

    SinaDelegate(std::weak_ptr<IMicroblogAnswer> screen, SKMainQueue& queue);

    void didStartVerifyCredentials() override;
    void didFriendshipsCreate() override {}
    void didFriendshipsDestory() override {}
    void didFailWithError(eHttpError error, const char* text) override;
    void didRequestError(e_error_code code, const char* text) override;

private:
    std::weak_ptr<IMicroblogAnswer> m_screen;
    SKMainQueue& m_queue;
};

} // namespace GEngine
