/*
 * Drops bodies on a floor and checks where they end up, first single boxes and then a jointed
 * ragdoll. The fixture owns the world and builds the floor, and the tests add boxes, run simulated
 * time and read positions back from the objects. The ragdoll fixture reuses that floor: its
 * constructor builds bones, then bodies, then joints, and leaves the bodies kinematic until they
 * are thrown. While it falls, the place where each parent held a bone at the start is compared
 * with where that bone is now.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the world must stay above
    // physics, which is taken from it, and above the floor, whose object is made by Box.
    World world;
    Physics& physics = world.Use<Physics>();
    // Centred at -9 and 2 thick, so its top lies at y = -8 and its underside at -10. The heights
    // expected in the tests below are counted from these.
    BoxCollider& floor = Box({0, -9, 0}, {200, 2, 200});

    BoxCollider& Box(const Vec3& center, const Vec3& size, Object* parent = nullptr) {
        Object& object = Object::Create("Box", parent);
        object.SetPosition(center);
        auto& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(RigidbodyTest, FallsOntoTheFloorAndRests) {
    BoxCollider& crate = Box({0, 10, 0}, {4, 4, 4});
    auto& body = crate.Owner().Add<Rigidbody>();
    body.SetAngularVelocity({0, 0, 0});
    world.Run(4);
    // The crate is 4 high, so its centre rests 2 above the floor's top, at -6.
    EXPECT_NEAR(crate.Owner().Position().y, -8 + 2, 0.1);
    EXPECT_LT(Length(body.velocity()), 0.2f);

    // Turned off gravity holds it where it is put; a kinematic one goes where its object goes.
    body.useGravity = false;
    crate.Owner().SetPosition({0, 10, 0});
    world.Run(1);
    EXPECT_NEAR(crate.Owner().Position().y, 10, 0.01);
    body.useGravity = true;
    body.isKinematic = true;
    crate.Owner().SetPosition({5, 20, 0});
    world.Run(1);
    EXPECT_NEAR(crate.Owner().Position().y, 20, 1e-4);
    RayHit hit;
    // The ray starts above the crate's new place. The crate's centre is at 20 and half its height
    // is 2, so the hit is expected at 22.
    ASSERT_TRUE(physics.Raycast({{5, 40, 0}, Axis::Down}, 100, hit));
    EXPECT_NEAR(hit.point.y, 22, 0.01) << "rays meet a body where it is";
}

TEST_F(RigidbodyTest, IgnoredPairsAndLayersPassThrough) {
    BoxCollider& a = Box({0, 0, 0}, {2, 2, 2});
    a.Owner().Add<Rigidbody>();
    physics.IgnoreCollision(a, floor);
    // Asked with the two the other way round from the call that set it: the order of a pair must
    // not matter.
    EXPECT_TRUE(physics.CollisionIgnored(floor, a));

    BoxCollider& b = Box({10, 0, 0}, {2, 2, 2});
    b.Owner().layer = 5;
    b.Owner().Add<Rigidbody>();
    physics.IgnoreLayerCollision(5, 0);

    // The control: neither its pair nor its layer is ignored, so it must land, with its centre 1
    // above the floor's top, at -7.
    BoxCollider& c = Box({20, 0, 0}, {2, 2, 2});
    c.Owner().Add<Rigidbody>();
    world.Run(2);
    // A box centred at -12 has its top at -11, wholly below the floor's underside, so it has gone
    // through and not just sunk in.
    EXPECT_LT(a.Owner().Position().y, -12);
    EXPECT_LT(b.Owner().Position().y, -12);
    EXPECT_NEAR(c.Owner().Position().y, -7, 0.1);
}

/// A figure 14 high on the world's rig, with bodies and joints on its bones as a ragdoll has them.
class RagdollTest : public RigidbodyTest {
protected:
    struct Bone {
        const char* name;
        const char* parent;
        Vec3 offset;  ///< From the parent.
    };
    // Parents must come before their children, because the constructor looks each parent up among
    // the bones already made. From HeadTop, 7.7 above Hips, to the feet, 6.6 below, it spans 14.3.
    static constexpr Bone Skeleton[] = {
        {"Hips", nullptr, {0, 0, 0}},
        {"Spine1", "Hips", {0, 1.6f, 0}},
        {"Spine2", "Spine1", {0, 1.6f, 0}},
        {"Neck", "Spine2", {0, 1.6f, 0}},
        {"Head", "Neck", {0, 0.7f, 0}},
        {"HeadTop", "Head", {0, 2.2f, 0}},
        {"LeftArm", "Spine2", {-1.7f, 1.1f, 0}},
        {"LeftForeArm", "LeftArm", {-2.4f, 0, 0}},
        {"LeftHand", "LeftForeArm", {-2.2f, 0, 0}},
        {"RightArm", "Spine2", {1.7f, 1.1f, 0}},
        {"RightForeArm", "RightArm", {2.4f, 0, 0}},
        {"RightHand", "RightForeArm", {2.2f, 0, 0}},
        {"LeftUpLeg", "Hips", {-0.9f, -0.4f, 0}},
        {"LeftLeg", "LeftUpLeg", {0, -3.2f, 0}},
        {"LeftFoot", "LeftLeg", {0, -3.0f, 0}},
        {"RightUpLeg", "Hips", {0.9f, -0.4f, 0}},
        {"RightLeg", "RightUpLeg", {0, -3.2f, 0}},
        {"RightFoot", "RightLeg", {0, -3.0f, 0}},
    };
    // One body: the bone that carries it, the bone whose body it is jointed to, and the bone its
    // shape reaches to. The parent here may skip bones of the skeleton: Head is jointed to Spine2,
    // as Neck has no body.
    struct Part {
        const char* bone;
        const char* parent;
        const char* tip;
        int shape;  ///< 0 capsule, 1 box, 2 sphere.
        float mass;
    };
    static constexpr Part Parts[] = {
        {"Hips", nullptr, "Spine1", 1, 2.5f},
        {"Spine1", "Hips", "Spine2", 1, 1.8f},
        {"Spine2", "Spine1", "Neck", 1, 1.8f},
        {"Head", "Spine2", "HeadTop", 2, 1},
        {"LeftArm", "Spine2", "LeftForeArm", 0, 0.9f},
        {"LeftForeArm", "LeftArm", "LeftHand", 0, 0.7f},
        {"RightArm", "Spine2", "RightForeArm", 0, 0.9f},
        {"RightForeArm", "RightArm", "RightHand", 0, 0.7f},
        {"LeftUpLeg", "Hips", "LeftLeg", 0, 1.5f},
        {"LeftLeg", "LeftUpLeg", "LeftFoot", 0, 1.2f},
        {"RightUpLeg", "Hips", "RightLeg", 0, 1.5f},
        {"RightLeg", "RightUpLeg", "RightFoot", 0, 1.2f},
    };

    Object& root = Object::Create("Character");
    std::map<std::string, Object*> bones;
    std::map<std::string, Vec3> heldAt;  ///< Each bone's origin in its jointed parent's space.

    RagdollTest() {
        // The feet come to -1 - 0.4 - 3.2 - 3.0 = -7.6, which is 0.4 above the floor's top.
        root.SetPosition({0, -1, 0});
        for (const Bone& bone : Skeleton) {
            Object& object = Object::Create(bone.name, bone.parent ? bones[bone.parent] : &root);
            object.SetLocalPosition(bone.offset);
            bones[bone.name] = &object;
        }
        // Bodies go on in a pass of their own, so that both ends of a joint have one by the time
        // the joint is made.
        for (const Part& part : Parts) AddBody(part);
        for (const Part& part : Parts) {
            if (!part.parent) continue;
            auto& joint = bones[part.bone]->Add<CharacterJoint>();
            joint.connectedBody = bones[part.parent]->Get<Rigidbody>();
            const Vec3 tip = bones[part.bone]->ToLocal(bones[part.tip]->Position());
            joint.axis = Normalized(tip);
            // The swing axis must not run along the twist axis. An arm points along x, with y = 0,
            // and takes Up; a leg points along -y, with |y| = 1, and takes Forward.
            joint.swingAxis = std::abs(joint.axis.y) < 0.9f ? Axis::Up : Axis::Forward;
            joint.lowTwistLimit.limit = -25;
            joint.highTwistLimit.limit = 25;
            joint.swing1Limit.limit = joint.swing2Limit.limit = 48;
            joint.enablePreprocessing = false;
            // Recorded in the pose as built, for JointGap to measure against. For Head it is (0,
            // 2.3, 0) from Spine2: 1.6 to Neck and 0.7 more.
            heldAt[part.bone] = bones[part.parent]->ToLocal(bones[part.bone]->Position());
        }
    }

    // Fits a shape between the bone's origin and its tip, all in the bone's own space. The bone
    // must already exist, and so must its tip. The body stays kinematic until Throw frees it.
    void AddBody(const Part& part) {
        Object& bone = *bones[part.bone];
        bone.layer = Layers::IgnoreRaycast;
        auto& body = bone.Add<Rigidbody>();
        body.mass = part.mass;
        body.isKinematic = true;
        body.interpolate = true;
        body.continuous = true;
        body.angularDrag = 0.05f;
        body.drag = 0.02f;
        body.maxAngularVelocity = 30;
        const Vec3 v = bone.ToLocal(bones[part.tip]->Position());
        // The least length also keeps the capsule's radius limits in order: 0.45 of 0.15 is
        // 0.0675, still above the lower limit of 0.05.
        const float length = std::max(Length(v), 0.15f);
        // The index of the bone's longest axis, 0 to 2 for x to z; the earlier axis wins a tie.
        const int axis = std::abs(v.x) >= std::abs(v.y) && std::abs(v.x) >= std::abs(v.z)
                             ? 0
                             : (std::abs(v.y) >= std::abs(v.z) ? 1 : 2);
        if (part.shape == 1) {
            auto& box = bone.Add<BoxCollider>();
            // As long as the bone and 0.9 of that across: Hips, 1.6 to its tip, gets 1.44 by 1.6
            // by 1.44.
            Vec3 size(length * 0.9f);
            size[axis] = length;
            box.SetSize(size);
            box.SetCenter(v / 2.0f);
        } else if (part.shape == 2) {
            auto& sphere = bone.Add<SphereCollider>();
            sphere.SetRadius(length / 2);
            sphere.SetCenter(v / 2.0f);
        } else {
            auto& capsule = bone.Add<CapsuleCollider>();
            capsule.SetDirection(axis);
            capsule.SetHeight(length);
            // An upper arm of 2.4 gets a radius of 0.528. The upper limit keeps the diameter under
            // the capsule's height.
            capsule.SetRadius(Clamp(length * 0.22f, 0.05f, length * 0.45f));
            capsule.SetCenter(v / 2.0f);
        }
    }

    void Throw(const Vec3& direction, float spin) {
        // The fixed seed gives the same spins on every throw, so a failure can be repeated.
        Random random(7);
        for (const Part& part : Parts) {
            auto* body = bones[part.bone]->Get<Rigidbody>();
            body->isKinematic = false;
            // One velocity for all the parts, so at first only the differing spins and the impulse
            // below pull at the joints.
            body->SetVelocity(direction * 11.0f + Vec3{0, 4.5f, 0});
            body->SetAngularVelocity(
                {random.Range(-spin, spin), random.Range(-spin, spin), random.Range(-spin, spin)});
        }
        // A hard jerk on a single part: an impulse of 70 on a mass of 1.8 would alone change its
        // speed by about 39, which the joints must pass on to the rest.
        bones["Spine1"]->Get<Rigidbody>()->AddForceAtPosition(
            direction * 70.0f, bones["Spine1"]->Position(), ForceMode::Impulse);
    }

    // Only for a part with a parent: the names become map keys, and a null one can't.
    float JointGap(const Part& part) const {
        // The bone's origin is its joint with the parent; it should stay where the parent holds it.
        const Vec3 held = bones.at(part.parent)->ToWorld(heldAt.at(part.bone));
        return Distance(held, bones.at(part.bone)->Position());
    }
};

TEST_F(RagdollTest, FallsInOnePieceAndSettlesOnTheFloor) {
    for (const Vec3& direction : {Vec3{0, 0, 1}, Vec3{1, 0, 0}}) {
        SCOPED_TRACE(direction.x);
        root.SetPosition({0, -1, 0});
        Throw(direction, 7);
        float worstGap = 0, lowest = 1e9f;
        // Eight seconds in steps of a sixtieth. The gap and the lowest point are taken after each
        // step, so a joint that parts in flight and closes again still counts.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            world.Step(1.0f / 60);
            for (const Part& part : Parts) {
                if (part.parent) worstGap = std::max(worstGap, JointGap(part));
                lowest = std::min(lowest, bones[part.bone]->Position().y);
            }
        }
        EXPECT_LT(worstGap, 0.25f) << "limbs stay joined";
        // Measured at the bones' origins, with 0.05 allowed below the floor's top at -8.
        EXPECT_GT(lowest, -8.05f) << "nothing sinks through the floor";
        float fastest = 0;
        for (const Part& part : Parts) {
            fastest = std::max(fastest, Length(bones[part.bone]->Get<Rigidbody>()->velocity()));
        }
        EXPECT_LT(fastest, 1.0f) << "at rest, not shaking";
        // Hips starts at -1, and with straight legs under it could sink only about 0.4 before the
        // feet were down.
        EXPECT_LT(bones["Hips"]->Position().y, -4) << "lying down";
        // Held again and stepped once before the next throw places the root.
        for (const Part& part : Parts) bones[part.bone]->Get<Rigidbody>()->isKinematic = true;
        world.Step(1.0f / 60);
    }
}

}  // namespace
}  // namespace veil
