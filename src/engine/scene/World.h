#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/System.h"

namespace veil {

/// One run of the game: its objects, systems and clocks, and the order of a frame. There is one at
/// a time, and everything but `Post` belongs to the main thread.
class World {
public:
    struct Settings {
        std::uint64_t seed = 1;
        std::shared_ptr<Clock> clock = std::make_shared<FrameClock>();
        std::filesystem::path assetFolder;
        std::filesystem::path dataFolder;  ///< Empty keeps everything in memory.
        glm::ivec2 screenSize{1280, 720};
    };

    FrameTime time;
    Random random;
    glm::ivec2 screenSize;  ///< Pixels.
    /// Raised after a scene's creation steps.
    Event<> onSceneLoaded;

    World() : World(Settings{}) {}
    explicit World(Settings settings);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() { return *_current; }

    /// Runs one frame that lasted `realDt` seconds.
    void Step(float realDt);
    /// Runs `seconds` of frames of 1/60 s, at least one.
    void Run(float seconds);
    /// While paused, clocks, physics, updates, routines and animation stand still.
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    /// Tells the systems that the program lost the focus.
    void Suspend();
    /// From any thread: runs `action` at the start of the next frame.
    void Post(Action action) { _queue.Post(std::move(action)); }

    void DefineScene(const std::string& name, Action build);
    bool HasScene(const std::string& name) const { return _scenes.contains(name); }
    /// Replaces the scene at the end of the frame.
    void LoadScene(const std::string& name) { _nextScene = name; }
    void ReloadScene() { LoadScene(_sceneName); }
    /// Replaces the scene at once; only between frames. An unknown name is a FatalError.
    void LoadSceneNow(const std::string& name);
    const std::string& SceneName() const { return _sceneName; }
    const std::vector<Object*>& Roots() { return _lifecycle.Roots(); }
    std::size_t ObjectCount() const { return _lifecycle.ObjectCount(); }

    /// Gives the world its system of type T, made as a `Made`. Comes before any use of it.
    template <class T, class Made = T, class... Args>
    Made& Provide(Args&&... args) {
        return static_cast<Made&>(
            AddSystem(typeid(T), std::make_unique<Made>(std::forward<Args>(args)...)));
    }
    /// The system of that type, if there is one.
    template <class T>
    T* Find() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }
    /// The system of that type, made on first use.
    template <class T>
    T& Use() {
        T* system = Find<T>();
        return system ? *system : Provide<T>();
    }

    const Clock& RealClock() const { return *_settings.clock; }
    const std::filesystem::path& AssetFolder() const { return _settings.assetFolder; }
    const std::filesystem::path& DataFolder() const { return _settings.dataFolder; }
    Lifecycle& GetLifecycle() { return _lifecycle; }
    Scheduler& GetScheduler() { return _scheduler; }

private:
    System& AddSystem(const std::type_info& type, std::unique_ptr<System> system);
    System* FindSystem(const std::type_info& type) const;
    template <class... Args>
    void Tell(void (System::*step)(Args...), Args... args);

    void AdvanceClocks(float realDt);
    void Simulate();
    void DestroyScene(bool keptObjectsToo);

    static inline World* _current = nullptr;

    Settings _settings;
    MainThreadQueue _queue;
    Lifecycle _lifecycle;
    Scheduler _scheduler{time};
    std::vector<std::pair<const std::type_info*, std::unique_ptr<System>>> _systems;

    std::map<std::string, Action> _scenes;
    std::string _sceneName;
    std::optional<std::string> _nextScene;
    bool _paused = false;
    double _unsimulated = 0;  ///< Game seconds that no fixed step has covered yet.
};

// Short ways to the current world.

inline const FrameTime& Time() { return World::Current().time; }
inline Random& Rng() { return World::Current().random; }
inline Vec2 ScreenSize() { return World::Current().screenSize; }
template <class T>
T& Use() {
    return World::Current().Use<T>();
}

}  // namespace veil
