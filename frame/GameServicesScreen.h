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
    // The entries are spread over these texts in order, filling one before the next.
    std::vector<Ref<UiText>> Columns;
    // How many entries one column holds before the list goes on to another page; 0: all.
    int EntriesPerColumn = 0;
    // Shows "page/pages" while there is more than one page; optional.
    Ref<UiText> PageText;
    std::string AchievementsTitle = "Achievements";
    std::string LeaderboardTitle = "Leaderboard";

    static void Describe(ClassTable<GameServicesScreen>& t) {
        t.Field<&GameServicesScreen::Panel>()
            .Field<&GameServicesScreen::Title>()
            .Field<&GameServicesScreen::Columns>()
            .Field<&GameServicesScreen::EntriesPerColumn>()
            .Field<&GameServicesScreen::PageText>()
            .Field<&GameServicesScreen::AchievementsTitle>()
            .Field<&GameServicesScreen::LeaderboardTitle>()
            .Method<&GameServicesScreen::Close>()
            .Method<&GameServicesScreen::NextPage>()
            .Method<&GameServicesScreen::PreviousPage>();
    }

    void OnFrame() override;
    // Tells the service its screen is closed; the panel follows on this behaviour's next frame
    // (the same frame when a button calls it), so the back key that closed it is not also
    // taken by the menu behind it.
    void Close();
    // Turn the list's pages; both wrap around.
    void NextPage();
    void PreviousPage();

  private:
    // The entries shown for a screen, one text each (an achievement's has two lines: its name,
    // then how it is earned and the player's progress).
    std::vector<std::string> Entries(const GameServices& service,
                                     GameServices::Screen screen) const;
    void Fill();
    int PageCount() const;

    GameServices::Screen _shown = GameServices::Screen::None;
    std::vector<std::string> _entries;
    int _page = 0;
};

}  // namespace brasvel
