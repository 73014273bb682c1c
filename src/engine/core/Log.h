// The log. Any thread may write to it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>

namespace veil {

namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, const std::string& text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// While one lives, the lines go into it instead of to standard error. The newest one gets them.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    /// The lines since the last Take; warnings and errors begin "warning: " and "error: ".
    std::vector<std::string> Lines() const;
    std::vector<std::string> Take();
    /// How many of those lines hold `text`.
    int Count(std::string_view text) const;

private:
    friend void Write(Level, const std::string&);

    std::vector<std::string> _lines;
    Capture* _previous;
};

}  // namespace Log

/// How a log line spells a flag.
constexpr const char* TrueOrFalse(bool flag) { return flag ? "True" : "False"; }

/// Something the program cannot go on without; main prints the message as one line and exits.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace veil
