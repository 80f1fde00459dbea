// The friend picker of our own social network, drawn by the game: its panel is shown while the
// SDK's request screen is open, with the invitation's title and message, and its buttons send
// or cancel the invitation (the SDK then gives the game back).
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class SocialRequestScreen : public Behaviour {
  public:
    EntityRef Panel;
    Ref<UiText> Title;
    Ref<UiText> Message;

    static void Describe(ClassTable<SocialRequestScreen>& t) {
        t.Field<&SocialRequestScreen::Panel>()
            .Field<&SocialRequestScreen::Title>()
            .Field<&SocialRequestScreen::Message>()
            .Method<&SocialRequestScreen::Send>()
            .Method<&SocialRequestScreen::Cancel>();
    }

    void OnFrame() override;
    void Send();
    void Cancel();
};

}  // namespace brasvel
