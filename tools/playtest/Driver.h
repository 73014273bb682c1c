#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil::playtest {

/// Boots the game's scenes with no window and plays them by commands, one a line, each answered
/// with one JSON object. Frames last 1/60 s and run as fast as they can.
class Driver {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::filesystem::path dataFolder;   ///< Empty for a fresh temporary folder, removed after.
        glm::ivec2 size{1280, 720};         ///< Screen pixels.
        std::string scene;                  ///< Empty for the first scene.
        std::filesystem::path assetFolder;  ///< Empty for the baked assets of this build.
        /// Milliseconds that each read of the real clock moves it on, as on a slow device; 0
        /// leaves it moving with the frames alone.
        double slowClockMs = 0;
        /// Runs before the first scene, to give the world devices of its own, such as a sound
        /// device that keeps what it is given.
        std::function<void(World&)> devices;
    };

    static constexpr float FrameSeconds = 1.0f / 60;
    static constexpr float UntilSeconds = 30;  ///< How long `until` waits unless told.
    static constexpr int TapFinger = 0;        ///< The mouse, as a person at the desk taps.
    static constexpr int StickFinger = 9;      ///< Its own, so that taps go on while it is held.

    /// Sets up the drawing of a world; the driver then draws only the frames that are read.
    using Drawing = std::function<void(World&)>;

    /// Throws FatalError when the scene cannot be built. Without drawing, frames are drawn by the
    /// null device.
    explicit Driver(Options options, Drawing drawing = {});
    /// Shuts down as the game does: what is unsaved is saved.
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Carries out one command and answers it.
    Json Run(const std::string& line);
    /// Some command has failed.
    bool AnyFailed() const { return _failed; }
    World& GetWorld() { return *_world; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    using Words = std::vector<std::string>;

    void Frame();
    Object& Named(const std::string& name);
    Object* Find(const std::string& name);

    void Wait(const Words& words, Json& answer);
    void Until(const Words& words, Json& answer);
    void Get(const Words& words, Json& answer);
    void State(const Words& words, Json& answer);
    void Ray(const Words& words, Json& answer);
    void Place(const Words& words, Json& answer);
    void Shot(const Words& words, Json& answer);
    void Time(const Words& words, Json& answer);
    void Tap(const Words& words, Json& answer);
    void Down(const Words& words, Json& answer);
    void Move(const Words& words, Json& answer);
    void Up(const Words& words, Json& answer);
    void Stick(const Words& words, Json& answer);
    void Wheel(const Words& words, Json& answer);
    void Buttons(const Words& words, Json& answer);
    /// Where a tap on the object would land, if one would reach it now; else why not.
    std::variant<Vec2, std::string> TapPoint(Object& object);

    std::optional<Log::Capture> _log;
    std::filesystem::path _dataFolder;
    bool _temporaryData = false;
    bool _rendering = false;
    std::unique_ptr<World> _world;
    bool _failed = false;
    bool _stickHeld = false;
};

}  // namespace veil::playtest
