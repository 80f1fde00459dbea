// A set of points that answers "seen before?" as std::unordered_set<Vec2, Vec2Hash> would (points
// equal by ==, so 0 and -0 are one point and a NaN point is never found), in one flat table with
// no allocation per point: a drawn stroke asks once per held frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace brasvel {

class PointSet {
  public:
    // True when `p` was not in the set (it is now); false when an equal point already was.
    bool Insert(Vec2 p) {
        if (p.x != p.x || p.y != p.y) return true;  // a NaN point equals nothing, ever
        if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = Slot(p);; i = (i + 1) & mask) {
            Vec2& slot = slots_[i];
            if (slot.x != slot.x) {  // empty
                slot = p;
                ++count_;
                return true;
            }
            if (slot == p) return false;
        }
    }
    // Empties the set and keeps its table.
    void Clear() {
        if (count_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), kEmpty);
        count_ = 0;
    }
    size_t Size() const { return count_; }

  private:
    static constexpr Vec2 kEmpty{std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // A multiplicative hash, read from its top bits (its well-mixed ones); 0 and -0 alike.
    size_t Slot(Vec2 p) const {
        const float x = p.x == 0 ? 0.0f : p.x, y = p.y == 0 ? 0.0f : p.y;
        uint32_t bx, by;
        std::memcpy(&bx, &x, sizeof bx);
        std::memcpy(&by, &y, sizeof by);
        return static_cast<size_t>(((uint64_t(bx) << 32 | by) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Grow() {
        std::vector<Vec2> old(slots_.empty() ? 32 : slots_.size() * 2, kEmpty);
        old.swap(slots_);
        shift_ = 64;
        for (size_t n = slots_.size(); n > 1; n /= 2) --shift_;
        count_ = 0;
        for (Vec2 p : old)
            if (p.x == p.x) Insert(p);
    }

    std::vector<Vec2> slots_;  // a power of two in size; NaN marks an empty slot
    size_t count_ = 0;
    int shift_ = 64;  // 64 - log2(table size)
};

}  // namespace brasvel
