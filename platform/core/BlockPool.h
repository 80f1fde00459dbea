// Memory for a world's small objects (components), by size class: blocks carved from large
// chunks and kept on one free list per class once given back. A drawn line makes and removes
// hundreds of small components in a few frames; the general allocator would merge and split
// its free memory each time, this hands the same blocks back and forth. The chunks go only
// with the pool, so it must outlive every object in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace brasvel {

class BlockPool {
  public:
    // Size classes are multiples of kGranule up to kLargest; a larger object is not pooled.
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 512;
    static constexpr uint16_t kNotPooled = 0;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    // A block of at least `size` bytes aligned for any object of alignment `align` (at most
    // kGranule), and its class for Free; or null with kNotPooled when the pool does not take
    // objects of that size or alignment.
    void* Allocate(size_t size, size_t align, uint16_t& sizeClass);
    void Free(void* block, uint16_t sizeClass);
    // The class Allocate gives a block of that size and alignment (kNotPooled: not taken).
    static constexpr uint16_t SizeClassOf(size_t size, size_t align) {
        if (size == 0 || size > kLargest || align > kGranule) return kNotPooled;
        return static_cast<uint16_t>((size + kGranule - 1) / kGranule);
    }

  private:
    static constexpr size_t kChunkBytes = 64 * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    std::vector<FreeBlock*> free_ = std::vector<FreeBlock*>(kLargest / kGranule + 1, nullptr);
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* cursor_ = nullptr;  // the unused end of the newest chunk
    size_t left_ = 0;
};

}  // namespace brasvel
