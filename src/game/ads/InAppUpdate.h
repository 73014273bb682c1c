#pragma once

#include "game/common/Singleton.h"
#include "services/AppUpdate.h"

namespace veil {

/// Asks the store once per start whether a newer version exists and, when one does, downloads it
/// in the background and installs it, which restarts the app.
class InAppUpdate : public Singleton<InAppUpdate> {
public:
    AppUpdate* appUpdateManager = nullptr;

    Routine CheckForUpdate();
    Routine StartUpdate(AppUpdate::Info info, bool isFlexible);
    Routine CompleteUpdate();

protected:
    void OnCreate() override;
    void OnStart() override { Start(CheckForUpdate()); }
};

}  // namespace veil
