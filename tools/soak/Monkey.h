#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Fields.h"
#include "engine/core/Random.h"

namespace veil::soak {

/// The soak's player: seeded random touches of every kind. Buttons, taps, drags, several fingers
/// at once and the stick go through the playtest driver's commands, as a person's would; the
/// arrow keys, focus loss and frames of uneven length go straight to the world.
class Monkey {
public:
    /// Sends one driver command and returns its answer.
    using Send = std::function<playtest::Json(const std::string& line)>;
    /// Runs frames for about that many game seconds, of uneven length.
    using Pass = std::function<void(float seconds)>;

    Monkey(std::uint64_t seed, Send send, Pass pass);

    /// One action and a few frames after it. `buttons` are those that a tap reaches now; with
    /// `hurry` the road on (into a match, out of a pop-up) is taken more often.
    void Act(const std::vector<std::string>& buttons, bool hurry);
    /// Buttons whose paths hold any of these parts are left alone.
    std::vector<std::string> avoid;
    /// Taps of each button.
    const std::map<std::string, int>& Tapped() const { return _tapped; }
    Random& Rng() { return _random; }

private:
    void TapButton(const std::vector<std::string>& buttons, bool hurry);
    void TapAnywhere();
    void Drag();
    void Fingers();
    void Hold();
    void Stick();
    void Wheel();
    void Keys();
    Vec2 AnyPoint();
    Vec2 Near(Vec2 point, float reach);
    std::string At(const char* command, int finger, Vec2 point) const;

    Random _random;
    Send _send;
    Pass _pass;
    Vec2 _screen;
    std::map<std::string, int> _tapped;
};

}  // namespace veil::soak
