/*
 * Hands a link to a separate process and goes on without waiting for it to end. Open remembers the
 * child's process id, and OnFrameStart later collects its exit status, without which finished
 * openers would stay behind as zombies.
 */
#include "platform/DesktopLinks.h"

#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace veil::platform {

void DesktopLinks::Open(const std::string& link) {
    // A link that could pass for an option of the opener is not a link.
    if (link.empty() || link.front() == '-') {
        Log::Warning("Not a link to open: '{}'", link);
        return;
    }
    std::string program = Opener;
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, Opener, nullptr, nullptr, argv, environ)) {
        Log::Warning("Could not start {} for a link: {}", Opener, std::strerror(error));
        return;
    }
    _running.push_back(child);
}

void DesktopLinks::OnFrameStart(float) {
    // waitpid gives 0 while the child runs; its id, or -1 on an error, drops the entry.
    std::erase_if(_running, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace veil::platform
