/*
 * Drives the frame: Step advances the clocks, tells each system its steps in a fixed order, and
 * runs the object lifecycle and the routines between them. Simulate holds the part that a pause
 * skips. Destroyed objects and ended routines are cleared after drawing, and a requested scene
 * replaces the old one last, when nothing of the frame is still running.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"

namespace veil {

World::World(Settings settings)
    : random(settings.seed), screenSize(settings.screenSize), _settings(std::move(settings)) {
    if (_current) throw std::logic_error("only one world can exist at a time");
    _current = this;
}

World::~World() {
    // Objects go while the systems they may use still exist. Suspend follows, so that systems can
    // save what the destruction steps changed. Systems then die newest first, with the world still
    // current.
    DestroyScene(true);
    Suspend();
    while (!_systems.empty()) {
        // Taken off the list first, so that a dying system is never found.
        const std::unique_ptr<System> last = std::move(_systems.back().second);
        _systems.pop_back();
    }
    _current = nullptr;
}

template <class... Args>
void World::Tell(void (System::*step)(Args...), Args... args) {
    // By index, since a step may bring a new system into being.
    for (std::size_t i = 0; i < _systems.size(); ++i) (*_systems[i].second.*step)(args...);
}

void World::Step(float realDt) {
    // A long stall counts as one frame of at most MaxDt, which also bounds the fixed steps it can
    // cause.
    realDt = Clamp(realDt, 0.0f, FrameTime::MaxDt);
    AdvanceClocks(realDt);
    Tell(&System::OnFrameStart, realDt);
    _queue.Drain();
    _lifecycle.RunStarts();
    Tell(&System::OnPointers);
    if (!_paused) Simulate();
    _lifecycle.RunStarts();
    Tell(&System::OnDraw);
    _scheduler.ResumeAtEndOfFrame();
    _lifecycle.RunDestructions();
    _scheduler.Sweep();
    _lifecycle.FreeBuried();
    // Emptied before loading, so a scene that asks for another while it is built gets it at the
    // end of the next frame.
    if (const auto next = std::exchange(_nextScene, std::nullopt)) LoadSceneNow(*next);
}

void World::Run(float seconds) {
    // Half a second gives 30 frames, and zero still gives one.
    for (int frames = std::max(1, RoundToInt(seconds * 60)); frames > 0; --frames) Step(1.0f / 60);
}

void World::Suspend() { Tell(&System::OnSuspend); }

void World::AdvanceClocks(float realDt) {
    // The settings' clock hears of each frame even while paused, when the times below stand still.
    _settings.clock->OnFrame(realDt);
    ++time.frame;
    time.unscaledDt = _paused ? 0.0f : realDt;
    time.dt = time.unscaledDt * time.scale;
    time.unscaledNow += time.unscaledDt;
    time.now += time.dt;
}

void World::Simulate() {
    // What is left over carries into the next frame. With 2.5 steps' worth of time, two steps run
    // and `ahead` is 0.5.
    for (_unsimulated += time.dt; _unsimulated >= FrameTime::FixedDt;) {
        _unsimulated -= FrameTime::FixedDt;
        Tell(&System::OnFixedStep, FrameTime::FixedDt);
    }
    Tell(&System::OnFixedStepsDone, static_cast<float>(_unsimulated / FrameTime::FixedDt));
    _lifecycle.RunUpdates(time.dt);
    _scheduler.ResumeDue();
    _lifecycle.RunStarts();
    Tell(&System::OnAnimate, time.dt);
    _lifecycle.RunLateUpdates(time.dt);
    Tell(&System::OnLateUpdatesDone, time.dt);
}

void World::DefineScene(const std::string& name, Action build) { _scenes[name] = std::move(build); }

void World::LoadSceneNow(const std::string& name) {
    const auto scene = _scenes.find(name);
    // Thrown before anything is destroyed, so an unknown name leaves the present scene whole.
    if (scene == _scenes.end()) throw FatalError(fmt::format("there is no scene '{}'", name));
    DestroyScene(false);
    _sceneName = scene->first;
    _lifecycle.BuildWhole(scene->second);
    onSceneLoaded.Raise();
}

void World::DestroyScene(bool keptObjectsToo) {
    const auto doomed = [&](const Object* root) {
        return keptObjectsToo || !root->KeptAcrossScenes();
    };
    // Searched anew each time, since a destruction step may make or destroy other objects.
    for (auto root = std::ranges::find_if(Roots(), doomed); root != Roots().end();
         root = std::ranges::find_if(Roots(), doomed)) {
        (*root)->DestroyNow();
    }
    _lifecycle.RunDestructions();
    _scheduler.Sweep();
    _lifecycle.FreeBuried();
}

System& World::AddSystem(const std::type_info& type, std::unique_ptr<System> system) {
    if (FindSystem(type)) throw std::logic_error("a system was provided twice, or after its use");
    // The list may move its entries as it grows, but the system stays where it is, so references
    // to it hold.
    return *_systems.emplace_back(&type, std::move(system)).second;
}

System* World::FindSystem(const std::type_info& type) const {
    // The program is linked statically, so each type has one type_info.
    for (const auto& [key, system] : _systems) {
        if (key == &type) return system.get();
    }
    return nullptr;
}

}  // namespace veil
