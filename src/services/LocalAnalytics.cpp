#include "services/LocalAnalytics.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "services/LocalSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

using nlohmann::json;

constexpr std::pair<Analytics::DependencyStatus, const char*> StatusNames[] = {
    {Analytics::DependencyStatus::Available, "Available"},
    {Analytics::DependencyStatus::Missing, "Missing"},
    {Analytics::DependencyStatus::Disabled, "Disabled"},
    {Analytics::DependencyStatus::UpdateRequired, "UpdateRequired"},
    {Analytics::DependencyStatus::Other, "Other"},
};

Analytics::DependencyStatus StatusNamed(const std::string& name) {
    for (const auto& [status, statusName] : StatusNames) {
        if (name == statusName) return status;
    }
    return Analytics::DependencyStatus::Other;
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// A remote value as the service keeps it: as text.
std::string AsText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

EventLog& TheEventLog() { return World::Current().Use<EventLog>(); }

}  // namespace

Analytics& Analytics::ProvideLocal(World& world) {
    return world.Provide<Analytics, LocalAnalytics>();
}

const char* Analytics::Name(DependencyStatus status) {
    for (const auto& [known, name] : StatusNames) {
        if (known == status) return name;
    }
    return "Other";
}

bool Analytics::Value::Boolean() const {
    const std::string lower = Lower(text);
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on" || lower == "y" ||
           lower == "t";
}

void Analytics::ContinueOnMainThread(Action work) { World::Current().Post(std::move(work)); }

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = StatusNamed(LocalSettings().dependencies);
    _thread.Schedule(World::Current().RealClock().Seconds(), [status, done] { done(status); });
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    const std::lock_guard lock(_mutex);
    _userProperties[name] = value;
}

std::optional<std::string> LocalAnalytics::UserProperty(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    const auto found = _userProperties.find(name);
    return found == _userProperties.end() ? std::nullopt : std::optional(found->second);
}

void LocalAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, std::vector<EventParam>{});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    LogEvent(name, std::vector<EventParam>{{parameter, value}});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<EventParam>& parameters) {
    if (_collecting) TheEventLog().Append(name, parameters);
}

void LocalAnalytics::SetDefaults(const std::map<std::string, Default>& defaults) {
    const std::lock_guard lock(_mutex);
    for (const auto& [key, value] : defaults) {
        _defaults[key] = std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) return v;
                if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
                if constexpr (!std::is_same_v<V, std::string> && !std::is_same_v<V, bool>) {
                    return json(v).dump();
                }
            },
            value);
    }
}

void LocalAnalytics::Fetch(std::chrono::seconds, std::function<void(FetchResult)> done) {
    const LocalBehaviour& behaviour = LocalSettings();
    const Clock& clock = World::Current().RealClock();
    const double due = clock.Seconds() + behaviour.fetchDelay;
    const auto finished =
        clock.LocalTime() + std::chrono::seconds(static_cast<long>(behaviour.fetchDelay));
    const std::string mode = behaviour.fetch;
    const std::filesystem::path folder = World::Current().DataFolder();
    _thread.Schedule(due, [this, mode, folder, finished, done] {
        FetchResult result;
        FetchInfo info;
        if (mode == "cancelled") {
            result.cancelled = true;
            info = {FetchStatus::Failure, FailureReason::Unknown};
        } else if (mode == "throttled") {
            result.faulted = true;
            info = {FetchStatus::Failure,
                    FailureReason::Throttled,
                    {},
                    finished + std::chrono::hours(1)};
        } else if (mode == "pending") {
            info = {FetchStatus::Pending};
        } else {
            std::optional<json> values;
            if (const auto text = folder.empty() ? std::nullopt : ReadFile(folder / FileName)) {
                try {
                    values = json::parse(*text);
                    if (!values->is_object()) throw std::invalid_argument("it holds no object");
                } catch (const std::exception& error) {
                    Log::Warning("{} is malformed, so the fetch fails: {}", FileName, error.what());
                    values.reset();
                }
            }
            if (values) {
                const std::lock_guard lock(_mutex);
                _fetched.clear();
                for (const auto& [key, value] : values->items()) _fetched[key] = AsText(value);
                _hasFetched = true;
            }
            result.completed = values.has_value();
            result.faulted = !values;
            info = values ? FetchInfo{FetchStatus::Success, FailureReason::Unknown, finished}
                          : FetchInfo{FetchStatus::Failure, FailureReason::Error};
        }
        {
            const std::lock_guard lock(_mutex);
            _lastFetch = info;
        }
        done(result);
    });
}

Analytics::FetchInfo LocalAnalytics::LastFetch() const {
    const std::lock_guard lock(_mutex);
    return _lastFetch;
}

void LocalAnalytics::Activate() {
    const std::lock_guard lock(_mutex);
    if (_hasFetched) _active = _fetched;
}

Analytics::Value LocalAnalytics::GetValue(const std::string& key) const {
    const std::lock_guard lock(_mutex);
    if (const auto found = _active.find(key); found != _active.end()) {
        return {found->second, ValueSource::Remote};
    }
    if (const auto found = _defaults.find(key); found != _defaults.end()) {
        return {found->second, ValueSource::Default};
    }
    return {};
}

void LocalAnalytics::OnFrameStart(float) { _thread.RunDue(World::Current().RealClock().Seconds()); }

namespace {

class LocalAttribution : public Attribution {
public:
    void TrackAdRevenue(const AdRevenue& revenue) override {
        std::vector<EventParam> params = {{"source", revenue.source},
                                          {"revenue", revenue.revenue},
                                          {"currency", revenue.currency}};
        if (!revenue.placement.empty()) params.push_back({"placement", revenue.placement});
        if (!revenue.network.empty()) params.push_back({"network", revenue.network});
        TheEventLog().Append("ad_revenue", params);
    }
};

}  // namespace

Attribution& Attribution::ProvideLocal(World& world) {
    return world.Provide<Attribution, LocalAttribution>();
}

}  // namespace veil
