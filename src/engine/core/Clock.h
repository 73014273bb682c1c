#pragma once

#include <chrono>
#include <string>

namespace veil {

/// The time outside the game. Injected, so that a seeded run repeats.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since some fixed moment; may advance within a frame.
    virtual double Seconds() const = 0;
    /// The date and time on the device's wall clock.
    virtual std::chrono::local_seconds LocalTime() const = 0;
    /// Told of every frame's length.
    virtual void OnFrame(float) {}
};

/// "YYYY-MM-DD hh:mm:ss", as the log writes a moment on the wall clock.
std::string FormatLocalTime(std::chrono::local_seconds time);

class SystemClock : public Clock {
public:
    double Seconds() const override;
    std::chrono::local_seconds LocalTime() const override;
};

/// Moves with the frames and with nothing else.
class FrameClock : public Clock {
public:
    /// The wall clock at the first frame.
    std::chrono::local_seconds start =
        std::chrono::local_days{std::chrono::year{2026} / 1 / 1} + std::chrono::hours{12};

    double Seconds() const override { return _seconds; }
    std::chrono::local_seconds LocalTime() const override {
        return start + std::chrono::seconds{static_cast<long>(_seconds)};
    }
    void OnFrame(float dt) override { _seconds += dt; }

private:
    double _seconds = 0;
};

}  // namespace veil
