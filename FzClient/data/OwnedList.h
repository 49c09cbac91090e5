#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// The small containers of game state share one pattern: an owning list of heap
// records found by index or by an id field, erased by id, sorted stably.
namespace GEngine {

template <class T>
using OwnedList = std::vector<std::unique_ptr<T>>;

// Record at index, null out of range (negative included).
template <class T, class I>
T* valueOwnedByIndex(const OwnedList<T>& list, I i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

// Position of the first record whose key(record) equals id; list.size() when none.
template <class T, class K, class Key>
size_t findOwned(const OwnedList<T>& list, const K& id, Key key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (key(*list[i]) == id) return i;
    return list.size();
}

template <class T, class K, class Key>
T* valueOwnedById(const OwnedList<T>& list, const K& id, Key key) {
    const size_t i = findOwned(list, id, key);
    return i < list.size() ? list[i].get() : nullptr;
}

// Deletes the first record of that id; false when there is none.
template <class T, class K, class Key>
bool eraseOwnedById(OwnedList<T>& list, const K& id, Key key) {
    const size_t i = findOwned(list, id, key);
    if (i == list.size()) return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

// Stable sort by a comparison of records.
template <class T, class Less>
void sortOwned(OwnedList<T>& list, Less less) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
}

} // namespace GEngine
