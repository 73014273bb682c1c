/*
 * Draws an SVG by running the RSVG_CONVERT program and decoding the image it writes to standard
 * output. OutputOf starts the child with a pipe as its output, and ReadToEnd drains that pipe
 * before the child is waited for.
 */
#include "bake/Svg.h"

#include <array>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bake/Job.h"
#include "bake/Source.h"

namespace veil::bake {

namespace {

Bytes ReadToEnd(int descriptor) {
    Bytes bytes;
    std::array<unsigned char, 16384> block;
    while (true) {
        const ssize_t count = read(descriptor, block.data(), block.size());
        if (count <= 0) return bytes;
        bytes.insert(bytes.end(), block.begin(), block.begin() + count);
    }
}

/// What a program prints; nothing when it fails.
Bytes OutputOf(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    // These pointers reach into the strings of `arguments`, which must stay unchanged until the
    // spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Close-on-exec, or the children of other threads would hold this pipe open.
    std::array<int, 2> output;
    if (pipe2(output.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot open a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate does not inherit close-on-exec, so the child keeps its standard output while
    // both pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    pid_t child = 0;
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end is open, the read below would never reach the end.
    close(output[1]);
    const Bytes bytes = ReadToEnd(output[0]);
    close(output[0]);
    if (failure != 0) throw std::runtime_error(arguments[0] + ": cannot be started");

    int status = 0;
    // A zero status means a normal exit with code 0; an exit code above 0 or a signal discards the
    // output.
    return waitpid(child, &status, 0) == child && status == 0 ? bytes : Bytes();
}

}  // namespace

Picture RasteriseSvg(const std::filesystem::path& file, float zoom) {
    // An absolute path cannot be taken for an option.
    std::optional<Picture> picture = DecodePicture(OutputOf(
        {RSVG_CONVERT, "--zoom", std::to_string(zoom), std::filesystem::absolute(file).string()}));
    if (!picture) throw SourceError(file.string() + ": cannot be drawn");
    return std::move(*picture);
}

}  // namespace veil::bake
