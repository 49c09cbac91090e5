/*
 * Collects ids in two sets that share one mutex, inside a static object built on first use. Both
 * kinds of note go through note(), which logs while still locked; the getters return copies, so
 * callers can walk them without the lock.
 */
#include "FzCore/base/CMissingAssets.h"

#include <cstdio>
#include <mutex>

namespace GEngine {

namespace {

struct Missing {
    std::mutex lock;
    std::set<int> pictures;
    std::set<int> texts;
};

Missing& missing() {
    static Missing m;
    return m;
}

void note(std::set<int> Missing::*which, int id, const char* what) {
    Missing& m = missing();
    std::lock_guard<std::mutex> guard(m.lock);
    // insert() reports true only for an id that was not in the set yet, so a repeat prints
    // nothing.
    if ((m.*which).insert(id).second) std::fprintf(stderr, "assets: no %s %d\n", what, id);
}

} // namespace

void CMissingAssets::notePicture(int id) {
    if (id >= 0) note(&Missing::pictures, id, "picture");
}

void CMissingAssets::noteText(int id) { note(&Missing::texts, id, "text"); }

std::set<int> CMissingAssets::pictures() {
    Missing& m = missing();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.pictures;
}

std::set<int> CMissingAssets::texts() {
    Missing& m = missing();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.texts;
}

void CMissingAssets::clear() {
    Missing& m = missing();
    std::lock_guard<std::mutex> guard(m.lock);
    m.pictures.clear();
    m.texts.clear();
}

} // namespace GEngine
