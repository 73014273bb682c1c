#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/System.h"

namespace veil {

/// One named value of an analytics or attribution record.
struct EventParam {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// Where the stand-in analytics and attribution services put their records: events.jsonl in the
/// data folder, one `{"event": name, "params": {...}}` a line, parameters in the order given.
/// When the file would grow past `maxBytes`, its older half is dropped. Any thread may append.
class EventLog : public System {
public:
    static constexpr const char* FileName = "events.jsonl";

    std::size_t maxBytes = 256 * 1024;  ///< Bytes.

    void Append(std::string_view event, const std::vector<EventParam>& params = {});
    /// The newest records of this run, oldest first (at most a few hundred).
    std::vector<std::string> Lines() const;
    /// Of this run, by name.
    int Count(std::string_view event) const;

private:
    void Write(const std::string& line);
    void DropOlderHalf();

    mutable std::mutex _mutex;
    std::deque<std::string> _recent;
    std::vector<std::string> _names;
    std::uintmax_t _fileBytes = 0;
    bool _sized = false;
};

}  // namespace veil
