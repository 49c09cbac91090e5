#include "Classes/ServerReach.h"

#include <cstdio>

#include "AccessPlat/PlatCenter.h"
#include "Classes/LoginFlow.h"
#include "Platform/shellkit/SKMainQueue.h"

namespace GEngine {

namespace {

// The first-run copy is the one time the bundle's files land in the save folder.
void reportCopy(const CResourceMove::Result& copy) {
    if (copy.ok && copy.copied)
        std::fprintf(stderr, "tillora: resources copied into the save folder (%d files, %llu bytes)\n", copy.files,
                     static_cast<unsigned long long>(copy.bytes));
}

} // namespace

void ServerReach::prepare(PlatCenter& center, SKMainQueue& queue, std::weak_ptr<const void> owner, const Probe& probe,
                          Done done) {
    // The copy's worker belongs to the platform centre and may outlive the application.
    center.moveFarmResourceFileAsync(queue.poster(), [owner, probe, done](const CResourceMove::Result& copy) {
        reportCopy(copy);
        if (owner.expired()) return done(false, std::string());
        if (!copy.ok) return done(false, "资源复制失败: " + copy.error);
        auto reached = [done](bool ok) { done(ok, ok ? std::string() : std::string(LoginFlow::kTextNoServer)); };
        if (probe)
            probe(reached);
        else
            reached(true);
    });
}

} // namespace GEngine
