#pragma once
#include <cstdint>
#include <utility>

namespace GEngine {

// Sinks the element at 1-based position pos into the max-heap items[0..n-1].
// A parent moves down only when it is strictly less than its larger child.
template <class T> void heapsink(T* items, uint32_t pos, uint32_t n) {
    while (pos <= n / 2) {
        uint32_t child = 2 * pos;
        if (child < n && items[child - 1] < items[child]) ++child;
        if (!(items[pos - 1] < items[child - 1])) return;
        std::swap(items[pos - 1], items[child - 1]);
        pos = child;
    }
}

// Ascending by operator<. Not stable: equal elements may change their order.
template <class T> void heapsort(T* items, uint32_t n) {
    for (uint32_t i = n / 2; i > 0; --i) heapsink(items, i, n);
    for (uint32_t last = n; last > 1; --last) {
        std::swap(items[0], items[last - 1]);
        heapsink(items, 1, last - 1);
    }
}

} // namespace GEngine
