#include "scenes/Scenes.h"
#include "scenes/Sun.h"
#include "game/player/AnimTester.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"

namespace veil::scenes {

namespace {

/// A model from the baked assets, or an empty object of that name when it is missing.
Object& Place(const std::string& path, const std::string& name, const Vec3& position, float yaw) {
    const std::shared_ptr<Model> model = LoadResource<Model>(path);
    Object& object = model ? model->Instantiate() : Object::Create(name);
    object.name = name;
    object.SetPose(position, FromEuler({0, yaw, 0}));
    return object;
}

}  // namespace

// The player character on the living room's floor, facing a camera, with the overlay that plays
// its gun animations and poses by hand.
void DefineAnimationTest(World& world) {
    world.DefineScene("AnimationTest", [] {
        Object& camera = Object::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.Add<Camera>().fieldOfView = 45;
        camera.Add<AudioListener>();
        camera.SetPose({-7, 4, -8}, LookRotation(Vec3(7, -3, -30), Axis::Up));

        AddSun();

        Place("Rooms/Room", "Room", {}, 0);
        Object& player = Place("Characters/Vuzo", "Player", {0, -1, -38}, 0);
        // Armed, so that the gun animations show what they are for.
        if (Object* gun = player.FindUnder("gun")) gun->SetActive(true);
        Object::Create("AnimTester").Add<AnimTester>();
    });
}

}  // namespace veil::scenes
