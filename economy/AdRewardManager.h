// Grants a fixed number of coins for watching a rewarded video, from a watch-an-ad offer (the
// shops' "not enough coins" panel). The amount is set on the button; a reward is added to the
// balance as stored when it is granted, so purchases made meanwhile are kept.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "services/AdManager.h"

namespace brasvel {

class AdRewardManager : public Behaviour {
  public:
    Ref<brasvel::AdManager> AdManager;
    EntityRef ModalWatchAdPanel;

    static void Describe(ClassTable<AdRewardManager>& t) {
        t.Field<&AdRewardManager::AdManager>()
            .Field<&AdRewardManager::ModalWatchAdPanel>()
            .Method<&AdRewardManager::WatchAdGetCoins>();
    }

    void OnFirstFrame() override;
    // A reward of 0 or less is refused.
    void WatchAdGetCoins(int nrCoinsReward);

  private:
    void GrantCoins(int nrCoinsReward);

    int _totalNrOfCoins = 0;
};

}  // namespace brasvel
