// The black smoke kills where it is seen: its picture covers the whole of the box it kills
// with, in every shipped level that has it, so a ball never dies short of the cloud it
// visibly touched.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;
constexpr float kPixelsPerUnit = 72;  // reference pixels (a 1280x720 screen) per world unit
// How far inside its deadly area the picture must be drawn: the outline itself may be the
// picture's soft edge.
constexpr float kInsetPixels = 2;

// The picture's coverage (0..1) at a point of the sprite's own area, (0, 0) its middle, y up.
float CoverageAt(SDL_Surface* picture, Vec2 size, Vec2 local) {
    const int x = static_cast<int>((local.x / size.x + 0.5f) * static_cast<float>(picture->w));
    const int y = static_cast<int>((0.5f - local.y / size.y) * static_cast<float>(picture->h));
    if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) return 0;
    const auto* row = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch;
    uint8_t r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], picture->format, &r, &g, &b, &a);
    return static_cast<float>(a) / 255.0f;
}

// The outline of a box or circle collider, drawn in by `inset` world units, a point every
// reference pixel.
std::vector<Vec2> InsetOutline(const json& collider, float inset) {
    const Vec2 offset{collider.value("Offset", json::array({0, 0}))[0].get<float>(),
                      collider.value("Offset", json::array({0, 0}))[1].get<float>()};
    std::vector<Vec2> points;
    const float step = 1.0f / kPixelsPerUnit;
    if (collider["type"] == "CircleCollider2D") {
        const float r = collider["Radius"].get<float>() - inset;
        const int n = static_cast<int>(2 * 3.14159265f * r / step);
        for (int i = 0; i < n; ++i) {
            const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
            points.push_back(offset + Vec2{r * std::cos(a), r * std::sin(a)});
        }
        return points;
    }
    const float hx = collider["Size"][0].get<float>() / 2 - inset;
    const float hy = collider["Size"][1].get<float>() / 2 - inset;
    for (float x = -hx; x <= hx; x += step) {
        points.push_back(offset + Vec2{x, -hy});
        points.push_back(offset + Vec2{x, hy});
    }
    for (float y = -hy; y <= hy; y += step) {
        points.push_back(offset + Vec2{-hx, y});
        points.push_back(offset + Vec2{hx, y});
    }
    return points;
}

struct EnemyLook {
    std::string where;  // the first level and entity that has it
    json sprite;
    json collider;
};

// Each still enemy of the shipped levels drawn with `picture`, one per size and deadly area.
std::map<std::string, EnemyLook> StillEnemies(const std::string& picture) {
    std::map<std::string, EnemyLook> looks;
    for (int level = 1; level <= 45; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "Level%02d.json", level);
        const json scene = json::parse(ReadText(kAssets / "scenes" / name));
        for (const json& e : scene["entities"]) {
            if (e.value("tag", "") != "Enemy") continue;
            const json* sprite = nullptr;
            const json* collider = nullptr;
            bool moves = false;
            for (const json& c : e["components"]) {
                const std::string type = c["type"];
                if (type == "SpriteRenderer") sprite = &c;
                if (type == "BoxCollider2D" || type == "CircleCollider2D") collider = &c;
                if (type == "RotateObject") moves = true;  // sweeps more than its picture
            }
            if (!sprite || !collider || moves || sprite->value("Sprite", "") != picture) continue;
            const std::string key = sprite->dump() + collider->dump();
            if (!looks.count(key))
                looks[key] = {std::string(name) + " " + e.value("name", ""), *sprite, *collider};
        }
    }
    return looks;
}

TEST(EnemyArtTest, TheBlackSmokeIsDrawnOverAllOfItsDeadlyBox) {
    const auto looks = StillEnemies("sprites/enemy_smoke.png");
    ASSERT_FALSE(looks.empty());
    for (const auto& [key, look] : looks) {
        const std::string file = look.sprite["Sprite"];
        SDL_Surface* loaded = IMG_Load((kAssets / file).c_str());
        ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        // A mirrored picture (a negative size) covers the same area turned round.
        const float sx = look.sprite["Size"][0].get<float>();
        const Vec2 size{std::fabs(sx), std::fabs(look.sprite["Size"][1].get<float>())};
        int bare = 0;
        std::ostringstream first;
        for (Vec2 p : InsetOutline(look.collider, kInsetPixels / kPixelsPerUnit)) {
            const Vec2 inPicture{sx < 0 ? -p.x : p.x, p.y};
            if (CoverageAt(picture, size, inPicture) >= 0.5f) continue;
            if (bare++ < 4) first << " (" << p.x << ", " << p.y << ")";
        }
        EXPECT_EQ(bare, 0) << look.where << " (" << file << ") kills where nothing is drawn, at"
                           << first.str() << " of its deadly outline, among others";
        SDL_FreeSurface(picture);
    }
}

}  // namespace
}  // namespace brasvel::test
