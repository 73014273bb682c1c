#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "services/EventLog.h"
#include "engine/scene/System.h"

namespace veil {

class World;

/// The analytics and remote-configuration service. Its asynchronous answers come on a thread of
/// the service's own unless said otherwise; `ContinueOnMainThread` brings work back.
class Analytics : public System {
public:
    enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, Other };
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { Unknown, Error, Throttled };
    /// Where a remote value came from: the service's empty default, a local default, the fetch.
    enum class ValueSource { Static, Default, Remote };

    struct FetchResult {
        bool cancelled = false;
        bool faulted = false;
        bool completed = false;
    };
    struct FetchInfo {
        FetchStatus status = FetchStatus::Pending;
        FailureReason reason = FailureReason::Unknown;
        std::chrono::local_seconds fetchTime{};
        std::chrono::local_seconds throttledEndTime{};
    };
    struct Value {
        std::string text;
        ValueSource source = ValueSource::Static;

        /// "true", "1", "yes", "on", "y" and "t", in any case, read as true.
        bool Boolean() const;
    };
    using Default = std::variant<std::string, std::int64_t, double, bool>;

    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* ParameterLevel = "level";

    static Analytics& ProvideLocal(World& world);
    static const char* Name(DependencyStatus status);

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, double value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParam>& parameters) = 0;

    /// Remote configuration. The reads may come from any thread.
    virtual void SetDefaults(const std::map<std::string, Default>& defaults) = 0;
    /// Fetches values no older than `cacheAge`; `done` runs on the thread that finished it.
    virtual void Fetch(std::chrono::seconds cacheAge, std::function<void(FetchResult)> done) = 0;
    virtual FetchInfo LastFetch() const = 0;
    /// Makes the fetched values the active ones, soon.
    virtual void Activate() = 0;
    virtual Value GetValue(const std::string& key) const = 0;

    /// Runs `work` on the main thread, at the start of the next frame.
    static void ContinueOnMainThread(Action work);
};

/// The attribution service: where the game's ad revenue came from.
class Attribution : public System {
public:
    struct AdRevenue {
        std::string source;
        double revenue = 0;
        std::string currency;
        std::string placement;  ///< Empty when not known.
        std::string network;    ///< Empty when not known.
    };

    static Attribution& ProvideLocal(World& world);

    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace veil
