// Turns a particle system's live particles into textured, coloured, rotated quads of a draw
// list: what a world-space particle renderer does every frame. A positive particle rotation
// turns the quad clockwise on screen, as particle tools show it.
#pragma once

#include "platform/render/Affine2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"

namespace brasvel {

// `localToWorld` places local-space particles (ignored for world-space systems);
// `uvRect` is the part of the texture the sheet animation divides into tiles.
void AppendParticleQuads(DrawList& list, const ParticleSystem& system, const DrawState& state,
                         const Affine2D& localToWorld = {}, UvRect uvRect = {});

}  // namespace brasvel
