/*
 * Works out the data and asset folders from the environment, the user database and the program's
 * own location. No folder is created here.
 */
#include "platform/Paths.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace veil::platform {

namespace {

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset; the temporary folder is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The standard says to ignore a relative path.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "veilskin";
    }
    return HomeFolder() / ".local" / "share" / "veilskin";
}

std::optional<std::filesystem::path> FindAssetFolder() {
    std::error_code error;
    // This link leads to the running program, so the search does not depend on the working
    // directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // For a program in /opt/game/bin these are /opt/game/bin/assets and
    // /opt/game/share/veilskin/assets.
    for (const std::filesystem::path& candidate :
         {program.parent_path() / "assets",
          program.parent_path().parent_path() / "share" / "veilskin" / "assets"}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace veil::platform
