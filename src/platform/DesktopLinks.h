// Links opened by the desktop's own opener.
#pragma once

#include <vector>

#include <sys/types.h>

#include "services/Links.h"

namespace veil::platform {

/// Starts the desktop's opener with the link as its one argument: no shell sees the link. The
/// openers that have finished are reaped at the start of each frame.
class DesktopLinks : public Links {
public:
    /// The opener program, found on the PATH.
    static constexpr const char* Opener = "xdg-open";

    void Open(const std::string& link) override;
    void OnFrameStart(float realDt) override;

private:
    std::vector<pid_t> _running;
};

}  // namespace veil::platform
