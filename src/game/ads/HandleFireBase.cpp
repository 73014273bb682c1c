/*
 * Runs the start-up chain for analytics and remote configuration, and forwards game events to the
 * analytics service. OnStart asks for a dependency check, its answer is moved to the main thread,
 * and only an Available status goes on to switch collection on, register the defaults and start a
 * fetch. The fetch ends in FetchComplete, which activates the values when the service reports
 * success. The logging methods keep no state of their own. FacebookManager starts the social
 * service separately and relies on none of these steps.
 */
#include "game/ads/HandleFireBase.h"

#include <chrono>

#include "services/Service.h"
#include "services/Social.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace veil {

namespace {

Analytics& TheAnalytics() { return Service<Analytics>(); }

}  // namespace

void HandleFireBase::OnStart() {
    // `owner` is tested inside the main-thread step, not where the answer arrives, so a component
    // that went away in the meantime is skipped.
    TheAnalytics().CheckAndFixDependencies([owner = Ref<HandleFireBase>(this)](auto status) {
        Analytics::ContinueOnMainThread([owner, status] {
            if (owner) owner->OnDependencies(status);
        });
    });
}

void HandleFireBase::OnDependencies(Analytics::DependencyStatus status) {
    // Stored before the test, so the reason can still be read from here when the chain stops on a
    // failed check.
    dependencyStatus = status;
    Log::Info("FIREBASE STATUS: {}", Analytics::Name(status));
    if (status != Analytics::DependencyStatus::Available) {
        Log::Error("Could not resolve all analytics dependencies: {}", Analytics::Name(status));
        return;
    }
    InitializeFirebase();
    InitializeFirebase_Remote();
}

void HandleFireBase::InitializeFirebase() {
    TheAnalytics().SetAnalyticsCollectionEnabled(true);
    TheAnalytics().SetUserProperty(Analytics::UserPropertySignUpMethod, "Google");
}

void HandleFireBase::InitializeFirebase_Remote() {
    // Set before the fetch begins, so these four keys have a value even if the fetch fails.
    TheAnalytics().SetDefaults({{"config_test_string", std::string("default local string")},
                                {"config_test_int", std::int64_t{1}},
                                {"config_test_float", 1.0},
                                {"config_test_bool", false}});
    Log::Info("Remote config ready!");
    FetchDataAsync();
}

std::shared_future<void> HandleFireBase::FetchDataAsync() {
    Log::Info("Fetching data...");
    Analytics& analytics = TheAnalytics();
    // The answer comes after this method has returned; the shared pointer held by the callback
    // keeps the promise alive until then.
    auto completed = std::make_shared<std::promise<void>>();
    std::shared_future<void> pending = completed->get_future().share();
    analytics.Fetch(std::chrono::seconds(0),
                    [&analytics, completed](const Analytics::FetchResult& task) {
                        // Runs before the promise is fulfilled, so code waiting on the future
                        // finds a successful fetch already activated.
                        FetchComplete(analytics, task);
                        completed->set_value();
                    });
    // A caller may drop this, as InitializeFirebase_Remote does: a future made from a promise does
    // not block when it is destroyed.
    return pending;
}

// The outcome flags of the task are only logged. What happens next depends on the status the
// service gives for its latest fetch, so a cancelled or faulted task does not return early.
void HandleFireBase::FetchComplete(Analytics& analytics, const Analytics::FetchResult& fetchTask) {
    if (fetchTask.cancelled) {
        Log::Info("Fetch canceled.");
    } else if (fetchTask.faulted) {
        Log::Info("Fetch encountered an error.");
    } else if (fetchTask.completed) {
        Log::Info("Fetch completed successfully!");
    }
    const Analytics::FetchInfo info = analytics.LastFetch();
    switch (info.status) {
        case Analytics::FetchStatus::Pending: Log::Info("Latest Fetch call still pending."); return;
        case Analytics::FetchStatus::Failure:
            if (info.reason == Analytics::FailureReason::Throttled) {
                Log::Info("Fetch throttled until {}", FormatLocalTime(info.throttledEndTime));
            } else if (info.reason == Analytics::FailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            return;
        case Analytics::FetchStatus::Success:
            // Fetched values are put to use by this call. The Pending and Failure branches return
            // before it and leave the values in use as they were.
            analytics.Activate();
            Log::Info("Remote data loaded and ready (last fetch time {}).",
                      FormatLocalTime(info.fetchTime));
            return;
    }
}

void HandleFireBase::LogEventWithString(const std::string& eventName) {
    TheAnalytics().LogEvent(eventName);
}

void HandleFireBase::LogEventWithFloat(const std::string& eventName,
                                       const std::string& parameterName, double value) {
    TheAnalytics().LogEvent(eventName, parameterName, value);
}

// Sends every value as text, the level included, whereas LogLevelStart and LogLevelEnd send the
// level as a 64-bit integer. All ten arguments have the same type, so the compiler cannot notice
// two of them swapped at a call.
void HandleFireBase::LogEndEvent(const std::string& level, const std::string& status,
                                 const std::string& booster_speed, const std::string& booster_time,
                                 const std::string& booster_power, const std::string& booster_slow,
                                 const std::string& booster_perfect_anim,
                                 const std::string& booster_unhidden,
                                 const std::string& booster_players,
                                 const std::string& booster_steady) {
    TheAnalytics().LogEvent("level_completed", {{"status", status},
                                                {"level", level},
                                                {"booster_speed", booster_speed},
                                                {"booster_time", booster_time},
                                                {"booster_power", booster_power},
                                                {"booster_slow", booster_slow},
                                                {"booster_perfect_anim", booster_perfect_anim},
                                                {"booster_unhidden", booster_unhidden},
                                                {"booster_players", booster_players},
                                                {"booster_steady", booster_steady}});
}

void HandleFireBase::LogLevelStart(int level) {
    TheAnalytics().LogEvent(Analytics::EventLevelStart,
                            {{Analytics::ParameterLevel, std::int64_t{level}}});
}

// Sends the predefined level-up event, not the "level_completed" event of LogEndEvent, so the two
// are counted under different names.
void HandleFireBase::LogLevelEnd(int level) {
    TheAnalytics().LogEvent(Analytics::EventLevelUp,
                            {{Analytics::ParameterLevel, std::int64_t{level}}});
}

void FacebookManager::OnCreate() {
    Social& social = Service<Social>();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(Guard(this, [this] { InitCallback(); }), [](bool) {});
}

void FacebookManager::InitCallback() {
    Social& social = Service<Social>();
    // Being called back does not by itself mean success, so the state is asked for again before
    // the app is activated.
    if (social.IsInitialized()) {
        Log::Info("The social service is initialised");
        social.ActivateApp();
    } else {
        Log::Info("Failed to initialise the social service");
    }
}

}  // namespace veil
