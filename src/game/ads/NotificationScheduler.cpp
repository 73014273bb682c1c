/*
 * Sets up the daily notifications whenever the component starts, by sending each entry of a fixed
 * table to the notification service. The channel is registered before anything is scheduled, since
 * Android does not show a notification whose channel does not exist. The permission request is not
 * waited for, so scheduling goes ahead whatever the player answers.
 */
#include "game/ads/NotificationScheduler.h"

#include <chrono>

#include "game/ads/RootManager.h"
#include "services/Notifications.h"
#include "services/Permissions.h"
#include "services/Service.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

struct Daily {
    const char* title;
    const char* text;
    int hour;
    int minute;
};

constexpr Daily DailyNotifications[] = {
    {"Good Morning!", "Wake up! The Vuzo & Vavi match has started.Will you hide... or hunt today ?",
     9, 0},
    {"Hey!", "Someone is searching for you! Can you stay hidden until the end?", 16, 0},
    {"Good Evening!", "Everyone is escaping except you. Can you survive until the timer ends?", 20,
     0},
};

}  // namespace

void NotificationScheduler::OnStart() {
    GetPermissions();
    Service<Notifications>().CancelAllDisplayed();
    CreateNotificationChannel();
    ScheduleDailyNotifications();
}

void NotificationScheduler::GetPermissions() {
    Permissions& permissions = Service<Permissions>();
    if (permissions.ApiLevel() < PermissionApiLevel) {
        Log::Info("POST_NOTIFICATIONS not required (Android < 13)");
        return;
    }
    if (!permissions.HasPermission(Permission)) permissions.RequestPermission(Permission);
}

void NotificationScheduler::CreateNotificationChannel() {
    Service<Notifications>().RegisterChannel(
        {ChannelId, "Default Channel", "Generic notifications", 3});
}

void NotificationScheduler::ScheduleDailyNotifications() {
    for (const Daily& daily : DailyNotifications) {
        ScheduleNotification(daily.title, daily.text, daily.hour, daily.minute);
    }
}

void NotificationScheduler::ScheduleNotification(const std::string& title, const std::string& text,
                                                 int hour, int minute) {
    using namespace std::chrono;
    const Clock& clock = World::Current().RealClock();
    const local_seconds now = clock.LocalTime();
    // Midnight today plus the time of day. At 10:30 the 9:00 entry has passed and moves to
    // tomorrow, while the 16:00 one stays today.
    local_seconds target = floor<days>(now) + hours(hour) + minutes(minute);
    if (target < now) target += days(1);

    const Notifications::Notification notification{title, text, clock.LocalTime() + (target - now),
                                                   days(1)};
    if (RootManager* root = RootManager::Instance) root->isShowAoA = false;
    // The id is read off the time: 9:00 gives 900, 16:00 gives 1600 and 20:00 gives 2000. Minutes
    // stay below 100, so two different times cannot share an id.
    Service<Notifications>().SendWithId(notification, ChannelId, hour * 100 + minute);
    Log::Info("Notification scheduled: {} at {}", title, FormatLocalTime(target));
}

}  // namespace veil
