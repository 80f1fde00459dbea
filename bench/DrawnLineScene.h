// The scene the physics benchmarks share: a freehand line of N thin box pieces along a curve
// (one finger step per piece), a ball dropped onto it and 40 trigger areas around its fall,
// plus the same scene as raw Box2D in its cheapest arrangement: the pieces as fixtures of one
// static body and the areas of another (Box2D walks a body's fixtures, newest first, to remove
// one), no contact listener.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace brasvel::bench {

constexpr float kPieceLength = 0.1f;  // a finger's travel in one frame, in world units
constexpr float kPieceThickness = 0.1f;
constexpr float kBallRadius = 0.25f;
constexpr float kAreaSize = 0.8f;
constexpr int kResetEvery = 240;  // put the ball back before it comes to rest and sleeps

struct Piece {
    Vec2 centre;
    float length, angle;  // angle in degrees
};

struct DrawnLineScene {
    std::vector<Piece> pieces;
    std::vector<Vec2> areas;  // kAreaSize square trigger boxes
    Vec2 drop;
};

inline DrawnLineScene MakeDrawnLineScene(int pieceCount) {
    DrawnLineScene s;
    auto curve = [](float x) { return 1.5f * std::sin(0.4f * x); };
    const float start = -0.5f * kPieceLength * float(pieceCount);
    Vec2 a{start, curve(start)};
    for (int i = 0; i < pieceCount; ++i) {
        float x = start + kPieceLength * float(i + 1);
        Vec2 b{x, curve(x)};
        Vec2 d = b - a;
        s.pieces.push_back({(a + b) * 0.5f, d.Length(), std::atan2(d.y, d.x) * kRadToDeg});
        a = b;
    }
    s.drop = {0.05f, curve(0.05f) + 3};
    // Eight columns by five rows around the fall, so the ball passes through some of them.
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 5; ++row)
            s.areas.push_back({s.drop.x + float(col - 4), curve(0) + 0.6f + float(row)});
    return s;
}

struct RawDrawnLine {
    explicit RawDrawnLine(const DrawnLineScene& s, float ballAngularDamping = 0)
        : world(b2Vec2(0, -9.81f)) {
        b2BodyDef groundDef;
        ground = world.CreateBody(&groundDef);
        b2FixtureDef f;
        f.friction = 0.4f;
        for (const Piece& p : s.pieces) {
            b2PolygonShape box;
            box.SetAsBox(0.5f * p.length, 0.5f * kPieceThickness, {p.centre.x, p.centre.y},
                         p.angle * kDegToRad);
            f.shape = &box;
            ground->CreateFixture(&f);
        }
        b2Body* areas = world.CreateBody(&groundDef);
        for (Vec2 area : s.areas) {
            b2PolygonShape box;
            box.SetAsBox(0.5f * kAreaSize, 0.5f * kAreaSize, {area.x, area.y}, 0);
            f.shape = &box;
            f.isSensor = true;
            areas->CreateFixture(&f);
        }
        b2BodyDef ballDef;
        ballDef.type = b2_dynamicBody;
        ballDef.position = {s.drop.x, s.drop.y};
        ballDef.angularDamping = ballAngularDamping;
        ball = world.CreateBody(&ballDef);
        b2CircleShape circle;
        circle.m_radius = kBallRadius;
        b2FixtureDef bf;
        bf.shape = &circle;
        bf.density = 1;
        bf.friction = 0.4f;
        ball->CreateFixture(&bf);
    }
    void ResetBall(Vec2 drop) {
        ball->SetTransform({drop.x, drop.y}, 0);
        ball->SetLinearVelocity({0, 0});
        ball->SetAngularVelocity(0);
    }
    b2World world;
    b2Body* ground;  // the pieces
    b2Body* ball;
};

}  // namespace brasvel::bench
