// The game's program: options, the window, the sound, the world and its frames.
#include <random>

#include "app/Options.h"
#include "scenes/Scenes.h"
#include "platform/DesktopDeviceStatus.h"
#include "platform/DesktopLinks.h"
#include "platform/FrameLoop.h"
#include "platform/Paths.h"
#include "platform/SdlAudioDevice.h"
#include "platform/Window.h"
#include "platform/gl/GlDrawing.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace veil::app {

namespace {

int Play(const Options& options) {
    const std::optional<std::filesystem::path> assets = platform::FindAssetFolder();
    const std::string scene = options.scene.empty() ? scenes::First : options.scene;

    const std::filesystem::path data =
        options.dataFolder.empty() ? platform::DefaultDataFolder() : options.dataFolder;
    // The stores and the services write here; without it the game plays and saves nothing.
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error) Log::Warning("cannot make the data folder {}: {}", data.string(), error.message());
    // A first start plays with the shipped remote values, which the player may edit or remove.
    if (assets && !std::filesystem::exists(data / "remote_config.json")) {
        std::filesystem::copy_file(*assets / "remote_config.json", data / "remote_config.json",
                                   error);
    }

    // The window outlives the world, whose drawing needs its context to the end.
    std::optional<platform::Window> window;
    World world({.seed = std::random_device{}(),
                 .clock = std::make_shared<SystemClock>(),
                 .assetFolder = assets.value_or(""),
                 .dataFolder = data,
                 .screenSize = options.size});
    scenes::RegisterAll(world);
    if (!world.HasScene(scene)) throw FatalError(fmt::format("there is no scene '{}'", scene));
    if (!assets) throw FatalError("the baked assets are missing: run make first");

    window.emplace(
        platform::Window::Options{.size = options.size, .fullscreen = options.fullscreen});
    world.screenSize = window->DrawableSize();
    world.Use<Input>();
    world.Use<EventSystem>();
    gl::InstallGlDrawing(world);
    world.Provide<Audio>(platform::SdlAudioDevice::Open());
    world.Provide<Links, platform::DesktopLinks>();
    world.Provide<DeviceStatus, platform::DesktopDeviceStatus>(*window);
    world.LoadSceneNow(scene);
    platform::RunFrames(*window, world);
    return 0;
}

}  // namespace

}  // namespace veil::app

int main(int argc, char** argv) {
    const auto parsed = veil::app::ParseOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    try {
        return veil::app::Play(std::get<veil::app::Options>(parsed));
    } catch (const veil::FatalError& error) {
        fmt::print(stderr, "veilskin: {}\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        // A fault of ours; still one line rather than an abort.
        fmt::print(stderr, "veilskin: stopped by an unexpected error: {}\n", error.what());
        return 1;
    }
}
