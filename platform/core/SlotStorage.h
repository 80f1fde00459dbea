// Storage for objects kept by slot index (the index of their id in a SlotMap): fixed chunks
// that never move or go back to the heap while the storage lives. An object is made and ended
// in place, so making and removing thousands of them (a drawn line's pieces) costs no trip to
// the allocator, and objects made one after another sit side by side in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace brasvel {

// Marks memory that holds no object (or holds one again) for AddressSanitizer, which then
// reports a read through a kept address as it would a read of freed memory.
inline void MarkUnused([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
inline void MarkUsed([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

template <class T>
class SlotStorage {
  public:
    SlotStorage() = default;
    SlotStorage(const SlotStorage&) = delete;
    SlotStorage& operator=(const SlotStorage&) = delete;
    ~SlotStorage() { Clear(); }

    // Makes the object of slot `index` with `make(void* where)`, which placement-news it
    // (the caller may be the only one allowed to call T's constructor).
    template <class Make>
    T* Emplace(uint32_t index, Make&& make) {
        void* where = Cell(index);
        MarkUsed(where, sizeof(T));
        T* object = make(where);
        live_[index] = true;
        return object;
    }

    // Ends the object of slot `index` in place; its memory waits for the slot's next object.
    // An address kept past this point reads poisoned memory under AddressSanitizer.
    void Erase(uint32_t index) {
        if (index >= live_.size() || !live_[index]) return;
        live_[index] = false;
        T* object = std::launder(reinterpret_cast<T*>(Cell(index)));
        object->~T();
        MarkUnused(object, sizeof(T));
    }

    // Ends every object, lowest slot first.
    void Clear() {
        for (uint32_t i = 0; i < live_.size(); ++i) Erase(i);
    }

  private:
    static constexpr uint32_t kChunk = 256;
    struct alignas(T) Bytes {
        std::byte b[sizeof(T)];
    };

    void* Cell(uint32_t index) {
        const uint32_t chunk = index / kChunk;
        while (chunks_.size() <= chunk) {
            chunks_.push_back(std::make_unique<Bytes[]>(kChunk));
            MarkUnused(chunks_.back().get(), sizeof(Bytes) * kChunk);
        }
        if (live_.size() <= index) live_.resize(size_t{chunks_.size()} * kChunk, false);
        return &chunks_[chunk][index % kChunk];
    }

    std::vector<std::unique_ptr<Bytes[]>> chunks_;
    std::vector<bool> live_;
};

}  // namespace brasvel
