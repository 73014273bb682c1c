#pragma once

#include <chrono>
#include <string>

#include "engine/scene/System.h"

namespace veil {

class World;

/// Local notifications of the device.
class Notifications : public System {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;  ///< 3 is the default level.
    };
    struct Notification {
        std::string title;
        std::string text;
        std::chrono::local_seconds fireTime{};   ///< Device time.
        std::chrono::seconds repeatInterval{0};  ///< 0 for once.
    };

    static Notifications& ProvideLocal(World& world);

    /// Removes those already shown from the tray.
    virtual void CancelAllDisplayed() = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;
    /// Replaces any notification pending with the same id.
    virtual void SendWithId(const Notification& notification, const std::string& channelId,
                            int id) = 0;
};

}  // namespace veil
