#pragma once
#include <cstddef>
#include <new>

namespace GEngine {

// Storage and element lifetime for the engine's containers. The raw memory calls
// are virtual so a container can be handed memory from elsewhere.
template <class T> class Allocator {
public:
    virtual ~Allocator() = default;

    // Raw storage for cnt elements; nothing is constructed.
    T* allocate(size_t cnt) { return static_cast<T*>(internal_new(cnt * sizeof(T))); }
    void deallocate(T* ptr) { internal_delete(ptr); }
    void construct(T* ptr, const T& e) { new (static_cast<void*>(ptr)) T(e); }
    void construct(T* ptr) { new (static_cast<void*>(ptr)) T(); }
    void destruct(T* ptr) { ptr->~T(); }

protected:
    virtual void* internal_new(size_t size) { return ::operator new(size); }
    virtual void internal_delete(void* ptr) { ::operator delete(ptr); }
};

} // namespace GEngine
