/*
 * Bends a cube with two bones and checks the renderer's world bounds, its baked geometry and its
 * clones against positions worked out by hand. The tests never run a frame: they move a bone or
 * the root and read WorldBounds or BakeMesh straight after, so results must come from the current
 * pose and not from one kept since the last frame.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

/// A unit cube bound to two bones: its bottom half follows the first, its top half the second.
class SkinnedMeshRendererTest : public testing::Test {
protected:
    SkinnedMeshRendererTest() {
        root = &Object::Create("Figure");
        hips = &Object::Create("Hips", root);
        chest = &Object::Create("Chest", hips);
        chest->SetLocalPosition({0, 0.5f, 0});
        auto mesh = std::make_shared<Mesh>(Primitives::Cube());
        for (const Vec3& p : mesh->GetGeometry().positions) {
            // The cube spans -0.5 to 0.5, so the sign of y splits its vertices between bone 0 and
            // bone 1. The other three slots name bone 0 with weight 0 and add nothing.
            mesh->skin.joints.emplace_back(p.y > 0 ? 1 : 0, 0, 0, 0);
            mesh->skin.weights.emplace_back(1, 0, 0, 0);
        }
        // A bind pose takes a mesh point into its bone's space at rest. The chest rests at y 0.5,
        // so a top vertex at 0.5 becomes 0 there, and the chest's matrix brings it back to 0.5. If
        // the rest place above changes, this offset must change with it.
        mesh->skin.bindPoses = {Mat4(1), glm::translate(Mat4(1), Vec3(0, -0.5f, 0))};
        mesh->Apply();
        renderer = &root->Add<SkinnedMeshRenderer>();
        renderer->mesh = mesh;
        renderer->bones = {Ref<Object>(hips), Ref<Object>(chest)};
    }

    World world;
    Object* root = nullptr;
    Object* hips = nullptr;
    Object* chest = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BoundsFollowThePoseInTheSameCall) {
    ExpectNear(renderer->WorldBounds().min, {-0.5f, -0.5f, -0.5f});
    ExpectNear(renderer->WorldBounds().max, {0.5f, 0.5f, 0.5f});

    chest->SetLocalPosition({0, 2.5f, 0});  // The top half rises by 2.
    ExpectNear(renderer->WorldBounds().max, {0.5f, 2.5f, 0.5f});
    ExpectNear(renderer->WorldBounds().min, {-0.5f, -0.5f, -0.5f});

    root->SetPosition({10, 0, 0});
    root->SetLocalScale(Vec3(2));
    // Scale applies before the move: x runs from 10 - 2 * 0.5 to 10 + 2 * 0.5, and the top goes
    // from 2.5 to 5.
    ExpectNear(renderer->WorldBounds().min, {9, -1, -1});
    ExpectNear(renderer->WorldBounds().max, {11, 5, 1});
}

TEST_F(SkinnedMeshRendererTest, BoundsStayTightWhenABoneTurns) {
    // Turned a quarter about z, the top half swings sideways; the bottom is still at -0.5.
    chest->SetLocalRotation(FromEuler({0, 0, 90}));
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.min.y, -0.5f, 1e-4f);
    // In the chest's space the top vertices lie at y 0 and x from -0.5 to 0.5. The turn makes that
    // x into y, which about the chest at 0.5 gives 0 to 1.
    EXPECT_NEAR(bounds.max.y, 0.5f + 0.5f, 1e-4f);
}

TEST_F(SkinnedMeshRendererTest, AMissingBoneLeavesItsPartWhereItWasBound) {
    chest->SetLocalPosition({0, 5, 0});
    chest->DestroyNow();
    ExpectNear(renderer->WorldBounds().max, {0.5f, 0.5f, 0.5f});
}

TEST_F(SkinnedMeshRendererTest, BakedMeshLinesUpWithTheDrawnPose) {
    chest->SetLocalPosition({0, 2.5f, 0});
    root->SetPose({3, 1, 0}, FromEuler({0, 90, 0}));
    root->SetLocalScale(Vec3(2));
    Geometry baked;
    // Baked positions are in the object's own space, without its scale. If they held it, ToWorld
    // below would apply it a second time and the placed box would be twice the size of
    // WorldBounds.
    renderer->BakeMesh(baked);
    ASSERT_EQ(baked.positions.size(), renderer->mesh->VertexCount());
    EXPECT_EQ(baked.indices, renderer->mesh->GetGeometry().indices);
    EXPECT_EQ(baked.uvs, renderer->mesh->GetGeometry().uvs);
    // A collider on the figure's object would place the baked mesh with the object's matrix.
    Bounds placed = Bounds::Around(root->ToWorld(baked.positions[0]));
    for (const Vec3& p : baked.positions) placed.Enclose(root->ToWorld(p));
    ExpectNear(placed.min, renderer->WorldBounds().min);
    ExpectNear(placed.max, renderer->WorldBounds().max);
}

TEST_F(SkinnedMeshRendererTest, WeightsBlendBetweenBones) {
    auto& skin = renderer->mesh->skin;
    for (std::size_t i = 0; i < skin.joints.size(); ++i) {
        // Both bones now pull equally on each vertex, so the cube moves as one piece instead of
        // stretching.
        skin.joints[i] = {0, 1, 0, 0};
        skin.weights[i] = {0.5f, 0.5f, 0, 0};
    }
    renderer->mesh->Apply();
    chest->SetLocalPosition({0, 4.5f, 0});  // Four above its bind place: half of that shows.
    ExpectNear(renderer->WorldBounds().min, {-0.5f, 1.5f, -0.5f});
    ExpectNear(renderer->WorldBounds().max, {0.5f, 2.5f, 0.5f});
}

TEST_F(SkinnedMeshRendererTest, ACopyIsBentByItsOwnBones) {
    Object& copy = root->Clone();
    copy.SetPosition({20, 0, 0});
    auto* copied = copy.Get<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->bones.size(), 2u);
    // Clone must point the bones at the copy's own tree. Had it kept the original's, the copy's
    // top would rise to 5 below.
    EXPECT_EQ(copied->bones[1].Get(), copy.Child("Hips/Chest"));
    chest->SetLocalPosition({0, 5, 0});  // The original's pose leaves the copy alone.
    ExpectNear(copied->WorldBounds().max, {20.5f, 0.5f, 0.5f});
}

}  // namespace
}  // namespace veil
