// Box2D's contact listener plus our own set of overlapping collider pairs. Box2D callbacks
// only count touching fixtures per pair; after the step the tracker compares each changed
// pair with what it last reported and produces enter, stay, leave and collision-begin
// events. Because it compares pair states instead of forwarding callbacks, a fixture that is
// destroyed and re-created between steps (enable, move to a kinematic body, new scale) does
// not turn one long overlap into a leave and an enter.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class b2Fixture;

namespace brasvel {

// What the tracker needs to know of a collider when it reports a pair.
struct TrackedCollider {
    ColliderId id;
    uint64_t key = 0;
    bool trigger = false;
    bool hasBody = false;  // belongs to a body the caller created
};

class ContactTracker : public b2ContactListener {
  public:
    // Colliders are known by slot index; a fixture's user data holds index + 1 (0: not ours).
    using Lookup = std::function<TrackedCollider(uint32_t index)>;
    explicit ContactTracker(Lookup lookup) : lookup_(std::move(lookup)) {}

    static uintptr_t FixtureTag(uint32_t index) { return uintptr_t(index) + 1; }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Contacts the filter turns down push nothing in this step (they still count as touching).
    using Filter = std::function<bool(b2Contact& contact)>;
    void SetFilter(Filter filter) { filter_ = std::move(filter); }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    void BeginStep() { inStep_ = true; }
    // Appends the events of the step that just ran: begins and leaves in the order Box2D
    // reported them, then one stay for every trigger overlap that began in an earlier step.
    void EndStep(std::vector<ContactEvent>& out);

    // The collider's fixtures are gone for good (destroyed or disabled): appends a leave for
    // every trigger overlap it still had reported, and forgets all its pairs.
    void ForgetCollider(uint32_t index, std::vector<ContactEvent>& out);

    // Number of pairs the tracker holds (touching, or reported and not yet settled).
    size_t PairCount() const { return pairs_.size(); }

  private:
    struct Pair {
        int touching = 0;            // Box2D contacts of the pair now touching
        bool reported = false;       // an enter / collision-begin went out, its end did not
        bool trigger = false;        // kind of the reported overlap
        bool dirty = false;          // in dirty_ for this step
        bool touchedInStep = false;  // began touching during the step (may have ended again)
        uint64_t enteredStep = 0;
    };

    static uint64_t KeyOf(uint32_t a, uint32_t b);
    static uint32_t Low(uint64_t key) { return uint32_t(key >> 32); }
    static uint32_t High(uint64_t key) { return uint32_t(key & 0xffffffffu); }
    static bool Indices(b2Contact* contact, uint32_t& a, uint32_t& b);
    void Touch(uint64_t key, Pair& pair);
    void Erase(std::map<uint64_t, Pair>::iterator it);
    ContactEvent Event(ContactKind kind, uint64_t key) const;

    Lookup lookup_;
    Filter filter_;
    std::map<uint64_t, Pair> pairs_;  // ordered, so stays come out in the same order every run
    std::vector<uint64_t> dirty_;
    std::vector<uint32_t> pairsOf_;  // per collider index: pairs in pairs_
    uint64_t step_ = 1;
    bool inStep_ = false;
};

}  // namespace brasvel
