#include "FzCore/base/CUIDeferredList.h"

namespace GEngine {

int CUIDeferredList::s_depth = 0;
std::vector<CUIDeferredList::Item> CUIDeferredList::s_items;

void CUIDeferredList::flush() {
    // A destructor may retire more (a view's listeners); keep going until empty.
    while (!s_items.empty()) {
        std::vector<Item> batch;
        batch.swap(s_items);
        ++s_depth; // whatever these destructors retire waits for the next round
        for (const Item& item : batch)
            item.destroy(item.object);
        --s_depth;
    }
}

} // namespace GEngine
