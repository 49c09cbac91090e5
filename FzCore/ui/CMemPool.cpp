/*
 * Serves slots of one size from a free list threaded through the unused slots themselves, and gets
 * memory in blocks that are freed only when the pool is destroyed. Other sizes pass through to
 * operator new and delete, so free() must be given the same size as alloc().
 */
#include "FzCore/ui/CMemPool.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FZ_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define FZ_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define FZ_POISON(p, n) ((void)(p), (void)(n))
#define FZ_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace GEngine {

// A block header followed by its slots.
struct CMemPool::Block {
    Block* next;
    size_t slots;
};

static size_t headerSize() {
    // Rounded up to the strictest alignment so that the first slot is aligned too: 8 + 8 bytes at
    // an alignment of 16 stay 16.
    const size_t a = alignof(std::max_align_t);
    return (sizeof(void*) + sizeof(size_t) + a - 1) / a * a;
}

CMemPool::~CMemPool() {
    while (m_blocks) {
        Block* next = m_blocks->next;
        FZ_UNPOISON(m_blocks, headerSize() + m_blocks->slots * m_slotSize);
        std::free(m_blocks);
        m_blocks = next;
    }
    m_free = nullptr;
}

void CMemPool::grow() {
    const size_t slots = m_nextBlockSlots ? m_nextBlockSlots : 1;
    char* raw = static_cast<char*>(std::malloc(headerSize() + slots * m_slotSize));
    // Nothing in the pool has changed yet, so a failed allocation leaves it usable.
    if (!raw)
        throw std::bad_alloc();
    Block* b = reinterpret_cast<Block*>(raw);
    b->next = m_blocks;
    b->slots = slots;
    m_blocks = b;
    char* first = raw + headerSize();
    // Thread the new slots in front of the free list, first slot first.
    for (size_t i = slots; i-- > 0;) {
        void* slot = first + i * m_slotSize;
        *static_cast<void**>(slot) = m_free;
        m_free = slot;
        FZ_POISON(slot, m_slotSize);
    }
    m_capacity += slots;
    m_blockCount += 1;
    m_nextBlockSlots = slots * 2;
}

void* CMemPool::alloc(size_t size) {
    if (size != m_slotSize && roundUp(size) != m_slotSize)
        return ::operator new(size);
    if (!m_free)
        grow();
    void* slot = m_free;
    // The link to the next free slot lies inside the slot, so it can be read only after
    // unpoisoning.
    FZ_UNPOISON(slot, m_slotSize);
    m_free = *static_cast<void**>(slot);
    m_inUse += 1;
    return slot;
}

void CMemPool::free(void* p, size_t size) {
    if (!p)
        return;
    if (size != m_slotSize && roundUp(size) != m_slotSize) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = m_free;
    m_free = p;
    m_inUse -= 1;
    // Poisoned last, after the link has been written.
    FZ_POISON(p, m_slotSize);
}

} // namespace GEngine
