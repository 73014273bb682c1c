/*
 * Checks when objects, components, timers, routines, scenes and resources come into being and when
 * they go. The tests declare a World and then create objects through static calls that are not
 * handed it, so the world has to exist first. Probes report their callbacks into a journal owned
 * by the test, and the order of its entries is what gets compared. Time moves on through Step and
 * Run, which separates what happens inside a call from what waits for a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// Writes what happens to it into a shared journal.
struct Probe : Component {
    // Not owned and must not be null. It has to outlive the probe, since OnDestroy writes to it as
    // well.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    int order = 0;

    Probe(std::vector<std::string>* j, std::string l, int o = 0)
        : journal(j), label(std::move(l)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void Note(const char* step) { journal->push_back(label + "." + step); }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate(float) override {
        // Caps the updates alone, so a long run stays short in the journal while create, start and
        // destroy are still noted past 200 entries.
        if (journal->size() < 200) Note("update");
    }
};

Routine CountFrames(int* frames) {
    for (;;) {
        // Counting comes before the first wait, so one frame is counted as soon as the routine
        // starts. The loop has no end of its own: it stops when its owner goes.
        ++*frames;
        co_await NextFrame();
    }
}

TEST(Lifetime, HandlesEmptyWhenTheTargetGoesAndDestructionWaitsForTheFrameEnd) {
    std::vector<std::string> journal;  // Outlives the world, whose end destroys the probes.
    World world;
    Object& object = Object::Create("Target");
    Probe& probe = object.Add<Probe>(&journal, "p");
    static Ref<Probe> kept;  // A static handle too.
    kept = &probe;
    Ref<Object> handle = &object;

    object.Destroy();
    EXPECT_TRUE(handle);  // Still there until the frame ends.
    world.Step(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(kept);
    EXPECT_EQ(journal.back(), "p.destroy");

    Object& other = Object::Create("Other");
    Ref<Object> now = &other;
    other.DestroyNow();
    EXPECT_FALSE(now);
    EXPECT_EQ(FindInScene("Other"), nullptr);
}

TEST(Lifetime, TimersRoutinesAndCallbacksNeverOutliveTheirOwner) {
    std::vector<std::string> journal;  // Outlives the world, whose end destroys the probes.
    World world;
    Object& object = Object::Create("Owner");
    Probe& owner = object.Add<Probe>(&journal, "o");
    int timers = 0, frames = 0, guarded = 0, raised = 0;
    owner.After(0.1f, [&] { ++timers; });
    owner.Every(0.05f, 0.05f, [&] { ++timers; });
    owner.Start(CountFrames(&frames));
    EXPECT_EQ(frames, 1);  // The first step runs inside Start.
    const auto callback = Guard(&owner, [&] { ++guarded; });
    Event<> event;
    event.Add(&owner, [&] { ++raised; });

    world.Run(0.2f);
    const int timersBefore = timers, framesBefore = frames;
    // At least two firings are required first, or timers that never ran would pass the comparison
    // below.
    EXPECT_GT(timersBefore, 1);
    object.DestroyNow();
    world.Run(0.5f);
    callback();
    event.Raise();
    EXPECT_EQ(timers, timersBefore);
    EXPECT_EQ(frames, framesBefore);
    EXPECT_EQ(guarded, 0);
    EXPECT_EQ(raised, 0);
}

TEST(Lifetime, ASceneIsBuiltWholeThenCreatedInExecutionOrderAndStartedBeforeItsFirstFrame) {
    std::vector<std::string> journal;  // Outlives the world, whose end destroys the probes.
    World world;
    world.DefineScene("Test", [&] {
        // Created first but ordered 10, against -10 for the next probe, so plain source order
        // would put these two the wrong way round.
        Object::Create("Late").Add<Probe>(&journal, "late", 10);
        Object& early = Object::Create("Early");
        early.Add<Probe>(&journal, "early", -10);
        Object& hidden = Object::Create("Hidden");
        hidden.SetActive(false);
        hidden.Add<Probe>(&journal, "hidden");
        // Added last by the builder yet expected at index 0, which shows that no OnCreate ran
        // during the build.
        journal.push_back("built");
    });
    world.LoadSceneNow("Test");
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "built");
    EXPECT_EQ(journal[1], "early.create");
    EXPECT_EQ(journal[2], "late.create");

    world.Step(1.0f / 60);
    const auto start = std::ranges::find(journal, "early.start");
    const auto update = std::ranges::find(journal, "early.update");
    EXPECT_LT(start, update);
    EXPECT_EQ(std::ranges::count(journal, "hidden.create"), 0);
    FindInScene("Hidden")->SetActive(true);
    EXPECT_EQ(std::ranges::count(journal, "hidden.create"), 1);

    // A component added to an active object, outside a build, is created in the call.
    journal.clear();
    FindInScene("Early")->Add<Probe>(&journal, "added");
    EXPECT_EQ(journal, std::vector<std::string>{"added.create"});
}

TEST(Lifetime, ASceneChangeWaitsForTheFrameEndAndKeepsWhatAskedToStay) {
    World world;
    world.DefineScene("A", [] {
        Object::Create("Scenery");
        Object::Create("Service").KeepAcrossScenes();
    });
    world.DefineScene("B", [] { Object::Create("Other"); });
    world.LoadSceneNow("A");
    world.LoadScene("B");
    // The request alone changes nothing yet: the old scene is still found until Step reaches the
    // end of the frame.
    EXPECT_NE(FindInScene("Scenery"), nullptr);
    world.Step(1.0f / 60);
    EXPECT_EQ(world.SceneName(), "B");
    EXPECT_EQ(FindInScene("Scenery"), nullptr);
    EXPECT_NE(FindInScene("Service"), nullptr);
    EXPECT_NE(FindInScene("Other"), nullptr);
    EXPECT_THROW(world.LoadSceneNow("Nowhere"), FatalError);
}

TEST(Lifetime, FrameTimeIsCappedAndPausingStopsTheGameClock) {
    World world;
    world.Step(2.0f);
    EXPECT_FLOAT_EQ(world.time.dt, FrameTime::MaxDt);
    const double before = world.time.now;
    world.SetPaused(true);
    world.Step(0.1f);
    EXPECT_EQ(world.time.now, before);
}

TEST(Lifetime, ResourcesAreSharedByPathAndReleasedWhenUnused) {
    World world;
    int made = 0;
    Use<Resources>().Define<int>("Numbers/One", [&] {
        ++made;
        return std::make_shared<int>(1);
    });
    EXPECT_EQ(LoadResource<int>("Numbers/Missing"), nullptr);
    auto first = LoadResource<int>("Numbers/One");
    EXPECT_EQ(LoadResource<int>("Numbers/One"), first);
    EXPECT_EQ(made, 1);
    // The handle must go first. While it is held the resource counts as in use, the next load
    // would share it, and made would stay at 1.
    first.reset();
    Use<Resources>().ReleaseUnused();
    LoadResource<int>("Numbers/One");
    EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace veil
