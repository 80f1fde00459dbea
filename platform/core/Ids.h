// Generation-checked ids: {index, generation}. A slot's generation changes when its object dies,
// so an old id resolves to null instead of dangling. Generation 0 means "no object". One handle
// template serves every kind, each with its own tag so ids of different kinds never mix:
// entities and components (ObjectId), timed tasks (TaskId), physics bodies and colliders.
#pragma once

#include <cstdint>
#include <vector>

namespace brasvel {

template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const Handle&) const = default;
    // In 64 bits, for callers that store a handle as a plain key (Box2D's user data).
    constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
    static constexpr Handle FromPacked(uint64_t v) {
        return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)};
    }
};

using ObjectId = Handle<struct ObjectTag>;  // an entity or a component
using TaskId = Handle<struct TaskTag>;

// A table of non-owning pointers addressed by a handle.
template <class T, class Id = ObjectId>
class SlotMap {
  public:
    Id Insert(T* object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
            // Room for every slot to be freed at once (a whole line's pieces in one frame)
            // without growing the free list then.
            if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        }
        Slot& s = slots_[index];
        s.object = object;
        s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
        return {index, s.generation};
    }

    // Points a live id at another object (or at its object once made).
    void Set(Id id, T* object) {
        if (id.generation != 0 && id.index < slots_.size() &&
            slots_[id.index].generation == id.generation)
            slots_[id.index].object = object;
    }

    void Remove(Id id) {
        if (Get(id) == nullptr) return;
        slots_[id.index].object = nullptr;
        free_.push_back(id.index);
    }

    T* Get(Id id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

  private:
    struct Slot {
        T* object;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace brasvel
