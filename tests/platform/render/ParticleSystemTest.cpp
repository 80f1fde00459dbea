#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"

namespace brasvel {
namespace {

// Long-lived, motionless particles, so counts only change by emission.
ParticleSettings Counting() {
    ParticleSettings s;
    s.startLifetime = 100;
    s.startSpeed = 0;
    s.rateOverTime = 0;
    s.duration = 1;
    s.looping = false;
    return s;
}

// Steps of 1/64 s add up exactly in floats, so counts at whole seconds are exact.
void Advance(ParticleSystem& ps, float seconds, float step = 1.0f / 64) {
    for (float t = 0; t < seconds - 1e-6f; t += step) ps.Simulate(step);
}

TEST(ParticleSystemTest, RateEmitsTheSameCountWhateverTheStepSize) {
    for (float step : {1.0f / 64, 0.25f, 0.5f, 1.0f}) {
        ParticleSettings s = Counting();
        s.rateOverTime = 10;
        s.duration = 5;
        ParticleSystem ps(s);
        Advance(ps, 1, step);
        EXPECT_EQ(ps.ParticleCount(), 10u) << "step " << step;
        Advance(ps, 1, step);
        EXPECT_EQ(ps.ParticleCount(), 20u) << "step " << step;
    }
}

TEST(ParticleSystemTest, BurstsFireAtTheirTimesAndAgainEachLoop) {
    ParticleSettings s = Counting();
    s.bursts = {{0, 30}, {0.5f, 5, 3, 0.125f}};  // 5 at 0.5, 0.625 and 0.75
    ParticleSystem once(s);
    once.Simulate(0.25f);
    EXPECT_EQ(once.ParticleCount(), 30u);
    once.Simulate(0.4375f);  // to 0.6875: two of the three repeats
    EXPECT_EQ(once.ParticleCount(), 40u);
    once.Simulate(1);
    EXPECT_EQ(once.ParticleCount(), 45u);
    once.Simulate(2);
    EXPECT_EQ(once.ParticleCount(), 45u) << "a system that does not loop bursts once";

    s.looping = true;
    ParticleSystem looping(s);
    looping.Simulate(2.25f);  // one large step across two loop starts
    EXPECT_EQ(looping.ParticleCount(), 45u * 2 + 30u);
}

TEST(ParticleSystemTest, NeverHoldsMoreThanTheMaximum) {
    ParticleSettings s = Counting();
    s.rateOverTime = 1000;
    s.maxParticles = 50;
    s.bursts = {{0, 80}};
    ParticleSystem ps(s);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 50u);
    ps.Emit(10);
    EXPECT_EQ(ps.ParticleCount(), 50u);
}

TEST(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirLifetime) {
    ParticleSettings s = Counting();
    s.startLifetime = 1;
    s.duration = 0.5f;
    s.bursts = {{0, 10}};
    ParticleSystem ps(s);
    ps.Simulate(0.5f);
    ASSERT_EQ(ps.ParticleCount(), 10u);
    EXPECT_FLOAT_EQ(ps.Particles()[0].remainingLifetime, 0.5f);
    EXPECT_FLOAT_EQ(ps.Particles()[0].startLifetime, 1);
    ps.Simulate(0.4375f);
    EXPECT_EQ(ps.ParticleCount(), 10u);
    EXPECT_TRUE(ps.IsAlive());
    ps.Simulate(0.125f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.IsPlaying()) << "a finished one-shot system stops by itself";
}

TEST(ParticleSystemTest, NonLoopingEmissionStopsAtTheDuration) {
    ParticleSettings s = Counting();
    s.rateOverTime = 10;
    s.duration = 1;
    ParticleSystem ps(s);
    Advance(ps, 3);
    EXPECT_EQ(ps.ParticleCount(), 10u);
    EXPECT_FALSE(ps.IsEmitting());
}

TEST(ParticleSystemTest, StartDelayHoldsEmissionBack) {
    ParticleSettings s = Counting();
    s.startDelay = 0.5f;
    s.bursts = {{0, 4}};
    ParticleSystem ps(s);
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 4u);
}

