// A world with the ad objects of the start-up scene and the local services behind them.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "game/ads/AdConfig.h"
#include "game/ads/AdMgr.h"
#include "game/ads/GoogleAdmobManager.h"
#include "game/ads/HandleFireBase.h"
#include "game/ads/RootManager.h"
#include "services/AdScreen.h"
#include "services/EventLog.h"
#include "services/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace veil::test {

/// A data folder of its own, removed afterwards.
struct DataFolder {
    std::filesystem::path path;

    DataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               fmt::format("veilskin-{}-{}", info->test_suite_name(), info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }

    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
};

/// Comes first among a fixture's bases, so that the folder exists before the world.
struct WithDataFolder {
    DataFolder data;
};

inline World::Settings InFolder(const std::filesystem::path& folder) {
    World::Settings settings;
    settings.dataFolder = folder;
    return settings;
}

/// Fast stand-ins: everything loads within a frame or two.
inline LocalBehaviour QuickServices() {
    LocalBehaviour behaviour;
    behaviour.initDelay = 0;
    behaviour.mediation.loadDelay = 0;
    behaviour.network.loadDelay = 0;
    behaviour.native.loadDelay = 0;
    behaviour.fetchDelay = 0;
    behaviour.update.delay = 0;
    return behaviour;
}

class AdsTest : public ::testing::Test {
protected:
    explicit AdsTest(World::Settings settings = {}) : world(std::move(settings)) {
        Use<Resources>().Define<AdConfig>("AdConfig", [] {
            auto config = std::make_shared<AdConfig>();
            config->AdTimeDelay = 60;
            config->MaxSDKKey = "test-key";
            config->Android_Banner = "banner";
            config->Android_Inter = "inter";
            config->Android_Reward = "reward";
            config->Android_AppOpenAds = "appopen";
            config->Android_Mrec = "mrec";
            return config;
        });
    }

    /// Makes the start-up scene's ad objects with the scene's gates.
    void MakeAds(const LocalBehaviour& behaviour = QuickServices()) {
        world.Use<LocalServiceSettings>().Set(behaviour);
        root = &Object::Create("RootManager").Add<RootManager>();
        root->isShowAds = true;
        root->isCapInter = true;
        root->TimeAdsStart = 60;
        ads = &Object::Create("AdMgr").Add<AdMgr>();
        network = &Object::Create("GoogleAdmobManager").Add<GoogleAdmobManager>();
        analytics = &Object::Create("HandleFireBase").Add<HandleFireBase>();
    }

    /// Runs frames of 1/60 s until `done` or `seconds` have passed; true when done.
    template <class Done>
    bool RunUntil(Done done, float seconds = 10) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) return true;
            world.Step(1.0f / 60);
        }
        return done();
    }

    AdScreen& Screen() { return world.Use<AdScreen>(); }
    EventLog& Events() { return world.Use<EventLog>(); }

    World world;
    Log::Capture log;
    RootManager* root = nullptr;
    AdMgr* ads = nullptr;
    GoogleAdmobManager* network = nullptr;
    HandleFireBase* analytics = nullptr;
};

}  // namespace veil::test
