#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// Moves its object along x at a steady speed.
class Mover : public Component {
    void OnUpdate(float dt) override {
        Owner().SetPosition(Owner().Position() + Vec3(dt * 6, 0, 0));
    }
};

class TrailRendererTest : public testing::Test {
protected:
    TrailRendererTest() {
        Object& eye = Object::Create("Camera");
        eye.SetPosition({0, 0, -20});
        eye.Add<Camera>();
        bullet = &Object::Create("Bullet");
        trail = &bullet->Add<TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 2;
        trail->endWidth = 0;
    }

    World world;
    Object* bullet = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndFadeAfterTheirTime) {
    world.Run(0.1f);
    EXPECT_EQ(trail->PositionCount(), 1u) << "a still object adds no more points";
    bullet->Add<Mover>();
    world.Run(0.25f);
    const std::size_t moving = trail->PositionCount();
    EXPECT_GT(moving, 5u);
    EXPECT_LT(Distance(trail->Points().back().position, bullet->Position()), 0.2f);
    bullet->Get<Mover>()->DestroyNow();
    world.Run(0.6f);
    EXPECT_LE(trail->PositionCount(), 1u);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0u);
}

TEST_F(TrailRendererTest, TheRibbonIsWidestAtTheObjectAndFacesTheCamera) {
    bullet->Add<Mover>();
    world.Run(0.2f);
    const Frame& frame = world.Use<Graphics>().Collect();
    ASSERT_EQ(frame.views[0].translucent.size(), 1u);
    const DrawList& ribbon = frame.views[0].translucent[0].triangles;
    ASSERT_FALSE(ribbon.vertices.empty());
    float widest = 0;
    for (const auto& vertex : ribbon.vertices) {
        EXPECT_NEAR(vertex.position.z, 0, 1e-4f) << "turned towards the camera";
        widest = std::max(widest, std::abs(vertex.position.y));
    }
    EXPECT_NEAR(widest, 1, 1e-3f) << "half the start width either side";
}

}  // namespace
}  // namespace veil
