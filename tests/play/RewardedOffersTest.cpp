// Every rewarded offer of the game, played by touch from the launch: watched to its reward it pays
// once; closed early it pays nothing and stays on offer; with no ad to fill it, or one that cannot
// be shown, the player still gets on.
#include <gtest/gtest.h>

#include "AdRun.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotSeekController.h"
#include "game/common/GameData.h"
#include "game/round/GameModeManager.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

/// Long enough that no interstitial comes between a test's steps.
constexpr const char* Remote = R"({"PoseReward": true, "TimeAdsStart": "600"})";

GameModeManager& Round() { return *FindComponent<GameModeManager>(); }

/// One offer: how to reach it, how much it has paid, and the free way on from it.
class Offer {
public:
    virtual ~Offer() = default;
    /// Plays up to the offer and returns the button that asks for its ad.
    virtual std::string Reach(AdRun& run) = 0;
    /// How many times the offer has paid.
    virtual int Paid(AdRun& run) = 0;
    /// The offer is still up, as it was before the ad.
    virtual bool Offered(AdRun& run) = 0;
    /// What the reward leads to.
    virtual void AfterPaid(AdRun& run) = 0;
    /// Takes the way on that needs no ad, if the game has not gone on by itself.
    virtual void GoOn(AdRun& run) = 0;
};

/// The caught pop-up of a hiding match: revive.
class Revive : public Offer {
    std::string Reach(AdRun& run) override {
        // A round that outlasts any search, so that the player is surely caught.
        FindComponent<BotSeekController>()->roundTime = 600;
        EXPECT_TRUE(run.EnterMatch(false));
        EXPECT_TRUE(run.Until([] { return AdRun::Active("CaughtPopup"); }, 200));
        return "CaughtPopup/Panel/ActionBtn";
    }
    int Paid(AdRun& run) override { return run.Logged("[BotSeek] Player revived"); }
    bool Offered(AdRun&) override {
        return AdRun::Active("CaughtPopup") &&
               FindComponent<BotSeekController>()->CurrentState() == BotSeekController::State::Over;
    }
    void AfterPaid(AdRun& run) override {
        auto* seek = FindComponent<BotSeekController>();
        EXPECT_FALSE(AdRun::Active("CaughtPopup"));
        EXPECT_TRUE(seek->Active()) << "the hunt starts again";
        EXPECT_TRUE(Round().RoundActive());
        EXPECT_FALSE(Round().PlayerFrozen());
        // Up on the feet again, and off to another hiding place.
        const Json before = run.Ask("get @player");
        EXPECT_FALSE(before.value("ragdoll", false));
        run.Ask("stick 0 1");
        run.Ask("wait 0.5");
        run.Ask("stick 0 0");
        EXPECT_NE(run.Ask("get @player")["pos"], before["pos"]);
    }
    void GoOn(AdRun& run) override {
        if (AdRun::Active("CaughtPopup")) run.Ask("tap CaughtPopup/Panel/GiveUpBtn");
        EXPECT_TRUE(AdRun::Active("DefeatPopup"));
    }
};

/// The time-up pop-up of a seeking match: thirty more seconds.
class ExtraTime : public Offer {
    std::string Reach(AdRun& run) override {
        auto* hide = FindComponent<BotHideController>();
        hide->hideDelay = 2;
        hide->seekTime = 3;
        EXPECT_TRUE(run.EnterMatch(true));
        EXPECT_TRUE(run.Until([] { return AdRun::Active("TimeUpPopup"); }, 20));
        return "TimeUpPopup/Panel/ActionBtn";
    }
    int Paid(AdRun& run) override { return run.Logged("[BotHide] +30s"); }
    bool Offered(AdRun&) override {
        return AdRun::Active("TimeUpPopup") && FindComponent<BotHideController>()->Over();
    }
    void AfterPaid(AdRun&) override {
        auto* hide = FindComponent<BotHideController>();
        EXPECT_FALSE(AdRun::Active("TimeUpPopup"));
        EXPECT_TRUE(hide->Seeking());
        // Thirty seconds from the moment the clock ran out, a little of them spent since.
        EXPECT_GT(hide->SeekTimer(), 25);
        EXPECT_LE(hide->SeekTimer(), 30);
    }
    void GoOn(AdRun& run) override {
        if (AdRun::Active("TimeUpPopup")) run.Ask("tap TimeUpPopup/Panel/GiveUpBtn");
        EXPECT_TRUE(AdRun::Active("DefeatPopup"));
    }
};

