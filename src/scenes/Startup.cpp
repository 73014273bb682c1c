#include "scenes/Scenes.h"
#include "scenes/sample/Builders.h"
#include "game/common/AudioManager.h"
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

    Object& backdrop = Object::Create("Backdrop", &canvas);
    UiBuild::Stretch(backdrop);
    UiBuild::AddImage(backdrop, UiBuild::LoadSprite("LoadingBackdrop")).preserveAspect = false;

    Object& logo = Object::Create("Logo", &canvas);
    UiBuild::Place(logo, {0.5f, 0.5f}, {0, 140}, {1000, 380});
    UiBuild::AddImage(logo, UiBuild::LoadSprite("Logo")).preserveAspect = true;

    Object& track = Object::Create("Track", &canvas);
    UiBuild::Place(track, {0.5f, 0}, {0, 190}, {920, 60});
    UiBuild::AddImage(track, UiBuild::LoadSprite("LoadingTrack"));

    Object& fill = Object::Create("Fill", &track);
    UiBuild::Place(fill, {0.5f, 0.5f}, {0, 0}, {880, 36});
    Image& bar = UiBuild::AddImage(fill, UiBuild::LoadSprite("LoadingFill"));
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(0);

    Object& label = Object::Create("Label", &canvas);
    UiBuild::Place(label, {0.5f, 0}, {0, 110}, {900, 60});
    UiBuild::AddText(label, "Loading...", 40);

    PanelLoading& panel = Object::Create("PanelLoading", &canvas).Add<PanelLoading>();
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
        Object::Create(AudioManager::ObjectName).Add<AudioManager>();
    });
}

}  // namespace veil::scenes
