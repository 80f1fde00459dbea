// What the player is told while this copy of the game cannot save (another copy owns the data
// folder): a standing line on screen for as long as it lasts, and no purchase, since coins spent
// here would come back and the thing bought would be gone after a restart.
#pragma once

#include <string_view>

namespace brasvel {

class World;

class SavingNotice {
  public:
    static constexpr std::string_view kStanding = "Progress is not saved in this copy";
    static constexpr std::string_view kPurchaseRefused = "Not bought: this copy cannot save";

    // The line to keep on screen now, or "" while the game saves.
    static std::string_view Standing(World& world);
    // True when a purchase (or any paid action) may go ahead; otherwise the player is told why
    // and nothing is paid.
    static bool AllowPurchase(World& world);
};

}  // namespace brasvel
