// A UI image: a sprite stretched over its UiRect, tinted, optionally filled only in part
// (a bar: the fill amount is clamped to 0..1 and fills from the left).
#pragma once

#include <algorithm>

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Refs.h"

namespace brasvel {

enum class ImageFill { None = 0, Horizontal = 1, Vertical = 2 };

class UiImage final : public Component {
  public:
    AssetPath Sprite;  // empty: a plain rectangle of the colour
    Color Tint = colors::White;
    ImageFill Fill = ImageFill::None;
    bool PreserveAspect = false;
    bool RaycastTarget = false;  // blocks presses from reaching the world below

    static void Describe(ClassTable<UiImage>& t) {
        t.Field<&UiImage::Sprite>()
            .Field("Color", &UiImage::Tint)
            .Field<&UiImage::Fill>()
            .Field("FillAmount", &UiImage::fillAmount_)
            .Field<&UiImage::PreserveAspect>()
            .Field<&UiImage::RaycastTarget>();
    }

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }
    void SetSprite(const AssetPath& sprite) { Sprite = sprite; }

  private:
    float fillAmount_ = 1;
};

}  // namespace brasvel
