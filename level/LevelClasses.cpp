#include "level/LevelClasses.h"

#include "level/CreateStarsXMLFile.h"
#include "level/LevelBounds.h"
#include "level/LevelManager.h"
#include "level/LightCollision.h"
#include "level/StarPickup.h"
#include "level/WatchControls.h"

namespace brasvel {

void RegisterLevelClasses(TypeRegistry& types) {
    types.Register<LightCollision>();
    types.Register<LevelManager>();
    types.Register<LevelBounds>();
    types.Register<CreateStarsXMLFile>();
    types.Register<StarPickup>();
    types.Register<WatchControls>();
}

}  // namespace brasvel
