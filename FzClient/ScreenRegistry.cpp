/*
 * Keeps one map from view id to the functions that find a screen's parent, construct it and check
 * its type, and makes screens from it on request. Registration fills the map through addEntry;
 * obtain and obtainTyped copy an entry out, resolve its parent and end in findOrMake, which
 * returns the view already under that parent or makes and prepares a new one. Failures come back
 * as null. The map's mutex guards the map alone, while findOrMake asserts the game lock.
 */
#include "FzClient/ScreenRegistry.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

struct Entry {
    ScreenRegistry::Kind kind;
    ScreenRegistry::ParentFinder parent;
    ScreenRegistry::Maker maker;
    ScreenRegistry::Caster caster;
    const std::type_info* type;
};

// Registrations run when a client starts, lookups under the game lock: the map
// has a lock of its own, never held while a screen is made (a constructor may
// ask for another screen).
std::mutex& entriesLock() {
    // Allocated on first use and never deleted, so registering and looking up work during static
    // initialisation and shutdown, whatever the order of other statics.
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

std::map<int, Entry>& entries() {
    static std::map<int, Entry>* const map = new std::map<int, Entry>;
    return *map;
}

// Copies the entry, so the caller can run its functions after the lock is released, even if the id
// is removed or registered again meanwhile.
bool lookUp(int viewId, Entry& out) {
    std::lock_guard<std::mutex> lock(entriesLock());
    auto it = entries().find(viewId);
    if (it == entries().end()) return false;
    out = it->second;
    return true;
}

void prepare(CView* view, ScreenRegistry::Kind kind, CView* parent) {
    using Kind = ScreenRegistry::Kind;
    if (kind == Kind::Main || kind == Kind::PushedMain) view->setPassThrough(true);
    // Pushed kinds leave before they are attached, so a second request made before the push does
    // not find the first view and constructs another.
    if (kind == Kind::Pushed || kind == Kind::PushedMain) return;
    if (kind == Kind::Root || kind == Kind::Main) {
        if (auto* frame = dynamic_cast<QvFrame*>(view)) {
            if (kind == Kind::Root) frame->init();
            frame->setAddToRoot(true);
        }
    }
    if (kind == Kind::Hidden) view->setVisible(false);
    CUIManager* ui = CUIManager::getInstance();
    if (parent == ui->getContentView())
        ui->addContentView(view);
    else
        parent->addChild(view, 0, 0, true);
}

CView* obtainEntry(int viewId, const Entry& entry) {
    CView* parent = nullptr;
    if (entry.parent) {
        // A finder that yields null must stop here: passed on, the null would mean the content
        // view to findOrMake, and the screen would be attached there.
        parent = entry.parent();
        if (!parent) {
            std::fprintf(stderr, "navigation: the parent of view id %d is not there\n", viewId);
            return nullptr;
        }
    }
    return ScreenRegistry::findOrMake(viewId, entry.kind, parent, entry.maker, entry.caster);
}

} // namespace

void ScreenRegistry::addEntry(int viewId, Kind kind, ParentFinder parent, Maker maker, Caster caster,
                              const std::type_info& type) {
    std::lock_guard<std::mutex> lock(entriesLock());
    entries()[viewId] = Entry{kind, parent, maker, caster, &type};
}

void ScreenRegistry::remove(int viewId) {
    std::lock_guard<std::mutex> lock(entriesLock());
    entries().erase(viewId);
}

bool ScreenRegistry::has(int viewId) {
    std::lock_guard<std::mutex> lock(entriesLock());
    return entries().count(viewId) != 0;
}

bool ScreenRegistry::refuse(const char* screen, int viewId) {
    std::fprintf(stderr, "navigation: the %s (view id %d) is not part of this build\n", screen ? screen : "screen",
                 viewId);
    return false;
}

CView* ScreenRegistry::findOrMake(int viewId, Kind kind, CView* parent, Maker maker, Caster caster) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!parent) {
        parent = CUIManager::getInstance()->getContentView();
        if (!parent) return nullptr;
    }
    if (CView* found = parent->getChildViewById(viewId)) {
        if (caster(found)) return found;
        std::fprintf(stderr, "navigation: view id %d is taken by another kind of view\n", viewId);
        return nullptr;
    }
    CView* view = maker();
    view->setId(viewId);
    prepare(view, kind, parent);
    return view;
}


CView* ScreenRegistry::obtain(int viewId, const char* name) {
    Entry entry;
    if (!lookUp(viewId, entry)) {
        refuse(name, viewId);
        return nullptr;
    }
    return obtainEntry(viewId, entry);
}

void* ScreenRegistry::obtainTyped(int viewId, const char* name, const std::type_info& type) {
    Entry entry;
    if (!lookUp(viewId, entry)) {
        refuse(name, viewId);
        return nullptr;
    }
    // The type must match exactly, so asking by a base class of the registered type is refused
    // before anything is made.
    if (*entry.type != type) {
        std::fprintf(stderr, "navigation: view id %d is registered for another kind of screen\n", viewId);
        return nullptr;
    }
    CView* view = obtainEntry(viewId, entry);
    // The caster yields the address of the T inside the view, which may differ from the CView
    // address; obtainAs turns this void pointer back into a T without a further check.
    return view ? entry.caster(view) : nullptr;
}

} // namespace GEngine