ParticleSettings Random(uint32_t seed) {
    ParticleSettings s;
    s.seed = seed;
    s.startLifetime = {1, 3};
    s.startSpeed = {1, 4};
    s.startSize = {0.1f, 0.5f};
    s.startRotation = {0, 360};
    s.rotationSpeed = {-90, 90};
    s.randomStartColor = true;
    s.startColorMax = colors::Red;
    s.gravityModifier = 0.5f;
    s.rateOverTime = 40;
    s.bursts = {{0, 20}};
    return s;
}

void ExpectSame(const ParticleSystem& a, const ParticleSystem& b, float eps) {
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    for (size_t i = 0; i < a.ParticleCount(); ++i) {
        const Particle &p = a.Particles()[i], &q = b.Particles()[i];
        EXPECT_NEAR(p.position.x, q.position.x, eps) << i;
        EXPECT_NEAR(p.position.y, q.position.y, eps) << i;
        EXPECT_NEAR(p.rotation, q.rotation, eps * 100) << i;
        EXPECT_NEAR(p.remainingLifetime, q.remainingLifetime, eps) << i;
        EXPECT_EQ(p.startSize, q.startSize) << i;
        EXPECT_EQ(p.startColor, q.startColor) << i;
    }
}

TEST(ParticleSystemTest, SameSeedSameParticlesWhateverTheStepSize) {
    ParticleSystem a(Random(7)), b(Random(7)), c(Random(7)), other(Random(8));
    Advance(a, 1);
    Advance(b, 1);
    c.Simulate(0.5f);
    c.Simulate(0.5f);
    Advance(other, 1);
    ExpectSame(a, b, 0);
    // Positions follow exact kinematics, so coarse steps land where fine ones do.
    ExpectSame(a, c, 1e-3f);
    ASSERT_EQ(other.ParticleCount(), a.ParticleCount());
    EXPECT_NE(other.Particles()[0].startSize, a.Particles()[0].startSize);
}

TEST(ParticleSystemTest, RestartReplaysTheSequence) {
    ParticleSystem fresh(Random(3)), replay(Random(3));
    Advance(fresh, 0.5f);
    Advance(replay, 2);
    replay.Stop(true);
    replay.Play();
    Advance(replay, 0.5f);
    ExpectSame(fresh, replay, 0);
}

TEST(ParticleSystemTest, StopEndsEmissionButLetsParticlesLive) {
    ParticleSettings s = Counting();
    s.rateOverTime = 10;
    s.looping = true;
    ParticleSystem ps(s);
    Advance(ps, 1);
    ps.Stop();
    Advance(ps, 1);
    EXPECT_EQ(ps.ParticleCount(), 10u);
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Pause();
    ps.Play();  // unpauses and, being stopped, restarts
    Advance(ps, 1);
    EXPECT_EQ(ps.ParticleCount(), 10u);
}

TEST(ParticleSystemTest, GravityAndSpeedMoveParticlesExactly) {
    ParticleSettings s = Counting();
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0;
    s.coneAngle = 0;  // straight up
    s.startSpeed = 2;
    s.gravityModifier = 1;
    s.gravity = {0, -10};
    ParticleSystem ps(s);
    ps.Emit(1);
    Advance(ps, 1);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    EXPECT_NEAR(ps.Particles()[0].position.x, 0, 1e-5f);
    EXPECT_NEAR(ps.Particles()[0].position.y, 2 - 5, 1e-4f);
    EXPECT_NEAR(ps.Particles()[0].velocity.y, 2 - 10, 1e-4f);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSettings s = Counting();
        s.simulationSpace = space;
        s.shape = EmitterShape::Point;
        ParticleSystem ps(s);
        ps.SetEmitterPose({5, 1}, 30);
        ps.Emit(1);
        ps.SetEmitterPose({9, 9}, 0);
        ps.Simulate(0.5f);
        const Vec2 expected = space == SimulationSpace::World ? Vec2{5, 1} : Vec2{0, 0};
        EXPECT_NEAR(ps.Particles()[0].position.x, expected.x, 1e-5f);
        EXPECT_NEAR(ps.Particles()[0].position.y, expected.y, 1e-5f);
    }
}

