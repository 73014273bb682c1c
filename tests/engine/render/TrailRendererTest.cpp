#include <optional>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// Moves its object at a steady velocity, along x unless told.
class Mover : public Component {
public:
    Vec3 velocity{6, 0, 0};

private:
    void OnUpdate(float dt) override { Owner().SetPosition(Owner().Position() + velocity * dt); }
};

/// Where the drawn part of a list of world triangles lies on the screen, in normalised device
/// units: each triangle is cut at the near plane first, as the device does. None when all of it
/// lies behind that plane.
std::optional<Bounds> ScreenFootprint(const DrawList& list, const Frame::View& view,
                                      float nearClip) {
    std::optional<Bounds> footprint;
    const auto add = [&](const Vec3& point) {
        const Vec4 clip = view.projection * Vec4(point, 1);
        const Vec3 ndc(clip.x / clip.w, clip.y / clip.w, 0);
        if (footprint) {
            footprint->Enclose(ndc);
        } else {
            footprint = Bounds::Around(ndc);
        }
    };
    for (std::size_t t = 0; t + 2 < list.vertices.size(); t += 3) {
        Vec3 corners[3];
        for (int k = 0; k < 3; ++k) {
            corners[k] = TransformPoint(view.view, list.vertices[t + k].position);
        }
        for (int k = 0; k < 3; ++k) {
            const Vec3& a = corners[k];
            const Vec3& b = corners[(k + 1) % 3];
            if (a.z >= nearClip) add(a);
            if ((a.z < nearClip) != (b.z < nearClip)) {
                add(Lerp(a, b, (nearClip - a.z) / (b.z - a.z)));
            }
        }
    }
    return footprint;
}

class TrailRendererTest : public testing::Test {
protected:
    TrailRendererTest() {
        Object& eye = Object::Create("Camera");
        eye.SetPosition({0, 0, -20});
        camera = &eye.Add<Camera>();
        bullet = &Object::Create("Bullet");
        trail = &bullet->Add<TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 2;
        trail->endWidth = 0;
    }

    World world;
    Camera* camera = nullptr;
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

// A shot that flies past the eye and on along the view, as a seeker's shot from behind the camera
// at what the camera looks at: the eye looks along the ribbon, which must stay a spot about the
// point where the shot goes, never a line across the picture.
TEST_F(TrailRendererTest, AShotPastTheEyeAlongTheViewStaysASmallSpot) {
    bullet->SetPosition(camera->Owner().Position() + Vec3(0.02f, 0, -4));
    bullet->Add<Mover>().velocity = {0, 0, 160};
    int drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
        world.Run(1.0f / 60);
        const Frame& drawing = world.Use<Graphics>().Collect();
        if (drawing.views[0].translucent.empty()) continue;
        ++drawn;
        const std::optional<Bounds> footprint = ScreenFootprint(
            drawing.views[0].translucent[0].triangles, drawing.views[0], camera->nearClip);
        ASSERT_TRUE(footprint) << "frame " << frame;
        EXPECT_LT(footprint->Size().x, 0.2f) << "frame " << frame;
        EXPECT_LT(footprint->Size().y, 0.2f) << "frame " << frame;
    }
    EXPECT_GT(drawn, 8);
}

}  // namespace
}  // namespace veil
