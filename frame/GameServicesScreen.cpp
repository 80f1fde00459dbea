#include "frame/GameServicesScreen.h"

#include <algorithm>
#include <cmath>

#include "frame/AchievementCatalogue.h"
#include "frame/AchievementIds.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

std::vector<std::string> GameServicesScreen::Entries(const GameServices& service,
                                                     GameServices::Screen screen) const {
    std::vector<std::string> entries;
    if (screen == GameServices::Screen::Achievements) {
        const auto* ids = GetWorld().Context().Find<AchievementIds>();
        for (const auto& a : service.Achievements()) {
            std::string entry = (a.unlocked ? "\u2605 " : "\u2606 ") + a.name;
            const std::string_view key = ids ? ids->KeyOf(a.id) : std::string_view(a.id);
            if (const AchievementCatalogue::Entry* known = AchievementCatalogue::Find(key)) {
                entry += "\n    " + AchievementCatalogue::Detail(*known, Prefs(), a.unlocked);
            } else if (!a.unlocked && a.progress > 0) {
                entry += " (" + std::to_string(static_cast<int>(std::floor(a.progress))) + "%)";
            }
            entries.push_back(std::move(entry));
        }
    } else if (screen == GameServices::Screen::Leaderboard) {
        for (const auto& board : service.Leaderboards()) {
            std::string line = board.name + ": ";
            line += board.best ? service.PlayerName() + " " + std::to_string(*board.best)
                               : "no score yet";
            entries.push_back(std::move(line));
        }
    }
    if (entries.empty()) entries.push_back("Nothing here yet");
    return entries;
}

int GameServicesScreen::PageCount() const {
    const size_t perPage = static_cast<size_t>(std::max(EntriesPerColumn, 0)) * Columns.size();
    if (perPage == 0) return 1;
    return static_cast<int>((_entries.size() + perPage - 1) / perPage);
}

void GameServicesScreen::Fill() {
    if (UiText* title = Title.Get())
        title->Text =
            _shown == GameServices::Screen::Achievements ? AchievementsTitle : LeaderboardTitle;
    const int pages = PageCount();
    if (UiText* page = PageText.Get())
        page->Text = pages > 1 ? std::to_string(_page + 1) + "/" + std::to_string(pages) : "";
    std::vector<UiText*> columns;
    for (const auto& c : Columns)
        if (UiText* text = c.Get()) columns.push_back(text);
    if (columns.empty()) return;
    // One page's entries, spread over the columns, filling one before the next.
    const size_t perPage =
        pages > 1 ? static_cast<size_t>(EntriesPerColumn) * Columns.size() : _entries.size();
    const size_t first = static_cast<size_t>(_page) * perPage;
    const size_t count = std::min(perPage, _entries.size() - first);
    const size_t perColumn = (count + columns.size() - 1) / columns.size();
    for (size_t c = 0; c < columns.size(); ++c) {
        std::string text;
        for (size_t i = c * perColumn; i < count && i < (c + 1) * perColumn; ++i) {
            if (!text.empty()) text += '\n';
            text += _entries[first + i];
        }
        columns[c]->Text = std::move(text);
    }
}

void GameServicesScreen::OnFrame() {
    World& world = GetWorld();
    const GameServices* service = world.Context().Find<GameServices>();
    const GameServices::Screen now = service ? service->ShownScreen() : GameServices::Screen::None;
    if (now != _shown) {
        _shown = now;
        _page = 0;
        if (now != GameServices::Screen::None) {
            _entries = Entries(*service, now);
            Fill();
        }
        if (Panel) Panel->SetActive(now != GameServices::Screen::None);
    }
    if (_shown != GameServices::Screen::None && world.BackPressed()) Close();
}

void GameServicesScreen::Close() {
    if (GameServices* service = GetWorld().Context().Find<GameServices>()) service->CloseScreen();
}

void GameServicesScreen::NextPage() {
    if (_shown == GameServices::Screen::None) return;
    _page = (_page + 1) % PageCount();
    Fill();
}

void GameServicesScreen::PreviousPage() {
    if (_shown == GameServices::Screen::None) return;
    const int pages = PageCount();
    _page = (_page + pages - 1) % pages;
    Fill();
}

}  // namespace brasvel
