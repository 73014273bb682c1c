// The device's services as played on this machine.
#pragma once

#include <set>
#include <vector>

#include "services/AppUpdate.h"
#include "services/DeviceStatus.h"
#include "services/Notifications.h"
#include "services/Permissions.h"
#include "services/Social.h"

namespace veil {

/// On a local network, with a screen that does not tell its dots per inch and has nothing in the
/// way of the game.
class LocalDeviceStatus : public DeviceStatus {
public:
    Reachability InternetReachability() const override { return Reachability::ViaLocalAreaNetwork; }
    float ScreenDpi() const override { return 0; }
    Rect SafeArea() const override;
};

/// Starts a frame after Init, as services.json says.
class LocalSocial : public Social {
public:
    bool IsInitialized() const override { return _initialized; }
    void Init(Action onInit, std::function<void(bool)> onHide) override;
    /// Writes an "app_activate" record to the EventLog.
    void ActivateApp() override;

private:
    bool _initialized = false;
};

/// Answers as services.json says; a request is granted when it says so.
class LocalPermissions : public Permissions {
public:
    int ApiLevel() const override;
    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;

    int Requests() const { return _requests; }

private:
    std::set<std::string> _granted;
    int _requests = 0;
};

/// Keeps the pending notifications in notifications.json in the data folder.
class LocalNotifications : public Notifications {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Pending {
        int id = 0;
        std::string channel;
        Notification notification;
    };

    void CancelAllDisplayed() override;
    void RegisterChannel(const Channel& channel) override;
    void SendWithId(const Notification& notification, const std::string& channelId,
                    int id) override;

    const std::vector<Pending>& All();
    const std::vector<Channel>& Channels() const { return _channels; }

private:
    void Read();
    void Save() const;

    std::vector<Pending> _pending;
    std::vector<Channel> _channels;
    bool _read = false;
};

/// Answers after a short delay, as services.json says. Completing an update restarts nothing.
class LocalAppUpdate : public AppUpdate {
public:
    std::shared_ptr<const Operation> GetUpdateInfo() override;
    std::shared_ptr<const Operation> StartUpdate(const Info& info, Kind kind) override;
    std::shared_ptr<const Operation> CompleteUpdate() override;

    int Downloads() const { return _downloads; }
    int Completions() const { return _completions; }
    void OnFrameStart(float realDt) override;

private:
    struct Running {
        double due;
        std::shared_ptr<Operation> operation;
        ErrorCode error;
        Action onSuccess;
    };
    std::shared_ptr<const Operation> Begin(const std::string& result, ErrorCode failure,
                                           Action onSuccess = {});

    std::vector<Running> _running;
    bool _downloaded = false;
    int _downloads = 0;
    int _completions = 0;
};

}  // namespace veil
