#include "frame/GameServicesScreen.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

std::vector<std::string> GameServicesScreen::Lines(const GameServices& service,
                                                   GameServices::Screen screen) {
    std::vector<std::string> lines;
    if (screen == GameServices::Screen::Achievements) {
        for (const auto& a : service.Achievements()) {
            std::string line = (a.unlocked ? "\u2605 " : "\u2606 ") + a.name;
            if (!a.unlocked && a.progress > 0)
                line += " (" + std::to_string(static_cast<int>(std::floor(a.progress))) + "%)";
            lines.push_back(std::move(line));
        }
    } else if (screen == GameServices::Screen::Leaderboard) {
        for (const auto& board : service.Leaderboards()) {
            std::string line = board.name + ": ";
            line += board.best ? service.PlayerName() + " " + std::to_string(*board.best)
                               : "no score yet";
            lines.push_back(std::move(line));
        }
    }
    if (lines.empty()) lines.push_back("Nothing here yet");
    return lines;
}

void GameServicesScreen::Fill(const GameServices& service, GameServices::Screen screen) {
    if (UiText* title = Title.Get())
        title->Text =
            screen == GameServices::Screen::Achievements ? AchievementsTitle : LeaderboardTitle;
    std::vector<UiText*> columns;
    for (const auto& c : Columns)
        if (UiText* text = c.Get()) columns.push_back(text);
    if (columns.empty()) return;
    const std::vector<std::string> lines = Lines(service, screen);
    const size_t perColumn = (lines.size() + columns.size() - 1) / columns.size();
    for (size_t c = 0; c < columns.size(); ++c) {
        std::string text;
        for (size_t i = c * perColumn; i < lines.size() && i < (c + 1) * perColumn; ++i) {
            if (!text.empty()) text += '\n';
            text += lines[i];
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
        if (now != GameServices::Screen::None) Fill(*service, now);
        if (Panel) Panel->SetActive(now != GameServices::Screen::None);
    }
    if (_shown != GameServices::Screen::None && world.BackPressed()) Close();
}

void GameServicesScreen::Close() {
    if (GameServices* service = GetWorld().Context().Find<GameServices>()) service->CloseScreen();
}

}  // namespace brasvel