/// The result pop-up: the coins of the result once more, then the next match.
class DoubleGold : public Offer {
    std::string Reach(AdRun& run) override {
        auto* hide = FindComponent<BotHideController>();
        hide->hideDelay = 2;
        hide->seekTime = 3;
        const int before = GameData::Coin();
        EXPECT_TRUE(run.EnterMatch(true));
        EXPECT_TRUE(run.Until([] { return AdRun::Active("TimeUpPopup"); }, 20));
        run.Ask("tap TimeUpPopup/Panel/GiveUpBtn");
        EXPECT_TRUE(AdRun::Active("DefeatPopup"));
        _atResult = GameData::Coin();
        _won = _atResult - before;
        EXPECT_GE(_won, 30) << "the result credits its coins as it opens";
        return "DefeatPopup/GoldBtn";
    }
    int Paid(AdRun&) override { return _won ? (GameData::Coin() - _atResult) / _won : 0; }
    bool Offered(AdRun&) override { return AdRun::Active("DefeatPopup/GoldBtn"); }
    void AfterPaid(AdRun& run) override { ExpectNextMatch(run); }
    void GoOn(AdRun& run) override {
        if (AdRun::Active("DefeatPopup")) run.Ask("tap DefeatPopup/NextBtn");
        ExpectNextMatch(run);
    }
    static void ExpectNextMatch(AdRun& run) {
        EXPECT_TRUE(run.Until(
            [] { return !AdRun::Active("DefeatPopup") && AdRun::Active("Joystick"); }, 10));
        EXPECT_TRUE(Round().PlayerIsSeeker()) << "the same role again";
    }

    int _atResult = 0;
    int _won = 0;
};

/// The pose panel of a hiding match: a locked pose, free for the rest of the visit once paid.
class LockedPose : public Offer {
    std::string Reach(AdRun& run) override {
        FindComponent<BotSeekController>()->graceTime = 600;
        EXPECT_TRUE(run.EnterMatch(false));
        run.Ask("tap Btn_DoiDang");
        EXPECT_TRUE(AdRun::Active("PosePanel"));
        return "PosePanel/Slot3";
    }
    static int Pose(AdRun& run) { return run.Ask("get @player")["pose"].get<int>(); }
    int Paid(AdRun&) override { return AdRun::Active("PosePanel") && !AdRun::Active("Slot3/Lock"); }
    bool Offered(AdRun& run) override {
        return AdRun::Active("PosePanel") && AdRun::Active("Slot3/Lock") && Pose(run) == 0;
    }
    void AfterPaid(AdRun& run) override {
        // A second payment would have let the pose go again.
        EXPECT_EQ(Pose(run), 3) << "the pose is taken once";
        run.Ask("tap PosePanel/Slot3");
        EXPECT_FALSE(AdRun::Active("AdCard")) << "an unlocked pose is free for the visit";
        EXPECT_EQ(Pose(run), 0) << "and a second tap lets it go";
    }
    void GoOn(AdRun& run) override {
        run.Ask("tap PosePanel/Slot1");
        EXPECT_EQ(Pose(run), 4) << "the free poses stay free";
    }
};

/// The map pop-up: a paid map, paid for each time it is chosen.
class PaidMap : public Offer {
    std::string Reach(AdRun& run) override {
        EXPECT_TRUE(run.OpenMaps(true));
        run.Ask("tap MapCanvas/Panel/Map2");
        return "MapCanvas/ButtonPlay";
    }
    int Paid(AdRun& run) override { return run.Logged("[MapSelect] Map 2"); }
    bool Offered(AdRun&) override { return AdRun::Active("MapCanvas/ButtonPlay"); }
    void AfterPaid(AdRun& run) override {
        EXPECT_TRUE(run.Until([] { return AdRun::Active("Joystick"); }, 20));
        EXPECT_TRUE(AdRun::Active("Room2"));
    }
    void GoOn(AdRun& run) override {
        run.Ask("tap MapCanvas/Panel/Map1");
        run.Ask("tap MapCanvas/ButtonPlay");
        EXPECT_TRUE(run.Until([] { return AdRun::Active("Joystick"); }, 20));
        EXPECT_TRUE(AdRun::Active("Room"));
    }
};

enum class Outcome { Watched, ClosedEarly, NoFill, ShowFails };

struct Case {
    const char* offer;
    Outcome outcome;
};

std::unique_ptr<Offer> Make(const std::string& name) {
    if (name == "Revive") return std::make_unique<Revive>();
    if (name == "ExtraTime") return std::make_unique<ExtraTime>();
    if (name == "DoubleGold") return std::make_unique<DoubleGold>();
    if (name == "LockedPose") return std::make_unique<LockedPose>();
    return std::make_unique<PaidMap>();
}

