#include "powerups/PowerUpsClasses.h"

#include "powerups/ActivateMagnetCoinPowerUp.h"
#include "powerups/InvincibilityPowerUp.h"
#include "powerups/MagnetCoinAttractor.h"
#include "powerups/PowerUpUpgrade.h"
#include "powerups/SlowMotionPowerUp.h"
#include "powerups/SpeedPowerUp.h"

namespace brasvel {

void RegisterPowerUpsClasses(TypeRegistry& types) {
    types.Register<SpeedPowerUp>();
    types.Register<SlowMotionPowerUp>();
    types.Register<ActivateMagnetCoinPowerUp>();
    types.Register<InvincibilityPowerUp>();
    types.Register<MagnetCoinAttractor>();
    types.Register<PowerUpUpgrade>();
}

}  // namespace brasvel
