/*
 * Counts touch blocks per owner in a map that holds only the owners with a block outstanding.
 */
#include "Platform/shellkit/SKInteractionBlock.h"

namespace GEngine {

void SKInteractionBlock::begin(const void* owner) { ++m_counts[owner]; }

bool SKInteractionBlock::end(const void* owner) {
    auto it = m_counts.find(owner);
    if (it == m_counts.end()) return false;
    // An owner leaves the map at zero, because blocked() only tests whether the map is empty.
    if (--it->second <= 0) m_counts.erase(it);
    return true;
}

void SKInteractionBlock::endAll(const void* owner) { m_counts.erase(owner); }

int SKInteractionBlock::count(const void* owner) const {
    auto it = m_counts.find(owner);
    return it == m_counts.end() ? 0 : it->second;
}

} // namespace GEngine
