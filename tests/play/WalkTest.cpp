// The player's walk in a real room, by the stick, at slow and fast frame rates and at full and
// half size: up the stairs, along walls and into corners, smoothly and never through anything.
#include <gtest/gtest.h>

#include "Driver.h"
#include "game/common/StairRampBuilder.h"
#include "game/player/CameraController.h"
#include "game/player/JoystickMover.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"

namespace veil::playtest {
namespace {

/// The playroom, whose loft is reached by a staircase, with the player at the foot of it.
class Walk : public testing::Test {
protected:
    Walk() {
        World& world = driver.GetWorld();
        world.DefineScene("Walk", [] {
            Object& room = LoadResource<Model>("Rooms/Room2")->Instantiate();
            room.name = "Room2";
            Object& camera = Object::Create("Main Camera");
            camera.tag = "MainCamera";
            camera.Add<Camera>();
            camera.Add<CameraController>();
            Object& player = LoadResource<Model>("Characters/Vuzo")->Instantiate();
            player.name = "Player";
            auto& capsule = player.Add<CharacterController>();
            capsule.radius = 2.2f;
            capsule.height = 14;
            Object& ui = Object::Create("Controls");
            ui.Add<Canvas>();
            ui.Add<GraphicRaycaster>();
            Joystick::Build(ui, nullptr, nullptr, {200, 200}, 200);
            Object::Create("Controllers").Add<JoystickMover>();
        });
        world.LoadSceneNow("Walk");
        // As a round does before the bots bake their paths, once the room's colliders are in
        // the world: while the scene is being built, no ray meets them yet.
        StairRampBuilder::EnsureRampsForRoom(FindActive("Room2"));
        player = FindActive("Player");
    }

    /// Puts the character on the floor at (x, z), at a size.
    void Stand(float x, float z, float scale) {
        player->Get<CharacterController>()->SetEnabled(false);
        player->SetLocalScale(Vec3(scale));
        player->SetPose({x, Floor + Pivot * scale, z}, {});
        player->Get<CharacterController>()->SetEnabled(true);
    }

    struct Track {
        float lowest = 1e9f, highest = -1e9f;
        Vec3 min{1e9f}, max{-1e9f};
        float worstSpeedJump = 0;  ///< Largest change of horizontal speed between two frames.
        float worstDrop = 0;       ///< Largest fall in one frame while walking on the flat.
    };

    /// Holds the stick for `seconds` at frames of `dt`.
    Track Hold(float x, float y, float seconds, float dt) {
        driver.Run(fmt::format("stick {} {}", x, y));
        Track track;
        Vec3 last = player->Position();
        float lastSpeed = -1;
        for (float t = 0; t < seconds; t += dt) {
            driver.GetWorld().Step(dt);
            const Vec3 at = player->Position();
            track.lowest = std::min(track.lowest, at.y);
            track.highest = std::max(track.highest, at.y);
            track.min = glm::min(track.min, at);
            track.max = glm::max(track.max, at);
            const float speed = HorizDist(at, last) / dt;
            if (t > 0.3f && lastSpeed >= 0) {
                track.worstSpeedJump = std::max(track.worstSpeedJump, std::abs(speed - lastSpeed));
            }
            track.worstDrop = std::max(track.worstDrop, last.y - at.y);
            lastSpeed = speed;
            last = at;
        }
        driver.Run("stick 0 0");
        return track;
    }

    static constexpr float Floor = -8, Pivot = 7;
    Driver driver{{.seed = 3}};
    Object* player = nullptr;
};

TEST_F(Walk, UpTheStairsOntoTheLoftAndDownAgainAtAnySizeAndFrameRate) {
    const Object* ramps = FindActive("Room2")->Child(StairRampBuilder::ContainerName);
    ASSERT_TRUE(ramps);
    EXPECT_EQ(ramps->Children().size(), 1u) << "one ramp over the one flight";
    for (const float scale : {1.0f, 0.5f}) {
        for (const float fps : {15.0f, 60.0f, 144.0f}) {
            SCOPED_TRACE(fmt::format("scale {} at {} fps", scale, fps));
            // Up the outer side of the flight, which keeps it clear of the cushions on the loft.
            Stand(-45, 4, scale);
            driver.GetWorld().Step(1 / fps);
            const Track track = Hold(0, 1, 4, 1 / fps);
            // The loft's deck is 16 above the floor.
            EXPECT_NEAR(player->Position().y, Floor + 16 + Pivot * scale, 0.5f) << "on the loft";
            EXPECT_GT(track.lowest, Floor + Pivot * scale - 0.5f) << "never below the floor";
            // And back down to the floor the same way.
            const Track down = Hold(0, -1, 4, 1 / fps);
            EXPECT_NEAR(player->Position().y, Floor + Pivot * scale, 0.5f) << "down again";
            EXPECT_LT(player->Position().z, 12) << "past the foot of the flight";
            EXPECT_GT(down.lowest, Floor + Pivot * scale - 0.5f) << "never below the floor";
        }
    }
}

TEST_F(Walk, AlongTheWallsAndIntoTheCornersWithoutJitterOrEscape) {
    for (const float scale : {1.0f, 0.5f}) {
        for (const float fps : {15.0f, 144.0f}) {
            SCOPED_TRACE(fmt::format("scale {} at {} fps", scale, fps));
            Stand(40, -20, scale);
            // Across the open floor first: a steady speed with no hitches.
            const Track open = Hold(0, -1, 1.2f, 1 / fps);
            EXPECT_LT(open.worstSpeedJump, 1.5f) << "no jitter on the flat";
            EXPECT_LT(open.worstDrop, 0.05f) << "no bumps on the flat";
            // Then into the near wall, along it into the corner, and on into both walls.
            Hold(0, -1, 2, 1 / fps);
            Hold(1, 0, 4, 1 / fps);
            const Track corner = Hold(0.7f, -0.7f, 3, 1 / fps);
            EXPECT_LT(corner.max.x, 80) << "inside the right wall";
            EXPECT_GT(corner.min.z, -65) << "inside the near wall";
            EXPECT_GT(corner.lowest, Floor + Pivot * scale - 0.5f) << "never through the floor";
            EXPECT_GT(corner.max.x, 80 - 2.2f * scale - 1.5f) << "it reached the corner";
        }
    }
}

}  // namespace
}  // namespace veil::playtest
