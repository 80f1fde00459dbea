#include "frame/SavingNotice.h"

#include <string>

#include "frame/Toast.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace brasvel {

std::string_view SavingNotice::Standing(World& world) {
    return world.DataFolderWritable() ? std::string_view() : kStanding;
}

bool SavingNotice::AllowPurchase(World& world) {
    if (world.ClaimDataFolder()) return true;
    world.Log().Warn("Purchase refused: this copy of the game cannot save");
    Toast::Show(world, std::string(kPurchaseRefused));
    return false;
}

}  // namespace brasvel
