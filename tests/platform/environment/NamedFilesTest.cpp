// A page waits for the files a scene names before loading it: every picture or sound path in the
// text is found, once each, and nothing else is taken for one.
#include <gtest/gtest.h>

#include "platform/environment/NamedFiles.h"

namespace brasvel::environment {
namespace {

using Files = std::vector<std::string>;

TEST(NamedAssetFiles, FindsEachPictureAndSoundOnce) {
    const char* scene = R"({"version": 1, "entities": [
      {"name": "Sky", "components": [{"type": "SpriteRenderer", "Sprite": "sprites/bg_egypt.png"}]},
      {"name": "Fit", "components": [{"type": "ChangeBackgroundImageHelper",
          "Image4x3": "sprites/bg_egypt_4x3.png", "Image16x9": "sprites/bg_egypt.png"}]},
      {"name": "Tune", "components": [{"type": "MusicSource", "Clip": "sounds/Music.ogg",
          "Other": "sounds/Win.wav"}]}]})";
    EXPECT_EQ(NamedAssetFiles(scene), (Files{"sprites/bg_egypt.png", "sprites/bg_egypt_4x3.png",
                                             "sounds/Music.ogg", "sounds/Win.wav"}));
}

TEST(NamedAssetFiles, TakesNothingElseForAFile) {
    const char* cases[] = {
        R"({"Label": "Level Won!", "Clip": "Music", "Template": "templates/Spark.json"})",
        R"({"Sprite": "/etc/x.png", "Other": "../x.png", "Mid": "sprites/../../x.png"})",
        R"({"Spaced": "a b.png", "Bare": ".png", "Upper": "x.PNG"})",
        R"({"Open": "sprites/never_closed.png)",
        "",
    };
    for (const char* text : cases) EXPECT_TRUE(NamedAssetFiles(text).empty()) << text;
}

}  // namespace
}  // namespace brasvel::environment
