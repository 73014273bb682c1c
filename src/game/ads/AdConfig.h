#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace veil {

/// The ad settings of the build, loaded as the resource "AdConfig" (AdConfig.json). The values
/// shipped are placeholders that no real service would take.
class AdConfig {
public:
    static constexpr const char* FileExtension = ".json";
    /// Throws DamagedResource for a file that is not a settings object.
    static std::shared_ptr<AdConfig> LoadFile(const std::filesystem::path& file);

    bool IsContainAdmob = false;
    int AdTimeDelay = 60;   ///< Seconds between interstitials until the remote value is read.
    std::string MaxSDKKey;  ///< Secret: never logged.
    std::string AdmobSDKKey_Android;
    std::string AdmobSDKKey_IOS;
    std::string Android_Banner;
    std::string Android_Inter;
    std::string Android_Reward;
    std::string Android_AppOpenAds;
    std::string Android_Mrec;
    std::string IOS_Banner;
    std::string IOS_Inter;
    std::string IOS_Reward;
    std::string IOS_AppOpenAds;
    std::string IOS_Mrec;

    int AdDelay() const { return AdTimeDelay; }
    const std::string& AndroidBanner() const { return Android_Banner; }
    const std::string& AndroidInter() const { return Android_Inter; }
    const std::string& AndroidReward() const { return Android_Reward; }
    const std::string& AndroidAppOpenAds() const { return Android_AppOpenAds; }
    const std::string& AndroidMrec() const { return Android_Mrec; }
    const std::string& IOSBanner() const { return IOS_Banner; }
    const std::string& IOSInter() const { return IOS_Inter; }
    const std::string& IOSReward() const { return IOS_Reward; }
    const std::string& IOSAppOpenAds() const { return IOS_AppOpenAds; }
    const std::string& IOSMrec() const { return IOS_Mrec; }

    /// Hands out the five Android identifiers and the mediation key, in that order.
    void OnChangeAdsConfig(std::string& _banner, std::string& _inter, std::string& _reward,
                           std::string& _appopen, std::string& _mrec, std::string& _key) const;
};

}  // namespace veil
