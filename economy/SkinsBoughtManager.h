// Turns the cards of owned skins into selectable cards, every frame: their circle, glow and
// background buttons take presses, and their buy button and price tag go. Cards of skins not
// owned keep what the scene gives them. Each array is indexed by skin number; a short array
// only covers the skins it has entries for.
#pragma once

#include <array>
#include <vector>

#include "economy/Skin.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class SkinsBoughtManager : public Behaviour {
  public:
    std::vector<EntityRef> PriceContainerToDeactivate;
    std::vector<Ref<UiButton>> CircleSkinButtons;
    std::vector<Ref<UiButton>> CircleStarsGlowButtons;
    std::vector<Ref<UiButton>> FadedBlueContainerButtons;
    std::vector<Ref<UiButton>> BuyButtons;

    static void Describe(ClassTable<SkinsBoughtManager>& t) {
        t.Field<&SkinsBoughtManager::PriceContainerToDeactivate>()
            .Field<&SkinsBoughtManager::CircleSkinButtons>()
            .Field<&SkinsBoughtManager::CircleStarsGlowButtons>()
            .Field<&SkinsBoughtManager::FadedBlueContainerButtons>()
            .Field<&SkinsBoughtManager::BuyButtons>();
    }

    void OnFrame() override;

  private:
    void ShowOwned(size_t skin);

    std::array<int, Skin::kCount> _boughtSkin{};
};

}  // namespace brasvel
