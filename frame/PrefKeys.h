// Every key of the preferences store the game reads or writes, in one place, so a key is never
// spelled twice. The defaults differ between readers and stay at each read.
#pragma once

#include <string>
#include <string_view>

namespace brasvel {

struct PrefKeys {
    // Fixed keys.
    static constexpr std::string_view MaxLevelReached = "MaxLevelReached";
    static constexpr std::string_view LevelReached = "LevelReached";
    static constexpr std::string_view StarsXmlCreated = "StarsXmlCreated";
    static constexpr std::string_view TotalNumberOfStars = "TotalNumberOfStars";
    // The total before the star record was last mended or made again; 0 once it caught up.
    static constexpr std::string_view TotalNumberOfStarsKept = "TotalNumberOfStarsKept";
    static constexpr std::string_view TotalNumberOfCoins = "TotalNumberOfCoins";
    static constexpr std::string_view UnlockedChallenges = "UnlockedChallenges";
    static constexpr std::string_view SkinAquired = "SkinAquired";
    static constexpr std::string_view UserRated = "UserRated";
    static constexpr std::string_view TotalNrOfSessions = "TotalNrOfSessions";
    static constexpr std::string_view UseSoundHelper = "UseSoundHelper";

    // The power-up shop's entry names, which build the "LevelPowerUp" keys.
    static constexpr std::string_view MagnetTimer = "MagnetTimer";
    static constexpr std::string_view InvincibilityTimer = "InvincibilityTimer";
    static constexpr std::string_view SpeedTimer = "SpeedTimer";
    static constexpr std::string_view SlowMotionTimer = "SlowMotionTimer";

    // "LevelPowerUp" + the shop's power-up name, e.g. "LevelPowerUpMagnetTimer".
    static std::string LevelPowerUp(std::string_view powerUpName) {
        std::string key = "LevelPowerUp";
        key += powerUpName;
        return key;
    }
    // "AchievementEarned" + an achievement key: 1 once the player has been told of it.
    static std::string AchievementEarned(std::string_view achievementKey) {
        std::string key = "AchievementEarned";
        key += achievementKey;
        return key;
    }
    // "HintTaken" + a level number: 1 once that level's hint was paid for (or taken free).
    static std::string HintTaken(int level) { return "HintTaken" + std::to_string(level); }
    // "FreeHintUsed" + a chapter's first level number: 1 once that chapter's free hint is spent.
    static std::string FreeHintUsed(int chapterFirstLevel) {
        return "FreeHintUsed" + std::to_string(chapterFirstLevel);
    }
    // "SkinBought" + the skin number in decimal, e.g. "SkinBought5".
    static std::string SkinBought(int skinNumber) {
        return "SkinBought" + std::to_string(skinNumber);
    }
};

}  // namespace brasvel
