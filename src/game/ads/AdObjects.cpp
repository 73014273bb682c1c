/*
 * Builds scene objects in code and gives each its ad or service component. BuildAdObjects is the
 * entry: while no AdMgr instance exists it first builds the run-wide set, with the notice canvas
 * hanging under the policy object, and on every call it then adds the second network's manager and
 * the overlay's two receivers.
 */
#include "game/ads/AdObjects.h"

#include "game/ads/AdMgr.h"
#include "game/ads/GoogleAdmobManager.h"
#include "game/ads/HandleFireBase.h"
#include "game/ads/InAppUpdate.h"
#include "game/ads/NativeTest.h"
#include "game/ads/NotificationScheduler.h"
#include "game/ads/RootManager.h"
#include "game/common/UiBuild.h"
#include "services/LocalNativeOverlay.h"

namespace veil {

namespace {

/// Just below the stand-in ads themselves.
constexpr int NoticeSortingOrder = 999;

/// The short notice before an interstitial; it takes the touches while it is up.
Object& BuildNotice(Object& parent) {
    Object& notice = Object::Create("LoadingAdsUI", &parent);
    UiBuild::MakeOverlayCanvas(notice, NoticeSortingOrder, {1920, 1080}, 0.5f);
    Object& dim = Object::Create("Dim", &notice);
    UiBuild::Stretch(dim);
    UiBuild::AddImage(dim, nullptr, {0.04f, 0.05f, 0.09f, 0.6f});

    Object& panel = Object::Create("Panel", &notice);
    UiBuild::Place(panel, {0.5f, 0.5f}, {0, 0}, {560, 200});
    UiBuild::AddImage(panel, UiBuild::LoadSprite("Panel"));
    Object& label = Object::Create("Label", &panel);
    UiBuild::Stretch(label);
    UiBuild::AddText(label, "Loading ad...", 52);
    // Built hidden, so it takes no touches until the RootManager that holds its pointer activates
    // it.
    notice.SetActive(false);
    return notice;
}

void BuildRunWideObjects() {
    Object& policy = Object::Create("RootManager");
    RootManager& root = policy.Add<RootManager>();
    root.isShowAds = true;
    root.isCapInter = true;
    root.TimeAdsStart = 60;
    root.loadingAdsUI = &BuildNotice(policy);

    Object::Create("AdMgr").Add<AdMgr>();
    Object::Create("HandleFireBase").Add<HandleFireBase>();
    Object::Create("FacebookManager").Add<FacebookManager>();
    Object::Create("NotificationScheduler").Add<NotificationScheduler>();
    Object::Create("InAppUpdate").Add<InAppUpdate>();
}

}  // namespace

void BuildAdObjects() {
    // AdMgr stands for the whole run-wide set: once its instance exists, none of the six objects
    // is made again.
    if (!AdMgr::Instance()) BuildRunWideObjects();
    Object::Create("GoogleAdmobManager").Add<GoogleAdmobManager>();
    // The receivers take their object names from the overlay service's own constants, so both
    // sides agree on them.
    Object::Create(LocalNativeOverlay::CallbackObject).Add<NativeCallback>();
    Object::Create(LocalNativeOverlay::RevenueObject).Add<NativeReceiverRevenue>();
}

}  // namespace veil
