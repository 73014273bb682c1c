/*
 * Throws a character built from the rig's bones and follows its parts until they lie still, then
 * checks that taking the ragdoll down gives the character back as it was. `Trigger` returns the
 * ragdoll, or null when there is nothing to throw; its parts give the bones and bodies that the
 * tests measure. Distances are judged against the character's scale, as a half-size figure has
 * half-size joints and gaps.
 */
#include "PlayerFixture.h"
#include "game/player/Ragdoll.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace veil {
namespace {

struct Falling : PlayerRoom {
    // The argument serves just to name the type, so callers pass a null pointer cast to it.
    // Inactive objects and the player itself are counted as well.
    int Count(auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return static_cast<int>(player.AllInChildren<T>(Include::Inactive).size());
    }
    /// The worst distance of a part's joint from where its parent holds it, and the lowest part.
    struct Watch {
        // `lowest` starts far above the room so that the first part measured replaces it; the
        // other values grow from 0.
        float firstGap = 0, worstGap = 0, lowest = 1e9f, fastest = 0;
    };
    // Notes where each joint sits in its parent's space before the first step. Putting that point
    // back into the world later tells where an unstretched joint would be, however far the body
    // has tumbled, and the distance to the real place is the gap.
    Watch Fall(Ragdoll& ragdoll, float seconds) {
        std::map<Object*, Vec3> heldAt;
        for (const Ragdoll::Part& part : ragdoll.Parts()) {
            if (part.tf->name == "mixamorig:Hips") continue;  // it hangs from nothing
            heldAt[part.tf] = part.tf->Parent()->ToLocal(part.tf->Position());
        }
        Watch watch;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            world.Step(FrameDt);
            for (const Ragdoll::Part& part : ragdoll.Parts()) {
                // The hips were not recorded, so they count neither for the gaps nor for the
                // lowest point.
                if (!heldAt.contains(part.tf)) continue;
                const Vec3 held = part.tf->Parent()->ToWorld(heldAt[part.tf]);
                // The hit's impulse may pull a joint open for a frame or two.
                float& gap = frame < 6 ? watch.firstGap : watch.worstGap;
                gap = std::max(gap, Distance(held, part.tf->Position()));
                watch.lowest = std::min(watch.lowest, part.tf->Position().y);
            }
        }
        // Speeds are read once, after the last frame, so `fastest` tells whether the body has come
        // to rest and not how fast it fell.
        for (const Ragdoll::Part& part : ragdoll.Parts()) {
            watch.fastest = std::max(watch.fastest, Length(part.rb->velocity()));
        }
        return watch;
    }
};

TEST_F(Falling, AShotCharacterTumblesAndLandsInOnePieceAtAnySize) {
    Use<Physics>().gravity = {0, -70, 0};  // as the game scene sets it
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        player.SetLocalScale(Vec3(scale));
        // The soles are 7 * scale below the pivot and the floor's top is at -8, so this stands
        // either size on the floor: -1 at full size, -4.5 at half.
        player.SetPosition({0, -8 + 7 * scale, 0});
        Frames(1);
        Ragdoll* ragdoll = Ragdoll::Trigger(&player, player.Position(), {0, 0, 1}, 1, false);
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(ragdoll->Parts().size(), 12u);
        EXPECT_EQ(Count((CharacterJoint*)nullptr), 11) << "the hips hang from nothing";
        EXPECT_FALSE(capsule.Enabled());
        EXPECT_FALSE(anim.Enabled());

        const Watch watch = Fall(*ragdoll, 3);
        EXPECT_LT(watch.firstGap, 1.2f * scale) << "the hit does not tear it apart";
        EXPECT_LT(watch.worstGap, 0.4f * scale) << "no limb stays stretched";
        EXPECT_GT(watch.lowest, -8.1f) << "nothing sinks through the floor";
        EXPECT_LT(watch.fastest, 2) << "at rest within three seconds";
        // The hips stand 6 * scale above the floor, so less than 3 * scale means that the body has
        // gone down.
        EXPECT_LT(player.FindUnder("mixamorig:Hips")->Position().y, -8 + 3 * scale) << "lying";

        // The same character is thrown again at the next scale. A ragdoll left in place would be
        // handed back by `Trigger` unchanged, so the teardown has to be complete.
        ragdoll->Teardown();
        Frames(1);
        EXPECT_EQ(player.Get<Ragdoll>(), nullptr);
        EXPECT_EQ(Count((Rigidbody*)nullptr), 0);
        EXPECT_EQ(Count((Collider*)nullptr), 1) << "only the capsule is left";
        EXPECT_EQ(Count((CharacterJoint*)nullptr), 0);
        EXPECT_TRUE(capsule.Enabled());
        EXPECT_TRUE(anim.Enabled());
        EXPECT_EQ(player.FindUnder("mixamorig:Spine1")->LocalPosition(), Vec3(0, 1.5f, 0))
            << "the pose is as it was";
    }
}

