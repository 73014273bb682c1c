#include <gtest/gtest.h>

#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// A room's floor, 160 by 130 with its top at y = -8, under an object "Room".
class NavigationTest : public ::testing::Test {
protected:
    World world;
    Navigation& navigation = world.Use<Navigation>();
    Object& room = Object::Create("Room");

    NavigationTest() { Block({0, -9, 0}, {160, 2, 130}); }

    Object& Block(const Vec3& center, const Vec3& size) {
        Object& object = Object::Create("Block", &room);
        object.SetPosition(center);
        object.Add<BoxCollider>().SetSize(size);
        return object;
    }

    /// The length of a path through its corners.
    static float Length(const NavPath& path) {
        float length = 0;
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            length += Distance(path.corners[i - 1], path.corners[i]);
        }
        return length;
    }
};

TEST_F(NavigationTest, SamplesTheFloorAndForgetsItWhenRemoved) {
    const NavInstance mesh = navigation.Bake({}, &room);
    ASSERT_NE(mesh, 0u);
    EXPECT_TRUE(navigation.Contains(mesh));
    NavHit hit;
    ASSERT_TRUE(navigation.SamplePosition({10, 0, 10}, 10, hit));
    EXPECT_NEAR(hit.position.y, -8, 0.6);
    EXPECT_NEAR(hit.position.x, 10, 0.1);
    EXPECT_FALSE(navigation.SamplePosition({10, 0, 10}, 5, hit)) << "8 above the floor";
    // The walkable edge keeps the agent's radius from the floor's rim.
    ASSERT_TRUE(navigation.SamplePosition({79.5f, -8, 0}, 10, hit));
    EXPECT_LT(hit.position.x, 80 - 2.0f);

    const NavTriangulation triangles = navigation.Triangulate();
    EXPECT_FALSE(triangles.vertices.empty());
    EXPECT_EQ(triangles.indices.size() % 3, 0u);

    navigation.RemoveAllData();
    EXPECT_FALSE(navigation.Contains(mesh));
    EXPECT_FALSE(navigation.SamplePosition({10, 0, 10}, 10, hit));
    EXPECT_TRUE(navigation.Triangulate().vertices.empty());
    NavPath path;
    EXPECT_FALSE(navigation.CalculatePath({0, -8, -40}, {0, -8, 40}, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

// A bot's home is put a standing height above a sampled point; sampled again from there it must
// find the floor it stands over, not the top of the seat beside it, which is nearer than the floor.
TEST_F(NavigationTest, APointSampledAtTheRimIsFoundAgainFromStraightAboveIt) {
    Block({0, -4.65f, 10}, {24, 6.7f, 10});  // a wide seat, its top 6.7 above the floor
    ASSERT_NE(navigation.Bake({}, &room), 0u);
    NavHit rim;
    ASSERT_TRUE(navigation.SamplePosition({0, -8, 4}, 8, rim)) << "beside the seat, off the mesh";
    EXPECT_NEAR(rim.position.y, -8, 0.6);
    NavHit seat;
    ASSERT_TRUE(navigation.SamplePosition({0, -1, 10}, 2, seat)) << "the seat's top is walkable";
    NavHit again;
    ASSERT_TRUE(navigation.SamplePosition(rim.position + Vec3(0, 7, 0), 18, again));
    EXPECT_NEAR(again.position.y, rim.position.y, 0.1);
    EXPECT_LT(Distance(again.position, rim.position), 0.05f);
}

TEST_F(NavigationTest, PathGoesRoundAnObstacle) {
    Block({0, 0, 0}, {60, 16, 10});  // a long table across the straight line
    ASSERT_NE(navigation.Bake({}, &room), 0u);
    NavPath path;
    ASSERT_TRUE(navigation.CalculatePath({0, -8, -40}, {0, -8, 40}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.back().z, 40, 0.5);
    for (const Vec3& corner : path.corners) {
        const bool inside = std::abs(corner.x) < 30 + 2 && std::abs(corner.z) < 5 + 2;
        EXPECT_FALSE(inside) << corner.x << ", " << corner.z;
    }
    EXPECT_GT(Length(path), 80 + 10);
}

TEST_F(NavigationTest, UnreachableGoalGivesAPartialPathToTheNearestPoint) {
    Block({0, 0, 0}, {160, 30, 4});  // a wall across the whole room
    ASSERT_NE(navigation.Bake({}, &room), 0u);
    NavPath path;
    ASSERT_TRUE(navigation.CalculatePath({0, -8, -40}, {0, -8, 40}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().z, -2) << "stays on its own side";
    EXPECT_GT(path.corners.back().z, -8) << "but comes up to the wall";

    // An end far off the mesh is no path at all.
    EXPECT_FALSE(navigation.CalculatePath({0, 60, -40}, {0, -8, -20}, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST_F(NavigationTest, RaycastStopsAtTheEdgeOfTheMesh) {
    Block({0, 0, 0}, {20, 16, 20});
    ASSERT_NE(navigation.Bake({}, &room), 0u);
    NavHit hit;
    EXPECT_TRUE(navigation.Raycast({0, -8, -40}, {0, -8, 40}, hit));
    EXPECT_NEAR(hit.position.z, -12.5f, 1.0);
    EXPECT_FALSE(navigation.Raycast({30, -8, -40}, {30, -8, 40}, hit));
}

}  // namespace
}  // namespace veil
