// A World with a PhysicsSystem over a temporary assets folder, and a behaviour that writes
// every contact and pointer hook it gets to the captured log as
// "<entity>.<hook> <other entity>/<other collider type>", with an optional test action.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host/EngineTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {

class ContactLog : public Behaviour {
  public:
    // Runs after the hook has been logged.
    std::function<void(ContactLog& self, const std::string& hook, Collider& other)> action;

    void OnTriggerEnter(Collider& o) override { Note("OnTriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("OnTriggerStay", o); }
    void OnTriggerLeave(Collider& o) override { Note("OnTriggerLeave", o); }
    void OnCollisionBegin(Collider& o) override { Note("OnCollisionBegin", o); }
    void OnPointerPress() override { Log().Write(GetEntity().Name() + ".OnPointerPress"); }
    void OnPointerRelease() override { Log().Write(GetEntity().Name() + ".OnPointerRelease"); }

  private:
    void Note(const std::string& hook, Collider& other) {
        Log().Write(GetEntity().Name() + "." + hook + " " + other.GetEntity().Name() + "/" +
                    other.TypeName());
        if (action) action(*this, hook, other);
    }
};

class PhysicsSystemTest : public WorldFixture {
  protected:
    static constexpr float kStep = FrameClock::kFixedStep;

    PhysicsSystemTest() {
        RegisterEngineTypes(types);
        types.Register<ContactLog>();
        assets.Write(
            "physics/materials.json",
            R"({"version": 1, "materials": {"Bouncy": {"friction": 0.4, "bounciness": 0.9}}})");
        MakeWorld();
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        physics = world->Context().Find<PhysicsSystem>();
    }

    // Frames of exactly one physics step each.
    void Steps(int n) { Frames(n, kStep); }

    EntityRef Make(const std::string& name, Vec2 position, EntityRef parent = {}) {
        EntityRef e = world->CreateEntity(name, parent);
        e->SetPosition(position);
        e->Add<ContactLog>();
        return e;
    }
    // A dynamic body with a circle collider.
    EntityRef Ball(const std::string& name, Vec2 position, float gravityScale = 1,
                   float radius = 0.25f) {
        EntityRef e = Make(name, position);
        e->Add<Rigidbody2D>().SetGravityScale(gravityScale);
        e->Add<CircleCollider2D>().SetRadius(radius);
        return e;
    }
    // A box collider, set up the way the drawing code does it: added, then sized.
    EntityRef Box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false,
                  EntityRef parent = {}) {
        EntityRef e = Make(name, position, parent);
        auto& box = e->Add<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return e;
    }

    int Count(const std::string& line) const { return log.Count(line); }
    int CountPrefix(const std::string& prefix) const { return int(Lines(prefix).size()); }

    PhysicsSystem* physics = nullptr;
};

}  // namespace brasvel::test
