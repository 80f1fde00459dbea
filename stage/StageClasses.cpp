#include "stage/StageClasses.h"

#include "stage/BallGravity.h"
#include "stage/CameraSizeManager.h"
#include "stage/ChangeBackgroundImageHelper.h"
#include "stage/DestroyAfterTime.h"
#include "stage/DisableFollowPlayer.h"
#include "stage/FollowPlayer.h"
#include "stage/LevelHint.h"
#include "stage/MoveCamera.h"
#include "stage/MoveLeftRight.h"
#include "stage/MoveUpDown.h"
#include "stage/RipplePostProcessor.h"
#include "stage/RotateFlareHolder.h"
#include "stage/RotateLeftRight.h"
#include "stage/RotateObject.h"
#include "stage/StayOffTheAction.h"
#include "stage/TurnOnLights.h"
#include "stage/TutorialManager.h"
#include "stage/UfoGravity.h"

namespace brasvel {

void RegisterStageClasses(TypeRegistry& types) {
    types.Register<CameraSizeManager>();
    types.Register<StayOffTheAction>();
    types.Register<LevelHint>();
    types.Register<ChangeBackgroundImageHelper>();
    types.Register<FollowPlayer>();
    types.Register<MoveCamera>();
    types.Register<DisableFollowPlayer>();
    types.Register<MoveLeftRight>();
    types.Register<MoveUpDown>();
    types.Register<RotateLeftRight>();
    types.Register<RotateObject>();
    types.Register<UfoGravity>();
    types.Register<BallGravity>();
    types.Register<TutorialManager>();
    types.Register<TurnOnLights>();
    types.Register<RipplePostProcessor>();
    types.Register<RotateFlareHolder>();
    types.Register<DestroyAfterTime>();
}

}  // namespace brasvel
