#pragma once

#include <future>
#include <string>

#include "game/common/Singleton.h"
#include "services/Analytics.h"

namespace veil {

/// Starts analytics and remote configuration once per run: checks the service, switches
/// collection on, registers the local test defaults and fetches the remote values. Also the way
/// through which game code sends analytics events.
class HandleFireBase : public Singleton<HandleFireBase> {
public:
    Analytics::DependencyStatus dependencyStatus = Analytics::DependencyStatus::Other;

    /// An event without parameters.
    void LogEventWithString(const std::string& eventName);
    void LogEventWithFloat(const std::string& eventName, const std::string& parameterName,
                           double value);
    void LogEndEvent(const std::string& level, const std::string& status,
                     const std::string& booster_speed, const std::string& booster_time,
                     const std::string& booster_power, const std::string& booster_slow,
                     const std::string& booster_perfect_anim, const std::string& booster_unhidden,
                     const std::string& booster_players, const std::string& booster_steady);
    void LogLevelStart(int level);
    void LogLevelEnd(int level);
    void LogEventParameter(const std::string&, const std::string&) {}
    void LogCurrentScreen(const std::string&, const std::string&) {}
    void FetchFireBase() { FetchDataAsync(); }

    void InitializeFirebase();
    void InitializeFirebase_Remote();
    /// Asks for the remote values afresh. The result is ready once FetchComplete has run.
    std::shared_future<void> FetchDataAsync();
    /// Runs on the thread that finished the fetch, so it is handed the service that was asked
    /// rather than finding one; it touches only that service and the log.
    static void FetchComplete(Analytics& analytics, const Analytics::FetchResult& fetchTask);

protected:
    /// The kept copy lives for the whole run.
    void Init() override { Owner().KeepAcrossScenes(); }
    void OnStart() override;

private:
    void OnDependencies(Analytics::DependencyStatus status);
};

/// Starts the social service and tells it that the app was opened.
class FacebookManager : public Component {
protected:
    void OnCreate() override;

private:
    void InitCallback();
};

}  // namespace veil
