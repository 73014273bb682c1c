/*
 * Checks how animation clips are sampled and how an animator turns states, fades and layers into
 * bone positions. The fixture builds a four-bone character whose clips hold the bones at distinct
 * x values, so the x of a bone tells which clips are playing and in what mix. Tests set parameters
 * or start states, step the world by fixed frames and then read the bones. Changes made through
 * the animator show on the bones after the next step. The last test reads a controller from JSON
 * and checks that damaged ones are refused.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Resources.h"

namespace veil {
namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

/// A clip that holds each named bone at a fixed x for `length` seconds.
std::shared_ptr<AnimationClip> Hold(std::string name,
                                    std::vector<std::pair<std::string, float>> bones,
                                    float length = 1) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    for (const auto& [path, x] : bones) {
        BoneTrack& track = clip->tracks.emplace_back();
        track.path = path;
        // Two equal keys keep the bone still, and the second one gives the clip its length.
        track.positions = {{0, length}, {{x, 0, 0}, {x, 0, 0}}};
    }
    // Has to follow the filling of the tracks, since it brings what the clip derives from them,
    // such as its length, up to date.
    clip->Refresh();
    return clip;
}

/// A character with a spine, an arm on it and a leg, and clips that move them along x.
class AnimatorTest : public testing::Test {
protected:
    // The clips name bones by their path below the root, so these names and parents have to match
    // the paths. Idle is added first because an animator without a controller starts in its first
    // clip. Shoot moves the arm alone, which lets a test see what happens to bones that a clip
    // leaves out.
    AnimatorTest() {
        Object& hips = Object::Create("Hips", &root);
        spine = &Object::Create("Spine", &hips);
        arm = &Object::Create("Arm", spine);
        leg = &Object::Create("Leg", &hips);
        animator.AddClip(Hold("Idle", {{"Hips/Spine", 0}, {"Hips/Spine/Arm", 0}, {"Hips/Leg", 0}}));
        animator.AddClip(Hold("Walk", {{"Hips/Spine", 4}, {"Hips/Spine/Arm", 4}, {"Hips/Leg", 4}}));
        animator.AddClip(Hold("Aim", {{"Hips/Spine", 9}, {"Hips/Spine/Arm", 9}, {"Hips/Leg", 9}}));
        animator.AddClip(Hold("Shoot", {{"Hips/Spine/Arm", 20}}, 0.5f));
    }

    /// Idle and Walk by "Speed", Shoot on "Fire" from anywhere, back to Idle when it is done.
    static std::shared_ptr<AnimatorController> Locomotion() {
        // Walk has no transitions of its own, so the way out of it is the trigger. Shoot does not
        // loop and leaves when its whole length has played: an exit time of 1.0 is a fraction of
        // the clip, here 0.5 s.
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Speed", Type::Float).AddParameter("Fire", Type::Trigger);
        AnimatorController::Layer& base = c->AddLayer("Base");
        base.states = {
            {.name = "Idle",
             .clip = "Idle",
             .transitions = {{.to = "Walk",
                              .duration = 0.2f,
                              .conditions = {{"Speed", Mode::Greater, 0.1f}}}}},
            {.name = "Walk", .clip = "Walk"},
            {.name = "Shoot",
             .clip = "Shoot",
             .loop = false,
             .transitions = {{.to = "Idle", .duration = 0, .exitTime = 1.0f}}},
        };
        base.anyState = {{.to = "Shoot", .duration = 0, .conditions = {{"Fire", Mode::If}}}};
        return c;
    }

    // With the default step, 4 frames make up the 0.2 s fade from Idle to Walk.
    void Frames(int count, float dt = 0.05f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    // Members are built in the order they are declared: the world first, then the root object,
    // then the animator on it. The constructor body relies on the last two, and the world is
    // destroyed after them.
    World world;
    Object& root = Object::Create("Character");
    Animator& animator = root.Add<Animator>();
    Object* spine;
    Object* arm;
    Object* leg;
};

TEST(AnimationClip, SamplesBetweenKeysAndHoldsTheEnds) {
    BoneTrack track;
    track.positions = {{1, 3}, {{0, 0, 0}, {10, 0, 0}}};
    track.rotations = {{1, 3}, {Quat{}, AngleAxis(90, Axis::Up)}};
    const struct {
        // The keys are at 1 s and 3 s, so 1.5 s is a quarter of the way: x = 2.5 and 22.5 degrees.
        // Times before the first key or after the last take that key's value.
        float seconds, x, degrees;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {1.5f, 2.5f, 22.5f}, {2, 5, 45}, {3, 10, 90}, {9, 10, 90}};
    for (const auto& c : cases) {
        // Starts from a scale that is not the usual 1, so that a track which reset it would be
        // noticed.
        BonePose pose{.scale = {2, 2, 2}};
        track.Sample(c.seconds, pose);
        EXPECT_NEAR(pose.position.x, c.x, 1e-4f) << c.seconds;
        EXPECT_NEAR(AngleBetween(pose.rotation, Quat{}), c.degrees, 1e-2f) << c.seconds;
        EXPECT_EQ(pose.scale, Vec3(2)) << "a track without scale keys leaves the scale";
    }

    AnimationClip clip;
    clip.tracks = {track};
    clip.Refresh();
    EXPECT_FLOAT_EQ(clip.Length(), 3);
    // With a length of 3, looping wraps 4 to 1 and -1 to 2, so the result stays in range for
    // negative times too. Without looping, 4 stops at 3.
    EXPECT_FLOAT_EQ(clip.ClipTime(4, true), 1);
    EXPECT_FLOAT_EQ(clip.ClipTime(-1, true), 2);
    EXPECT_FLOAT_EQ(clip.ClipTime(4, false), 3);
}

TEST(AnimationClip, TurnsTheShortWayRound) {
    BoneTrack track;
    // The same rotation written with the opposite sign must not spin through 360 degrees.
    const Quat turn = AngleAxis(10, Axis::Up);
    // A quaternion and its negative are the same rotation. Blending the short way gives 5 degrees
    // at the middle, while the long way of 350 degrees would give 175.
    track.rotations = {{0, 1}, {Quat{}, -turn}};
    BonePose pose;
    track.Sample(0.5f, pose);
    EXPECT_NEAR(AngleBetween(pose.rotation, Quat{}), 5, 1e-2f);
}

TEST_F(AnimatorTest, CrossFadesWhenAConditionHolds) {
    animator.SetController(Locomotion());
    Frames(1);
    EXPECT_FLOAT_EQ(leg->LocalPosition().x, 0);

    animator.SetFloat("Speed", 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);
    Frames(1);  // The fade starts here.
    EXPECT_TRUE(animator.IsInTransition());
    // The state being faded to already counts as the current one.
    EXPECT_TRUE(animator.IsInState("Walk"));
    Frames(2);  // Half of 0.2 s.
    // The frame that takes the transition adds no time to the fade, so two more make 0.1 s of 0.2
    // s, and x is halfway from 0 to 4.
    EXPECT_NEAR(leg->LocalPosition().x, 2, 1e-4f);
    Frames(2);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(leg->LocalPosition().x, 4);
}

TEST_F(AnimatorTest, ConsumesATriggerAndLeavesAtTheExitTime) {
    animator.SetController(Locomotion());
    animator.SetTrigger("Fire");
    EXPECT_TRUE(animator.GetBool("Fire"));
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Shoot"));
    EXPECT_FALSE(animator.GetBool("Fire")) << "taking the transition uses the trigger up";
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 20);
    EXPECT_FLOAT_EQ(leg->LocalPosition().x, 0) << "a bone that the clip leaves is at rest";

    Frames(9);  // 0.45 s into a clip of 0.5 s: still shooting, and not restarted.
    EXPECT_TRUE(animator.IsInState("Shoot"));
    // Reaches 0.55 s, clearly past the exit at 0.5 s, so the result does not hang on how ten steps
    // of 0.05 round.
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0);

    animator.SetTrigger("Unknown");  // Names it does not have are passed over.
    // Speed does exist but is a float, so setting it as an integer changes nothing and it still
    // reads 0.
    animator.SetInteger("Speed", 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, AMaskedLayerMovesOnlyItsBones) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").states = {{.name = "Walk", .clip = "Walk"}};
    // The second argument is the layer's weight. At 0 the layer has no effect, which is why the
    // arm first shows Walk's 4.
    AnimatorController::Layer& gun = c->AddLayer("Gun", 0);
    // The mask goes by the bone's own name, not its path. With the descendants included it covers
    // the arm as well, but not the leg, which hangs from the hips.
    gun.mask = {"Spine"};
    gun.maskDescendants = true;
    gun.states = {{.name = "Aim", .clip = "Aim"}};
    animator.SetController(c);

    EXPECT_EQ(animator.GetLayerIndex("Gun"), 1);
    EXPECT_EQ(animator.GetLayerIndex("Legs"), -1);
    Frames(1);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 4);

    animator.SetLayerWeight(1, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(spine->LocalPosition().x, 9);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 9);
    EXPECT_FLOAT_EQ(leg->LocalPosition().x, 4);

    animator.SetLayerWeight(1, 0.5f);
    Frames(1);
    // Half weight mixes the layers: halfway from Walk's 4 to Aim's 9 is 6.5.
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 6.5f);
}

TEST_F(AnimatorTest, AnAdditiveLayerAddsItsMovementSinceItsFirstFrame) {
    auto nod = std::make_shared<AnimationClip>();
    nod->name = "Nod";
    BoneTrack& track = nod->tracks.emplace_back();
    track.path = "Hips/Leg";
    // Starts at 100 so that a wrong reference shows. At 0.5 s the clip is at 101, and the 1 gained
    // since its first key is added to Walk's 4, giving 5. Adding the position itself would give
    // 105.
    track.positions = {{0, 1}, {{100, 0, 0}, {102, 0, 0}}};
    nod->Refresh();
    animator.AddClip(nod);

    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").states = {{.name = "Walk", .clip = "Walk"}};
    AnimatorController::Layer& extra = c->AddLayer("Extra");
    extra.blending = AnimatorController::Layer::Blending::Additive;
    extra.states = {{.name = "Nod", .clip = "Nod"}};
    animator.SetController(c);

    Frames(10);  // Half a second in: the nod has moved 1.
    EXPECT_NEAR(leg->LocalPosition().x, 5, 1e-4f);
}

/// Turns a bone after the animation pass, as a look-at would.
class Twist : public Component {
public:
    // Has to be set before the next step, since the update uses it without a check.
    Object* bone = nullptr;
    // Turns the bone from wherever it is now, so the turns add up unless something puts the bone
    // back between frames.
    void OnLateUpdate(float) override {
        bone->SetLocalRotation(AngleAxis(30, Axis::Up) * bone->LocalRotation());
    }
};

TEST_F(AnimatorTest, LateUpdatesTurnBonesAfterItWithoutBuildingUp) {
    root.Add<Twist>().bone = arm;
    Frames(3);
    // The clips have no rotation keys, so 30 degrees after three frames shows that the animator
    // puts the arm back to its rest rotation each frame.
    EXPECT_NEAR(AngleBetween(arm->LocalRotation(), Quat{}), 30, 1e-2f);

    // A disabled animator leaves the bones to others: now the turns add up.
    animator.SetEnabled(false);
    Frames(2);
    // The 30 degrees already there plus two frames of 30.
    EXPECT_NEAR(AngleBetween(arm->LocalRotation(), Quat{}), 90, 1e-2f);
}

TEST_F(AnimatorTest, PlaysEveryClipAsAStateWithoutAController) {
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.CrossFade("Aim", 0.1f);
    Frames(1);
    // A fade asked for by a call moves on in the very next frame: 0.05 s of 0.1 s is halfway from
    // Idle's 0 to Aim's 9.
    EXPECT_NEAR(leg->LocalPosition().x, 4.5f, 1e-4f);

    // Cutting into the fade starts the next one from where the first had got to.
    animator.CrossFade("Walk", 0.1f);
    Frames(1);
    // Halfway from the 4.5 reached so far to Walk's 4. Starting from Aim's full 9 instead would
    // give 6.5 and a visible jump.
    EXPECT_NEAR(leg->LocalPosition().x, 4.25f, 1e-4f);
    animator.Play("Shoot");
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 20);
}

TEST_F(AnimatorTest, ACopyPlaysOnItsOwnBones) {
    animator.SetController(Locomotion());
    animator.SetFloat("Speed", 1);
    // Cloned after the controller and the parameter are set, so the copy has to bring both along,
    // and it must find its bones below its own root.
    Object& twin = root.Clone();
    Frames(10);
    Animator* copy = twin.Get<Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetFloat("Speed"), 1);
    EXPECT_FLOAT_EQ(twin.Child("Hips/Leg")->LocalPosition().x, 4);
}

TEST(AnimatorController, ReadsJson) {
    const AnimatorController c = AnimatorController::FromJson(R"({
        "parameters": [{"name": "Speed", "type": "float"}, {"name": "Pose", "type": "int"},
                       {"name": "GunFire", "type": "trigger"},
                       {"name": "Nam", "type": "bool", "default": true}],
        "layers": [
            {"name": "Base", "default": "Idle", "states": [
                {"name": "Idle", "clip": "Idle",
                 "transitions": [{"to": "Walk", "duration": 0.1,
                                  "conditions": [{"parameter": "Speed", "mode": "greater",
                                                  "threshold": 0.1}]}]},
                {"name": "Walk", "clip": "Walk", "speed": 1.5},
                {"name": "Pose3", "clip": "Pose3", "loop": false}],
             "anyState": [{"to": "Pose3", "exitTime": 0.5,
                           "conditions": [{"parameter": "Pose", "mode": "equals",
                                           "threshold": 3}]}]},
            {"name": "Gun", "weight": 0, "blending": "additive", "mask": ["mixamorig:Spine1"],
             "maskDescendants": true, "states": [{"name": "Hold", "clip": "GunHold"}]}]})");
    ASSERT_EQ(c.parameters.size(), 4u);
    // Defaults are kept as numbers whatever the type, so `true` is read as 1.
    EXPECT_EQ(c.parameters[3].defaultValue, 1);
    ASSERT_EQ(c.layers.size(), 2u);
    EXPECT_EQ(c.layers[0].states[1].speed, 1.5f);
    EXPECT_FALSE(c.layers[0].states[2].loop);
    EXPECT_EQ(c.layers[0].anyState[0].exitTime, 0.5f);
    EXPECT_EQ(c.layers[0].anyState[0].conditions[0].mode, Mode::Equals);
    EXPECT_EQ(c.layers[1].blending, AnimatorController::Layer::Blending::Additive);
    EXPECT_TRUE(c.layers[1].maskDescendants);

    // In order: text that breaks off, a transition to a state that does not exist, a condition on
    // an undeclared parameter, an unknown parameter type and a default state that is missing. Such
    // mistakes are reported on reading, before an animator plays anything.
    for (
        const char* damaged : {
            "{",
            R"({"layers": [{"name": "A", "states": [{"name": "S", "transitions": [{"to": "T"}]}]}]})",
            R"({"layers": [{"name": "A", "states": [{"name": "S", "transitions":
                 [{"to": "S", "conditions": [{"parameter": "Nope"}]}]}]}]})",
            R"({"parameters": [{"name": "X", "type": "colour"}]})",
            R"({"layers": [{"name": "A", "default": "Missing"}]})",
        }) {
        EXPECT_THROW(AnimatorController::FromJson(damaged), DamagedResource) << damaged;
    }
}

}  // namespace
}  // namespace veil