TEST(ParticleSystemTest, ColourAndSizeOverLifetimeMultiplyTheStartValues) {
    ParticleSettings s = Counting();
    s.startLifetime = 2;
    s.startSize = 0.5f;
    s.startColor = {1, 0.5f, 1, 1};
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient::TwoColor({1, 1, 1, 1}, {0, 1, 1, 0});
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = Curve::Linear(1, 3);
    ParticleSystem ps(s);
    ps.Emit(1);
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 0.5f);
    ps.Simulate(1);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.size, 0.5f * 2, 1e-6f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-6f);
}

TEST(ParticleSystemTest, SheetUvFollowsTheFrameTable) {
    ParticleSettings s;
    s.textureSheet.enabled = true;
    s.textureSheet.tilesX = 4;
    s.textureSheet.tilesY = 2;
    auto at = [](float lifeFraction) {
        Particle p;
        p.startLifetime = 2;
        p.remainingLifetime = 2 * (1 - lifeFraction);
        return p;
    };
    const struct {
        const char* name;
        SheetAnimation anim;
        int row;
        float cycles;
        float life;
        UvRect uv;
    } table[] = {
        {"birth: bottom-left", SheetAnimation::WholeSheet, 0, 1, 0, {0, 0, 0.25f, 0.5f}},
        {"second frame", SheetAnimation::WholeSheet, 0, 1, 0.13f, {0.25f, 0, 0.5f, 0.5f}},
        {"fifth frame starts the top row",
         SheetAnimation::WholeSheet,
         0,
         1,
         0.5f,
         {0, 0.5f, 0.25f, 1}},
        {"before death: top-right", SheetAnimation::WholeSheet, 0, 1, 0.999f, {0.75f, 0.5f, 1, 1}},
        {"two cycles wrap at half life",
         SheetAnimation::WholeSheet,
         0,
         2,
         0.5f,
         {0, 0, 0.25f, 0.5f}},
        {"two cycles, last frame early",
         SheetAnimation::WholeSheet,
         0,
         2,
         0.49f,
         {0.75f, 0.5f, 1, 1}},
        {"single row 1 starts at frame 4", SheetAnimation::SingleRow, 1, 1, 0, {0, 0.5f, 0.25f, 1}},
        {"single row 1 ends at frame 7",
         SheetAnimation::SingleRow,
         1,
         1,
         0.99f,
         {0.75f, 0.5f, 1, 1}},
        {"single row 0", SheetAnimation::SingleRow, 0, 1, 0.6f, {0.5f, 0, 0.75f, 0.5f}},
    };
    for (const auto& row : table) {
        s.textureSheet.animation = row.anim;
        s.textureSheet.rowIndex = row.row;
        s.textureSheet.cycles = row.cycles;
        ParticleSystem ps(s);
        UvRect uv = ps.SheetUv(at(row.life));
        EXPECT_FLOAT_EQ(uv.left, row.uv.left) << row.name;
        EXPECT_FLOAT_EQ(uv.bottom, row.uv.bottom) << row.name;
        EXPECT_FLOAT_EQ(uv.right, row.uv.right) << row.name;
        EXPECT_FLOAT_EQ(uv.top, row.uv.top) << row.name;
    }
    s.textureSheet.enabled = false;
    EXPECT_EQ(ParticleSystem(s).SheetUv(at(0.5f)), UvRect{});
}

TEST(ParticleSystemTest, ZeroOrNegativeStepsChangeNothing) {
    ParticleSettings s = Counting();
    s.bursts = {{0, 3}};
    ParticleSystem ps(s);
    ps.Simulate(0);
    ps.Simulate(-1);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_EQ(ps.Time(), 0);
}

}  // namespace
}  // namespace brasvel
