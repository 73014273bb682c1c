/*
 * Runs the loading overlay on simulated time and checks when it shows, how its bar fills and when
 * its continuation is called. The fixture supplies the canvas, the bar and the RootManager whose
 * LoadingShow flag switches the overlay; a test sets that flag before it calls the overlay's
 * static functions.
 */
#include <gtest/gtest.h>

#include "game/ads/RootManager.h"
#include "game/round/LoadingScreen.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace veil {
namespace {

struct Overlay : testing::Test {
    World world;
    Object& canvas = Object::Create("LoadingCanvas");
    Image& bar =
        Object::Create("Fill", &Object::Create("Pro", &Object::Create("Bg", &canvas))).Add<Image>();
    RootManager& root = Object::Create("RootManager").Add<RootManager>();
};

TEST_F(Overlay, SwitchedOffItContinuesAtOnce) {
    root.LoadingShow = false;
    int done = 0;
    LoadingScreen::Run([&] { ++done; });
    // No time has passed since the call, so the continuation ran inside Run() itself.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(canvas.ActiveSelf());
}

TEST_F(Overlay, SwitchedOnItFillsThenContinuesAndASecondRunReplacesTheFirst) {
    root.LoadingShow = true;
    int first = 0, second = 0;
    LoadingScreen::Run([&] { ++first; });
    EXPECT_TRUE(canvas.ActiveSelf());
    world.Run(0.5f);
    LoadingScreen::Run([&] { ++second; });
    EXPECT_LT(bar.FillAmount(), 0.1f);
    // The first run, already 0.5 s old, would have ended within this stretch, while the second
    // needs between 1.1 and 1.3 s. The zero for `first` below therefore shows that it was dropped,
    // not merely late.
    world.Run(1.1f);
    EXPECT_EQ(second, 0);
    world.Run(0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_EQ(bar.FillAmount(), 1.0f);
}

TEST_F(Overlay, AShortRunIsStretchedAndItsContinuationComesBeforeTheAdGoesOff) {
    root.LoadingShow = true;
    Log::Capture log;
    int done = 0;
    LoadingScreen::Run(0.01f, [&] {
        ++done;
        EXPECT_EQ(log.Count("Show MREC"), 1);
        EXPECT_EQ(log.Count("Off MREC"), 0) << "the ad goes off after the continuation";
    });
    // The 0.01 s asked for is raised to 0.05 s: still running at 0.03 s, over by 0.09 s.
    world.Run(0.03f);
    EXPECT_EQ(done, 0) << "no run is shorter than 0.05 s";
    world.Run(0.06f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.Count("Off MREC"), 1);
}

TEST_F(Overlay, BeforeAReloadItShowsAShortBarOnlyWhenSwitchedOn) {
    root.LoadingShow = true;
    LoadingScreen::ShowInstant();
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.06f);
    root.LoadingShow = false;
    LoadingScreen::ShowInstant();
    EXPECT_FALSE(canvas.ActiveSelf());
}

}  // namespace
}  // namespace veil
