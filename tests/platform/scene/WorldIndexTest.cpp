// The World's live lists by type (All<T>).
#include <gmock/gmock.h>

#include "platform/scene/Camera.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Shape : public Component {};
class Circle : public Shape {};
class Box : public Shape {};

std::vector<std::string> Owners(World& w) {
    std::vector<std::string> out;
    for (Shape* s : w.All<Shape>()) out.push_back(s->GetEntity().Name());
    return out;
}

class WorldIndexTest : public WorldFixture {};

TEST_F(WorldIndexTest, ListsLiveComponentsOfATypeAndItsSubclassesInCreationOrder) {
    WorldEngine& w = MakeWorld();
    EntityRef a = w.CreateEntity("A"), b = w.CreateEntity("B"), c = w.CreateEntity("C");
    b->Add<Box>();
    a->Add<Circle>();
    EntityRef child = w.CreateEntity("A/child", a);
    child->Add<Shape>();
    EXPECT_THAT(Owners(w), ElementsAre("A", "B", "A/child"));  // the list is made here
    c->Add<Circle>();
    a->Add<Box>();  // a second one on an older entity goes beside its first
    EXPECT_THAT(Owners(w), ElementsAre("A", "A", "B", "C", "A/child"));
    EXPECT_EQ(w.All<Box>().Count(), 2u);
    EXPECT_EQ(w.All<Circle>().First()->GetEntity().Name(), "A");
}

TEST_F(WorldIndexTest, StaysInStepWithActivationEnablingAndDestruction) {
    WorldEngine& w = MakeWorld();
    EntityRef a = w.CreateEntity("A"), b = w.CreateEntity("B"), c = w.CreateEntity("C");
    for (EntityRef e : {a, b, c}) e->Add<Circle>();
    EntityRef child = w.CreateEntity("B/child", b);
    Circle& inChild = child->Add<Circle>();
    ASSERT_EQ(Owners(w).size(), 4u);

    b->SetActive(false);  // its child goes with it
    EXPECT_THAT(Owners(w), ElementsAre("A", "C"));
    b->SetActive(true);  // back in its creation place, not at the end
    EXPECT_THAT(Owners(w), ElementsAre("A", "B", "C", "B/child"));
    inChild.SetEnabled(false);
    EXPECT_THAT(Owners(w), ElementsAre("A", "B", "C"));
    inChild.SetEnabled(true);

    w.Destroy(a);
    Frames(1);
    EXPECT_THAT(Owners(w), ElementsAre("B", "C", "B/child"));
    w.DestroyComponent(*c->Get<Circle>());
    Frames(1);
    EXPECT_THAT(Owners(w), ElementsAre("B", "B/child"));
    EntityRef staged = w.CreateEntity("Off");
    staged->SetActive(false);
    staged->Add<Circle>();  // on an inactive entity: not live, not listed
    EXPECT_THAT(Owners(w), ElementsAre("B", "B/child"));
}

TEST_F(WorldIndexTest, SceneLoadReplacesTheListedComponents) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
        {"name": "CamA", "components": [{"type": "Camera"}]}]})");
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [
        {"name": "Side", "components": [{"type": "Camera", "IsMain": false}]},
        {"name": "CamB", "components": [{"type": "Camera"}]}]})");
    types.Register<Camera>();
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    EXPECT_EQ(Camera::Main(w)->GetEntity().Name(), "CamA");
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    EXPECT_EQ(w.All<Camera>().Count(), 2u);
    EXPECT_EQ(Camera::Main(w)->GetEntity().Name(), "CamB");
    w.Find("CamB")->SetActive(false);
    EXPECT_EQ(Camera::Main(w), nullptr);
}

TEST_F(WorldIndexTest, AWalkSurvivesComponentsThatStopOrStartOnTheWay) {
    WorldEngine& w = MakeWorld();
    std::vector<EntityRef> es;
    for (int i = 0; i < 4; ++i) {
        es.push_back(w.CreateEntity("E" + std::to_string(i)));
        es.back()->Add<Circle>();
    }
    std::vector<std::string> seen;
    for (Circle* c : w.All<Circle>()) {
        seen.push_back(c->GetEntity().Name());
        if (seen.size() == 1) {
            es[1]->SetActive(false);               // stops before it is reached
            w.CreateEntity("New")->Add<Circle>();  // starts after the walk's end
        }
    }
    EXPECT_THAT(seen, ElementsAre("E0", "E2", "E3", "New"));
}

TEST_F(WorldIndexTest, TwoWorldsKeepTheirOwnLists) {
    WorldEngine& first = MakeWorld();
    first.CreateEntity("Only")->Add<Circle>();
    WorldEngine second(log, types, assets.Path());
    EXPECT_THAT(second.All<Circle>().ToVector(), IsEmpty());
    EXPECT_EQ(first.All<Circle>().Count(), 1u);
}

}  // namespace
}  // namespace brasvel::test
