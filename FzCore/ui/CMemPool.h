#pragma once
#include <cstddef>

namespace GEngine {

// A pool of equal-sized slots for small objects made at a high rate (touch events).
// Blocks are chained; free slots are threaded into a free list. When the list runs
// dry a new block twice the size of the last one is made. Requests of any other
// size go to the general heap. Not locked: callers hold the game lock.
class CMemPool {
public:
    // slotSize: the size served from the pool; firstBlockSlots: slots of the first block.
    constexpr CMemPool(size_t slotSize, size_t firstBlockSlots)
        : m_slotSize(roundUp(slotSize)), m_nextBlockSlots(firstBlockSlots) {}
    ~CMemPool();
    CMemPool(const CMemPool&) = delete;
    CMemPool& operator=(const CMemPool&) = delete;

    void* alloc(size_t size);
    void free(void* p, size_t size);

    size_t getSlotSize() const { return m_slotSize; }
    // Slots in all blocks, free or not.
    size_t getCapacity() const { return m_capacity; }
    size_t getBlockCount() const { return m_blockCount; }
    // Slots handed out and not yet freed.
    size_t getInUse() const { return m_inUse; }

private:
    struct Block;
    static constexpr size_t roundUp(size_t n) {
        const size_t a = alignof(std::max_align_t);
        if (n < sizeof(void*))
            n = sizeof(void*);
        return (n + a - 1) / a * a;
    }
    void grow();

    size_t m_slotSize;
    size_t m_nextBlockSlots;
    Block* m_blocks = nullptr;
    void* m_free = nullptr;
    size_t m_capacity = 0;
    size_t m_blockCount = 0;
    size_t m_inUse = 0;
};

} // namespace GEngine