TEST_F(Falling, ASecondThrowOfAFallenBodyChangesNothing) {
    Ragdoll* ragdoll = Ragdoll::Trigger(&player, player.Position(), {1, 0, 0}, 1, false);
    Frames(1);
    const Vec3 moving = ragdoll->Parts()[0].rb->velocity();
    // The second call differs in direction, force and despawning, so whichever of them got through
    // would show.
    EXPECT_EQ(Ragdoll::Trigger(&player, player.Position(), {-1, 0, 0}, 5, true), ragdoll);
    EXPECT_EQ(ragdoll->Parts()[0].rb->velocity(), moving);
    // Four seconds are longer than the three after which a despawning body is hidden.
    Frames(4 * 60);
    EXPECT_TRUE(player.ActiveSelf()) << "the first throw did not despawn";
}

TEST_F(Falling, NoForceDropsTheBodyAndAnAutoDespawnHidesItAfterThreeSeconds) {
    Ragdoll* ragdoll = Ragdoll::Trigger(&player, player.Position(), {}, 0, true);
    // Just the sideways speeds are checked, since the body is meant to drop.
    const Vec3 moving = ragdoll->Parts()[0].rb->velocity();
    EXPECT_NEAR(moving.x, 0, 1e-4f);
    EXPECT_NEAR(moving.z, 0, 1e-4f);
    // Three seconds are 180 frames. Checking at 179 and 181 brackets that moment and leaves a
    // frame for rounding of the summed time.
    Frames(179);
    EXPECT_TRUE(player.ActiveSelf());
    Frames(2);
    EXPECT_FALSE(player.ActiveSelf());
    EXPECT_TRUE(ragdoll->IsRagdolling()) << "hidden, still down";
}

// No direction throws the body the way the character faces. The hit's impulse goes to the part
// nearest the hit, and of two as near, to the one earlier in the body plan: the left leg.
TEST_F(Falling, AShotWithNoDirectionGoesForwardAndItsImpulseToTheNearestPart) {
    player.SetRotation(FromEuler({0, 90, 0}));
    const Vec3 belowTheLegs = player.Position() + Vec3(0, -10, 0);
    // A direction only 0.001 long counts as none. The character is turned by 90 degrees, so
    // forward is +x, and the throw must not go along the z given here.
    Ragdoll* ragdoll = Ragdoll::Trigger(&player, belowTheLegs, {0, 0, 1e-3f}, 1, false);
    ASSERT_NE(ragdoll, nullptr);
    const auto velocity = [&](const char* bone) {
        for (const Ragdoll::Part& part : ragdoll->Parts()) {
            if (part.tf->name == std::string("mixamorig:") + bone) return part.rb->velocity();
        }
        // A bone that is no part of the ragdoll gives NaN, which fails the comparisons below
        // instead of passing unnoticed.
        return Vec3(NAN);
    };
    const Vec3 launch{11, 4.5f, 0};
    for (const char* bone : {"Hips", "Head", "RightLeg"}) {
        EXPECT_NEAR(Distance(velocity(bone), launch), 0, 1e-3f) << bone;
    }
    EXPECT_GT(Distance(velocity("LeftLeg"), launch), 1) << "the impulse";
}

TEST_F(Falling, ACharacterWithoutTheRigIsLeftStanding) {
    Object& box = Object::Create("Crate");
    // Neither an object without the bones nor a null one yields a ragdoll, so callers have to
    // check the result before using it.
    EXPECT_EQ(Ragdoll::Trigger(&box, {}, {0, 0, 1}, 1, true), nullptr);
    EXPECT_EQ(Ragdoll::Trigger(nullptr, {}, {0, 0, 1}, 1, true), nullptr);
}

}  // namespace
}  // namespace veil
