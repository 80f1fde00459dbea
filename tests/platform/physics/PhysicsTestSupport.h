// A PhysicsWorld with a quiet captured log and shorthands for the colliders and bodies the
// physics tests build, plus helpers to step and to pick events out of the lists.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace brasvel::test {

constexpr float kStep = 1.0f / 60.0f;

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
    }

    ColliderId Box(uint64_t key, Vec2 position, Vec2 size, bool trigger = false, BodyId body = {}) {
        ColliderDesc d;
        d.shape = BoxShape{size};
        d.isTrigger = trigger;
        d.userKey = key;
        d.body = body;
        d.placement.position = body.IsNull() ? position : Vec2{};
        return world.CreateCollider(d);
    }

    // A dynamic body carrying one circle collider.
    BodyId Ball(uint64_t key, Vec2 position, float gravityScale = 1, float radius = 0.25f,
                ColliderId* collider = nullptr) {
        BodyDesc b;
        b.position = position;
        b.gravityScale = gravityScale;
        BodyId body = world.CreateBody(b);
        ColliderDesc d;
        d.shape = CircleShape{radius};
        d.userKey = key;
        d.body = body;
        ColliderId c = world.CreateCollider(d);
        if (collider) *collider = c;
        return body;
    }

    // Events of `n` steps, concatenated.
    std::vector<ContactEvent> Steps(int n) {
        std::vector<ContactEvent> all;
        for (int i = 0; i < n; ++i) {
            const auto& events = world.Step(kStep);
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }

    static bool Names(const ContactEvent& e, uint64_t k1, uint64_t k2) {
        return (e.keyA == k1 && e.keyB == k2) || (e.keyA == k2 && e.keyB == k1);
    }
    static int Count(const std::vector<ContactEvent>& events, ContactKind kind, uint64_t k1,
                     uint64_t k2) {
        return int(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
            return e.kind == kind && Names(e, k1, k2);
        }));
    }
    static int CountNaming(const std::vector<ContactEvent>& events, uint64_t key) {
        return int(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
            return e.keyA == key || e.keyB == key;
        }));
    }

    Logger log;
    PhysicsWorld world{log};
};

}  // namespace brasvel::test
