// Swaps the picture of the level's full-screen backgrounds for the one painted for the
// screen's shape (5:4, 4:3, 16:10, 16:9), on the first frame and every frame after. The
// backgrounds may be UI images or sprites in the world; narrower screens keep their picture.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "stage/AspectBand.h"

namespace brasvel {

class ChangeBackgroundImageHelper : public Behaviour {
  public:
    std::vector<EntityRef> BackgroundImages;  // each carries a UiImage or a SpriteRenderer
    AssetPath Image5x4;
    AssetPath Image4x3;
    AssetPath Image16x9;
    AssetPath Image16x10;

    static void Describe(ClassTable<ChangeBackgroundImageHelper>& t) {
        t.Field<&ChangeBackgroundImageHelper::BackgroundImages>()
            .Field<&ChangeBackgroundImageHelper::Image5x4>()
            .Field<&ChangeBackgroundImageHelper::Image4x3>()
            .Field<&ChangeBackgroundImageHelper::Image16x9>()
            .Field<&ChangeBackgroundImageHelper::Image16x10>();
    }

    // Not the camera's bounds: between them lie narrow bands where the camera has moved on to
    // the next size and the picture has not (and the other way round).
    static constexpr AspectBounds kBounds{1.25f, 1.33333f, 1.599999f, 1.6777778f};

    void OnFirstFrame() override { SetImage(); }
    void OnFrame() override { SetImage(); }

  private:
    void SetImage();
};

}  // namespace brasvel
