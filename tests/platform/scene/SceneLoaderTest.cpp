// Scene files: fields set by name, references, templates, and broken files that must leave
// the current scene in place with one log line naming the file, entity and field.
#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "platform/scene/SceneLoader.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {
namespace {

class Settings : public Behaviour {
  public:
    int Count = 0;
    float Speed = 0;
    bool Flag = false;
    std::string Label;
    Vec2 Offset;
    Color Tint;
    std::vector<int> Numbers;
    EntityRef Target;
    Ref<HookRecorder> Recorder;
    TemplateRef Effect;
    AssetPath Sprite;

    static void Describe(ClassTable<Settings>& t) {
        t.Field<&Settings::Count>()
            .Field<&Settings::Speed>()
            .Field<&Settings::Flag>()
            .Field<&Settings::Label>()
            .Field<&Settings::Offset>()
            .Field<&Settings::Tint>()
            .Field<&Settings::Numbers>()
            .Field<&Settings::Target>()
            .Field<&Settings::Recorder>()
            .Field<&Settings::Effect>()
            .Field<&Settings::Sprite>();
    }
};

class SceneLoaderTest : public WorldFixture {
  protected:
    SceneLoaderTest() {
        types.Register<Settings>();
        assets.Write("sprites/dot.png", "not really a png, only its existence matters here");
        assets.Write("templates/Spark.json", R"({"version": 1, "entity": {"name": "Spark",
            "tag": "Effect", "children": [{"name": "Glow"}]}})");
        assets.Write("scenes/A.json", R"({"version": 1, "entities": [{"name": "Old"}]})");
    }
};

