#include "powerups/TimedPowerUp.h"

#include <array>
#include <cstdio>
#include <utility>

#include "frame/GlobalRefs.h"
#include "frame/PrefKeys.h"
#include "frame/SoundManager.h"
#include "platform/io/PreferencesStore.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiText.h"

namespace brasvel {

namespace {
// Stored upgrade level (read with default -1) to seconds.
constexpr std::array<std::pair<int, float>, 7> kDurations{
    {{-1, 5}, {1, 7}, {2, 10}, {3, 12}, {4, 15}, {5, 17}, {6, 20}}};
}  // namespace

float TimedPowerUp::DurationFor(int storedLevel) {
    // Nothing bought (absent, or the shop's own 0) and anything below is the base time;
    // anything past the last purchase is the longest.
    if (storedLevel <= 0) return kDurations.front().second;
    for (const auto& [level, seconds] : kDurations)
        if (level == storedLevel) return seconds;
    return kDurations.back().second;
}

void TimedPowerUp::OnFirstFrame() {
    BeforeSetUp();
    if (Entity* panel = Panel()) panel->SetActive(false);
    const int stored = Prefs().GetInt(PrefKeys::LevelPowerUp(ShopName()), -1);
    _level = stored - 1;
    _initialTime = DurationFor(stored);
    _collected = false;
    _time = _initialTime;
    AfterSetUp();
}

void TimedPowerUp::Announce() {
    if (SoundManager* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        sound->PlayOneShot("PowerUpCollect");
}

void TimedPowerUp::OnTriggerEnter(Collider& other) {
    Entity& pickup = other.GetEntity();
    if (!pickup.CompareTag(PickupTag())) return;
    Announce();
    if (!CanBegin()) return;
    if (_collected) {
        // The same kind again: the time starts over; the effect is already there.
        _restore.Stop();
    } else {
        _collected = true;
        Begin();
    }
    _time = _initialTime;
    World& world = GetWorld();
    if (const TemplateRef& particle = Particle())
        world.Instantiate(particle, pickup.Position(), Vec3{});
    world.Destroy(EntityRef(&pickup));
    _restore = StartTask(RestoreAfterTime());
}

Task TimedPowerUp::RestoreAfterTime() {
    co_await WaitForSeconds(_time);
    End();
}

void TimedPowerUp::OnFrame() {
    if (!_collected) return;
    _time -= Time().deltaTime;
    if (Entity* panel = Panel()) panel->SetActive(true);
    if (UiText* text = TimeLeftText()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", _time > 0 ? double(_time) : 0.0);
        text->Text = shown;
    }
    if (_time <= 0) End();
}

void TimedPowerUp::End() {
    if (!_collected) return;
    _collected = false;
    _restore.Stop();
    if (Entity* panel = Panel()) panel->SetActive(false);
    _time = _initialTime;
    CountdownEnded();
    Undo();
}

}  // namespace brasvel
