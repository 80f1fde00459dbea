// The win panel's coin line: shows the coins gained in the level and offers to add them once
// more for watching a rewarded video. The offer is taken at most once per panel; until then the
// line follows the level's count, so a coin picked up in the winning frame is shown and doubled.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"
#include "services/AdManager.h"

namespace brasvel {

class EndLevelCoinsManager : public Behaviour {
  public:
    Ref<brasvel::AdManager> AdManager;
    Ref<UiText> CoinsNrText;
    EntityRef DoubleCoinsContainer;

    static void Describe(ClassTable<EndLevelCoinsManager>& t) {
        t.Field<&EndLevelCoinsManager::AdManager>()
            .Field<&EndLevelCoinsManager::CoinsNrText>()
            .Field<&EndLevelCoinsManager::DoubleCoinsContainer>()
            .Method<&EndLevelCoinsManager::WatchAdDoubleCoins>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;
    void WatchAdDoubleCoins();

    bool Doubled() const { return _doubled; }

  private:
    void DoubleCoins();
    void ShowCount(int count);

    int _coinsGainedInCurrentLevel = 0;
    bool _doubled = false;
};

}  // namespace brasvel