TEST_F(SceneLoaderTest, FieldsReferencesAndTemplatesAreSetFromTheFile) {
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [
      {"name": "Holder", "position": [1, 2], "rotation": 30, "scale": [2, 2],
       "components": [{"type": "Settings", "Count": 3, "Speed": 1.5, "Flag": true,
          "Label": "hi", "Offset": [4, 5], "Tint": [1, 0, 0], "Numbers": [1, 2, 3],
          "Target": "other", "Recorder": "other", "Effect": "templates/Spark.json",
          "Sprite": "sprites/dot.png"}]},
      {"name": "Other", "id": "other", "tag": "Enemy",
       "components": [{"type": "HookRecorder", "enabled": false}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    EntityRef holder = w.Find("Holder");
    ASSERT_TRUE(holder);
    auto* s = holder->Get<Settings>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Count, 3);
    EXPECT_FLOAT_EQ(s->Speed, 1.5f);
    EXPECT_TRUE(s->Flag);
    EXPECT_EQ(s->Label, "hi");
    EXPECT_EQ(s->Offset, (Vec2{4, 5}));
    EXPECT_EQ(s->Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(s->Numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(s->Target);
    EXPECT_EQ(s->Target->Tag(), "Enemy");
    ASSERT_TRUE(s->Recorder);
    EXPECT_FALSE(s->Recorder->IsEnabled());
    EXPECT_EQ(s->Sprite.path, "sprites/dot.png");
    EXPECT_FLOAT_EQ(holder->Rotation().z, 30);
    // A template copy is a deep copy: children included, at the given place.
    EntityRef spark = w.Instantiate(s->Effect, {3, 4, 0});
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->Tag(), "Effect");
    EXPECT_TRUE(spark->FindChild("Glow"));
    EXPECT_FLOAT_EQ(spark->Position().x, 3);
    EntityRef second = w.Instantiate(s->Effect, {0, 0, 0}, {}, holder);
    EXPECT_TRUE(second->Parent() == holder);
}

// The page ships the sounds as Ogg Vorbis under the names the scenes give as WAV files.
TEST_F(SceneLoaderTest, ASoundNamedAsWavLoadsFromItsOggFile) {
    assets.Write("sounds/Tune.ogg", "OggS");
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [{"name": "Holder",
      "components": [{"type": "Settings", "Sprite": "sounds/Tune.wav"}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    EXPECT_EQ(w.Find("Holder")->Get<Settings>()->Sprite.path, "sounds/Tune.wav");
}

// A page still fetching a scene's art holds the load, with the current scene running on and
// one line said, and loads it in the first frame the files are there.
TEST_F(SceneLoaderTest, ARequestedSceneWaitsUntilItsFilesAreReady) {
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [{"name": "New"}]})");
    WorldEngine& w = MakeWorld();
    bool ready = false;
    std::vector<std::string> asked;
    w.Director().SetSceneFilesReady([&](const std::string& file) {
        asked.push_back(file);
        return ready;
    });
    ASSERT_TRUE(w.Director().LoadSceneNow(0));  // at start-up the page has waited already
    log.ClearCaptured();
    ASSERT_TRUE(w.LoadScene("B"));
    Frames(3);
    EXPECT_TRUE(w.Find("Old"));
    EXPECT_EQ(w.ActiveSceneName(), "A");
    EXPECT_EQ(asked, (std::vector<std::string>(3, "scenes/B.json")));
    EXPECT_EQ(log.Captured(), (std::vector<std::string>{"Scene waits for its files: B"}));
    ready = true;
    Frames(1);
    EXPECT_EQ(w.ActiveSceneName(), "B");
    EXPECT_TRUE(w.Find("New"));
    EXPECT_FALSE(w.Find("Old"));
    Frames(2);
    EXPECT_EQ(asked.size(), 4u);  // nothing pending: not asked again
}

// Everything a load sets, entity by entity in creation order, as text to compare.
std::string Describe(World& w) {
    std::ostringstream out;
    w.ForEachEntity([&](Entity& e) {
        const Placement& p = e.Local();
        EntityRef parent = e.Parent();
        out << e.Name() << " tag=" << e.Tag() << " active=" << e.ActiveSelf()
            << " parent=" << (parent ? parent->Name() : "-") << " at=" << p.position.x << ","
            << p.position.y << "," << p.position.z << " rot=" << p.rotation.z
            << " scale=" << p.scale.x << "," << p.scale.y << ":";
        for (auto& c : e.Components()) {
            out << " " << c->TypeName() << (c->IsEnabled() ? "" : "(off)");
            if (auto* s = dynamic_cast<Settings*>(c.get()))
                out << "{" << s->Count << " " << s->Label << " "
                    << (s->Target ? s->Target->Name() : "-") << " "
                    << (s->Recorder ? s->Recorder->GetEntity().Name() : "-") << "}";
        }
        out << "\n";
    });
    return out.str();
}

// A reload is built from what the first load checked and decoded; it must give the same scene,
// and what lies outside the file (assets, templates) is still checked every time.
TEST_F(SceneLoaderTest, AReloadBuildsTheSameSceneAndStillChecksTheFilesItNames) {
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [
      {"name": "Root", "tag": "Top", "position": [1, 2, 3], "rotation": [0, 0, 45],
       "children": [
         {"name": "Kid", "active": false, "scale": [2, 3],
          "components": [{"type": "HookRecorder", "enabled": false},
                         {"type": "Settings", "Count": 4, "Label": "a", "Target": "twin",
                          "Recorder": "Kid", "Sprite": "sprites/dot.png"}]},
         {"name": "Twin", "id": "twin", "rotation": -7}]},
      {"name": "Second", "components": [{"type": "Settings", "Target": "Root"}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    const std::string first = Describe(w);
    EXPECT_EQ(
        first,
        "Root tag=Top active=1 parent=- at=1,2,3 rot=45 scale=1,1:\n"
        "Kid tag=Untagged active=0 parent=Root at=0,0,0 rot=0 scale=2,3: "
        "HookRecorder(off) Settings{4 a Twin Kid}\n"
        "Twin tag=Untagged active=1 parent=Root at=0,0,0 rot=-7 scale=1,1:\n"
        "Second tag=Untagged active=1 parent=- at=0,0,0 rot=0 scale=1,1: Settings{0  Root -}\n");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(w.Director().LoadSceneNow(0));
        ASSERT_TRUE(w.Director().LoadSceneNow(1));
        EXPECT_EQ(Describe(w), first);
    }
    // The file is unchanged but a file it names is gone: the load fails as a first one would.
    std::filesystem::remove(assets.Path() / "sprites/dot.png");
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    log.ClearCaptured();
    EXPECT_FALSE(w.Director().LoadSceneNow(1));
    EXPECT_EQ(log.Captured(), (std::vector<std::string>{
                                  "Scene file error: scenes/B.json, entity 'Root/Kid': "
                                  "Settings.Sprite: asset 'sprites/dot.png' does not exist"}));
    EXPECT_EQ(w.ActiveSceneName(), "A");
    EXPECT_EQ(w.EntityCount(), 1u);
}

// A file written again is read again, and so is one whose types were registered again.
TEST_F(SceneLoaderTest, AChangedFileOrTypeIsTakenUpByTheNextLoad) {
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [{"name": "One",
      "components": [{"type": "Settings", "Count": 1}]}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [{"name": "Two", "position": [5, 0],
      "components": [{"type": "Settings", "Count": 22}]}]})");
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    EXPECT_EQ(Describe(w),
              "Two tag=Untagged active=1 parent=- at=5,0,0 rot=0 scale=1,1: "
              "Settings{22  - -}\n");
    // The same name now makes another class, one without the field.
    types.Register<HookRecorder>("Settings");
    log.ClearCaptured();
    EXPECT_FALSE(w.Director().LoadSceneNow(1));
    EXPECT_THAT(log.Captured(), ::testing::ElementsAre(::testing::HasSubstr(
                                    "entity 'Two': Settings has no field \"Count\"")));
    assets.Write("scenes/B.json", R"({"version": 1, "entities": [{"name": "Three", "scale": 1}]})");
    log.ClearCaptured();
    EXPECT_FALSE(w.Director().LoadSceneNow(1));
    EXPECT_THAT(log.Captured(), ::testing::ElementsAre(::testing::HasSubstr(
                                    "entity 'Three': \"scale\": expected 2 or 3 numbers")));
    EXPECT_TRUE(w.Find("Two"));
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* expected;  // a part of the log line
};

class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, LogsOneLineAndKeepsThePreviousScene) {
    assets.Write("scenes/B.json", GetParam().text);
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(0));
    log.ClearCaptured();
    ASSERT_TRUE(w.LoadScene(1));
    Frames(1);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_THAT(log.Captured()[0], ::testing::HasSubstr("scenes/B.json"));
    EXPECT_THAT(log.Captured()[0], ::testing::HasSubstr(GetParam().expected));
    EXPECT_TRUE(w.Find("Old"));
    EXPECT_EQ(w.ActiveSceneName(), "A");
    EXPECT_EQ(w.EntityCount(), 1u);  // nothing of the bad file is left behind
}

std::string Nested(int depth) {
    std::string s =
        R"({"version": 1, "entities": [{"name": "Deep", "components": [{"type": "Settings", "Numbers": )";
    s += std::string(depth, '[') + std::string(depth, ']') + "}]}]}";
    return s;
}
const std::string kTooDeep = Nested(200);

// One more than a file may hold, as children of one entity.
std::string ManyEntities(size_t count) {
    std::string s = R"({"version": 1, "entities": [{"name": "Root", "children": [)";
    for (size_t i = 1; i < count; ++i) s += std::string(i > 1 ? "," : "") + R"({"name": "E"})";
    return s + "]}]}";
}
const std::string kTooMany = ManyEntities(SceneLoader::kMaxEntities + 1);

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"JsonError", R"({"version": 1, "entities": [{"name": "X",)", "parse error"},
        BrokenCase{"NoVersion", R"({"entities": []})", "needs \"version\""},
        // 2^32 + 1: an int reads it as 1.
        BrokenCase{"VersionBeyondAnInt", R"({"version": 4294967297, "entities": []})",
                   "needs \"version\": 1"},
        BrokenCase{
            "UnknownBehaviour",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Nope"}]}]})",
            "entity 'X': unknown component type \"Nope\""},
        BrokenCase{
            "UnknownField",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Cuont": 1}]}]})",
            "entity 'X': Settings has no field \"Cuont\""},
        BrokenCase{
            "WrongType",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Count": "three"}]}]})",
            "entity 'X': Settings.Count: expected an integer"},
        BrokenCase{
            "DanglingReference",
            R"({"version": 1, "entities": [{"name": "X", "children": [{"name": "Y", "components": [{"type": "Settings", "Target": "ghost"}]}]}]})",
            "entity 'X/Y': Settings.Target: no entity with id 'ghost'"},
        BrokenCase{
            "ReferenceOfWrongKind",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Recorder": "X"}]}]})",
            "Settings.Recorder: entity 'X' has no component"},
        BrokenCase{
            "MissingTemplate",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Effect": "templates/None.json"}]}]})",
            "does not exist"},
        BrokenCase{
            "AssetOutsideTheFolder",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Sprite": "../../etc/passwd"}]}]})",
            "leaves the assets folder"},
        BrokenCase{"BadPlacement",
                   R"({"version": 1, "entities": [{"name": "X", "position": [1]}]})",
                   "\"position\": expected 2 or 3 numbers"},
        BrokenCase{"TooDeep", kTooDeep.c_str(), "nested deeper than"},
        BrokenCase{"TooManyEntities", kTooMany.c_str(),
                   "entity 'Root/E': more than 20000 entities in one file"},
        // A number past a double's range is an error of the file, not an abort.
        BrokenCase{"NumberBeyondADouble",
                   R"({"version": 1, "entities": [{"name": "X", "position": [1e400, 0]}]})",
                   "out_of_range"},
        BrokenCase{"NumberBeyondAFloat",
                   R"({"version": 1, "entities": [{"name": "X", "position": [1e300, 0]}]})",
                   "\"position\": expected 2 or 3 numbers in range"},
        BrokenCase{
            "FieldBeyondAFloat",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Speed": -1e39}]}]})",
            "Settings.Speed: number out of range"},
        BrokenCase{
            "IntegerPastTheSignedRange",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Count": 18446744073709551615}]}]})",
            "Settings.Count: integer out of range"},
        // Fields are set after every entity exists, in the file's order: the first bad one
        // is named, whether its type lacks it or its value is wrong.
        BrokenCase{
            "BadValueBeforeAMissingField",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Count": "three"}]}, {"name": "Y", "components": [{"type": "Settings", "Cuont": 1}]}]})",
            "entity 'X': Settings.Count: expected an integer"},
        BrokenCase{
            "MissingFieldBeforeABadValue",
            R"({"version": 1, "entities": [{"name": "X", "components": [{"type": "Settings", "Cuont": 1}]}, {"name": "Y", "components": [{"type": "Settings", "Count": "three"}]}]})",
            "entity 'X': Settings has no field \"Cuont\""},
        BrokenCase{"NameNotAString", R"({"version": 1, "entities": [{"name": 7}]})",
                   "missing \"name\" (a string)"},
        BrokenCase{"ChildNameNotAString",
                   R"({"version": 1, "entities": [{"name": "X", "children": [{"name": ["Y"]}]}]})",
                   "entity 'X/Entity': missing \"name\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, ListedScenesMayShareAFile) {
    assets.Write("scenes/scenes.json",
                 R"({"version": 1, "scenes": ["A", {"name": "Level04", "file": "A"}]})");
    WorldEngine& w = MakeWorld();
    ASSERT_TRUE(w.Director().LoadSceneNow(1));
    EXPECT_EQ(w.ActiveSceneName(), "Level04");
    EXPECT_TRUE(w.Find("Old"));
}

TEST_F(SceneLoaderTest, NamesAndIndicesOutsideTheListAreRefused) {
    WorldEngine& w = MakeWorld();
    EXPECT_FALSE(w.LoadScene(7));
    EXPECT_FALSE(w.LoadScene(-1));
    EXPECT_FALSE(w.LoadScene("../scenes/A"));
    EXPECT_FALSE(w.LoadScene("Level99"));
    EXPECT_TRUE(log.Contains("Scene not in the scene list: ../scenes/A"));
    EXPECT_TRUE(log.Contains("Scene index not in the scene list: 7"));
}

}  // namespace
}  // namespace brasvel::test
