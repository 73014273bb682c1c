/*
 * Steps particle systems through a real World and checks how many particles they hold, how these
 * move and what reaches the renderer. The fixture builds a parent and a child system with their
 * rates at zero, so particles come from Emit, or from a rate and bursts that a test sets itself.
 * Time passes in world.Run; a test that leaves it out sees the particles as they were born.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

class ParticleSystemTest : public testing::Test {
protected:
    // The world member is built before this body runs, so Object::Create has a world to work in.
    // Zero speed and a point shape keep new particles at the object with no motion of their own.
    ParticleSystemTest() {
        Object& object = Object::Create("Effect");
        system = &object.Add<ParticleSystem>();
        system->rateOverTime = 0;
        system->startLifetime = 1;
        system->startSpeed = 0;
        system->shape = ParticleSystem::Shape::Point;
        child = &Object::Create("Globs", &object).Add<ParticleSystem>();
        child->rateOverTime = 0;
    }

    World world;
    ParticleSystem* system = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndInBurstsAndLetsParticlesDie) {
    // With a life of 1 s the count is what was born in the last second: 30 * 0.25 = 7.5, then 30 *
    // 0.75 = 22.5 plus the burst. At 1.75 s a full second of rate is left, 30, as the burst died
    // at 1.5. Emission ends at 2, so the last particle is gone by 3.
    system->rateOverTime = 30;
    system->bursts = {{0.5f, 7}};
    system->looping = false;
    system->duration = 2;
    ASSERT_TRUE(system->IsPlaying()) << "plays on awake";
    world.Run(0.25f);
    EXPECT_NEAR(static_cast<int>(system->ParticleCount()), 7, 1);
    world.Run(0.5f);  // Past the burst; the first particles live a second.
    EXPECT_NEAR(static_cast<int>(system->ParticleCount()), 22 + 7, 2);
    world.Run(1.0f);
    EXPECT_NEAR(static_cast<int>(system->ParticleCount()), 30, 2) << "the burst has died";
    world.Run(2.0f);
    EXPECT_EQ(system->ParticleCount(), 0u) << "one cycle and no more";
    EXPECT_FALSE(system->IsAlive(false));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    system->gravityModifier = 1;
    system->simulationSpace = ParticleSystem::Space::World;
    system->Emit(1);
    // Half a second of free fall gives about 0.5 * 9.81 * 0.25 = 1.23 units, hence the bound of -1
    // below.
    world.Run(0.5f);
    ASSERT_EQ(system->ParticleCount(), 1u);
    const auto& particle = system->Particles()[0];
    EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 0.2f);
    EXPECT_LT(particle.position.y, -1.0f);
}

TEST_F(ParticleSystemTest, EmitParamsOverrideTheSettings) {
    system->maxParticles = 3;
    ParticleSystem::EmitParams params;
    params.position = Vec3(5, 0, 0);
    params.velocity = Vec3(0, 1, 0);
    params.startColor = Color{1, 0, 0, 1};
    system->Emit(params, 5);
    ASSERT_EQ(system->ParticleCount(), 3u) << "never more than the maximum";
    EXPECT_EQ(system->Particles()[0].position, Vec3(5, 0, 0));
    EXPECT_EQ(system->Particles()[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(ParticleSystemTest, StopClearAndPlayReachTheChildren) {
    system->Emit(4);
    child->Emit(2);
    system->Stop(true, ParticleSystem::Stopping::EmittingAndClear);
    EXPECT_EQ(system->ParticleCount() + child->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(child->IsPlaying());

    system->Play();
    EXPECT_TRUE(child->IsPlaying());
    child->Emit(2);
    // A plain Stop ends emission but leaves living particles, so the child's two keep the parent
    // alive until Clear.
    system->Stop();
    EXPECT_TRUE(system->IsAlive()) << "a child still holds particles";
    EXPECT_FALSE(system->IsEmitting());
    system->Clear();
    EXPECT_EQ(child->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesReachTheFrameAsSquaresFacingTheCamera) {
    Object& eye = Object::Create("Camera");
    eye.SetPosition({0, 0, -10});
    eye.Add<Camera>();
    system->startSize = 2;
    system->Emit(3);
    const Frame& frame = world.Use<Graphics>().Collect();
    ASSERT_EQ(frame.views.size(), 1u);
    ASSERT_EQ(frame.views[0].translucent.size(), 1u);
    const DrawList& triangles = frame.views[0].translucent[0].triangles;
    // Two triangles per particle make 6 vertices, and a size of 2 puts the corners 1 to either
    // side.
    ASSERT_EQ(triangles.vertices.size(), 3u * 6u);
    for (const auto& vertex : triangles.vertices) {
        EXPECT_FLOAT_EQ(vertex.position.z, 0) << "in the plane facing the camera";
        EXPECT_FLOAT_EQ(std::abs(vertex.position.x), 1);
    }
}

}  // namespace
}  // namespace veil
