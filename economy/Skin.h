// Marks a card of the skin shop with the skin it sells and its price.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"

namespace brasvel {

class Skin : public Component {
  public:
    static constexpr int kCount = 12;  // skins 0..11; skin 0 is free and always owned

    int SkinPrice = 0;
    int SkinNumber = 0;

    static void Describe(ClassTable<Skin>& t) {
        t.Field<&Skin::SkinPrice>().Field<&Skin::SkinNumber>();
    }

    static bool IsSkinNumber(int n) { return n >= 0 && n < kCount; }
};

}  // namespace brasvel
