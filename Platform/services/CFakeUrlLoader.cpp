/*
 * Files each request under a rising attempt id and holds its callback until answer() posts the
 * result or cancel() drops it.
 */
#include "Platform/services/CFakeUrlLoader.h"

namespace GEngine {

CFakeUrlLoader::CFakeUrlLoader(Post post) : m_post(std::move(post)) {}

uint64_t CFakeUrlLoader::load(const tag_url_request& request, Done done) {
    const uint64_t attempt = m_next++;
    m_requests.emplace_back(attempt, request);
    m_pending[attempt] = std::move(done);
    return attempt;
}

void CFakeUrlLoader::cancel(uint64_t attempt) { m_pending.erase(attempt); }

bool CFakeUrlLoader::answer(uint64_t attempt, tag_url_result result) {
    auto it = m_pending.find(attempt);
    if (it == m_pending.end()) return false;
    Done done = std::move(it->second);
    // Removed before posting, so a callback that runs at once already finds the attempt ended, and
    // a second answer returns false.
    m_pending.erase(it);
    result.attempt = attempt;
    if (done && m_post) m_post([done, result] { done(result); });
    return true;
}

} // namespace GEngine
