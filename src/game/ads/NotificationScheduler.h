#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace veil {

/// At each start: asks for the notification permission where the system needs it, clears the
/// notifications already shown, and schedules the three daily invitations back into the game.
class NotificationScheduler : public Component {
public:
    static constexpr const char* ChannelId = "default_channel";
    static constexpr const char* Permission = "android.permission.POST_NOTIFICATIONS";
    /// The first API level that asks for the permission at run time.
    static constexpr int PermissionApiLevel = 33;

    void GetPermissions();
    void CreateNotificationChannel();
    void ScheduleDailyNotifications();
    /// Each time of day has an id of its own, so a later start replaces what an earlier one
    /// scheduled for that time instead of adding to it.
    void ScheduleNotification(const std::string& title, const std::string& text, int hour,
                              int minute);

protected:
    void OnStart() override;
};

}  // namespace veil
