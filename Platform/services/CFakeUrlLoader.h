#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Platform/services/IUrlLoader.h"

namespace GEngine {

// A URL loader for tests: it sends nothing, keeps the requests, and hands the
// result the test gives for an attempt to the post function, as the real one does.
class CFakeUrlLoader : public IUrlLoader {
public:
    explicit CFakeUrlLoader(Post post);

    uint64_t load(const tag_url_request& request, Done done) override;
    void cancel(uint64_t attempt) override;

    // The requests loaded so far, in order, with their attempt ids.
    const std::vector<std::pair<uint64_t, tag_url_request>>& requests() const { return m_requests; }
    // Ends the attempt with result (its attempt id is set); false when the
    // attempt is unknown, ended or cancelled.
    bool answer(uint64_t attempt, tag_url_result result);
    // Whether the attempt has been loaded and not yet ended or cancelled.
    bool pending(uint64_t attempt) const { return m_pending.count(attempt) != 0; }

private:
    Post m_post;
    uint64_t m_next = 1;
    std::vector<std::pair<uint64_t, tag_url_request>> m_requests;
    std::map<uint64_t, Done> m_pending;
};

} // namespace GEngine
