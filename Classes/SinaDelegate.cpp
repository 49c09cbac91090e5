/*
 * Turns each outcome of the credential check into one task on the main queue, which calls the
 * matching method of the screen. Texts are built before the post, so a task carries its own
 * strings.
 */
#include "Classes/SinaDelegate.h"

#include "FzClient/data/CLanguage.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "Platform/shellkit/SKMainQueue.h"

namespace GEngine {

SinaDelegate::SinaDelegate(std::weak_ptr<IMicroblogAnswer> screen, SKMainQueue& queue)
    : m_screen(std::move(screen)), m_queue(queue) {}

void SinaDelegate::didStartVerifyCredentials() {
    // The task captures this copy and not the delegate, so it can still run after the delegate is
    // destroyed.
    std::weak_ptr<IMicroblogAnswer> screen = m_screen;
    m_queue.post([screen] {
        if (auto s = screen.lock()) s->successToSina();
    });
}

void SinaDelegate::didRequestError(e_error_code code, const char*) {
    // The service's code in the language table's words; no text of its own.
    const std::string gbk = getErrStr(code);
    const std::string message = FarmViewDelegate::utf8Text(gbk.c_str(), FarmViewDelegate::kRequestTextBytes);
    const int number = code;
    std::weak_ptr<IMicroblogAnswer> screen = m_screen;
    m_queue.post([screen, message, number] {
        if (auto s = screen.lock()) s->microblogRefused(message, number);
    });
}

void SinaDelegate::didFailWithError(eHttpError, const char* text) {
    // text is a borrowed pointer, so its words are taken now: the caller may have freed them by
    // the time the task runs.
    const std::string message =
        kHttpErrorPrefix + FarmViewDelegate::utf8Text(text, FarmViewDelegate::kHttpTextBytes);
    std::weak_ptr<IMicroblogAnswer> screen = m_screen;
    m_queue.post([screen, message] {
        if (auto s = screen.lock()) s->microblogUnreachable(message);
    });
}

} // namespace GEngine
