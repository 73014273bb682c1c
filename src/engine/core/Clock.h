#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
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

protected:
    double _seconds = 0;  ///< Of the frames so far.
};

/// A device slower than this one, and the same on every run: it moves with the frames, and every
/// read of `Seconds` moves it on by a fixed step, so that work timed on the real clock spreads
/// over more frames. Reads may come from a service's thread while the main thread waits for it.
class SlowClock : public FrameClock {
public:
    /// Seconds that each read adds.
    explicit SlowClock(double step) : _step(step) {}

    double Seconds() const override;
    std::chrono::local_seconds LocalTime() const override;

private:
    double _step;
    mutable std::atomic<std::uint64_t> _reads = 0;
};

}  // namespace veil
