// Where the game finds its assets and keeps its data on this system.
#pragma once

#include <filesystem>
#include <optional>

namespace veil::platform {

/// $XDG_DATA_HOME/veilskin, else ~/.local/share/veilskin.
std::filesystem::path DefaultDataFolder();
/// The baked assets: "assets" beside the program, else the installed copy. Nothing when neither
/// is there.
std::optional<std::filesystem::path> FindAssetFolder();

}  // namespace veil::platform
