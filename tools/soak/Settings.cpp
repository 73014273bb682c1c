/*
 * Makes up the service and remote settings for one start of the game and writes them to its data
 * folder. ForStart builds two JSON objects, turns them into text and sums them up in one line;
 * WriteTo then brings the folder into line with that text. The first two starts are fixed extremes
 * that draw nothing from the generator, and later ones draw every choice from it. The caller
 * passes the same generator for every start, so what a start gets depends on the draws of those
 * before it.
 */
#include "Settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace veil::soak {

namespace {

using nlohmann::ordered_json;

// Written to the remote values as JSON booleans, whereas the numbers below are written as strings.
constexpr const char* Switches[] = {
    "InterNative", "OnInterPlayGame", "InterInApp",  "InterPlayGame", "InterEndGame",
    "OnBanner",    "PoseReward",      "IsNativeNew", "LoadingShow",   "EndInter_AoA"};
/// The remote integers, each with the values worth trying: the edges and the shipped one.
const std::pair<const char*, std::vector<const char*>> Numbers[] = {
    {"PercentClick", {"0", "30", "100"}},
    {"Interdelay", {"0", "5", "60"}},
    {"TimeAdsStart", {"0", "1", "10", "60"}},
    {"TypeAppOpen", {"0", "1", "2"}},
};
constexpr const char* MediationFormats[] = {"appOpen", "interstitial", "rewarded", "banner",
                                            "mrec"};
constexpr const char* NetworkFormats[] = {"interstitial", "appOpen"};

bool Chance(Random& random, float share) { return random.Value() < share; }

template <class T, std::size_t N>
const T& Pick(Random& random, const T (&list)[N]) {
    // Every entry is equally likely, so a value listed twice comes up twice as often.
    return list[random.Index(N)];
}

/// A random choice of the formats, sometimes all of them by the word "all".
template <std::size_t N>
ordered_json SomeOf(Random& random, const char* const (&formats)[N], float share) {
    ordered_json names = ordered_json::array();
    // One time in ten the word "all" stands in for the list. Otherwise each format is drawn on its
    // own, so the result may be empty, meaning that none is affected.
    if (Chance(random, 0.1f)) return ordered_json::array({"all"});
    for (const char* format : formats) {
        if (Chance(random, share)) names.push_back(format);
    }
    return names;
}

// noFill and failShow are arrays of format names; an empty one means that nothing fails in that
// way.
ordered_json AdBehaviour(ordered_json noFill, ordered_json failShow, float loadDelay) {
    return {{"loadDelay", loadDelay},
            {"noFill", std::move(noFill)},
            {"failShow", std::move(failShow)},
            {"revenue", 0.01}};
}

// Expects an array of strings: ["banner", "mrec"] gives "banner,mrec" and an empty array gives
// "none".
std::string Join(const ordered_json& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name.get<std::string>();
    return text.empty() ? "none" : text;
}

}  // namespace

StartSettings StartSettings::ForStart(int start, Random& random) {
    StartSettings settings;
    const bool allGood = start == 0;
    const bool allBad = start == 1;

    ordered_json remote = ordered_json::object();
    int on = 0;
    for (const char* name : Switches) {
        // Short-circuiting keeps starts 0 and 1 from drawing, so start 2 gets the generator's
        // first numbers.
        const bool value = allGood || (!allBad && Chance(random, 0.5f));
        remote[name] = value;
        on += value;
    }
    for (const auto& [name, values] : Numbers) {
        // The order within each list matters: start 0 takes the last value and start 1 the first.
        // Interdelay is thus "60" on start 0 and "0" on start 1.
        remote[name] = allGood  ? values.back()
                       : allBad ? values.front()
                                : values[random.Index(values.size())];
    }

    ordered_json services = ordered_json::object();
    if (allGood) {
        services["mediation"] = AdBehaviour(ordered_json::array(), ordered_json::array(), 0.2f);
    } else if (allBad) {
        // The braces make one-element arrays, the same shape that SomeOf returns and Join walks
        // through.
        services["mediation"] = AdBehaviour({"all"}, {"all"}, 0.2f);
        services["network"] = AdBehaviour({"all"}, {"all"}, 0.2f);
        services["native"] = AdBehaviour({"all"}, {"all"}, 0.2f);
        services["fetch"] = "cancelled";
        services["update"] = {{"available", true}, {"download", "failed"}};
        services["socialInitialises"] = false;
        services["dependencies"] = "Missing";
    } else {
        const float delays[] = {0.0f, 0.5f, 3.0f};
        services["mediation"] =
            AdBehaviour(SomeOf(random, MediationFormats, 0.3f),
                        SomeOf(random, MediationFormats, 0.3f), Pick(random, delays));
        services["network"] =
            AdBehaviour(SomeOf(random, NetworkFormats, 0.3f), SomeOf(random, NetworkFormats, 0.3f),
                        Pick(random, delays));
        services["native"] =
            AdBehaviour(Chance(random, 0.3f) ? ordered_json{"native"} : ordered_json::array(),
                        Chance(random, 0.3f) ? ordered_json{"native"} : ordered_json::array(),
                        Pick(random, delays));
        // "ok" is listed twice, which gives it two chances in five against one for each of the
        // others.
        const char* fetches[] = {"ok", "ok", "cancelled", "throttled", "pending"};
        services["fetch"] = Pick(random, fetches);
        services["apiLevel"] = Chance(random, 0.5f) ? 34 : 30;
        services["permissionGranted"] = Chance(random, 0.5f);
        services["grantPermission"] = Chance(random, 0.5f);
        const char* downloads[] = {"ok", "failed", "cancelled"};
        services["update"] = {{"available", Chance(random, 0.3f)},
                              {"download", Pick(random, downloads)}};
    }
    settings.services = services.dump(2);

    // Now and then the remote values are missing or unreadable, so the fetch fails.
    const float file = allGood || allBad ? 1.0f : random.Value();
    std::string remoteNote = fmt::format("{} of {} switches on", on, std::size(Switches));
    if (file < 0.1f) {
        // settings.remote stays unset here, which WriteTo takes as the order to have no such file.
        remoteNote = "no remote values";
    } else if (file < 0.2f) {
        // Cut off in the middle of a value, so it cannot be parsed as JSON. The note replaces the
        // count of switches, as those values never reach the game.
        settings.remote = "{\"OnBanner\": tru";
        remoteNote = "damaged remote values";
    } else {
        settings.remote = remote.dump(2);
    }
    // Every branch above sets "mediation", so it can be read here for any start. The line covers
    // its failures only, not those of "network" or "native".
    const auto& mediation = services["mediation"];
    settings.summary =
        fmt::format("{}; ads without fill: {}; ads failing to show: {}; fetch {}", remoteNote,
                    Join(mediation["noFill"]), Join(mediation["failShow"]),
                    services.value("fetch", std::string("ok")));
    return settings;
}

void StartSettings::WriteTo(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    const auto put = [&](const char* name, const std::optional<std::string>& text) {
        std::error_code error;
        // Removal comes first because the starts of a soak share one folder, and a file left by
        // the last start would otherwise be read by one meant to go without. The error code keeps
        // a failed removal from throwing.
        std::filesystem::remove(folder / name, error);
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before the game starts.
        if (text) std::ofstream(folder / name) << *text;
    };
    put("services.json", services);
    put("remote_config.json", remote);
}

}  // namespace veil::soak
