// A 2D affine transform (rotation, scale, translation) used to bring local-space meshes and
// particles into world space. Kept separate from the scene graph so drawing code can be
// tested without entities.
#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace brasvel {

struct Affine2D {
    // x' = a x + c y + tx ; y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Identity() { return {}; }
    // Scale first, then rotate (degrees, counter-clockwise with y up), then translate.
    static Affine2D TRS(Vec2 translation, float rotationDegrees, Vec2 scale = {1, 1}) {
        float r = rotationDegrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x,  -sn * scale.y,
                cs * scale.y, translation.x, translation.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this after other: (A * B)(p) = A(B(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // Identity when the transform is singular (a zero scale), so callers never divide by 0.
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace brasvel
