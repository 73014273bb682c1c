// The settings files that one start of the game finds in its data folder during a soak.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Random.h"

namespace veil::soak {

/// What the stand-in services and the remote values say for one start of the game.
struct StartSettings {
    /// services.json's text; none for no file.
    std::optional<std::string> services;
    /// remote_config.json's text; none for no file, and it may be malformed on purpose.
    std::optional<std::string> remote;
    /// One line for the soak's log, such as "ads fail: rewarded; switches: 9 of 10 on".
    std::string summary;

    /// Start 0 turns every remote switch on with every ad filling, start 1 turns them all off
    /// with every ad failing, later starts draw each at random.
    static StartSettings ForStart(int start, Random& random);
    /// Writes the files into the folder, removing those that the start goes without.
    void WriteTo(const std::filesystem::path& folder) const;
};

}  // namespace veil::soak
