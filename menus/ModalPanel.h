// A panel shown over a screen by game code (the no-video notice, the not-enough-coins offer)
// that its own button or the back key closes again.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class ModalPanel : public Behaviour {
  public:
    bool CloseOnBack = true;

    static void Describe(ClassTable<ModalPanel>& t) {
        t.Field<&ModalPanel::CloseOnBack>().Method<&ModalPanel::Close>();
    }

    void OnFrame() override;
    void Close();

  protected:
    void OnEnable() override { _closeNextFrame = false; }

  private:
    // The back key closes it a frame later, so the menu behind (which sees the panel still
    // shown in the frame of the key) does not take the same key.
    bool _closeNextFrame = false;
};

}  // namespace brasvel
