// A level scene written as a scene file: every field of the drawing and level behaviours is
// bound by its scene name, and one attempt runs from the stroke to the win through them.
#include <gmock/gmock.h>

#include "drawing/DrawLine.h"
#include "drawing/PlayerTouch.h"
#include "frame/PrefKeys.h"
#include "level/LevelManager.h"
#include "platform/host/EngineTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/GameTestSupport.h"
#include "tests/level/StarsTestSupport.h"

namespace brasvel::test {
namespace {

constexpr const char* kLevel = R"({"version": 1, "entities": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Character", "tag": "LightCharacter", "position": [0, 2],
   "components": [{"type": "BoxCollider2D"}, {"type": "LightCollision"},
                  {"type": "PlayerTouch", "ParentObject": "Character", "DrawLineController": "Drawing"}],
   "children": [{"name": "Ghost", "components": [{"type": "ParticleEmitter", "PlayOnEnable": false}]}]},
  {"name": "InkBar", "components": [{"type": "UiImage"}]},
  {"name": "PenTip", "active": false},
  {"name": "WinPanel", "active": false},
  {"name": "Finish", "tag": "FinishLine", "components": [{"type": "BoxCollider2D", "IsTrigger": true}]},
  {"name": "Sound", "components": [{"type": "AudioSource"},
     {"type": "SoundManager", "OneShots": ["sounds/Win.wav"], "SFXSource": "Sound"}]},
  {"name": "Drawing", "components": [{"type": "DrawLine", "CollisionParticle": "templates/Spark.json",
     "LightCharacter": "Character", "MaxInk": 250, "ProgressImageInkBar": "InkBar",
     "LineMaterial": {"shader": "Line"}, "LineFX": "PenTip", "LineColor": [1, 0, 0, 1],
     "JumpyMaterialHigh": "High", "JumpyMaterialMedium": "Medium", "JumpyMaterialSoft": "Soft"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager", "GhostParticle": "Ghost",
     "WinPanel": "WinPanel", "ObjectsToDisable": ["Character"],
     "shakeDuration": 0.25, "shakeAmount": 0.2, "decreaseFactor": 2}]}]})";

class LevelSceneFileTest : public GameWorldFixture {
  protected:
    LevelSceneFileTest() {
        RegisterEngineTypes(types);
        assets.Write("scenes/Empty.json", kLevel);
        assets.Write("sounds/Win.wav", "");
        assets.Write("templates/Spark.json",
                     R"({"version": 1, "entity": {"name": "Spark", "position": [0, 0.5]}})");
        prefs.SetInt(PrefKeys::StarsXmlCreated, 1);
        data.Write("stars.xml", StarsXmlText({}));
        MakeGameWorld(9);
        world->Host().SetScreenSize(1000, 1000);
    }
    void Step(bool down, bool held, bool up, Vec2 px) {
        world->Host().SetPointer(PointerFrame{down, held, up, px});
        world->RunFrame(FrameClock::kFixedStep);
    }
    EntityRef Named(const char* name) { return world->Find(name); }
};

TEST_F(LevelSceneFileTest, FieldsAreBoundByTheirSceneNames) {
    Step(false, false, false, {});
    DrawLine* draw = Named("Drawing")->Get<DrawLine>();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->MaxInk, 250);
    EXPECT_EQ(draw->CurrentInk(), 250);
    EXPECT_EQ(draw->LightCharacter, Named("Character"));
    EXPECT_EQ(draw->LineFX->Name(), "PenTip");
    EXPECT_TRUE(draw->CollisionParticle);
    EXPECT_EQ(draw->LineMaterial.Shader(), "Line");
    EXPECT_EQ(draw->LineColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(draw->JumpyMaterialHigh.name, "High");
    EXPECT_EQ(draw->JumpyMaterialMedium.name, "Medium");
    EXPECT_EQ(draw->JumpyMaterialSoft.name, "Soft");
    PlayerTouch* touch = Named("Character")->Get<PlayerTouch>();
    EXPECT_EQ(touch->DrawLineController, Named("Drawing"));
    EXPECT_EQ(touch->ParentObject, Named("Character"));
    LevelManager* manager = Named("LevelManager")->Get<LevelManager>();
    EXPECT_EQ(manager->GhostParticle->GetEntity().Name(), "Ghost");
    EXPECT_EQ(manager->WinPanel->Name(), "WinPanel");
    EXPECT_THAT(manager->ObjectsToDisable, ::testing::ElementsAre(Named("Character")));
    EXPECT_EQ(manager->shakeDuration, 0.25f);
    EXPECT_EQ(manager->shakeAmount, 0.2f);
    EXPECT_EQ(manager->decreaseFactor, 2.0f);
}

TEST_F(LevelSceneFileTest, AttemptFromStrokeToWin) {
    EntityRef character = Named("Character");
    Step(true, true, false, {400, 700});
    for (int i = 1; i <= 10; ++i) Step(false, true, false, {400.0f + 20.0f * float(i), 700});
    Step(false, false, true, {600, 700});
    EXPECT_EQ(world->FindAllWithTag("Line").size(), 1u);
    Step(false, false, false, {});
    Step(false, false, false, {});
    ASSERT_NE(character->Get<Rigidbody2D>(), nullptr);

    EntityRef line = world->FindWithTag("Line");
    hooks->Contact(ScriptedHooks::Kind::CollisionBegin, line->Child(3), character);
    Step(false, false, false, {});
    Step(false, false, false, {});
    EXPECT_FALSE(line);
    EXPECT_TRUE(character->FindChild("Spark"));

    LightCollision::Flags(*world).NrOfStarsCollected = 0;
    hooks->Contact(ScriptedHooks::Kind::TriggerEnter, character, Named("Finish"));
    Step(false, false, false, {});
    Step(false, false, false, {});
    EXPECT_TRUE(Named("WinPanel"));
    EXPECT_FALSE(character->ActiveSelf());
    EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, 0), 10);
    EXPECT_EQ(audio->Count("Win"), 1);
    EXPECT_EQ(log.Count("Level Won!"), 1);
}

}  // namespace
}  // namespace brasvel::test
