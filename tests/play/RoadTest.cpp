// The whole road by touch: launch, home, the character and map pop-ups, the lobby, a match, its
// result, then Next or Home, with Back at every step; a character change on the way; and what a
// restart keeps.
#include <fstream>

#include <fmt/format.h>

#include "Road.h"
#include "game/ads/RootManager.h"
#include "game/common/AudioManager.h"
#include "game/common/GameData.h"
#include "game/common/PlayerRef.h"
#include "game/screens/SettingsUI.h"
#include "services/EventLog.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/PlainPrefs.h"

namespace veil::playtest {
namespace {

/// The seeker's gun has made its fire point at the tip of the barrel, which runs along +z from
/// the grip, rather than in the grip.
void ExpectMuzzleAtTheBarrelsTip() {
    // The check has to be fatal because the lines below dereference the pointer. It ends only this
    // helper and marks the test as failed; the caller runs on.
    const Object* muzzle = FindActive("MuzzlePoint");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_GT(muzzle->LocalPosition().z, 3) << muzzle->Parent()->Path();
}

/// The road with the loading overlay between its steps, and without it.
class WholeRoad : public KeptData, public Road, public testing::WithParamInterface<bool> {
protected:
    // The order of the bases matters. KeptData empties and makes the folder first, then
    // WriteRemote fills it, and only then does Road build the driver that reads it. Destruction
    // runs the other way, so the driver is gone before the folder is removed. Each variant has a
    // folder name of its own, so one does not wipe the other's.
    WholeRoad() : KeptData(GetParam() ? "overlay" : "plain"), Road(WriteRemote(path, GetParam())) {}
    static std::filesystem::path WriteRemote(const std::filesystem::path& folder, bool overlay) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the driver can look for the file.
        std::ofstream(folder / "remote_config.json")
            << "{\"LoadingShow\": " << (overlay ? "true" : "false") << "}";
        return folder;
    }
};

TEST_P(WholeRoad, EveryStepOfTheSeekersRoadAndBackAgain) {
    Launch();
    ASSERT_TRUE(RootManager::Instance);
    // Without this check both variants could take the same road unnoticed if the file were not
    // read.
    ASSERT_EQ(RootManager::Instance->LoadingShow, GetParam()) << "the remote values were read";
    Tap("HomeCanvas/BtnSeek");
    EXPECT_TRUE(Active("SelectPlayerCanvas"));
    EXPECT_FALSE(Active("HomeCanvas"));
    Tap("SelectPlayerCanvas/BtnExit");
    EXPECT_TRUE(Active("HomeCanvas")) << "back from the character pop-up is home";

    Tap("HomeCanvas/BtnSeek");
    // Two, because the mode was chosen once before the pop-up's exit button and once after it.
    EXPECT_EQ(Use<EventLog>().Count("SeekerMode"), 2) << "each choice of mode is reported";
    EXPECT_EQ(Use<EventLog>().Count("PlayNowMode"), 0);
    Tap("SelectPlayerCanvas/ButtonPlay");
    // Looked at straight after the tap, with no wait, since the overlay gives way to the map by
    // itself.
    EXPECT_EQ(Active("LoadingCanvas"), GetParam()) << "the overlay comes before the map";
    ASSERT_TRUE(Until([] { return Active("MapCanvas"); }, 5));
    Tap("MapCanvas/BtnExit");
    EXPECT_TRUE(Active("SelectPlayerCanvas")) << "back from the map is the character pop-up";
    EXPECT_FALSE(Active("MapCanvas"));
    Tap("SelectPlayerCanvas/ButtonPlay");
    ASSERT_TRUE(Until([] { return Active("MapCanvas"); }, 5));
    Tap("MapCanvas/ButtonPlay");
    EXPECT_TRUE(Until([] { return Active("MatchmakingCanvas"); }, 3)) << "the lobby fills";
    ASSERT_TRUE(Until([] { return Active("Joystick"); }, 20));
    EXPECT_TRUE(Round().PlayerIsSeeker());
    // Behind the overlay the round starts after a frame's updates, a frame before the gun shows.
    ExpectMuzzleAtTheBarrelsTip();

    // Home from the settings in the middle of the match.
    Tap("MatchButtonsCanvas/BtnSettings");
    Tap("SettingsCanvas/Popup/HomeBtn");
    EXPECT_TRUE(Active("HomeCanvas"));
    EXPECT_FALSE(Round().RoundActive());

    EnterMatch("BtnSeek");
    // Read before the match is played out: the coins are credited when the result opens, which is
    // inside PlayToResult.
    const int coinsBefore = GameData::Coin();
    const std::string first = PlayToResult();
    ASSERT_FALSE(first.empty()) << "the match ends in a result";
    EXPECT_GT(GameData::Coin(), coinsBefore) << "the result credits its coins";
    // PlayToResult gives the name of the pop-up that is showing, so the same path works after a
    // victory or a defeat.
    Tap(first + "/NextBtn");
    EXPECT_TRUE(Until([&] { return !Active(first.c_str()) && Round().RoundActive(); }, 5));
    EXPECT_TRUE(Round().PlayerIsSeeker()) << "Next plays the same role again";

    const std::string second = PlayToResult();
    ASSERT_FALSE(second.empty());
    Tap(second + "/HomeBtn");
    EXPECT_TRUE(Until([] { return Active("HomeCanvas"); }, 5));
    EXPECT_FALSE(Round().RoundActive());
}

INSTANTIATE_TEST_SUITE_P(LoadingShow, WholeRoad, testing::Bool(),
                         [](const auto& info) { return info.param ? "Overlay" : "NoOverlay"; });

// Uses Road itself as the fixture, with its defaults: no data folder passed, no drawing and seed
// 7.
TEST_F(Road, ACharacterChangeResumesAtTheMapWhereALaterRoomCostsAnAd) {
    Launch();
    Tap("HomeCanvas/BtnHide");
    EXPECT_EQ(Use<EventLog>().Count("PlayNowMode"), 1) << "the hiding mode is reported";
    Tap("SelectPlayerCanvas/Panel/BtnPlayer2");
    Tap("SelectPlayerCanvas/ButtonPlay");
    ASSERT_TRUE(Until([] { return Active("MapCanvas"); }, 5))
        << "the road goes on after the reload";
    EXPECT_EQ(PlayerRef::Active(), FindActive("Vavi"));
    EXPECT_FALSE(Active("Vuzo"));
    // The fallback is 0, so a key that was absent would fail here; -1 has to have been stored once
    // the pending mode was used.
    EXPECT_EQ(Use<PlainPrefs>().GetInt("PendingMatchMode", 0), -1);
    // The reload is the game scene's second start, which offers the rate prompt over the road.
    ASSERT_TRUE(Active("RateCanvas"));
    Tap("RateCanvas/Panel/ButtonLate");

    // The third map, paid for with a rewarded ad watched to its end.
    Tap("MapCanvas/Panel/Map3");
    // Ask and not Tap, because Tap closes an ad as soon as it shows, before the reward is earned.
    // For the same reason the wait below is the driver's own "until" and not Until(), which closes
    // ads on every pass.
    Ask("tap MapCanvas/ButtonPlay");
    ASSERT_TRUE(Active("AdCard"));
    Ask("until AdRewardEarned 10");
    Ask("tap AdClose");
    ASSERT_TRUE(Until([] { return Active("Joystick"); }, 20));
    EXPECT_FALSE(Round().PlayerIsSeeker()) << "the pending mode was the hider's";
    EXPECT_TRUE(Active("Room3"));
    EXPECT_FALSE(Active("Room"));
    const std::string result = PlayToResult();
    ASSERT_FALSE(result.empty());
    Tap(result + "/HomeBtn");
    EXPECT_TRUE(Until([] { return Active("HomeCanvas"); }, 5));
    EXPECT_EQ(PlayerRef::Active(), FindActive("Vavi")) << "the choice stays";
    // Plays the seeker with the changed character, so that the muzzle is checked on this one's gun
    // too.
    EnterMatch("BtnSeek");
    ExpectMuzzleAtTheBarrelsTip();
}

TEST_F(Road, TheRatePromptOpensWithNoStarLitEachTime) {
    Launch();
    // Spells the five stars as one string, '*' for lit and '.' for unlit, so that three stars read
    // "***..". For star 2 the format uses its one argument twice and gives
    // "RateCanvas/Panel/s2/on2".
    const auto lit = [&] {
        std::string stars;
        for (int star = 1; star <= 5; ++star) {
            const std::string overlay = fmt::format("RateCanvas/Panel/s{0}/on{0}", star);
            stars += Ask("get " + overlay)["active"].get<bool>() ? '*' : '.';
        }
        return stars;
    };
    // The second showing is the one that matters: it must open unlit although three stars were lit
    // when the first closed. Leaving by ButtonLate keeps BtnRate on the home screen, whereas
    // rating takes it away.
    for (int showing = 1; showing <= 2; ++showing) {
        Tap("HomeCanvas/BtnRate");
        ASSERT_TRUE(Active("RateCanvas"));
        EXPECT_EQ(lit(), ".....") << "showing " << showing;
        Tap("RateCanvas/Panel/s3");
        EXPECT_EQ(lit(), "***..");
        Tap("RateCanvas/Panel/ButtonLate");
        EXPECT_FALSE(Active("RateCanvas"));
    }
}

TEST_F(Road, TheMatchClockPulsesOnlyInItsLastTenSeconds) {
    Launch();
    EnterMatch("BtnSeek");
    GameModeManager& round = Round();
    const auto ring = [&] { return Ask("get MatchHudCanvas/RingTrack")["scale"][0].get<float>(); };
    // Both start outside the range expected of the pulse, 1 to 1.12, so the first sample in the
    // last ten seconds replaces them both.
    float least = 2, most = 0;
    bool sawTen = false;
    while (round.RoundActive() && !Active("TimeUpPopup") && !Active("VictoryPopup")) {
        // Read once per pass and used for the text and the scale alike, with no wait in between,
        // so that all three belong to the same moment.
        const int seconds = round.TimerSeconds();
        const float scale = ring();
        EXPECT_EQ(Ask("get MatchHudCanvas/RingTrack/TimerText")["text"], std::to_string(seconds));
        // Ten belongs to the pulse and zero does not: at 11 the scale must be exactly 1, from 10
        // down to 1 it is only collected, and at 0 it must rest at 1 again.
        if (seconds > 10 || seconds == 0) {
            EXPECT_EQ(scale, 1) << seconds << " s left";
        } else {
            sawTen = sawTen || seconds == 10;
            least = std::min(least, scale);
            most = std::max(most, scale);
        }
        CloseAd();
        Ask("wait 0.1");
    }
    ASSERT_TRUE(sawTen) << "the hunt ran to its end";
    EXPECT_GE(least, 1.0f);
    // The small addition allows for float rounding at the peak.
    EXPECT_LE(most, 1.12f + 1e-4f);
    // The span can be 0.12 at most, so the samples must come close to both ends: 1.01 to 1.12
    // passes, 1.0 to 1.09 does not.
    EXPECT_GT(most - least, 0.1f) << "it pulses";
    EXPECT_EQ(ring(), 1) << "the clock has run out";
}

class Restart : public KeptData, public Road {
protected:
    // As in WholeRoad, the folder is made before the first driver and removed after the last one.
    Restart() : KeptData("restart"), Road(KeptData::path) {}
};

TEST_F(Restart, CoinsSwitchesTheGraphicsLevelAndTheRatedMarkSurviveIt) {
    Launch();
    Tap("HomeCanvas/BtnRate");
    Tap("RateCanvas/Panel/s5");
    Tap("RateCanvas/Panel/ButtonRateNow");
    EXPECT_TRUE(Active("ThanksCanvas"));
    Tap("ThanksCanvas/Panel/BtnOk");
    EXPECT_FALSE(Active("BtnRate"));
    // Music off, sound on, and the level one up from the first start's Medium.
    Tap("HomeCanvas/BtnSettings");
    Tap("SettingsCanvas/Popup/TogMusic");
    Tap("SettingsCanvas/Popup/GfxNext");
    Tap("SettingsCanvas/Popup/CloseBtn");

    EnterMatch("BtnSeek");
    const std::string result = PlayToResult();
    ASSERT_FALSE(result.empty());
    // Taken after the result has credited its coins, to be compared with the home screen's text
    // after the restart.
    const int coins = GameData::Coin();
    Tap(result + "/HomeBtn");

    // The old game must be gone before the new one is built. Assignment alone would construct the
    // second driver while the first still lived on the same folder. Objects of the first run are
    // dead from here on; only plain values such as the coins carry over.
    driver.reset();
    driver = std::make_unique<Driver>(Driver::Options{.seed = 8, .dataFolder = KeptData::path});
    Launch();
    EXPECT_EQ(Ask("get HomeCanvas/CoinPanel/TxtCoin")["text"], std::to_string(coins));
    EXPECT_FALSE(Active("BtnRate"));
    // For a player who has not rated, the game scene's second start does bring the prompt up, as
    // the character change test shows.
    EXPECT_FALSE(Active("RateCanvas")) << "the second start does not ask a player who rated";
    EXPECT_FALSE(AudioManager::IsMusicOn());
    EXPECT_TRUE(AudioManager::IsSfxOn());
    EXPECT_EQ(Use<QualitySettings>().antiAliasing, 4) << "the High level is applied at start";
    Tap("HomeCanvas/BtnSettings");
    EXPECT_EQ(Ask("get SettingsCanvas/Popup/GfxValue")["text"], "High");
    const std::vector<SettingsUI::Tog>& switches = FindComponent<SettingsUI>()->toggles;
    // Fatal, because the two switches are indexed below: music first, then sound.
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_FALSE(switches[0].on) << "the music switch shows off";
    EXPECT_TRUE(switches[1].on);
}

}  // namespace
}  // namespace veil::playtest
