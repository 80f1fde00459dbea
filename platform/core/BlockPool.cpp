#include "platform/core/BlockPool.h"

#include "platform/core/SlotStorage.h"

namespace brasvel {

BlockPool::~BlockPool() = default;

void* BlockPool::Allocate(size_t size, size_t align, uint16_t& sizeClass) {
    sizeClass = kNotPooled;
    const size_t cls = SizeClassOf(size, align);
    if (cls == kNotPooled) return nullptr;
    const size_t bytes = cls * kGranule;
    void* block;
    if (FreeBlock* f = free_[cls]) {
        MarkUsed(f, sizeof(FreeBlock));
        free_[cls] = f->next;
        block = f;
    } else {
        if (left_ < bytes) {
            // The tail of the old chunk (smaller than any class asked for next) is left unused.
            chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
            cursor_ = chunks_.back().get();
            left_ = kChunkBytes;
            MarkUnused(cursor_, left_);
        }
        block = cursor_;
        cursor_ += bytes;
        left_ -= bytes;
    }
    MarkUsed(block, bytes);
    sizeClass = static_cast<uint16_t>(cls);
    return block;
}

void BlockPool::Free(void* block, uint16_t sizeClass) {
    if (!block || sizeClass == kNotPooled) return;
    auto* f = static_cast<FreeBlock*>(block);
    f->next = free_[sizeClass];
    free_[sizeClass] = f;
    // A read through an address kept past the object's end is reported as one of freed memory
    // (Allocate clears the mark of the link before it follows it).
    MarkUnused(block, size_t{sizeClass} * kGranule);
}

}  // namespace brasvel
