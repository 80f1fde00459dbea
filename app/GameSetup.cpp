#include "app/GameSetup.h"

#include "menus/BackToMenuHelper.h"
#include "menus/LoadingScreen.h"

namespace brasvel {

void RegisterGameTypes(TypeRegistry& types) {
    types.Register<BackToMenuHelper>("BackToMenuHelper");
    types.Register<LoadingScreen>("LoadingScreen");
}

}  // namespace brasvel
