#include "economy/EconomyClasses.h"

#include "economy/AdRewardManager.h"
#include "economy/AddCoinsManager.h"
#include "economy/CharacterSkinTrailManager.h"
#include "economy/CollectCoins.h"
#include "economy/DebugManager.h"
#include "economy/EndLevelCoinsManager.h"
#include "economy/NotEnoughCoinsNotice.h"
#include "economy/SetSkinsManager.h"
#include "economy/Skin.h"
#include "economy/SkinsBoughtManager.h"
#include "economy/UnlockSkinsManager.h"
#include "economy/UpdateUITotalCoins.h"

namespace brasvel {

void RegisterEconomyClasses(TypeRegistry& types) {
    types.Register<CollectCoins>();
    types.Register<UpdateUITotalCoins>();
    types.Register<AddCoinsManager>();
    types.Register<EndLevelCoinsManager>();
    types.Register<AdRewardManager>();
    types.Register<DebugManager>();
    types.Register<Skin>();
    types.Register<UnlockSkinsManager>();
    types.Register<SkinsBoughtManager>();
    types.Register<SetSkinsManager>();
    types.Register<CharacterSkinTrailManager>();
    types.Register<NotEnoughCoinsNotice>();
}

}  // namespace brasvel
