/*
 * Runs one update check per start as a chain of routines: CheckForUpdate awaits StartUpdate, which
 * awaits CompleteUpdate. Each sends a request and looks at its done flag once a frame, so the game
 * keeps running meanwhile. A failed check, download or installation is logged and ends the chain
 * without a retry.
 */
#include "game/ads/InAppUpdate.h"

#include "services/Service.h"
#include "engine/core/Log.h"

namespace veil {

void InAppUpdate::OnCreate() {
    Owner().KeepAcrossScenes();
    appUpdateManager = &Service<AppUpdate>();
}

Routine InAppUpdate::CheckForUpdate() {
    const auto request = appUpdateManager->GetUpdateInfo();
    while (!request->done) co_await NextFrame();
    if (!request->Successful()) {
        Log::Error("Failed to check for update: {}", AppUpdate::Name(request->error));
        co_return;
    }
    if (request->info.updateAvailable) co_await StartUpdate(request->info, true);
}

Routine InAppUpdate::StartUpdate(AppUpdate::Info info, bool isFlexible) {
    const auto request = appUpdateManager->StartUpdate(
        info, isFlexible ? AppUpdate::Kind::Flexible : AppUpdate::Kind::Immediate);
    while (!request->done) co_await NextFrame();
    // An immediate update ends here with its result unread; only a flexible one goes on to
    // CompleteUpdate.
    if (!isFlexible) co_return;
    // Installing what was never downloaded would restart into the same version.
    if (!request->Successful()) {
        Log::Error("Failed to download update: {}", AppUpdate::Name(request->error));
        co_return;
    }
    co_await CompleteUpdate();
}

Routine InAppUpdate::CompleteUpdate() {
    const auto request = appUpdateManager->CompleteUpdate();
    while (!request->done) co_await NextFrame();
    if (request->Successful()) {
        Log::Info("Update complete, app will restart.");
    } else {
        Log::Error("Error completing update: {}", AppUpdate::Name(request->error));
    }
}

}  // namespace veil
