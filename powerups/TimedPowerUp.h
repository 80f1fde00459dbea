// What the four timed power-ups on the character share: a duration chosen at the level's first
// frame from the upgrade bought in the shop, a pickup recognised by its tag, a countdown panel
// showing the time left with one decimal, and a restore task. Both the countdown and the
// restore task end the effect through one end routine, which does nothing the second time, so
// they may finish in either order; a pickup of the same kind while the effect lasts starts the
// time again at full length without changing anything twice. All times are scaled time, so a
// pause holds them.
#pragma once

#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class Entity;
class UiText;

class TimedPowerUp : public Behaviour {
  public:
    // Seconds an effect lasts for the stored upgrade level, read with default -1 (nothing
    // bought: 5 s; 1 to 6: 7, 10, 12, 15, 17, 20 s). A value the table does not hold (0, a
    // corrupt value, a longer price row) takes the nearest entry.
    static float DurationFor(int storedLevel);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsActive() const { return _collected; }
    float TimeLeft() const { return _time; }
    float Duration() const { return _initialTime; }

  protected:
    // The concrete power-up: its pickup tag, its shop name (of its "LevelPowerUp" key) and
    // its scene fields.
    virtual std::string_view PickupTag() const = 0;
    virtual std::string_view ShopName() const = 0;
    virtual Entity* Panel() const = 0;
    virtual UiText* TimeLeftText() const = 0;
    virtual const TemplateRef& Particle() const = 0;
    // Set-up steps of its own before and after the shared ones.
    virtual void BeforeSetUp() {}
    virtual void AfterSetUp() {}
    // The pickup sound (and what goes with it).
    virtual void Announce();
    // Whether the effect can start now; when not, the pickup stays in the level.
    virtual bool CanBegin() { return true; }
    virtual void Begin() = 0;
    virtual void Undo() = 0;
    virtual void CountdownEnded() {}

    // The restore task: waits the time left, then ends the effect.
    Task RestoreAfterTime();
    int _level = 0;  // the stored upgrade level minus one

  private:
    void End();

    float _initialTime = 0;
    float _time = 0;
    bool _collected = false;
    TaskHandle _restore;
};

}  // namespace brasvel
