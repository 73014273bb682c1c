#include "services/LocalDevice.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "services/EventLog.h"
#include "services/LocalSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

double Now() { return World::Current().RealClock().Seconds(); }

std::string Written(std::chrono::local_seconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::chrono::local_seconds ReadTime(const std::string& text) {
    int year = 0, hour = 0, minute = 0, second = 0;
    unsigned month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%uT%d:%d:%d", &year, &month, &day, &hour, &minute,
                    &second) != 6) {
        throw std::invalid_argument("a fire time is not of the form 2026-01-31T09:00:00");
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    if (!date.ok()) throw std::invalid_argument("a fire time is no date");
    return std::chrono::local_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

}  // namespace

DeviceStatus& DeviceStatus::ProvideLocal(World& world) {
    return world.Provide<DeviceStatus, LocalDeviceStatus>();
}

Rect LocalDeviceStatus::SafeArea() const { return {{0, 0}, ScreenSize()}; }

Social& Social::ProvideLocal(World& world) { return world.Provide<Social, LocalSocial>(); }
Permissions& Permissions::ProvideLocal(World& world) {
    return world.Provide<Permissions, LocalPermissions>();
}
Notifications& Notifications::ProvideLocal(World& world) {
    return world.Provide<Notifications, LocalNotifications>();
}
AppUpdate& AppUpdate::ProvideLocal(World& world) {
    return world.Provide<AppUpdate, LocalAppUpdate>();
}

void LocalSocial::Init(Action onInit, std::function<void(bool)>) {
    const bool starts = LocalSettings().socialInitialises;
    World::Current().Post([this, starts, onInit] {
        _initialized = starts;
        if (onInit) onInit();
    });
}

void LocalSocial::ActivateApp() {
    if (_initialized) World::Current().Use<EventLog>().Append("app_activate");
}

int LocalPermissions::ApiLevel() const { return LocalSettings().apiLevel; }

bool LocalPermissions::HasPermission(const std::string& permission) const {
    return LocalSettings().permissionGranted || _granted.contains(permission);
}

void LocalPermissions::RequestPermission(const std::string& permission) {
    ++_requests;
    if (LocalSettings().grantPermission) _granted.insert(permission);
}

const std::vector<LocalNotifications::Pending>& LocalNotifications::All() {
    Read();
    return _pending;
}

void LocalNotifications::Read() {
    if (std::exchange(_read, true)) return;
    const fs::path folder = World::Current().DataFolder();
    if (folder.empty()) return;
    const auto text = ReadFile(folder / FileName);
    if (!text) return;
    try {
        const json file = json::parse(*text);
        if (!file.is_array()) throw std::invalid_argument("it holds no array");
        std::vector<Pending> pending;
        for (const json& entry : file) {
            pending.push_back(
                {entry.at("id").get<int>(),
                 entry.at("channel").get<std::string>(),
                 {entry.at("title").get<std::string>(), entry.at("text").get<std::string>(),
                  ReadTime(entry.at("fireTime").get<std::string>()),
                  std::chrono::seconds(entry.value("repeatSeconds", 0))}});
        }
        _pending = std::move(pending);
    } catch (const std::exception& error) {
        Log::Warning("{} is malformed, so no notification is pending: {}", FileName, error.what());
    }
}

void LocalNotifications::Save() const {
    const fs::path folder = World::Current().DataFolder();
    if (folder.empty()) return;
    json file = json::array();
    for (const Pending& entry : _pending) {
        file.push_back({{"id", entry.id},
                        {"channel", entry.channel},
                        {"title", entry.notification.title},
                        {"text", entry.notification.text},
                        {"fireTime", Written(entry.notification.fireTime)},
                        {"repeatSeconds", entry.notification.repeatInterval.count()}});
    }
    const fs::path target = folder / FileName;
    const fs::path temporary = fs::path(target) += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        out << file.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::Warning("Could not write {}", target.string());
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) Log::Warning("Could not write {}: {}", target.string(), error.message());
}

void LocalNotifications::CancelAllDisplayed() {
    Read();
    const auto now = World::Current().RealClock().LocalTime();
    const auto shown = std::erase_if(_pending, [&](const Pending& entry) {
        return entry.notification.repeatInterval.count() == 0 && entry.notification.fireTime <= now;
    });
    if (shown) Save();
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    std::erase_if(_channels, [&](const Channel& known) { return known.id == channel.id; });
    _channels.push_back(channel);
}

void LocalNotifications::SendWithId(const Notification& notification, const std::string& channelId,
                                    int id) {
    Read();
    std::erase_if(_pending, [&](const Pending& entry) { return entry.id == id; });
    _pending.push_back({id, channelId, notification});
    Save();
}

const char* AppUpdate::Name(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoError: return "NoError";
        case ErrorCode::Unknown: return "Unknown";
        case ErrorCode::ApiNotAvailable: return "ApiNotAvailable";
        case ErrorCode::DownloadFailed: return "DownloadFailed";
        case ErrorCode::UpdateCancelled: return "UpdateCancelled";
        case ErrorCode::InstallFailed: return "InstallFailed";
    }
    return "Unknown";
}

std::shared_ptr<const AppUpdate::Operation> LocalAppUpdate::Begin(const std::string& result,
                                                                  ErrorCode failure,
                                                                  Action onSuccess) {
    auto operation = std::make_shared<Operation>();
    const ErrorCode error = result == "ok"          ? ErrorCode::NoError
                            : result == "cancelled" ? ErrorCode::UpdateCancelled
                                                    : failure;
    _running.push_back(
        {Now() + LocalSettings().update.delay, operation, error, std::move(onSuccess)});
    return operation;
}

std::shared_ptr<const AppUpdate::Operation> LocalAppUpdate::GetUpdateInfo() {
    const LocalUpdateBehaviour& update = LocalSettings().update;
    const auto operation = Begin(update.check, ErrorCode::ApiNotAvailable);
    std::const_pointer_cast<Operation>(operation)->info = {update.available,
                                                           update.available ? 2 : 0};
    return operation;
}

std::shared_ptr<const AppUpdate::Operation> LocalAppUpdate::StartUpdate(const Info& info, Kind) {
    if (!info.updateAvailable) return Begin("failed", ErrorCode::Unknown);
    return Begin(LocalSettings().update.download, ErrorCode::DownloadFailed, [this] {
        ++_downloads;
        _downloaded = true;
    });
}

std::shared_ptr<const AppUpdate::Operation> LocalAppUpdate::CompleteUpdate() {
    if (!_downloaded) return Begin("failed", ErrorCode::DownloadFailed);
    return Begin(LocalSettings().update.complete, ErrorCode::InstallFailed,
                 [this] { ++_completions; });
}

void LocalAppUpdate::OnFrameStart(float) {
    const double now = Now();
    for (Running& running : std::exchange(_running, {})) {
        if (running.due > now) {
            _running.push_back(std::move(running));
            continue;
        }
        running.operation->done = true;
        running.operation->error = running.error;
        if (running.error == ErrorCode::NoError && running.onSuccess) running.onSuccess();
    }
}

}  // namespace veil
