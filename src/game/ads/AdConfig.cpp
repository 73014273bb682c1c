/*
 * Reads the ad settings from a JSON object into an AdConfig and hands the Android set of them to a
 * caller. LoadFile either returns a fully read object or throws DamagedResource, so a half-filled
 * one never gets out.
 */
#include "game/ads/AdConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

namespace veil {

namespace {

// Copies one value if its key is present; otherwise the field keeps its default from the class. A
// value of the wrong type throws, which LoadFile turns into DamagedResource.
template <class T>
void Read(const nlohmann::json& file, const char* key, T& field) {
    if (const auto found = file.find(key); found != file.end()) field = found->get<T>();
}

}  // namespace

std::shared_ptr<AdConfig> AdConfig::LoadFile(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) throw DamagedResource("it cannot be read");
    auto config = std::make_shared<AdConfig>();
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        // Needed because looking up a key in an array or a number finds nothing, which would pass
        // for an object that leaves every setting at its default.
        if (!json.is_object()) throw DamagedResource("it holds no object");
        Read(json, "IsContainAdmob", config->IsContainAdmob);
        Read(json, "AdTimeDelay", config->AdTimeDelay);
        Read(json, "MaxSDKKey", config->MaxSDKKey);
        Read(json, "AdmobSDKKey_Android", config->AdmobSDKKey_Android);
        Read(json, "AdmobSDKKey_IOS", config->AdmobSDKKey_IOS);
        Read(json, "Android_Banner", config->Android_Banner);
        Read(json, "Android_Inter", config->Android_Inter);
        Read(json, "Android_Reward", config->Android_Reward);
        Read(json, "Android_AppOpenAds", config->Android_AppOpenAds);
        Read(json, "Android_Mrec", config->Android_Mrec);
        Read(json, "IOS_Banner", config->IOS_Banner);
        Read(json, "IOS_Inter", config->IOS_Inter);
        Read(json, "IOS_Reward", config->IOS_Reward);
        Read(json, "IOS_AppOpenAds", config->IOS_AppOpenAds);
        Read(json, "IOS_Mrec", config->IOS_Mrec);
    } catch (const nlohmann::json::exception& error) {
        // The message may quote the text, and the text holds a key.
        throw DamagedResource(fmt::format("it is not a settings object ({})", error.id));
    }
    return config;
}

// Overwrites all six arguments, with empty strings where the file gave no value. The iOS and AdMob
// values are not part of it.
void AdConfig::OnChangeAdsConfig(std::string& _banner, std::string& _inter, std::string& _reward,
                                 std::string& _appopen, std::string& _mrec,
                                 std::string& _key) const {
    _banner = Android_Banner;
    _inter = Android_Inter;
    _reward = Android_Reward;
    _appopen = Android_AppOpenAds;
    _mrec = Android_Mrec;
    _key = MaxSDKKey;
}

}  // namespace veil
