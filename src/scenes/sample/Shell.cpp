#include "scenes/LoadingArt.h"
#include "scenes/Sun.h"
#include "scenes/sample/Builders.h"
#include "game/common/GameController.h"
#include "game/common/UiBuild.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "game/round/LoadingScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"

namespace veil::scenes::sample {

namespace {

/// The rooms of the map pop-up, in its order.
void BuildLevelTable() {
    struct Row {
        const char* room;
        const char* label;
        Vec3 spawn;
        float yaw;
    };
    const Row rows[] = {
        {"Room", "Living Room", {0, -1, -38}, 0},
        {"Room2", "Playroom", {0, -1, -38}, 0},
        {"Room3", "Kitchen", {0, -1, -38}, 0},
    };
    LevelManager& table = Object::Create("LevelManager").Add<LevelManager>();
    for (const Row& row : rows) {
        table.levels.push_back({row.room, row.label, row.spawn, {0, row.yaw, 0}});
    }
}

void BuildCameraAndLight() {
    Object& camera = Object::Create("Main Camera");
    camera.tag = "MainCamera";
    Camera& view = camera.Add<Camera>();
    view.fieldOfView = 55;
    view.farClip = 600;
    // Seen past a wall the room stands on a warm, plain ground that melts into the horizon, as
    // a doll's house on a table, rather than on the grey lower half of the sky. The ground meets
    // the bottom of the rooms' floor edges and is shaded round their footprint, 160 by 130 about
    // the middle of the world.
    view.backdrop = Backdrop{.sky = Color{0.97f, 0.93f, 0.87f, 1},
                             .horizon = Color{0.95f, 0.85f, 0.75f, 1},
                             .ground = Color{0.85f, 0.66f, 0.49f, 1},
                             .groundHeight = -18,
                             .fadeDistance = 500,
                             .shadeHalfSize = {80, 65}};
    camera.Add<AudioListener>();
    camera.SetPose({0, 12, -60}, FromEuler({12, 0, 0}));

    AddSun();
}

/// A model from the baked assets, named and placed; none when it is missing.
Object* Place(const std::string& path, const std::string& name, const Vec3& position,
              float yaw = 0) {
    const std::shared_ptr<Model> model = LoadResource<Model>(path);
    if (!model) return nullptr;
    Object& object = model->Instantiate();
    object.name = name;
    object.SetPose(position, FromEuler({0, yaw, 0}));
    return &object;
}

/// The backdrop of the home screen and the characters that decorate it.
void BuildHome() {
    if (!Place("Rooms/home", "home", {})) Object::Create("home");
    if (!Place("Rooms/ObjectHome", "ObjectHome", {})) Object::Create("ObjectHome");
}

/// The playable characters; the character choice keeps the saved one and hides the other.
void BuildCharacters() {
    for (const char* name : {"Vuzo", "Vavi"}) {
        if (!Place(std::string("Characters/") + name, name, {-54.7f, -1.04f, 25.4f})) {
            Object::Create(name);
        }
    }
}

/// The overlay that the screens run between the steps of the road into a match.
void BuildLoadingOverlay() {
    Object& canvas = Object::Create("LoadingCanvas");
    UiBuild::MakeOverlayCanvas(canvas, 60, {1920, 1080}, 1);
    BuildLoadingArt(canvas);
    canvas.SetActive(false);
    Object::Create("LoadingScreen").Add<LoadingScreen>();
}

}  // namespace

void BuildShell() {
    BuildCameraAndLight();
    BuildLevelTable();
    BuildHome();
    BuildCharacters();
    BuildLoadingOverlay();
    Object::Create("GameController").Add<GameController>();
    Object::Create("GameModeManager").Add<GameModeManager>();
}

}  // namespace veil::scenes::sample
