#pragma once
#include <memory>

#include "Platform/services/IUrlLoader.h"

namespace GEngine {

// The URL loader on the game's own HTTP client: each request runs on the
// client's workers, and its result goes to the post function. Only "http://"
// addresses are loaded (the client speaks no TLS); others fail at once with a
// message. Nothing of a request (its address may hold a session) is logged.
//
// Results of attempts cancelled, or still running when the loader goes, are
// dropped; the loader itself may go while requests run.
class CHttpUrlLoader : public IUrlLoader {
public:
    explicit CHttpUrlLoader(Post post);
    ~CHttpUrlLoader() override;
    CHttpUrlLoader(const CHttpUrlLoader&) = delete;
    CHttpUrlLoader& operator=(const CHttpUrlLoader&) = delete;

    uint64_t load(const tag_url_request& request, Done done) override;
    void cancel(uint64_t attempt) override;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace GEngine
