#include "menus/Watermark.h"

#include "frame/PersistentSingleton.h"

namespace brasvel {

void Watermark::OnCreate() {
    PersistentSingleton<Watermark>::Claim(*this);
}

}  // namespace brasvel
