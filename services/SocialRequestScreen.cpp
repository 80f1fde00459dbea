#include "services/SocialRequestScreen.h"

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/services/SocialNetwork.h"

namespace brasvel {

void SocialRequestScreen::OnFrame() {
    SocialNetwork* sdk = GetWorld().Context().Find<SocialNetwork>();
    const bool open = sdk && sdk->IsShowingRequestScreen();
    if (open) {
        if (UiText* t = Title.Get()) t->Text = sdk->ShownRequest().title;
        if (UiText* m = Message.Get()) m->Text = sdk->ShownRequest().message;
    }
    if (GetWorld().BackPressed() && open) {
        Cancel();
        return;
    }
    if (Panel && Panel->ActiveSelf() != open) Panel->SetActive(open);
}

void SocialRequestScreen::Send() {
    if (SocialNetwork* sdk = GetWorld().Context().Find<SocialNetwork>())
        sdk->CloseRequestScreen(true);
    if (Panel) Panel->SetActive(false);
}

void SocialRequestScreen::Cancel() {
    if (SocialNetwork* sdk = GetWorld().Context().Find<SocialNetwork>())
        sdk->CloseRequestScreen(false);
    if (Panel) Panel->SetActive(false);
}

}  // namespace brasvel