std::string Services(Outcome outcome) {
    if (outcome == Outcome::NoFill) return R"({"mediation": {"noFill": ["rewarded"]}})";
    if (outcome == Outcome::ShowFails) return R"({"mediation": {"failShow": ["rewarded"]}})";
    return "";
}

class RewardedOffer : public testing::TestWithParam<Case> {};

TEST_P(RewardedOffer, PaysOnlyWhenWatchedAndAlwaysLeavesAWayOn) {
    const Outcome outcome = GetParam().outcome;
    AdRun run({.remote = Remote, .services = Services(outcome)});
    ASSERT_TRUE(run.Launch());
    const std::unique_ptr<Offer> offer = Make(GetParam().offer);
    const std::string button = offer->Reach(run);
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_TRUE(offer->Offered(run));
    ASSERT_EQ(offer->Paid(run), 0);

    run.Ask("tap " + button);
    switch (outcome) {
        case Outcome::Watched:
            ASSERT_TRUE(AdRun::Active("AdCard"));
            EXPECT_EQ(run.CardTitle(), "Rewarded ad");
            run.Watch();
            run.Ask("wait 4");
            EXPECT_EQ(offer->Paid(run), 1);
            offer->AfterPaid(run);
            EXPECT_EQ(offer->Paid(run), 1) << "and pays no more later";
            return;
        case Outcome::ClosedEarly:
            ASSERT_TRUE(AdRun::Active("AdCard"));
            run.CloseEarly();
            EXPECT_EQ(offer->Paid(run), 0);
            EXPECT_TRUE(offer->Offered(run)) << "the offer stays as it was";
            break;
        case Outcome::NoFill:
        case Outcome::ShowFails:
            run.Ask("wait 0.5");
            EXPECT_FALSE(AdRun::Active("AdCard"));
            EXPECT_EQ(offer->Paid(run), 0);
            break;
    }
    offer->GoOn(run);
    EXPECT_EQ(offer->Paid(run), 0);
}

constexpr const char* Offers[] = {"Revive", "ExtraTime", "DoubleGold", "LockedPose", "PaidMap"};
constexpr std::pair<Outcome, const char*> Outcomes[] = {{Outcome::Watched, "Watched"},
                                                        {Outcome::ClosedEarly, "ClosedEarly"},
                                                        {Outcome::NoFill, "NoFill"},
                                                        {Outcome::ShowFails, "ShowFails"}};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const char* offer : Offers) {
        for (const auto& [outcome, name] : Outcomes) cases.push_back({offer, outcome});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryOffer, RewardedOffer, testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             for (const auto& [outcome, name] : Outcomes) {
                                 if (outcome == info.param.outcome) {
                                     return std::string(info.param.offer) + "_" + name;
                                 }
                             }
                             return std::string(info.param.offer);
                         });

// A paid map that cannot be paid for: Play does nothing, the pop-up stays open on the choice, and
// the free map still leads into a match.
class PaidMapWithoutAnAd : public testing::TestWithParam<Outcome> {};

TEST_P(PaidMapWithoutAnAd, PlayDoesNothingAndTheFreeMapStillPlays) {
    AdRun run({.remote = Remote, .services = Services(GetParam())});
    ASSERT_TRUE(run.Launch());
    ASSERT_TRUE(run.OpenMaps(false));
    run.Ask("tap MapCanvas/Panel/Map3");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        run.Ask("tap MapCanvas/ButtonPlay");
        run.Ask("wait 0.5");
        EXPECT_FALSE(AdRun::Active("AdCard")) << "attempt " << attempt;
        EXPECT_TRUE(AdRun::Active("MapCanvas")) << "attempt " << attempt;
        EXPECT_TRUE(AdRun::Active("MapCanvas/Panel/Map3/Select")) << "the choice stays";
    }
    EXPECT_EQ(run.Logged("[MapSelect]"), 0);

    run.Ask("tap MapCanvas/Panel/Map1");
    run.Ask("tap MapCanvas/ButtonPlay");
    EXPECT_TRUE(run.Until([] { return AdRun::Active("Joystick"); }, 20));
    EXPECT_TRUE(AdRun::Active("Room"));
    EXPECT_FALSE(FindComponent<GameModeManager>()->PlayerIsSeeker());
}

INSTANTIATE_TEST_SUITE_P(NoAd, PaidMapWithoutAnAd,
                         testing::Values(Outcome::NoFill, Outcome::ShowFails),
                         [](const auto& info) {
                             return info.param == Outcome::NoFill ? "NoFill" : "ShowFails";
                         });

}  // namespace
}  // namespace veil::playtest
