// A UI text label drawn with a TrueType font inside its UiRect.
#pragma once

#include <string>

#include "platform/render/TextAlign.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class UiText : public Component {
  public:
    std::string Text;
    int FontSize = 32;  // reference pixels
    bool Bold = false;
    Color Tint = colors::White;
    TextAlign Align = TextAlign::Center;
    bool RaycastTarget = false;  // blocks presses over its rectangle (a label over the view)

    static void Describe(ClassTable<UiText>& t) {
        t.Field<&UiText::Text>()
            .Field<&UiText::FontSize>()
            .Field<&UiText::Bold>()
            .Field("Color", &UiText::Tint)
            .Field<&UiText::Align>()
            .Field<&UiText::RaycastTarget>();
    }
};

}  // namespace brasvel
