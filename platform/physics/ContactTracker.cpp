#include "platform/physics/ContactTracker.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <utility>

namespace brasvel {

uint64_t ContactTracker::KeyOf(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

bool ContactTracker::Indices(b2Contact* contact, uint32_t& a, uint32_t& b) {
    uintptr_t ta = contact->GetFixtureA()->GetUserData().pointer;
    uintptr_t tb = contact->GetFixtureB()->GetUserData().pointer;
    if (ta == 0 || tb == 0) return false;
    a = uint32_t(ta - 1);
    b = uint32_t(tb - 1);
    return a != b;
}

void ContactTracker::Touch(uint64_t key, Pair& pair) {
    if (!pair.dirty) {
        pair.dirty = true;
        dirty_.push_back(key);
    }
}

void ContactTracker::BeginContact(b2Contact* contact) {
    uint32_t a, b;
    if (!Indices(contact, a, b)) return;
    uint64_t key = KeyOf(a, b);
    auto [it, inserted] = pairs_.try_emplace(key);
    if (inserted) {
        uint32_t top = std::max(a, b);
        if (pairsOf_.size() <= top) pairsOf_.resize(top + 1, 0);
        ++pairsOf_[a];
        ++pairsOf_[b];
    }
    Pair& pair = it->second;
    ++pair.touching;
    if (inStep_) pair.touchedInStep = true;
    Touch(key, pair);
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    if (filter_ && !filter_(*contact)) contact->SetEnabled(false);
}

void ContactTracker::EndContact(b2Contact* contact) {
    uint32_t a, b;
    if (!Indices(contact, a, b)) return;
    uint64_t key = KeyOf(a, b);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    if (it->second.touching > 0) --it->second.touching;
    Touch(key, it->second);
}

void ContactTracker::Erase(std::map<uint64_t, Pair>::iterator it) {
    --pairsOf_[Low(it->first)];
    --pairsOf_[High(it->first)];
    pairs_.erase(it);
}

ContactEvent ContactTracker::Event(ContactKind kind, uint64_t key) const {
    TrackedCollider a = lookup_(Low(key));
    TrackedCollider b = lookup_(High(key));
    return {kind, a.id, b.id, a.key, b.key};
}

void ContactTracker::EndStep(std::vector<ContactEvent>& out) {
    inStep_ = false;
    for (uint64_t key : dirty_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end() || !it->second.dirty) continue;  // forgotten, or seen already
        Pair& pair = it->second;
        pair.dirty = false;
        if (!pair.reported && (pair.touching > 0 || pair.touchedInStep)) {
            TrackedCollider a = lookup_(Low(key));
            TrackedCollider b = lookup_(High(key));
            // Two bodiless colliders never report, even where one was given a kinematic
            // body of ours because its entity moves.
            if (a.hasBody || b.hasBody) {
                pair.reported = true;
                pair.trigger = a.trigger || b.trigger;
                pair.enteredStep = step_;
                out.push_back(
                    {pair.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionBegin, a.id,
                     b.id, a.key, b.key});
            }
        }
        if (pair.reported && pair.touching == 0) {
            if (pair.trigger) out.push_back(Event(ContactKind::TriggerLeave, key));
            pair.reported = false;
        }
        pair.touchedInStep = false;
        if (pair.touching == 0 && !pair.reported) Erase(it);
    }
    dirty_.clear();
    for (const auto& [key, pair] : pairs_) {
        if (pair.reported && pair.trigger && pair.touching > 0 && pair.enteredStep != step_)
            out.push_back(Event(ContactKind::TriggerStay, key));
    }
    ++step_;
}

void ContactTracker::ForgetCollider(uint32_t index, std::vector<ContactEvent>& out) {
    if (index >= pairsOf_.size() || pairsOf_[index] == 0) return;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto next = std::next(it);
        if (Low(it->first) == index || High(it->first) == index) {
            if (it->second.reported && it->second.trigger)
                out.push_back(Event(ContactKind::TriggerLeave, it->first));
            Erase(it);
        }
        it = next;
    }
}

}  // namespace brasvel
