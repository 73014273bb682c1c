#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/System.h"

namespace veil {

/// How one stand-in ad service fills and shows.
struct LocalAdBehaviour {
    float loadDelay = 0.5f;             ///< Seconds of the real clock from a load to its answer.
    std::vector<std::string> noFill;    ///< Formats whose loads fail; "all" names every one.
    std::vector<std::string> failShow;  ///< Formats whose shows fail; "all" names every one.
    double revenue = 0;                 ///< US dollars per paid impression.

    bool Fills(std::string_view format) const;
    bool Shows(std::string_view format) const;
};

/// What the stand-in update service answers. Each result is "ok" or the name of a failure.
struct LocalUpdateBehaviour {
    bool available = false;
    std::string check = "ok";
    std::string download = "ok";  ///< "ok", "failed" or "cancelled".
    std::string complete = "ok";
    float delay = 0.5f;  ///< Seconds of the real clock per step.
};

/// How the local stand-ins behave, read once from services.json in the data folder. A missing file
/// means the defaults; a malformed one is a warning and the defaults. For example:
///
///     {"mediation": {"noFill": ["rewarded"], "failShow": ["interstitial"], "revenue": 0.02},
///      "network": {"loadDelay": 2, "noFill": ["appOpen"]}, "native": {"noFill": ["native"]},
///      "apiLevel": 32, "fetch": "throttled", "update": {"available": true, "download": "failed"}}
///
/// Mediation formats are "appOpen", "interstitial", "rewarded", "banner" and "mrec".
struct LocalBehaviour {
    LocalAdBehaviour mediation;
    LocalAdBehaviour network;  ///< The second ad network: "interstitial", "appOpen".
    LocalAdBehaviour native;   ///< The native overlay: "native".
    float initDelay = 0.2f;    ///< Seconds of the real clock before a service reports it is up.
    int apiLevel = 34;
    bool permissionGranted = false;  ///< Whether the notification permission is held at start.
    bool grantPermission = true;     ///< The answer to a request.
    bool socialInitialises = true;
    std::string dependencies = "Available";  ///< The analytics service's dependency status.
    std::string fetch = "ok";                ///< "ok", "cancelled", "throttled" or "pending".
    float fetchDelay = 0.5f;                 ///< Seconds of the real clock.
    LocalUpdateBehaviour update;

    /// Throws std::invalid_argument for a file that is not what it should be.
    static LocalBehaviour Parse(const std::string& text);
};

/// The world's copy of services.json.
class LocalServiceSettings : public System {
public:
    static constexpr const char* FileName = "services.json";

    const LocalBehaviour& Get();
    /// For tests and tools: replaces what the file said.
    void Set(LocalBehaviour behaviour) { _behaviour = std::move(behaviour), _read = true; }

private:
    LocalBehaviour _behaviour;
    bool _read = false;
};

/// The current world's stand-in behaviour.
const LocalBehaviour& LocalSettings();

}  // namespace veil
