#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace GEngine {

// Objects that may be destroyed while they are running (a listener replaced or
// freed from inside its own callback) are retired here instead of deleted, while
// a pass is under way: the UI's event drain, timer tick and draw, the scene's
// time counters. The list is emptied when the outermost pass ends. Outside a pass,
// retire() deletes at once. A base concern, so every layer above may retire.
// Used on the frame thread under the game lock only.
class CUIDeferredList {
public:
    // Marks a UI pass for its lifetime; passes nest.
    class Scope {
    public:
        Scope() { ++s_depth; }
        ~Scope() {
            if (--s_depth == 0)
                flush();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    template <class T>
    static void retire(T* object) {
        if (!object)
            return;
        if (s_depth == 0) {
            delete object;
            return;
        }
        s_items.push_back(Item{object, [](void* p) { delete static_cast<T*>(p); }});
    }

    static bool inPass() { return s_depth > 0; }
    static size_t pending() { return s_items.size(); }
    // Deletes everything retired so far (also what those deletions retire).
    static void flush();

private:
    struct Item {
        void* object;
        void (*destroy)(void*);
    };
    static int s_depth;
    static std::vector<Item> s_items;
};

} // namespace GEngine
