// A level-like World for the stage behaviours: the game's types, real physics, a camera at
// the origin, and helpers for a character ball and bodiless zones.
#pragma once

#include <memory>
#include <string>

#include "platform/host/EngineTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {

class StageFixture : public GameWorldFixture {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    StageFixture() {
        RegisterEngineTypes(types);
        assets.Write("physics/materials.json", R"({"version": 1, "materials": {}})");
        MakeGameWorld(6);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        camera = world->CreateEntity("Main Camera");
        camera->Add<Camera>();
    }

    // The character: a ball tagged "LightCharacter", with its body when `withBody`.
    EntityRef Character(Vec2 at, bool withBody = true) {
        EntityRef e = world->CreateEntity("Character");
        e->SetTag("LightCharacter");
        e->SetPosition(at);
        e->Add<CircleCollider2D>().SetRadius(0.3f);
        if (withBody) e->Add<Rigidbody2D>();
        return e;
    }
    // A bodiless box, solid or a trigger area.
    EntityRef Box(const std::string& name, Vec2 at, Vec2 size, bool trigger,
                  const std::string& tag = "Untagged") {
        EntityRef e = world->CreateEntity(name);
        e->SetTag(tag);
        e->SetPosition(at);
        auto& box = e->Add<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return e;
    }
    static float Gravity(EntityRef e) { return e->Get<Rigidbody2D>()->GetGravityScale(); }

    EntityRef camera;
};

}  // namespace brasvel::test
