/*
 * Checks rendering and posing on tiny models built from glowing squares, with pixel colours and
 * bounds that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "bake/portrait/Portrait.h"
#include "bake/portrait/Posing.h"

namespace veil::bake {
namespace {

/// Adds a glowing, upward square, so that its colour on the picture does not depend on the light.
void AddFloor(Model& model, const Vec3& centre, float reach, const Color& color) {
    Mesh mesh;
    mesh.positions = {
        {-reach, 0, -reach}, {-reach, 0, reach}, {reach, 0, reach}, {reach, 0, -reach}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    // One number serves as both mesh and material index, which holds while both lists grow
    // together, one entry per call.
    mesh.material = static_cast<int>(model.materials.size());
    model.nodes.push_back({.position = centre, .mesh = mesh.material});
    model.meshes.push_back(mesh);
    model.materials.push_back({.color = Colors::Black, .roughness = 1, .emission = color});
}

TEST(Portrait, ShowsTheNearestFrontFaceEvenWhenItReachesBehindTheCamera) {
    const Color red{1, 0, 0}, blue{0, 0, 1};
    Model model;
    AddFloor(model, {3, -1, 0}, 3, red);
    AddFloor(model, {0, -2, 0}, 100, blue);
    AddFloor(model, {0, 2, 0}, 100, blue);

    const Picture picture = RenderPortrait(
        model, {.from = {}, .at = Axis::Forward, .fieldOfView = 90, .width = 16, .height = 16});

    EXPECT_EQ(picture.At(12, 1), red.ToBytes());
    EXPECT_EQ(picture.At(3, 1), blue.ToBytes());
    // The upper square is above the camera and faces up, so its back is seen and the pixel stays
    // clear.
    EXPECT_EQ(picture.At(8, 14).a, 0);
}

TEST(Posing, BendsTheSkinBetweenKeysAndHoldsTheLast) {
    Model model;
    AddFloor(model, {}, 1, Colors::White);
    model.nodes.push_back({.position = {0, 5, 0}});
    model.joints = {1};
    // These are slots in `model.joints`, not node numbers: slot 0 leads to node 1.
    model.meshes[0].joints.assign(4, {0, 0, 0, 0});
    model.meshes[0].weights.assign(4, {1, 0, 0, 0});
    const Clip rise{.tracks = {{.node = 1, .times = {0, 2}, .positions = {{0, 5, 0}, {0, 9, 0}}}}};

    // At 0.5 s the joint is at 6, which is 1 above its rest height of 5, and the skin moves by
    // that difference. After the last key it stays at 9, giving 4.
    EXPECT_FLOAT_EQ(ModelBounds(Posed(model, rise, 0.5f)).min.y, 1);
    EXPECT_FLOAT_EQ(ModelBounds(Posed(model, rise, 7.0f)).min.y, 4);
}

}  // namespace
}  // namespace veil::bake
