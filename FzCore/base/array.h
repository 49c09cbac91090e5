#pragma once
#include <cassert>
#include <cstdint>
#include <utility>

#include "FzCore/base/Allocator.h"
#include "FzCore/base/HeapSort.h"

namespace GEngine {

// How an array grows when an insert finds it full.
enum eAllocStrategy {
    ALLOC_STRATEGY_SAFE = 0, // exactly one more element
    ALLOC_STRATEGY_DOUBLE = 1, // room for more: see insert()
};

// The engine's growable array. Elements are constructed and destroyed through the
// allocator; sort() is a heap sort that remembers when the array is known sorted.
template <class T, class TAlloc = Allocator<T>> class array {
public:
    array() : m_strategy(ALLOC_STRATEGY_DOUBLE), m_freeWhenDestroyed(1), m_isSorted(1) {}
    explicit array(uint32_t startCount) : array() { reallocate(startCount); }
    array(const array& other) : array() { *this = other; }
    ~array() { clear(); }

    array& operator=(const array& other) {
        if (this == &other) return *this;
        m_strategy = other.m_strategy;
        clear();
        if (other.m_allocated == 0) {
            m_isSorted = other.m_isSorted;
            return *this;
        }
        m_data = m_allocator.allocate(other.m_allocated);
        m_allocated = other.m_allocated;
        for (uint32_t i = 0; i < other.m_used; ++i) m_allocator.construct(&m_data[i], other.m_data[i]);
        m_used = other.m_used;
        m_freeWhenDestroyed = 1;
        m_isSorted = other.m_isSorted;
        return *this;
    }

    bool operator==(const array& other) const {
        if (m_used != other.m_used) return false;
        for (uint32_t i = 0; i < m_used; ++i)
            if (!(m_data[i] == other.m_data[i])) return false;
        return true;
    }
    bool operator!=(const array& other) const { return !(*this == other); }

    // New storage of n elements keeping the first min(used, n); used shrinks to n.
    void reallocate(uint32_t n) {
        T* old = m_data;
        m_data = n ? m_allocator.allocate(n) : nullptr;
        m_allocated = n;
        const uint32_t keep = m_used < n ? m_used : n;
        for (uint32_t i = 0; i < keep; ++i) m_allocator.construct(&m_data[i], old[i]);
        // Adopted storage that the array does not own stays with its owner.
        if (m_freeWhenDestroyed) {
            for (uint32_t i = 0; i < m_used; ++i) m_allocator.destruct(&old[i]);
            if (old) m_allocator.deallocate(old);
        }
        // The new storage is the array's own.
        m_freeWhenDestroyed = 1;
        if (m_used > n) m_used = n;
    }

    void setAllocStrategy(eAllocStrategy s) { m_strategy = static_cast<uint8_t>(s) & 0x0f; }
    eAllocStrategy getAllocStrategy() const { return static_cast<eAllocStrategy>(m_strategy); }

    void push_back(const T& element) { insert(element, m_used); }
    void push_front(const T& element) { insert(element, 0); }

    // Places a copy of element at index (0..size()), moving later elements up.
    void insert(const T& element, uint32_t index = 0) {
        assert(index <= m_used);
        if (index > m_used) index = m_used;
        // element may live in this array: copy it before anything moves.
        const T e(element);
        if (m_used + 1 > m_allocated) reallocate(m_used + 1 + growth());
        if (index < m_used) {
            m_allocator.construct(&m_data[m_used], m_data[m_used - 1]);
            for (uint32_t i = m_used - 1; i > index; --i) m_data[i] = m_data[i - 1];
            m_data[index] = e;
        } else {
            m_allocator.construct(&m_data[m_used], e);
        }
        ++m_used;
        m_isSorted = 0;
    }

    // Destroys the elements and frees the storage when the array owns it.
    void clear() {
        if (m_freeWhenDestroyed) {
            for (uint32_t i = 0; i < m_used; ++i) m_allocator.destruct(&m_data[i]);
            if (m_data) m_allocator.deallocate(m_data);
        }
        m_data = nullptr;
        m_used = 0;
        m_allocated = 0;
        m_isSorted = 1;
    }

    // Adopts outside storage of size constructed elements. With freeWhenDestroyed the
    // array later destroys them and frees the storage through its allocator.
    void set_pointer(T* newPointer, uint32_t size, bool canBeSorted = false, bool freeWhenDestroyed = true) {
        clear();
        m_data = newPointer;
        m_allocated = size;
        m_used = size;
        m_isSorted = canBeSorted ? 1 : 0;
        m_freeWhenDestroyed = freeWhenDestroyed ? 1 : 0;
    }
    void set_free_when_destroyed(bool f) { m_freeWhenDestroyed = f ? 1 : 0; }

    // Resizes to n elements: new ones are default-constructed, dropped ones destroyed.
    void set_used(uint32_t n) {
        if (n > m_allocated) reallocate(n);
        for (uint32_t i = m_used; i < n; ++i) m_allocator.construct(&m_data[i]);
        for (uint32_t i = n; i < m_used; ++i) m_allocator.destruct(&m_data[i]);
        m_used = n;
    }

    T& operator[](uint32_t i) {
        assert(i < m_used);
        return m_data[i];
    }
    const T& operator[](uint32_t i) const {
        assert(i < m_used);
        return m_data[i];
    }
    T& getLast() {
        assert(m_used > 0);
        return m_data[m_used - 1];
    }
    const T& getLast() const {
        assert(m_used > 0);
        return m_data[m_used - 1];
    }

    T* pointer() { return m_data; }
    const T* const_pointer() const { return m_data; }
    uint32_t size() const { return m_used; }
    uint32_t allocated_size() const { return m_allocated; }
    bool empty() const { return m_used == 0; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_used; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_used; }

    // Ascending by operator<, unless the array is already marked sorted.
    void sort() {
        if (!m_isSorted && m_used > 1) heapsort(m_data, m_used);
        m_isSorted = 1;
    }
    bool is_sorted() const { return m_isSorted != 0; }
    void set_sorted(bool s) { m_isSorted = s ? 1 : 0; }

    // Index of the first element equal to e, or -1.
    int32_t linear_search(const T& e) const {
        for (uint32_t i = 0; i < m_used; ++i)
            if (e == m_data[i]) return static_cast<int32_t>(i);
        return -1;
    }
    // Sorts first, then searches by operator<; index of an equivalent element, or -1.
    int32_t binary_search(const T& e) {
        sort();
        uint32_t lo = 0, hi = m_used;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            if (m_data[mid] < e)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < m_used && !(e < m_data[lo])) return static_cast<int32_t>(lo);
        return -1;
    }

