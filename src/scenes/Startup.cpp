/*
 * Defines the start-up scene: a camera with a plain warm background, the ad objects and an overlay
 * canvas with the loading picture. The fill Image that BuildLoadingArt returns is handed to
 * PanelLoading, which ties the picture to the component that runs the loading.
 */
#include "scenes/LoadingArt.h"
#include "scenes/Scenes.h"
#include "scenes/sample/Builders.h"
#include "game/common/UiBuild.h"
#include "game/round/PanelLoading.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace veil::scenes {

namespace {

/// The loading screen: backdrop, logo and the bar that fills while the game scene is prepared.
void BuildLoadingBar() {
    Object& canvas = Object::Create("LoadingBarCanvas");
    UiBuild::MakeOverlayCanvas(canvas, 0, {1920, 1080}, 1);
    Image& bar = BuildLoadingArt(canvas);
    PanelLoading& panel = Object::Create("PanelLoading", &canvas).Add<PanelLoading>();
    // This is the Image whose fill amount BuildLoadingArt has just set to 0, so the bar starts
    // empty.
    panel.imgFill = &bar;
    panel.timeLoad = 6;
}

}  // namespace

void DefineStartup(World& world) {
    world.DefineScene("Startup", [] {
        Object& camera = Object::Create("Main Camera");
        camera.tag = "MainCamera";
        Camera& view = camera.Add<Camera>();
        view.clear = Camera::Clear::Color;
        view.backgroundColor = Color{0.98f, 0.80f, 0.55f, 1};
        camera.Add<AudioListener>();
        sample::BuildAds();
        BuildLoadingBar();
    });
}

}  // namespace veil::scenes
