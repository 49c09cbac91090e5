#include "FzCore/base/AppPath.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#include "FzCore/base/CPlistReader.h"

namespace GEngine {
namespace {

constexpr int kPackTypeCaches = 102;

std::string withoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// base + "/" + name, with no doubled slash when base is "/" or ends in one.
std::string joinFolder(const std::string& base, const char* name) {
    std::string b = withoutTrailingSlash(base);
    if (b == "/") b.clear();
    return b + "/" + name;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string executableFolder() {
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buf.size()) {
            std::string path(buf.data(), static_cast<size_t>(n));
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash);
        }
        if (buf.size() >= (1u << 20)) return std::string();
        buf.resize(buf.size() * 2);
    }
}

std::string homeFolder() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return std::string();
}

// One cached folder. A lookup that finds no folder leaves its slot empty and puts a
// fresh slot in its place, so the next call computes again instead of caching "".
struct Slot {
    std::once_flag once;
    std::string value;
};

std::mutex g_slotMutex;
// Every slot ever made stays alive so references handed out never dangle; new ones
// only come from a failed lookup or a reset, so this stays tiny.
std::deque<Slot> g_slots(2);
std::atomic<Slot*> g_runSlot{&g_slots[0]};
std::atomic<Slot*> g_saveSlot{&g_slots[1]};

void replaceSlot(std::atomic<Slot*>& current, Slot* expected) {
    std::lock_guard<std::mutex> lock(g_slotMutex);
    if (current.load(std::memory_order_acquire) != expected) return; // another thread did it
    g_slots.emplace_back();
    current.store(&g_slots.back(), std::memory_order_release);
}

const std::string& lookup(std::atomic<Slot*>& current, bool isSave) {
    Slot* slot = current.load(std::memory_order_acquire);
    std::call_once(slot->once, [slot, isSave] {
        slot->value = chooseAppFolder(getBundlePath(), getCachesPath());
        // Only the folder is logged: it names no user secret.
        if (isSave && !slot->value.empty()) std::fprintf(stderr, "tillora: save folder %s\n", slot->value.c_str());
    });
    if (slot->value.empty()) replaceSlot(current, slot);
    return slot->value;
}

} // namespace

std::string getBundlePath() {
    const std::string fromEnv = envValue("TILLORA_BUNDLE");
    if (!fromEnv.empty()) return withoutTrailingSlash(fromEnv);
    const std::string exe = executableFolder();
    return exe.empty() ? std::string() : exe + "/res";
}

std::string getCachesPath() {
    const std::string fromEnv = envValue("TILLORA_SAVE");
    if (!fromEnv.empty()) return withoutTrailingSlash(fromEnv);
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const std::string xdg = envValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return joinFolder(xdg, "tillora");
    const std::string home = homeFolder();
    if (home.empty()) return std::string();
    return joinFolder(home, ".local/share/tillora");
}

std::string chooseAppFolder(const std::string& bundle, const std::string& caches) {
    if (!bundle.empty()) {
        CPlistReader reader;
        CPlistValue dict;
        if (reader.dictionaryWithContentsOfFile(bundle + "/packType.plist", dict)) {
            const CPlistValue* packType = dict.objectForKey("PackType");
            const int type = packType ? packType->intValue() : 0;
            if (type != kPackTypeCaches) return bundle;
        }
    }
    return caches;
}

const std::string& getRunPath() { return lookup(g_runSlot, false); }

const std::string& getSavePath() { return lookup(g_saveSlot, true); }

void resetAppPathsForTest() {
    replaceSlot(g_runSlot, g_runSlot.load(std::memory_order_acquire));
    replaceSlot(g_saveSlot, g_saveSlot.load(std::memory_order_acquire));
}

} // namespace GEngine
