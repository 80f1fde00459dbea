// Picks up the coins the character touches: each one tagged "Coin" adds 2 to the stored balance
// and is removed, the coin counter flashes ("ShowCoinUI", at most once every 3 s), and the
// coins gained in this level are counted for the win panel. The count starts at 0 at the
// level's first frame and is brought up to date at each pickup, so the win panel, which may
// open in the frame of the last coin, always sees it.
#pragma once

#include <vector>

#include "platform/core/Ids.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class World;

class CollectCoins : public Behaviour {
  public:
    struct SharedFlags {
        // The stored balance now minus the balance at this level's first frame, with what was
        // spent in the level (a hint) added back: the coins the level gave.
        int CoinsGainedInCurrentLevel = 0;
        int CoinsSpentInCurrentLevel = 0;
    };
    static SharedFlags& Flags(World& world);
    static constexpr int kCoinValue = 2;

    Ref<Animator> CoinUIAnimator;
    TemplateRef ParticleToInstantiate;
    Ref<UiText> TextCoinsGainedInCurrentLevel;

    static void Describe(ClassTable<CollectCoins>& t) {
        t.Field<&CollectCoins::CoinUIAnimator>()
            .Field<&CollectCoins::ParticleToInstantiate>()
            .Field<&CollectCoins::TextCoinsGainedInCurrentLevel>()
            .Routine<&CollectCoins::WaitFewSeconds>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Task WaitFewSeconds();
    void UpdateGained();

    int _totalNumberOfCoins = 0;
    int _totalNumberOfCoinsAtTheBegginingOfTheLevel = 0;
    int _ok = 0;
    std::vector<ObjectId> _taken;  // coins counted, until their removal at the frame's end
};

}  // namespace brasvel
