#include "powerups/CharacterGravity.h"

#include <algorithm>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/World.h"

namespace brasvel {

CharacterGravity::State& CharacterGravity::For(Rigidbody2D& body) {
    State& s = body.GetWorld().Context().Get<State>();
    if (s.body != body.Id()) {
        s = State{};
        s.body = body.Id();
    }
    return s;
}

void CharacterGravity::Apply(Rigidbody2D& body) {
    body.SetGravityScale(Effective(body));
}

void CharacterGravity::SetPowerUpScale(Rigidbody2D& body, float scale) {
    For(body).PowerUpScale = scale;
    Apply(body);
}

void CharacterGravity::SetEffectChange(Rigidbody2D& body, Effect effect, float change) {
    State& s = For(body);
    const bool anyChange = s.Changes[0] != 0 || s.Changes[1] != 0;
    // With no effect running and no zone holding it, the body's scale is its own.
    if (!anyChange && s.zones.empty()) s.OwnScale = body.GetGravityScale();
    s.Changes[static_cast<int>(effect)] = change;
    s.PowerUpScale = s.OwnScale + s.Changes[0] + s.Changes[1];
    Apply(body);
}

float CharacterGravity::PowerUpScale(Rigidbody2D& body) {
    return For(body).PowerUpScale;
}

void CharacterGravity::EnterZone(Rigidbody2D& body, ObjectId zone, float scale) {
    State& s = For(body);
    auto it = std::find_if(s.zones.begin(), s.zones.end(),
                           [&](const State::Zone& z) { return z.id == zone; });
    if (it == s.zones.end())
        s.zones.push_back({zone, scale});
    else
        it->scale = scale;
    Apply(body);
}

void CharacterGravity::LeaveZone(Rigidbody2D& body, ObjectId zone) {
    State& s = For(body);
    std::erase_if(s.zones, [&](const State::Zone& z) { return z.id == zone; });
    Apply(body);
}

bool CharacterGravity::InsideZone(Rigidbody2D& body) {
    return !For(body).zones.empty();
}

float CharacterGravity::Effective(Rigidbody2D& body) {
    const State& s = For(body);
    return s.zones.empty() ? s.PowerUpScale : s.zones.back().scale;
}

}  // namespace brasvel
