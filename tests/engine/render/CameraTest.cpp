/*
 * Checks how a camera maps between the world, the screen and rays, and which camera counts as the
 * main one. The fixture makes a world with a screen of 800 by 600 and one tagged camera, which the
 * tests turn, move or give a target.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

class CameraTest : public testing::Test {
protected:
    CameraTest() : world(World::Settings{.screenSize = {800, 600}}) {
        object = &Object::Create("Camera");
        object->tag = "MainCamera";
        camera = &object->Add<Camera>();
    }

    World world;
    Object* object = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, MainIsTheRunningTaggedCamera) {
    EXPECT_EQ(Camera::Main(), camera);
    // Being enabled and having the tag are both needed, so each is taken away in turn.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    object->tag = "Untagged";
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenCentreLooksAlongForward) {
    // A yaw of 90 turns forward from +z to +x. The ray starts on the near plane, not at the eye,
    // hence nearClip in the expected origin.
    object->SetPose({1, 2, 3}, FromEuler({0, 90, 0}));
    const Ray ray = camera->ScreenPointToRay({400, 300});
    ExpectNear(ray.direction, Axis::Right);
    ExpectNear(ray.origin, Vec3{1 + camera->nearClip, 2, 3});
}

TEST_F(CameraTest, ScreenPointsRoundTrip) {
    object->SetPose({0, 5, -10}, FromEuler({20, 30, 0}));
    const Vec3 world{3, 1, 4};
    const Vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0);
    // The z of a screen point is its depth, which is what lets the way back find the one point
    // along the ray.
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
    const Ray ray = camera->ScreenPointToRay(Vec2(screen));
    const Vec3 toPoint = Normalized(world - ray.origin);
    ExpectNear(toPoint, ray.direction);
}

TEST_F(CameraTest, TopRightOfTheScreenIsUpAndRight) {
    // Pixels count from the bottom left, so the top right corner lies up and to the right.
    const Vec3 screen = camera->WorldToScreenPoint({1, 1, 10});
    // The middle of the screen is (400, 300), so beyond it is right and up.
    EXPECT_GT(screen.x, 400);
    EXPECT_GT(screen.y, 300);
    const Ray corner = camera->ViewportPointToRay({1, 1});
    EXPECT_GT(corner.direction.x, 0);
    EXPECT_GT(corner.direction.y, 0);
    // The vertical field of view is the angle between the top and bottom edges.
    const Ray top = camera->ViewportPointToRay({0.5f, 1});
    // Half the field of view, which is thus 60 degrees by default.
    EXPECT_NEAR(AngleBetween(top.direction, Axis::Forward), 30, 1e-2f);
}

TEST_F(CameraTest, BehindTheCameraHasNoPositiveDepth) {
    EXPECT_LE(camera->WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    camera->targetTexture = Texture::RenderTarget(256, 128);
    EXPECT_EQ(camera->PixelSize(), Vec2(256, 128));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    // A set aspect wins over the target's own 256 / 128 = 2.
    camera->SetAspect(1);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1);
}

}  // namespace
}  // namespace veil
