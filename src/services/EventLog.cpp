/*
 * Turns each event into one line of JSON, remembers it for this run and appends it to a file in
 * the data folder. One mutex guards both the memory and the file: Append holds it while calling
 * Write, which may call DropOlderHalf, so neither of those may lock it again.
 */
#include "services/EventLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {
constexpr std::size_t RecentLines = 500;
namespace fs = std::filesystem;
}  // namespace

void EventLog::Append(std::string_view event, const std::vector<EventParam>& params) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const EventParam& param : params) {
        // A name given twice keeps its first position and takes the last value.
        std::visit([&](const auto& value) { values[param.name] = value; }, param.value);
    }
    nlohmann::ordered_json record;
    record["event"] = event;
    record["params"] = std::move(values);
    // A text that is not UTF-8 (a name from an ad network, say) is written with replacement
    // characters rather than lose the record or stop the caller.
    std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const std::lock_guard lock(_mutex);
    // Names are not trimmed as the lines are: after 600 events of one name Count gives 600, while
    // Lines holds 500.
    _names.emplace_back(event);
    _recent.push_back(line);
    if (_recent.size() > RecentLines) _recent.pop_front();
    Write(line);
}

std::vector<std::string> EventLog::Lines() const {
    const std::lock_guard lock(_mutex);
    return {_recent.begin(), _recent.end()};
}

int EventLog::Count(std::string_view event) const {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(std::ranges::count(_names, event));
}

void EventLog::Write(const std::string& line) {
    const fs::path folder = World::Current().DataFolder();
    // Without a data folder the records stay in memory only.
    if (folder.empty()) return;
    const fs::path file = folder / FileName;
    // The size is read once, to include what earlier runs wrote, and is then tracked by adding. A
    // missing file counts as 0.
    if (!std::exchange(_sized, true)) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        _fileBytes = error ? 0 : size;
    }
    // The 1 is the newline. With the limit at 262144, a file of 262000 and a line of 150 make
    // 262151, so the file is shortened first.
    if (_fileBytes + line.size() + 1 > maxBytes) DropOlderHalf();
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) {
        Log::Warning("Could not write {}", file.string());
        return;
    }
    _fileBytes += line.size() + 1;
}

void EventLog::DropOlderHalf() {
    const fs::path file = World::Current().DataFolder() / FileName;
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file).value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    // Keeps the newest lines that fill at most half the limit.
    std::size_t kept = 0, bytes = 0;
    // Counts back from the newest line. With a limit of 100 and lines of 19 characters, two are
    // kept (40 bytes), as a third would make 60, over the 50 allowed.
    while (kept < lines.size() &&
           bytes + lines[lines.size() - 1 - kept].size() + 1 <= maxBytes / 2) {
        bytes += lines[lines.size() - 1 - kept].size() + 1;
        ++kept;
    }
    // Written beside the log and then renamed over it, so a failed write leaves the old log whole.
    // The inner scope closes the stream before the rename.
    const fs::path temporary = fs::path(file) += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        for (std::size_t i = lines.size() - kept; i < lines.size(); ++i) out << lines[i] << '\n';
        out.flush();
        if (!out) {
            Log::Warning("Could not shorten {}", file.string());
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        Log::Warning("Could not shorten {}: {}", file.string(), error.message());
        return;
    }
    _fileBytes = bytes;
}

}  // namespace veil
