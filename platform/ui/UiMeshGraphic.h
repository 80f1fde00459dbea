// A UI graphic whose mesh the behaviours on its entity build themselves (particles drawn as
// part of a panel, custom shapes). Marked dirty, it asks them for a new mesh through their
// OnUiMeshRebuild hook before it is drawn next; it is drawn in its UiRect's space, tinted.
#pragma once

#include "platform/scene/ClassTable.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiMesh.h"

namespace brasvel {

class UiMeshGraphic : public Component {
  public:
    Color Tint = colors::White;  // multiplies every vertex colour
    bool Additive = false;
    bool RaycastTarget = false;  // blocks presses over its rectangle

    static void Describe(ClassTable<UiMeshGraphic>& t) {
        t.Field("Color", &UiMeshGraphic::Tint)
            .Field<&UiMeshGraphic::Additive>()
            .Field<&UiMeshGraphic::RaycastTarget>();
    }

    // The mesh changed: rebuild it before it is drawn next.
    void SetDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // Clears the mesh and has the live behaviours of this entity fill it, in component order.
    void Rebuild();
    const UiMesh& Mesh() const { return mesh_; }

  protected:
    void OnEnable() override { dirty_ = true; }

  private:
    UiMesh mesh_;
    bool dirty_ = true;
};

}  // namespace brasvel
