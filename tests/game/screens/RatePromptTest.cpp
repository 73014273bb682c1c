/*
 * Checks the rating prompt from the tap on a star to what follows it: the store page with thanks,
 * the feedback pop-up, or a plain close. `Prompt` builds the three canvases and makes RateUI after
 * them, so that it finds its buttons; the tests press those buttons and read the canvases, the log
 * and the stored rated flag. The remaining tests cover buttons that the scene has bound, the
 * trigger that offers the prompt, and the store links per platform.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/common/GameController.h"
#include "game/common/GameData.h"
#include "game/screens/RateUI.h"
#include "game/screens/StoreLink.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace veil {
namespace {

/// Five stars with their lit overlays, as the prompt and the feedback pop-up hold them.
void Stars(Object& parent) {
    for (int i = 1; i <= 5; ++i) {
        // The numbers run from 1, and each overlay hangs under its star: s1 holds on1, s5 holds
        // on5.
        Object& star = Object::Create(fmt::format("s{}", i), &parent);
        star.Add<Image>();
        Object::Create(fmt::format("on{}", i), &star).Add<Image>();
    }
}

struct Prompt : testing::Test {
    Prompt() {
        Stars(canvas);
        Object::Create("ButtonRateNow", &canvas).Add<Button>();
        Object::Create("ButtonLate", &canvas).Add<Button>();
        Stars(help);
        // Both pop-ups start closed, so that finding one open later means the prompt opened it.
        thanks.SetActive(false);
        help.SetActive(false);
        GameController::Instance().btnRate = &rateButton;
        // The rated flag lies in stored data, so it is set to unrated before each test.
        GameData::SetIsRate(0);
        rate = &Object::Create("RateUI").Add<RateUI>();
    }
    /// Which stars are lit, lowest first, as '*' and '.'.
    std::string Lit(Object& root) {
        std::string lit;
        for (int i = 1; i <= 5; ++i) {
            lit += root.FindUnder(fmt::format("on{}", i))->ActiveSelf() ? '*' : '.';
        }
        return lit;
    }
    void Tap(const std::string& name) { canvas.FindUnder(name)->Get<Button>()->Press(); }

    World world;
    Log::Capture log;
    Object& rateButton = Object::Create("BtnRate");
    Object& canvas = Object::Create("RateCanvas");
    Object& thanks = Object::Create("ThanksCanvas");
    Object& help = Object::Create("HelpCanvas");
    RateUI* rate = nullptr;  ///< Made last, as it binds what is there when it is made.
};

TEST_F(Prompt, AStarLightsItselfAndThoseBelowIt) {
    EXPECT_EQ(Lit(canvas), ".....");
    Tap("s3");
    EXPECT_EQ(Lit(canvas), "***..");
    EXPECT_EQ(rate->Rating(), 3);
    Tap("s1");
    // A lower star puts out those above it: from three lit stars back to one.
    EXPECT_EQ(Lit(canvas), "*....");
    rate->Show();
    EXPECT_EQ(Lit(canvas), ".....") << "every showing starts from no stars";
}

TEST_F(Prompt, AGoodRatingOpensTheStorePageAndThanks) {
    // Four stars take the good path and two, in the next test, the poor one; the limit lies
    // between them.
    Tap("s4");
    Tap("ButtonRateNow");
    EXPECT_EQ(log.Count(fmt::format("Link: {}", StoreLink::WebPage(Application::Identifier()))), 1);
    EXPECT_EQ(GameData::isRate(), 1);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_TRUE(thanks.ActiveSelf());
    EXPECT_FALSE(rateButton.ActiveSelf());
}

TEST_F(Prompt, APoorRatingIsMirroredInTheFeedbackAndOpensNothing) {
    Tap("s2");
    Tap("ButtonRateNow");
    EXPECT_EQ(log.Count("Link: "), 0);
    // A poor rating counts as given too: the flag is set and the button that offers rating
    // disappears, just as after a good one.
    EXPECT_EQ(GameData::isRate(), 1);
    EXPECT_TRUE(help.ActiveSelf());
    EXPECT_EQ(Lit(help), "**...");
    EXPECT_FALSE(thanks.ActiveSelf());
    EXPECT_FALSE(rateButton.ActiveSelf());
}

TEST_F(Prompt, NoStarsOnlyCloses) {
    Tap("ButtonRateNow");
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_FALSE(help.ActiveSelf());
    EXPECT_FALSE(thanks.ActiveSelf());
    // Closing without stars is no rating, so the flag stays 0 and the button stays for a later
    // try.
    EXPECT_EQ(GameData::isRate(), 0);
    EXPECT_TRUE(rateButton.ActiveSelf());
}

TEST(RateUI, AButtonThatTheSceneBoundKeepsOnlyItsOwnHandler) {
    World world;
    Object& canvas = Object::Create("RateCanvas");
    Stars(canvas);
    Button& rateNow = Object::Create("ButtonRateNow", &canvas).Add<Button>();
    int bound = 0;
    // Has to be in place before RateUI is made, as that is when RateUI decides whether to add its
    // own handler.
    rateNow.onClick.AddPersistent([&] { ++bound; });
    Log::Capture log;
    Object::Create("RateUI").Add<RateUI>();
    EXPECT_EQ(rateNow.onClick.ListenerCount(), 0);
    rateNow.Press();
    EXPECT_EQ(bound, 1);
    // RateUI's own handler would have closed the canvas here, as it does for a press without
    // stars; the open canvas shows that it did not run.
    EXPECT_TRUE(canvas.ActiveSelf());
    // The canvas was built without this button: RateUI logs it once and carries on with the other.
    EXPECT_EQ(log.Count("[RateUI] button 'ButtonLate' not found."), 1);
}

TEST(CheckRateGame, OffersThePromptOnlyAtItsFirstEnablingOfTheLoad) {
    World world;
    GameData::SetIsRate(0);
    Object& popup = Object::Create("RateCanvas");
    popup.SetActive(false);
    GameController::Instance().popupRate = &popup;
    Object& trigger = Object::Create("Trigger");
    trigger.Add<CheckRateGame>();
    // Adding the component to an active object enables it at once, so the prompt is open before
    // the world has run.
    EXPECT_TRUE(popup.ActiveSelf());
    popup.SetActive(false);
    // Switching the object off and on enables the component a second time, and the prompt closed
    // by hand above must stay closed.
    trigger.SetActive(false);
    trigger.SetActive(true);
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(GameController::Instance().numberRate, 2);
}

TEST(StoreLink, EachPlatformGetsItsOwnKindOfLink) {
    // The id matters on iOS alone: without one iOS gets the web page, and Linux gets the web page
    // in spite of having one.
    const struct {
        const char* platform;
        const char* iosId;
        std::string expected;
    } cases[] = {
        {"Android", "", "market://details?id=com.example.game"},
        {"iOS", "12345", "itms-apps://"},
        {"iOS", "", StoreLink::WebPage("com.example.game")},
        {"Linux", "12345", StoreLink::WebPage("com.example.game")},
    };
    for (const auto& c : cases) {
        const std::string link = StoreLink::ForPlatform(c.platform, "com.example.game", c.iosId);
        // Compares just the beginning, so the iOS row can give the scheme alone. A link shorter
        // than expected fails the comparison, as substr() then returns all of it.
        EXPECT_EQ(link.substr(0, c.expected.size()), c.expected) << c.platform;
    }
    // The table checks how an iOS link begins; this checks that it ends with the id.
    EXPECT_TRUE(StoreLink::ForPlatform("iOS", "x", "12345").ends_with("/app/id12345"));
    EXPECT_TRUE(StoreLink::WebPage("a.b").ends_with("/store/apps/details?id=a.b"));
}

}  // namespace
}  // namespace veil
