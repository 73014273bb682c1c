/*
 * Casts rays and spheres into small scenes of boxes and meshes and checks what they meet, at what
 * distance and in what order. Each test places its colliders and queries at once, without stepping
 * the world, so the queries themselves have to take in changes made since the last one. Colliders
 * lie along +z from the origin in most scenes, which makes a hit's distance easy to read off their
 * positions. The filters by layer, trigger, range and number of hits are checked along the way, as
 * are meshes that change in place.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// A square of two triangles in the xy plane, facing -z (toward a viewer at negative z), with
/// uvs running 0..1 across it.
std::shared_ptr<Geometry> Square(float size) {
    auto square = std::make_shared<Geometry>();
    const float h = size / 2;
    // The corners run round from the lower left and each uv is position / size + 0.5, so with size
    // 10 the point x = 2.5 has u = 0.75.
    square->positions = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    square->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Cross(b - a, c - a) points to -z for this order.
    square->indices = {0, 2, 1, 0, 3, 2};
    return square;
}

// Holds a world with its physics and one hit buffer that is used again by successive queries.
class CastTest : public ::testing::Test {
protected:
    World world;
    Physics& physics = world.Use<Physics>();
    std::vector<RayHit> hits;

    // Makes a box on an object of its own. Its faces lie half a size from the position: at z = 10
    // with size 4 the near face is at z = 8.
    BoxCollider& Box(const Vec3& position, const Vec3& size, int layer = 0) {
        Object& object = Object::Create("Box");
        object.SetPosition(position);
        object.layer = layer;
        auto& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(CastTest, NearestAndAllHitsComeInOrderOfDistance) {
    // The boxes are made out of order, so the order of the hits has to come from their distances.
    Box({0, 0, 30}, {4, 4, 4});
    Box({0, 0, 10}, {4, 4, 4});
    Box({0, 0, 20}, {4, 4, 4});
    RayHit hit;
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-3);
    EXPECT_NEAR(hit.point.z, 8, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);

    // Room for eight is set aside so that three hits fit; if the query wrote into a new buffer,
    // the data pointer would change.
    hits.reserve(8);
    const RayHit* storage = hits.data();
    ASSERT_EQ(physics.RaycastAll({{0, 0, 0}, Axis::Forward}, 100, Layers::DefaultRaycast, hits), 3);
    EXPECT_NEAR(hits[0].distance, 8, 1e-3);
    EXPECT_NEAR(hits[1].distance, 18, 1e-3);
    EXPECT_NEAR(hits[2].distance, 28, 1e-3);
    EXPECT_EQ(hits.data(), storage) << "the buffer was reallocated";
    // Three boxes are in the way, but the last argument caps the count at 2.
    EXPECT_EQ(physics.RaycastAll({{0, 0, 0}, Axis::Forward}, 100, Layers::DefaultRaycast, hits,
                                 Triggers::Hit, 2),
              2);
    // The near faces are at 8, 18 and 28, so a reach of 15 gets only to the first.
    EXPECT_EQ(physics.RaycastAll({{0, 0, 0}, Axis::Forward}, 15, Layers::DefaultRaycast, hits), 1);
}

TEST_F(CastTest, MeshHitReportsTextureCoordinateAndTriangle) {
    Object& wall = Object::Create("Wall");
    wall.SetPosition({0, 0, 10});
    wall.SetLocalScale({2, 2, 2});
    wall.Add<MeshCollider>().SetMesh(Square(10));
    RayHit hit;
    // The square spans -10..10 in world x and y; (5, -5) is three quarters across, a quarter up.
    ASSERT_TRUE(physics.Raycast({{5, -5, 0}, Axis::Forward}, 100, hit));
    // The mesh is scaled by 2, yet the distance has to be in world units and the normal of unit
    // length.
    EXPECT_NEAR(hit.distance, 10, 1e-3);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_EQ(hit.object, &wall);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
}

TEST_F(CastTest, StaticMeshSharedByCopiesIsBuiltAgainWhenChangedAndSet) {
    const std::shared_ptr<Geometry> square = Square(10);
    Object& a = Object::Create("A");
    a.SetPosition({0, 0, 10});
    auto& first = a.Add<MeshCollider>();
    first.SetMesh(square);
    Object& b = Object::Create("B");
    b.SetPosition({20, 0, 10});
    b.Add<MeshCollider>().SetMesh(square);
    RayHit hit;
    ASSERT_TRUE(physics.Raycast({{20, 0, 0}, Axis::Forward}, 100, hit));
    // Both colliders use the same geometry, so the object in the hit tells which copy was met.
    EXPECT_EQ(hit.object, &b);

    // The points move in place and the pointer stays the same, so the mesh is taken off and set
    // again to have the collider built from the new points. The square goes from z = 10 to 15.
    for (Vec3& p : square->positions) p.z += 5;
    first.SetMesh(nullptr);
    first.SetMesh(square);
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.distance, 15, 1e-4) << "the changed triangles, not the old tree";
}

TEST_F(CastTest, SkipsBackFacesIgnoredLayerAndStartInside) {
    Object& wall = Object::Create("Wall");
    wall.SetPosition({0, 0, 10});
    wall.Add<MeshCollider>().SetMesh(Square(10));
    RayHit hit;
    EXPECT_FALSE(physics.Raycast({{0, 0, 20}, Axis::Forward * -1.0f}, 100, hit))
        << "a wall seen from behind";

    // The ray starts at z = 30, beyond the wall, so the box is all that could be met. Without a
    // mask the ignored layer is left out; Layers::All brings it in.
    Box({0, 0, 40}, {4, 4, 4}, Layers::IgnoreRaycast);
    EXPECT_FALSE(physics.Raycast({{0, 0, 30}, Axis::Forward}, 100, hit));
    EXPECT_TRUE(physics.Raycast({{0, 0, 30}, Axis::Forward}, 100, Layers::All, hit));

    Box({0, 0, 60}, {4, 4, 4});
    Box({0, 0, 70}, {4, 4, 4});
    // The ray starts at the middle of the box at 60, so the first face it can report is that of
    // the next box, at 70 - 2 = 68.
    ASSERT_TRUE(physics.Raycast({{0, 0, 60}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.point.z, 68, 1e-3) << "the box the ray starts in is skipped";
}

TEST_F(CastTest, SeesChangesMadeEarlierInTheFrame) {
    BoxCollider& box = Box({0, 0, 10}, {4, 4, 4});
    RayHit hit;
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit));
    box.Owner().SetPosition({0, 0, 20});
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.distance, 18, 1e-3) << "moved";
    // The box is now 12 deep, so its near face is at 20 - 6 = 14.
    box.Owner().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.distance, 14, 1e-3) << "scaled";
    box.SetEnabled(false);
    EXPECT_FALSE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit)) << "disabled";
    // Enabled again first, so that the last miss can come only from the inactive object.
    box.SetEnabled(true);
    box.Owner().SetActive(false);
    EXPECT_FALSE(physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit)) << "inactive";
}

TEST_F(CastTest, SphereCastsMeetSurfacesAtTheirRadius) {
    Box({0, 0, 10}, {4, 4, 4});
    Box({0, 0, 30}, {4, 4, 4});
    BoxCollider& trigger = Box({0, 0, 20}, {4, 4, 4});
    trigger.isTrigger = true;
    RayHit hit;
    // The sphere reaches to x = 2.5, past the box's edge at 2, but its middle runs at 1.5 and so
    // it still touches the flat face. The distance is that travelled by its centre: 8 - 1 = 7.
    ASSERT_TRUE(
        physics.SphereCast({{1.5f, 0, 0}, Axis::Forward}, 1, 100, Layers::DefaultRaycast, hit));
    EXPECT_NEAR(hit.distance, 8 - 1, 0.02) << "off the middle, still on the face";
    // Triggers count unless they are ignored, so the box at 20 makes the difference between 3 hits
    // and 2.
    EXPECT_EQ(
        physics.SphereCastAll({{0, 0, 0}, Axis::Forward}, 1, 100, Layers::DefaultRaycast, hits), 3);
    EXPECT_EQ(physics.SphereCastAll({{0, 0, 0}, Axis::Forward}, 1, 100, Layers::DefaultRaycast,
                                    hits, Triggers::Ignore),
              2);
    EXPECT_NEAR(hits[1].distance, 28 - 1, 0.02);
    // The point lies on the surface met, one radius beyond the centre's distance of 27.
    EXPECT_NEAR(hits[1].point.z, 28, 0.02);

    // Touching at the start is a hit at distance 0; starting inside is no hit at all.
    ASSERT_EQ(physics.SphereCastAll({{0, 0, 7.5f}, Axis::Forward}, 1, 100, Layers::DefaultRaycast,
                                    hits, Triggers::Ignore),
              2);
    // The sphere reaches from 7.5 to 8.5, past the face at 8, while its centre is still outside
    // the box.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(&hits[0].collider->Owner(), hits[0].object);
    ASSERT_EQ(physics.SphereCastAll({{0, 0, 10}, Axis::Forward}, 1, 100, Layers::DefaultRaycast,
                                    hits, Triggers::Ignore),
              1);
    EXPECT_NEAR(hits[0].point.z, 28, 0.02);

    std::vector<Collider*> found;
    // The sphere covers z from 11 to 19, which overlaps the box ending at 12 and the trigger
    // beginning at 18. The box at 30 begins at 28.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 15}, 4, Layers::DefaultRaycast, found), 2);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 15}, 4, Layers::DefaultRaycast, found, Triggers::Ignore),
              1);
}

TEST_F(CastTest, DynamicMeshIsReadAsItStandsAndStopsRaysOnly) {
    Object& body = Object::Create("Body");
    body.SetPosition({0, 0, 10});
    auto& mesh = body.Add<MeshCollider>();
    mesh.SetDynamicMesh(true);
    const std::shared_ptr<Geometry> square = Square(10);
    mesh.SetMesh(square);
    RayHit hit;
    ASSERT_TRUE(physics.Raycast({{2.5f, 2.5f, 0}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.distance, 10, 1e-4);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4);
    EXPECT_FALSE(physics.Raycast({{0, 0, 20}, -Axis::Forward}, 100, hit)) << "back face";

    // Reposed in place, as a body baked every frame is.
    for (Vec3& p : square->positions) p.z += 5;
    // The mesh is not set again here: a dynamic mesh is read from its current points at the query.
    ASSERT_TRUE(physics.Raycast({{2.5f, 2.5f, 0}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.distance, 15, 1e-4);

    EXPECT_FALSE(
        physics.SphereCast({{0, 0, 0}, Axis::Forward}, 1, 100, Layers::DefaultRaycast, hit));
    Object& walker = Object::Create("Walker");
    auto& controller = walker.Add<CharacterController>();
    // The move crosses the mesh, now at z = 15, and ends at its full length because a dynamic mesh
    // does not stop the character. Nothing else acts on the walker, as gravity is up to the
    // caller.
    controller.Move({0, 0, 30});
    EXPECT_NEAR(walker.Position().z, 30, 1e-4) << "nothing to walk into";
}

}  // namespace
}  // namespace veil
