// Where a world keeps its entities and components: blocks handed back and forth by size,
// never two live objects in one block, and every object ended once whichever way it goes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/BlockPool.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

TEST(BlockPoolTest, BlocksAreAlignedApartAndReusedWithinTheirSizeClass) {
    BlockPool pool;
    struct Taken {
        void* block;
        uint16_t sizeClass;
        size_t size;
    };
    std::vector<Taken> taken;
    // Enough to span several chunks, in mixed sizes.
    for (int i = 0; i < 3000; ++i) {
        const size_t size = 8 + (i * 37) % 500;
        uint16_t cls = 0;
        void* b = pool.Allocate(size, 8, cls);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % BlockPool::kGranule, 0u);
        EXPECT_GE(size_t{cls} * BlockPool::kGranule, size);
        std::memset(b, i & 0xff, size);
        taken.push_back({b, cls, size});
    }
    for (size_t i = 0; i < taken.size(); ++i) {  // nobody wrote over anybody
        const auto* bytes = static_cast<const unsigned char*>(taken[i].block);
        for (size_t j = 0; j < taken[i].size; ++j) ASSERT_EQ(bytes[j], i & 0xff) << i;
    }
    // A freed block is the next one of its class, not of another.
    const Taken first = taken[0];
    pool.Free(first.block, first.sizeClass);
    uint16_t cls = 0;
    void* other = pool.Allocate(size_t{first.sizeClass} * BlockPool::kGranule + 1, 8, cls);
    EXPECT_NE(other, first.block);
    EXPECT_EQ(pool.Allocate(first.size, 8, cls), first.block);

    // Too large or too strictly aligned: not taken, and said so.
    EXPECT_EQ(pool.Allocate(BlockPool::kLargest + 1, 8, cls), nullptr);
    EXPECT_EQ(cls, BlockPool::kNotPooled);
    EXPECT_EQ(pool.Allocate(64, 64, cls), nullptr);
    EXPECT_EQ(cls, BlockPool::kNotPooled);
}

// Counts its own ends, in a world that outlives the count.
class Counted : public Component {
  public:
    explicit Counted(int* ends) : ends_(ends) {}
    ~Counted() override { ++*ends_; }

  private:
    int* ends_;
    std::array<char, 40> payload_{};
};
class Large : public Counted {
  public:
    using Counted::Counted;

  private:
    std::array<char, 2 * BlockPool::kLargest> more_{};
};

class WorldMemoryTest : public WorldFixture {};

TEST_F(WorldMemoryTest, ComponentsEndOnceWhetherRemovedDestroyedWithTheirEntityOrWithTheWorld) {
    int ends = 0;
    {
        WorldEngine& w = MakeWorld();
        EntityRef a = w.CreateEntity("A");
        Counted& removed = a->Add<Counted>(&ends);
        const void* removedAt = &removed;
        a->Add<Large>(&ends);  // too big for the pool: from the heap, and back to it
        w.DestroyComponent(removed);
        Frames(1);
        EXPECT_EQ(ends, 1);
        // The removed one's block goes to the next component of its size.
        Counted& next = w.CreateEntity("B")->Add<Counted>(&ends);
        EXPECT_EQ(static_cast<const void*>(&next), removedAt);
        w.Destroy(a);
        Frames(1);
        EXPECT_EQ(ends, 2);
        // A list of components outgrows the pool's largest block and moves to the heap.
        EntityRef many = w.CreateEntity("Many");
        for (int i = 0; i < 100; ++i) many->Add<Counted>(&ends);
        EXPECT_EQ(many->Components().size(), 100u);
        w.Destroy(many);
        Frames(1);
        EXPECT_EQ(ends, 102);
        for (int i = 0; i < 100; ++i) w.CreateEntity("Left")->Add<Counted>(&ends);
        world.reset();  // the world ends what is left without hooks
    }
    EXPECT_EQ(ends, 102 + 1 + 100);
}

}  // namespace
}  // namespace brasvel::test
