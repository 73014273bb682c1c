#pragma once

#include <mutex>
#include <optional>

#include "services/Analytics.h"
#include "services/ServiceThread.h"

namespace veil {

/// Analytics written to the EventLog, and remote values fetched from remote_config.json in the
/// data folder on a thread of its own. An absent or unreadable file fails the fetch.
class LocalAnalytics : public Analytics {
public:
    static constexpr const char* FileName = "remote_config.json";

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, double value) override;
    void LogEvent(const std::string& name, const std::vector<EventParam>& parameters) override;

    void SetDefaults(const std::map<std::string, Default>& defaults) override;
    void Fetch(std::chrono::seconds cacheAge, std::function<void(FetchResult)> done) override;
    FetchInfo LastFetch() const override;
    void Activate() override;
    Value GetValue(const std::string& key) const override;

    bool Collecting() const { return _collecting; }
    std::optional<std::string> UserProperty(const std::string& name) const;
    ServiceThread& Thread() { return _thread; }

    void OnFrameStart(float realDt) override;

private:
    /// On the service's thread.
    FetchResult ReadRemoteFile();

    mutable std::mutex _mutex;  ///< Over everything below but the thread.
    bool _collecting = true;
    std::map<std::string, std::string> _userProperties;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    bool _hasFetched = false;
    FetchInfo _lastFetch;
    ServiceThread _thread;
};

}  // namespace veil
