/*
 * Covers the messages that the native overlay sends to its receivers and what they set off.
 * Revenue texts become analytics events, a show message bars the app-open ad, and a close message
 * allows it again and may bring up a following ad. Some tests call the receivers directly, while
 * the last one shows the overlay and lets its own messages arrive over the next frames.
 */
#include <nlohmann/json.hpp>

#include "game/ads/AdsFixture.h"
#include "game/ads/NativeTest.h"
#include "services/LocalNativeOverlay.h"

namespace veil::test {
namespace {

class NativeOverlayTest : public AdsTest {
protected:
    void SetUp() override {
        MakeAds();
        // The receivers carry the names the overlay addresses, so that its messages find them.
        callback = &Object::Create(LocalNativeOverlay::CallbackObject).Add<NativeCallback>();
        revenue = &Object::Create(LocalNativeOverlay::RevenueObject).Add<NativeReceiverRevenue>();
    }

    NativeCallback* callback = nullptr;
    NativeReceiverRevenue* revenue = nullptr;
};

TEST_F(NativeOverlayTest, RevenueMessages) {
    struct Case {
        const char* data;
        const char* logged;
        bool reported;
    };
    // Amount and currency are split at the bar, and further fields are ignored. A decimal comma is
    // refused, and so are nan and inf, which many number parsers would accept.
    const Case cases[] = {
        {"0.0123|USD", "NATIVE REVENUE: 0.0123 USD", true},
        {"0.0123|USD|extra", "NATIVE REVENUE: 0.0123 USD", true},
        {"0.0123", "warning: Native revenue data invalid: 0.0123", false},
        {"abc|USD", "warning: Failed to parse revenue: abc", false},
        {"0,5|EUR", "warning: Failed to parse revenue: 0,5", false},
        {"nan|USD", "warning: Failed to parse revenue: nan", false},
        {"inf|USD", "warning: Failed to parse revenue: inf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const int before = Events().Count("ad_impression");
        log.Take();
        revenue->OnNativeRevenue(c.data);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(Events().Count("ad_impression"), before + (c.reported ? 1 : 0));
    }
    // The first event comes from the first case, since no frame has run before it. The ordered
    // parser makes the comparison cover the order of the keys too.
    const auto record = nlohmann::ordered_json::parse(Events().Lines().at(0));
    EXPECT_EQ(record.dump(), R"({"event":"ad_impression","params":{"value":0.0123,)"
                             R"("currency":"USD","ad_source":"admob_native_overlay",)"
                             R"("ad_platform":"admob"}})");
    // Two of the seven cases carry a usable amount.
    EXPECT_EQ(Events().Count("ad_revenue"), 2);
}

TEST_F(NativeOverlayTest, CloseFollowsWithThePlacementsInterstitial) {
    ASSERT_TRUE(RunUntil([&] { return network->_interstitialAd_EndGame != nullptr; }));
    // Road 1 leads to an interstitial, placement number 2 picks the end-game one, and InterEndGame
    // switches it on.
    root->TypeAppOpen = 1;
    root->number = 2;
    root->InterEndGame = true;
    callback->OnNativeClosed("");
    EXPECT_TRUE(Screen().Showing());
    EXPECT_TRUE(root->isShowAoA);
    Screen().Close();
    ASSERT_TRUE(RunUntil([&] { return Events().Count("Interstitial_Admob_Close_EndGame") == 1; }));
}

TEST_F(NativeOverlayTest, CloseWithOtherRoadsOnlyAllowsAppOpenAgain) {
    ASSERT_TRUE(RunUntil([&] { return network->appOpenAd != nullptr; }));
    root->TypeAppOpen = 2;
    callback->OnNativeClosed("");
    EXPECT_FALSE(Screen().Showing());
    EXPECT_TRUE(root->isShowAoA);

    // Road 0 asks for the app-open ad, which a preceding show message has barred.
    root->TypeAppOpen = 0;
    callback->OnNativeShow("");
    EXPECT_FALSE(root->isShowAoA);
    // This close asks for the ad while the gate is still down and raises it afterwards. The next
    // close therefore finds it raised and shows the ad.
    callback->OnNativeClosed("");
    EXPECT_FALSE(Screen().Showing());
    callback->OnNativeClosed("");
    EXPECT_TRUE(Screen().Showing()) << "a close with no show before it";
}

TEST_F(NativeOverlayTest, FullShowsNeedTheGatesAndAConnection) {
    NativeTest& native = NativeTest::Instance();
    EXPECT_EQ(native.Owner().name, "NativeTest");
    EXPECT_EQ(&NativeTest::Instance(), &native);
    EXPECT_FALSE(native.IsNativeReady()) << "not connected before its first frame";
    ASSERT_TRUE(RunUntil([&] { return native.IsNativeReady(); }));

    // The overlay is ready by now, so the shut gate alone keeps it from showing.
    root->isCapInter = false;
    native.ShowFullNative(AdUnitIds::NativeOverlay);
    EXPECT_FALSE(Screen().Showing());

    root->isCapInter = true;
    root->isShowAoA = true;
    native.ShowFullNativeNew(AdUnitIds::NativeOverlay);
    ASSERT_TRUE(Screen().Showing());
    // The overlay's messages reach the receivers in a later frame, not inside the show call.
    world.Step(1.0f / 60);
    EXPECT_FALSE(root->isShowAoA);
    EXPECT_EQ(Events().Count("ad_impression"), 1);
    Screen().Close();
    world.Step(1.0f / 60);
    EXPECT_EQ(log.Count("Native Ad Closed (from Java)"), 2) << "the show and the close";
    EXPECT_TRUE(root->isShowAoA);
}

}  // namespace
}  // namespace veil::test
