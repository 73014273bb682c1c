#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace veil::bake {

using Bytes = std::vector<unsigned char>;

/// One step of the bake. Jobs run side by side, so none may read what another writes.
struct Job {
    /// Every file that the result depends on; a folder stands for all that is in and below it.
    std::vector<std::filesystem::path> inputs;
    /// Relative to the output folder.
    std::vector<std::filesystem::path> outputs;
    /// Returns the contents of the outputs, in their order. Throws on a mistake in a source.
    std::function<std::vector<Bytes>()> bake;
};

struct BakeSettings {
    std::filesystem::path outputFolder;
    /// Where each job's last fingerprint is kept.
    std::filesystem::path stampFolder;
    /// The baker itself: when it changes, so may every output.
    std::filesystem::path program;
};

struct BakeReport {
    int baked = 0;
    std::vector<std::string> mistakes;  ///< A line for each job that failed.
};

/// Runs, on all cores, the jobs whose inputs have changed or whose outputs are missing.
BakeReport RunJobs(const std::vector<Job>& jobs, const BakeSettings& settings);

Job CopyJob(const std::filesystem::path& input, const std::filesystem::path& output);

/// The files in and below a folder, sorted; none when it is absent. An empty extension takes all.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           const std::string& extension = "");
Bytes ReadBytes(const std::filesystem::path& file);

}  // namespace veil::bake
