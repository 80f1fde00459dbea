// A standard allocator over a world's BlockPool, for the small lists every entity keeps (its
// components): a drawn line makes and ends thousands of entities in a few frames, and their
// lists then come from the pool's free lists instead of the general heap. A list too large for
// the pool, or one made without a pool, uses the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/core/BlockPool.h"

namespace brasvel {

template <class T>
class PoolAllocator {
  public:
    using value_type = T;

    explicit PoolAllocator(BlockPool* pool = nullptr) noexcept : pool_(pool) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : pool_(other.Pool()) {}

    T* allocate(size_t n) {
        uint16_t sizeClass = BlockPool::kNotPooled;
        if (pool_)
            if (void* block = pool_->Allocate(n * sizeof(T), alignof(T), sizeClass))
                return static_cast<T*>(block);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        // The pool hands out a block by its size alone, so the same size finds its class.
        const uint16_t sizeClass =
            pool_ ? BlockPool::SizeClassOf(n * sizeof(T), alignof(T)) : BlockPool::kNotPooled;
        if (sizeClass != BlockPool::kNotPooled)
            pool_->Free(p, sizeClass);
        else
            ::operator delete(p);
    }

    BlockPool* Pool() const noexcept { return pool_; }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const noexcept {
        return pool_ == other.Pool();
    }

  private:
    BlockPool* pool_;
};

}  // namespace brasvel
