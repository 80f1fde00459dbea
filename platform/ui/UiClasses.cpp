#include "platform/ui/UiClasses.h"

#include "platform/ui/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFlow.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace brasvel {

void RegisterUiClasses(TypeRegistry& types) {
    types.Register<UiCanvas>();
    types.Register<UiSafeArea>();
    types.Register<UiFitInside>();
    types.Register<UiFlow>();
    types.Register<UiScrollView>();
    types.Register<UiRect>();
    types.Register<UiImage>();
    types.Register<UiText>();
    types.Register<UiButton>();
    types.Register<UiToggle>();
    types.Register<UiMeshGraphic>();
    types.Register<Animator>();
}

}  // namespace brasvel
