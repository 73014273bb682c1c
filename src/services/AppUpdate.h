#pragma once

#include <memory>

#include "engine/scene/System.h"

namespace veil {

class World;

/// The store's in-app update service. Each request is an operation that the caller polls.
class AppUpdate : public System {
public:
    enum class ErrorCode {
        NoError,
        Unknown,
        ApiNotAvailable,
        DownloadFailed,
        UpdateCancelled,
        InstallFailed
    };
    struct Info {
        bool updateAvailable = false;
        int availableVersionCode = 0;
    };
    struct Operation {
        bool done = false;
        ErrorCode error = ErrorCode::NoError;
        Info info;  ///< The answer of an information request.

        bool Successful() const { return done && error == ErrorCode::NoError; }
    };
    enum class Kind { Flexible, Immediate };

    static AppUpdate& ProvideLocal(World& world);
    static const char* Name(ErrorCode code);

    virtual std::shared_ptr<const Operation> GetUpdateInfo() = 0;
    /// Downloads the update (in the background for a flexible one).
    virtual std::shared_ptr<const Operation> StartUpdate(const Info& info, Kind kind) = 0;
    /// Installs a downloaded update, which restarts the app.
    virtual std::shared_ptr<const Operation> CompleteUpdate() = 0;
};

}  // namespace veil