    // Removes count elements from index on, moving later elements down.
    void erase(uint32_t index, uint32_t count = 1) {
        assert(index <= m_used && count <= m_used - index);
        if (index >= m_used || count == 0) return;
        if (count > m_used - index) count = m_used - index;
        for (uint32_t i = index; i + count < m_used; ++i) m_data[i] = m_data[i + count];
        for (uint32_t i = m_used - count; i < m_used; ++i) m_allocator.destruct(&m_data[i]);
        m_used -= count;
    }

    void swap(array& other) {
        std::swap(m_data, other.m_data);
        std::swap(m_allocated, other.m_allocated);
        std::swap(m_used, other.m_used);
        std::swap(m_allocator, other.m_allocator);
        uint8_t t = m_strategy; m_strategy = other.m_strategy; other.m_strategy = t;
        t = m_freeWhenDestroyed; m_freeWhenDestroyed = other.m_freeWhenDestroyed; other.m_freeWhenDestroyed = t;
        t = m_isSorted; m_isSorted = other.m_isSorted; other.m_isSorted = t;
    }

private:
    // Extra room on growth: none for the exact strategy; for the growing one a
    // quarter of the size on large arrays, 5 on tiny ones, else the size again.
    uint32_t growth() const {
        if (m_strategy != ALLOC_STRATEGY_DOUBLE) return 0;
        if (m_allocated >= 500) return m_used / 4;
        if (m_allocated <= 4) return 5;
        return m_used;
    }

    T* m_data = nullptr;
    uint32_t m_allocated = 0;
    uint32_t m_used = 0;
    TAlloc m_allocator;
    uint8_t m_strategy : 4;
    uint8_t m_freeWhenDestroyed : 1;
    uint8_t m_isSorted : 1;
};

} // namespace GEngine
