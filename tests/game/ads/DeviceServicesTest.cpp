/*
 * Runs the notification scheduler, the update check and the analytics start against the local
 * services. A test sets the local behaviour, creates the component and then advances the world
 * until the delayed answers have come. Results are read from the captured log, the files in the
 * data folder and the records the local services keep. The folder and the clock go in through the
 * world's settings, so both have to be ready before the world is constructed.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "game/ads/AdsFixture.h"
#include "game/ads/InAppUpdate.h"
#include "game/ads/NotificationScheduler.h"
#include "services/Analytics.h"
#include "services/LocalAnalytics.h"
#include "services/LocalDevice.h"
#include "services/Service.h"

namespace veil::test {
namespace {

using namespace std::chrono;

// Starts the world's clock at a chosen local time, so that whether 9:00 or 16:00 has passed does
// not depend on when the tests run.
World::Settings At(const std::filesystem::path& folder, local_seconds start) {
    auto clock = std::make_shared<FrameClock>();
    clock->start = start;
    World::Settings settings = InFolder(folder);
    settings.clock = clock;
    return settings;
}

constexpr local_days Day = local_days{year{2026} / 3 / 10};

class NotificationTest : public WithDataFolder, public AdsTest {
protected:
    // `data` belongs to the first base, so it is already constructed when its path is passed to
    // AdsTest. With the bases swapped, the path would be read before it exists.
    explicit NotificationTest(local_seconds start = Day + hours(12))
        : AdsTest(At(data.path, start)) {}

    /// One start of the scheduler.
    void Start(LocalBehaviour behaviour = QuickServices()) {
        // The ads are made once per test. A second call adds another scheduler beside the same
        // root and does not apply `behaviour`, so a test that changes it between starts has to set
        // the service settings itself.
        if (!root) MakeAds(behaviour);
        // Raised before the start, so that finding it false afterwards shows that the start
        // lowered it.
        root->isShowAoA = true;
        Object::Create("NotificationScheduler").Add<NotificationScheduler>();
        world.Step(1.0f / 60);
    }
    // The unchecked cast relies on the world supplying the local implementation of the service.
    LocalNotifications& Local() {
        return static_cast<LocalNotifications&>(Service<Notifications>());
    }
};

// Two starts leave three notifications pending, not six. The clock stands at noon, so the 9:00 one
// moves to the next day while the 16:00 one still fires on the same day.
TEST_F(NotificationTest, EachStartReplacesTheThreeDailyNotifications) {
    Start();
    Start();
    EXPECT_FALSE(root->isShowAoA);
    ASSERT_EQ(Local().All().size(), 3u);
    const auto file = nlohmann::json::parse(data.Read("notifications.json"));
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0]["title"], "Good Morning!");
    EXPECT_EQ(file[0]["channel"], "default_channel");
    EXPECT_EQ(file[0]["repeatSeconds"], 86400);
    EXPECT_EQ(file[0]["fireTime"], "2026-03-11T09:00:00") << "9:00 has passed at noon";
    EXPECT_EQ(file[1]["fireTime"], "2026-03-10T16:00:00");
    ASSERT_EQ(Local().Channels().size(), 1u);
    EXPECT_EQ(Local().Channels()[0].name, "Default Channel");
    // Both starts log the line, although one such notification remains pending.
    EXPECT_EQ(log.Count("Notification scheduled: Hey! at 2026-03-10 16:00:00"), 2);
}

class MorningTest : public NotificationTest {
protected:
    // One minute before the fire time, so 9:00 still lies ahead on the same day.
    MorningTest() : NotificationTest(Day + hours(8) + minutes(59)) {}
};
class LateMorningTest : public NotificationTest {
protected:
    // Half a minute past 9:00 is already too late for the same day.
    LateMorningTest() : NotificationTest(Day + hours(9) + seconds(30)) {}
};

TEST_F(MorningTest, MorningNotificationFiresToday) {
    Start();
    EXPECT_EQ(Local().All()[0].notification.fireTime, Day + hours(9));
}

TEST_F(LateMorningTest, MorningNotificationFiresTomorrow) {
    Start();
    EXPECT_EQ(Local().All()[0].notification.fireTime, Day + days(1) + hours(9));
}

TEST_F(NotificationTest, PermissionIsAskedForFromApiLevel33) {
    for (const int level : {32, 33}) {
        SCOPED_TRACE(level);
        LocalBehaviour behaviour = QuickServices();
        behaviour.apiLevel = level;
        // From the second pass on, Start finds the root already made and skips MakeAds, so the new
        // API level has to be set here.
        world.Use<LocalServiceSettings>().Set(behaviour);
        log.Take();
        Start(behaviour);
        // The comparison counts as 1 or 0: one line is expected at level 32 and none at 33.
        EXPECT_EQ(log.Count("POST_NOTIFICATIONS not required (Android < 13)"), level == 32);
        EXPECT_EQ(static_cast<LocalPermissions&>(Service<Permissions>()).Requests(),
                  level == 32 ? 0 : 1);
    }
}

TEST_F(NotificationTest, MalformedFileIsAWarningAndNothingPending) {
    // This parses as JSON, but its entry lacks the channel and the fire time that a written file
    // carries.
    data.Write("notifications.json", R"([{"id": 1, "title": "x"}])");
    Start();
    EXPECT_EQ(log.Count("warning: notifications.json is malformed"), 1);
    // Three and not four: the malformed entry is not carried over beside the new ones.
    EXPECT_EQ(Local().All().size(), 3u);
}

class UpdateTest : public AdsTest {
protected:
    /// One start of the update check.
    void Check(const LocalUpdateBehaviour& update) {
        LocalBehaviour behaviour = QuickServices();
        // This replaces the whole update part, including the zero delay from QuickServices, so the
        // delay in force is the one in `update`.
        behaviour.update = update;
        world.Use<LocalServiceSettings>().Set(behaviour);
        Object::Create("InAppUpdate").Add<InAppUpdate>();
        // Leaves time for three delayed answers in a row, those of the check, the download and the
        // install, plus half a second for the frames between them.
        world.Run(3 * update.delay + 0.5f);
    }
    LocalAppUpdate& Local() { return static_cast<LocalAppUpdate&>(Service<AppUpdate>()); }
};

TEST_F(UpdateTest, NoUpdateOnlyChecks) {
    Check({.available = false});
    EXPECT_EQ(Local().Downloads() + Local().Completions(), 0);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(UpdateTest, AnUpdateIsDownloadedAndInstalled) {
    Check({.available = true});
    EXPECT_EQ(Local().Completions(), 1);
    EXPECT_EQ(log.Count("Update complete, app will restart."), 1);
}

TEST_F(UpdateTest, FailedOrCancelledDownloadIsNotInstalled) {
    for (const char* download : {"failed", "cancelled"}) {
        SCOPED_TRACE(download);
        // Both passes share one log, so it is emptied for the counts below to cover a single pass.
        log.Take();
        Check({.available = true, .download = download});
        EXPECT_EQ(Local().Downloads() + Local().Completions(), 0);
        EXPECT_EQ(log.Count("error: Failed to download update: "), 1);
        EXPECT_EQ(log.Count("Update complete"), 0);
    }
}

TEST_F(UpdateTest, FailuresOfTheCheckAndTheInstallAreLogged) {
    Check({.available = true, .complete = "failed"});
    EXPECT_EQ(log.Count("error: Error completing update: InstallFailed"), 1);
    log.Take();
    // The failure comes at the check itself this time, before there is an update to download.
    Check({.check = "failed"});
    EXPECT_EQ(log.Count("error: Failed to check for update: ApiNotAvailable"), 1);
}

class AnalyticsStartTest : public WithDataFolder, public AdsTest {
protected:
    AnalyticsStartTest() : AdsTest(InFolder(data.path)) {}

    void StartAnalytics(LocalBehaviour behaviour = QuickServices()) { MakeAds(behaviour); }
};

TEST_F(AnalyticsStartTest, FetchesAndActivatesTheRemoteValues) {
    data.Write("remote_config.json", R"({"OnBanner": true})");
    StartAnalytics();
    // The root reads its switches RemoteDelay seconds after its start; the extra tenth carries the
    // run past that moment.
    world.Run(RootManager::RemoteDelay + 0.1f);
    EXPECT_TRUE(root->OnBanner);
    for (const char* line :
         {"FIREBASE STATUS: Available", "Remote config ready!", "Fetching data...",
          "Fetch completed successfully!", "Remote data loaded and ready"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // Tells the sources apart: a value that was fetched is Remote, one with a registered default
    // is Default, and a name with neither is Static.
    const Analytics::Value test = Service<Analytics>().GetValue("config_test_int");
    EXPECT_EQ(test.text, "1");
    EXPECT_EQ(test.source, Analytics::ValueSource::Default);
    EXPECT_EQ(Service<Analytics>().GetValue("InterNative").source, Analytics::ValueSource::Static);
}

TEST_F(AnalyticsStartTest, FetchAfterTheSwitchesWereReadChangesNothing) {
    data.Write("remote_config.json", R"({"OnBanner": true, "TimeAdsStart": "5"})");
    LocalBehaviour behaviour = QuickServices();
    // The fetch ends one second after the switches were read, and the run goes on for another
    // second. The values are therefore activated, as the log shows, yet the root keeps false and
    // 60.
    behaviour.fetchDelay = RootManager::RemoteDelay + 1;
    StartAnalytics(behaviour);
    world.Run(RootManager::RemoteDelay + 2);
    EXPECT_EQ(log.Count("Remote data loaded and ready"), 1);
    EXPECT_FALSE(root->OnBanner);
    EXPECT_EQ(root->TimeAdsStart, 60);
}

TEST_F(AnalyticsStartTest, AFetchIsPendingUntilItsCompletionHasRun) {
    data.Write("remote_config.json", R"({"OnBanner": true})");
    LocalBehaviour behaviour = QuickServices();
    behaviour.fetchDelay = 1;
    StartAnalytics(behaviour);
    const std::shared_future<void> fetch = analytics->FetchDataAsync();
    world.Run(0.9f);
    // A wait of zero polls the future without blocking. A blocking wait would hang, since the
    // answer needs frames that this same thread has to run. With a delay of 1 s the fetch is
    // pending at 0.9 s and complete at 1.1 s.
    EXPECT_EQ(fetch.wait_for(seconds(0)), std::future_status::timeout);
    EXPECT_EQ(log.Count("Remote data loaded and ready"), 0);
    world.Run(0.2f);
    ASSERT_EQ(fetch.wait_for(seconds(0)), std::future_status::ready);
    // The start's own fetch and this one.
    EXPECT_EQ(log.Count("Remote data loaded and ready"), 2);
}

TEST_F(AnalyticsStartTest, TheCompletionActivatesTheServiceThatFetched) {
    data.Write("remote_config.json", R"({"OnBanner": true})");
    // A second service beside the world's own. Activation has to reach the one passed to
    // FetchComplete, so the value is Remote here and still Static in the world's service.
    LocalAnalytics other;
    other.Fetch(seconds(0), [&](const Analytics::FetchResult& result) {
        HandleFireBase::FetchComplete(other, result);
    });
    // The huge time makes the queued answer due at once, so no frame of the world has to run.
    other.Thread().RunDue(1e9);
    EXPECT_EQ(other.GetValue("OnBanner").source, Analytics::ValueSource::Remote);
    EXPECT_EQ(Service<Analytics>().GetValue("OnBanner").source, Analytics::ValueSource::Static);
}

TEST_F(AnalyticsStartTest, MalformedOrMissingRemoteFileFailsTheFetch) {
    // The cases are no file, JSON cut short, and valid JSON that is an array instead of an object.
    // The missing file has to come first, because a file written by a later pass stays in the
    // folder.
    for (const char* file : {"", "{\"OnBanner\": tru", "[1, 2]"}) {
        SCOPED_TRACE(file);
        if (*file) data.Write("remote_config.json", file);
        LocalAnalytics fresh;
        bool done = false;
        fresh.Fetch(seconds(0), [&](const Analytics::FetchResult& result) {
            EXPECT_TRUE(result.faulted);
            done = true;
        });
        fresh.Thread().RunDue(1e9);
        EXPECT_TRUE(done);
        EXPECT_EQ(fresh.LastFetch().reason, Analytics::FailureReason::Error);
        EXPECT_EQ(log.Take().size(), *file ? 1u : 0u) << "a malformed file is a warning";
    }
}

TEST_F(AnalyticsStartTest, UnavailableDependenciesStopTheStart) {
    LocalBehaviour behaviour = QuickServices();
    behaviour.dependencies = "Missing";
    StartAnalytics(behaviour);
    world.Run(1);
    EXPECT_EQ(log.Count("FIREBASE STATUS: Missing"), 1);
    // One error is logged and the start ends there, before a fetch is begun.
    ASSERT_EQ(log.Count("error: "), 1);
    EXPECT_EQ(log.Count("Fetching data..."), 0);
}

}  // namespace
}  // namespace veil::test
