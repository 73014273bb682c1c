// A small room for the player's components: a floor, a main camera, a joystick and a character
// 14 high with the rig's bones, a capsule and an animator that knows the game's parameters.
#pragma once

#include <gtest/gtest.h>

#include "game/common/PlayerRef.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"

namespace veil {

inline constexpr float FrameDt = 1.0f / 60;

/// The game's animation parameters and its "Gun" layer, with no clips.
inline std::shared_ptr<AnimatorController> GameParameters() {
    auto controller = std::make_shared<AnimatorController>();
    using Type = AnimatorController::ParameterType;
    controller->parameters = {{"Speed", Type::Float},       {"Pose", Type::Int},
                              {"Nam", Type::Bool},          {"GunFire", Type::Trigger},
                              {"GunAttack", Type::Trigger}, {"GunWalking", Type::Trigger}};
    controller->layers = {{.name = "Base", .states = {{.name = "Idle"}}},
                          {.name = "Gun", .weight = 0, .states = {{.name = "Hold"}}}};
    return controller;
}

/// The rig's bones as a character has them: local offsets of a figure with its pivot 7 above
/// its soles.
inline void AddSkeleton(Object& root) {
    struct Bone {
        const char* name;
        const char* parent;
        Vec3 offset;
    };
    static constexpr Bone Bones[] = {
        {"Hips", nullptr, {0, -1, 0}},
        {"Spine1", "Hips", {0, 1.5f, 0}},
        {"Spine2", "Spine1", {0, 1.5f, 0}},
        {"Neck", "Spine2", {0, 1.5f, 0}},
        {"Head", "Neck", {0, 0.6f, 0}},
        {"HeadTop_End", "Head", {0, 2.2f, 0}},
        {"LeftArm", "Spine2", {-1.6f, 1, 0}},
        {"LeftForeArm", "LeftArm", {-2.2f, 0, 0}},
        {"LeftHand", "LeftForeArm", {-2, 0, 0}},
        {"RightArm", "Spine2", {1.6f, 1, 0}},
        {"RightForeArm", "RightArm", {2.2f, 0, 0}},
        {"RightHand", "RightForeArm", {2, 0, 0}},
        {"LeftUpLeg", "Hips", {-0.9f, -0.4f, 0}},
        {"LeftLeg", "LeftUpLeg", {0, -2.8f, 0}},
        {"LeftFoot", "LeftLeg", {0, -2.7f, 0}},
        {"RightUpLeg", "Hips", {0.9f, -0.4f, 0}},
        {"RightLeg", "RightUpLeg", {0, -2.8f, 0}},
        {"RightFoot", "RightLeg", {0, -2.7f, 0}},
    };
    for (const Bone& bone : Bones) {
        Object* parent =
            bone.parent ? root.FindUnder(std::string("mixamorig:") + bone.parent) : &root;
        Object::Create(std::string("mixamorig:") + bone.name, parent).SetLocalPosition(bone.offset);
    }
}

struct PlayerRoom : testing::Test {
    World world;
    Object& floor = Object::Create("Floor");
    Object& camera = Object::Create("Main Camera");
    Object& player = Object::Create("Player");
    CharacterController& capsule = player.Add<CharacterController>();
    Animator& anim = player.Add<Animator>();
    Joystick* stick = nullptr;

    PlayerRoom() {
        PlayerRef::SetActive(nullptr);
        floor.tag = "Ground";
        floor.SetPosition({0, -9, 0});
        floor.Add<BoxCollider>().SetSize({400, 2, 400});
        camera.tag = "MainCamera";
        camera.Add<Camera>();
        camera.SetPose({0, 12, -40}, FromEuler({15, 0, 0}));
        capsule.radius = 2.2f;
        capsule.height = 14;
        player.SetPosition({0, -1, 0});
        anim.SetController(GameParameters());
        AddSkeleton(player);
        Object& ui = Object::Create("Ui");
        ui.Add<Canvas>();
        ui.Add<GraphicRaycaster>();
        stick = &Joystick::Build(ui, nullptr, nullptr, {200, 200}, 200);
    }

    /// Holds the arrow keys in a direction, as a thumb would hold the stick.
    void Hold(int x, int y) {
        Input& input = Use<Input>();
        input.SetKey(Input::Key::Right, x > 0);
        input.SetKey(Input::Key::Left, x < 0);
        input.SetKey(Input::Key::Up, y > 0);
        input.SetKey(Input::Key::Down, y < 0);
    }

    void Frames(int count, float dt = FrameDt) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

}  // namespace veil
