/*
 * Builds the ad objects in two scenes in turn and checks what the scene change leaves behind. The
 * facade stays the same instance, the network manager is replaced by a new one, and the components
 * counted at the end exist once.
 */
#include "game/ads/AdObjects.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/InAppUpdate.h"
#include "game/ads/NativeTest.h"
#include "engine/scene/Find.h"

namespace veil::test {
namespace {

TEST_F(AdsTest, EverySceneHasTheNetworkAndTheReceiversAndTheRunHasOneOfTheRest) {
    world.Use<LocalServiceSettings>().Set(QuickServices());
    world.DefineScene("First", [] { BuildAdObjects(); });
    world.DefineScene("Second", [] { BuildAdObjects(); });
    world.LoadSceneNow("First");
    world.Run(1);
    const AdMgr* facade = AdMgr::Instance();
    // The id is kept instead of a pointer, because this manager is expected to be gone once the
    // second scene has loaded.
    const Id firstNetwork = GoogleAdmobManager::Instance()->GetId();

    world.LoadSceneNow("Second");
    world.Run(1);
    EXPECT_EQ(AdMgr::Instance(), facade);
    ASSERT_TRUE(GoogleAdmobManager::Instance());
    EXPECT_NE(GoogleAdmobManager::Instance()->GetId(), firstNetwork);
    // Both scenes built the objects, so a surplus copy that stayed alive would make a count 2.
    EXPECT_EQ(FindComponents<AdMgr>().size(), 1u);
    EXPECT_EQ(FindComponents<RootManager>().size(), 1u);
    EXPECT_EQ(FindComponents<InAppUpdate>().size(), 1u);
    EXPECT_EQ(FindComponents<HandleFireBase>().size(), 1u);
    EXPECT_EQ(FindComponents<NativeCallback>().size(), 1u);
    EXPECT_EQ(FindComponents<NativeReceiverRevenue>().size(), 1u);

    RootManager* root = RootManager::Instance;
    ASSERT_TRUE(root && root->loadingAdsUI);
    EXPECT_TRUE(root->loadingAdsUI->IsUnder(&root->Owner()));
    EXPECT_TRUE(root->isShowAds && root->isCapInter);
}

}  // namespace
}  // namespace veil::test
