/*
 * Brings the baked files up to date. RunJobs hashes the baker once, then worker threads draw jobs
 * by index, and each job is baked only if an output is missing or its stamp differs from a fresh
 * fingerprint of the baker and the job's inputs. Outputs are written before the stamp, so a stamp
 * vouches only for a set that was finished. An exception stays with its job and becomes a line of
 * the report while the other jobs go on.
 */
#include "bake/Job.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "bake/Source.h"

namespace veil::bake {

namespace fs = std::filesystem;

namespace {

std::string Hash(const Bytes& bytes) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::to_string(std::hash<std::string_view>()(view));
}

// One line for the baker, then "hash path" for each input file, so a renamed, added or removed
// file changes the result as an edited one does. An input that cannot be read throws and fails the
// job.
Bytes Fingerprint(const Job& job, const std::string& programHash) {
    std::string lines = programHash + "\n";
    for (const fs::path& input : job.inputs) {
        for (const fs::path& file : fs::is_directory(input) ? FilesIn(input) : std::vector{input}) {
            lines += Hash(ReadBytes(file)) + " " + file.string() + "\n";
        }
    }
    return {lines.begin(), lines.end()};
}

/// An interrupted bake leaves the old file or the new one, never half of one.
void WriteWhole(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    // Beside the target, so that the rename stays within one file system and replaces the old file
    // in one step.
    const fs::path partial = file.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // Closing flushes what is still buffered, so a full disk shows up in the check below, before
    // the old file is replaced.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    fs::rename(partial, file);
}

/// Returns whether there was anything to do.
bool RunIfStale(const Job& job, const BakeSettings& settings, const std::string& programHash) {
    // Named after the first output, as in "Rooms/Room2.glb.stamp": a job needs at least one
    // output, and no two jobs may share their first.
    const fs::path stamp = settings.stampFolder / (job.outputs.at(0).string() + ".stamp");
    // Taken before the bake: a source edited while the job runs then no longer matches the stamp,
    // and the next run bakes it again.
    const Bytes fingerprint = Fingerprint(job, programHash);
    const bool complete = std::ranges::all_of(job.outputs, [&](const fs::path& output) {
        return fs::exists(settings.outputFolder / output);
    });
    if (complete && fs::exists(stamp) && ReadBytes(stamp) == fingerprint) return false;

    const std::vector<Bytes> contents = job.bake();
    // Gone before the first output is replaced, so a bake stopped between two outputs leaves no
    // stamp and is done again. A bake that throws never gets here and leaves the old outputs
    // alone.
    fs::remove(stamp);
    for (std::size_t i = 0; i < job.outputs.size(); ++i) {
        WriteWhole(settings.outputFolder / job.outputs[i], contents.at(i));
    }
    WriteWhole(stamp, fingerprint);
    return true;
}

}  // namespace

BakeReport RunJobs(const std::vector<Job>& jobs, const BakeSettings& settings) {
    const std::string programHash = Hash(ReadBytes(settings.program));
    std::atomic<std::size_t> next = 0;
    std::atomic<int> baked = 0;
    // A slot for each job lets the workers write without a lock and keeps the mistakes in job
    // order, however the threads interleave.
    std::vector<std::string> mistakes(jobs.size());
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                baked += RunIfStale(jobs[i], settings, programHash);
            } catch (const std::exception& error) {
                mistakes[i] = error.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, and one worker is needed at
    // least.
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& worker : workers) worker = std::thread(work);
    for (std::thread& worker : workers) worker.join();

    std::erase(mistakes, "");
    // Neighbouring jobs that share a faulty source all report the same line.
    mistakes.erase(std::unique(mistakes.begin(), mistakes.end()), mistakes.end());
    return {baked, mistakes};
}

Job CopyJob(const fs::path& input, const fs::path& output) {
    // The path is captured by value, since the job outlives this call.
    return {{input}, {output}, [input] { return std::vector<Bytes>{ReadBytes(input)}; }};
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const bool wanted = extension.empty() || entry.path().extension() == extension;
        if (wanted && entry.is_regular_file()) files.push_back(entry.path());
    }
    // Folder iteration has no fixed order; unsorted, the same files could give another
    // fingerprint.
    std::ranges::sort(files);
    return files;
}

Bytes ReadBytes(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    Bytes bytes(error ? 0 : size);
    std::ifstream in(file, std::ios::binary);
    // A size that cannot be had, as for a folder, and a read that comes up short both throw. An
    // empty file gives empty bytes.
    if (error || !in.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) {
        throw SourceError(file.string() + ": cannot be read");
    }
    return bytes;
}

}  // namespace veil::bake
