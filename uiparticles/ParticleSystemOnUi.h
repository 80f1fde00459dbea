// A particle effect drawn as part of a UI panel: the behaviour takes over the particle emitter
// on its entity (the render system then neither advances nor draws it), advances it each frame
// by unscaled time, so it moves on while the game is paused, and turns every live particle into
// a coloured, turned quad of the entity's UI mesh graphic, which UI masks and sorting then treat
// like any other UI element. Texture sheets (whole sheet or one row, with cycles) are honoured.
#pragma once

#include <array>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiMeshGraphic.h"

namespace brasvel {

class ParticleSystemOnUi : public Behaviour {
  public:
    AssetPath particleTexture;  // takes precedence over the sprite
    AssetPath particleSprite;

    static void Describe(ClassTable<ParticleSystemOnUi>& t) {
        t.Field<&ParticleSystemOnUi::particleTexture>()
            .Field<&ParticleSystemOnUi::particleSprite>();
    }

    void OnCreate() override;
    void OnFrame() override;
    void OnUiMeshRebuild(UiMesh& mesh) override;

    // The texture the mesh samples: the texture if set, else the sprite's, else none.
    const AssetPath& MainTexture() const;
    // The quad of one particle around `p` (its position in the element's space), as the four
    // corners bottom-left, top-left, top-right, bottom-right before turning; the angle's sign
    // is reversed, so a positive rotation turns clockwise on screen.
    static std::array<MeshVertex, 4> Quad(Vec2 p, float rotationDegrees, float size, Color color,
                                          const UvRect& uv);
    // The texture rectangle of particle `p` under `sheet`, or `whole` when the sheet is off.
    // Safe for any tile count, lifetime or row index.
    static UvRect SheetRect(const TextureSheetSettings& sheet, const Particle& p,
                            const UvRect& whole);

  protected:
    bool Initialize();

  private:
    float CanvasScale() const;

    Ref<ParticleEmitter> _particleSystem;
    Ref<UiMeshGraphic> _graphic;
    std::vector<Particle> _particles;  // sized once, at initialisation
    UvRect _uv{0, 0, 0, 0};
};

}  // namespace brasvel
