// The game's own achievements and leaderboard screen, for a game service that draws none of
// its own (our local service): while the service reports one of its screens as shown, the
// panel is shown and lists that screen's entries; the close button and the back key close it.
// It sits on an entity that stays active, since the panel it shows and hides is not its own.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/services/GameServices.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class GameServicesScreen : public Behaviour {
  public:
    EntityRef Panel;
    Ref<UiText> Title;
    // The entries are spread over these texts in order, one line each, filling one before
    // the next.
    std::vector<Ref<UiText>> Columns;
    std::string AchievementsTitle = "Achievements";
    std::string LeaderboardTitle = "Leaderboard";

    static void Describe(ClassTable<GameServicesScreen>& t) {
        t.Field<&GameServicesScreen::Panel>()
            .Field<&GameServicesScreen::Title>()
            .Field<&GameServicesScreen::Columns>()
            .Field<&GameServicesScreen::AchievementsTitle>()
            .Field<&GameServicesScreen::LeaderboardTitle>()
            .Method<&GameServicesScreen::Close>();
    }

    void OnFrame() override;
    // Tells the service its screen is closed; the panel follows on this behaviour's next frame
    // (the same frame when a button calls it), so the back key that closed it is not also
    // taken by the menu behind it.
    void Close();

    // The lines shown for a screen.
    static std::vector<std::string> Lines(const GameServices& service, GameServices::Screen screen);

  private:
    void Fill(const GameServices& service, GameServices::Screen screen);

    GameServices::Screen _shown = GameServices::Screen::None;
};

}  // namespace brasvel
