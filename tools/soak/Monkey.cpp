/*
 * Draws one weighted action at a time from a seeded generator and plays it out as driver commands
 * and stretches of game time. Act is the entry: it picks a button tap, a wait, a suspend or one of
 * the gestures, and the gestures build their points with AnyPoint and Near. Commands leave through
 * _send and time passes through _pass, both supplied by the owner, so this code runs no frames
 * itself. All the choices share one generator, so adding, removing or reordering a draw changes
 * every action after it for a given seed.
 */
#include "Monkey.h"

#include <algorithm>

#include "services/AdScreen.h"
#include "engine/scene/World.h"
#include "engine/ui/Input.h"

namespace veil::soak {

namespace {

/// Parts of the names of buttons that lead on: into a match, past a pop-up, out of an ad.
constexpr const char* RoadOn[] = {"BtnSeek", "BtnHide", "ButtonPlay", "Play",    "Map",  "Next",
                                  "Select",  "Start",   "GiveUp",     "AdClose", "Home", "Close"};
/// Finger numbers that the gestures use; the driver's stick has one of its own.
constexpr int FingerCount = 5;

// Looks only at the part after the last slash, so a folder such as "SelectPlayerCanvas" does not
// make its buttons count. Without a slash, rfind gives npos, npos + 1 wraps to 0 and the whole
// path is the name.
bool LeadsOn(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return std::ranges::any_of(
        RoadOn, [&](const char* part) { return name.find(part) != std::string::npos; });
}

}  // namespace

// Reads the screen size once, so a current World must exist before the monkey is built; a later
// change of size is not noticed.
Monkey::Monkey(std::uint64_t seed, Send send, Pass pass)
    : _random(seed),
      _send(std::move(send)),
      _pass(std::move(pass)),
      _screen(World::Current().screenSize) {}

void Monkey::Act(const std::vector<std::string>& buttons, bool hurry) {
    struct Choice {
        int weight;
        void (Monkey::*act)();
    };
    // Buttons are weighed apart, as they may be out of reach.
    static constexpr Choice choices[] = {
        {8, &Monkey::TapAnywhere}, {10, &Monkey::Drag}, {7, &Monkey::Fingers}, {3, &Monkey::Hold},
        {14, &Monkey::Stick},      {4, &Monkey::Wheel}, {5, &Monkey::Keys},
    };
    // The seven gestures weigh 51 together, and waiting and suspending 13. A button tap therefore
    // has 40 of 104 parts normally and 200 of 264 in a hurry. With no buttons its weight is 0,
    // which keeps TapButton from being called with an empty list.
    const int buttonWeight = buttons.empty() ? 0 : hurry ? 200 : 40;
    constexpr int waitWeight = 12;
    constexpr int suspendWeight = 1;
    int total = buttonWeight + waitWeight + suspendWeight;
    for (const Choice& choice : choices) total += choice.weight;

    // Half the ads are watched until they pay, as a player who wants the reward would.
    const auto close = std::ranges::find_if(
        buttons, [](const std::string& path) { return path.ends_with("/AdClose"); });
    // The number is drawn only when a close button is present. Otherwise the close button is still
    // open to the ordinary roll below.
    if (close != buttons.end() && _random.Value() < 0.5f) {
        _pass(AdScreen::RewardSeconds + 0.5f);
        ++_tapped[*close];
        _send("tap " + *close);
        return;
    }

    // Each weight is taken off the roll in turn, and the first to bring it below zero wins. With
    // the 40-part button weight, a roll of 45 leaves 5 after the buttons, then -7 after the wait,
    // so the monkey waits.
    int roll = _random.Between(0, total - 1);
    if ((roll -= buttonWeight) < 0) {
        TapButton(buttons, hurry);
    } else if ((roll -= waitWeight) < 0) {
        _pass(_random.Range(0.2f, 6));
    } else if ((roll -= suspendWeight) < 0) {
        World::Current().Suspend();
    } else {
        for (const Choice& choice : choices) {
            if ((roll -= choice.weight) < 0) {
                (this->*choice.act)();
                break;
            }
        }
    }
    // Gives the game frames in which to react before the caller looks at the buttons again.
    _pass(_random.Range(0, 0.5f));
}

void Monkey::TapButton(const std::vector<std::string>& all, bool hurry) {
    std::vector<std::string> buttons;
    std::ranges::copy_if(all, std::back_inserter(buttons), [&](const std::string& path) {
        return std::ranges::none_of(
            avoid, [&](const std::string& part) { return path.find(part) != std::string::npos; });
    });
    // When every button is to be avoided, the full list is used after all, so the index below has
    // something to choose from.
    if (buttons.empty()) buttons = all;
    std::vector<std::string> onward;
    if (hurry) std::ranges::copy_if(buttons, std::back_inserter(onward), LeadsOn);
    // Hurry narrows the choice only if some button leads on; otherwise any of the permitted ones
    // will do.
    const auto& from = onward.empty() ? buttons : onward;
    const std::string& path = from[_random.Index(from.size())];
    ++_tapped[path];
    _send("tap " + path);
}

Vec2 Monkey::AnyPoint() {
    return {std::floor(_random.Range(0, _screen.x)), std::floor(_random.Range(0, _screen.y))};
}

Vec2 Monkey::Near(Vec2 point, float reach) {
    // Now and then a finger slides off the screen's edge.
    const Vec2 next = point + Vec2{_random.Range(-reach, reach), _random.Range(-reach, reach)};
    // The last pixel is at size - 1, hence the clamp's upper end. A finger at x 10 moved by -60
    // lands on 0, or on -50 in the one case in twenty that skips the clamp.
    return _random.Value() < 0.05f ? next : glm::clamp(next, Vec2(0), _screen - Vec2(1));
}

std::string Monkey::At(const char* command, int finger, Vec2 point) const {
    return fmt::format("{} {} {:.0f} {:.0f}", command, finger, point.x, point.y);
}

void Monkey::TapAnywhere() {
    const int finger = _random.Index(FingerCount);
    _send(At("down", finger, AnyPoint()));
    _send(fmt::format("up {}", finger));
}

void Monkey::Drag() {
    const int finger = _random.Index(FingerCount);
    Vec2 at = AnyPoint();
    _send(At("down", finger, at));
    for (int step = _random.Between(2, 12); step > 0; --step) {
        at = Near(at, 150);
        _send(At("move", finger, at));
    }
    _send(fmt::format("up {}", finger));
}

void Monkey::Fingers() {
    std::vector<std::pair<int, Vec2>> down;
    for (int finger = 0, count = _random.Between(2, 4); finger < count; ++finger) {
        down.emplace_back(finger, AnyPoint());
        _send(At("down", finger, down.back().second));
    }
    for (int step = _random.Between(3, 10); step > 0; --step) {
        // Bound by reference, so the new position is stored in the list and each finger's next
        // step goes on from where it was.
        auto& [finger, at] = down[_random.Index(down.size())];
        at = Near(at, 120);
        _send(At("move", finger, at));
    }
    while (!down.empty()) {
        // Fingers lift in random order, and erasing each one as it lifts gives every "down"
        // exactly one "up".
        const std::size_t which = _random.Index(down.size());
        _send(fmt::format("up {}", down[which].first));
        down.erase(down.begin() + std::ptrdiff_t(which));
    }
}

void Monkey::Hold() {
    // Held across whatever opens and closes meanwhile.
    const int finger = _random.Index(FingerCount);
    _send(At("down", finger, AnyPoint()));
    _pass(_random.Range(0.5f, 5));
    _send(fmt::format("up {}", finger));
}

void Monkey::Stick() {
    // Sometimes past the rim, which the stick must clamp.
    const float reach = _random.Value() < 0.1f ? 1.6f : 1.0f;
    const float angle = _random.Range(0, 6.2831853f);
    const float length = _random.Range(0.05f, reach);
    _send(fmt::format("stick {:.3f} {:.3f}", length * std::cos(angle), length * std::sin(angle)));
    _pass(_random.Range(0.2f, 4));
    // In the other 40 percent the stick stays pushed while later actions run, until another stick
    // command changes it.
    if (_random.Value() < 0.6f) _send("stick 0 0");
}

void Monkey::Wheel() { _send(fmt::format("wheel {}", _random.Between(-5, 5))); }

void Monkey::Keys() {
    Input& input = World::Current().Use<Input>();
    const Input::Key keys[] = {Input::Key::Left, Input::Key::Right, Input::Key::Up,
                               Input::Key::Down};
    bool held[4] = {};
    // Each key is held or not by its own draw, so opposite keys can be down together, and about
    // one time in eight (0.6 to the fourth) none is.
    for (int i = 0; i < 4; ++i) held[i] = _random.Value() < 0.4f;
    for (int i = 0; i < 4; ++i) input.SetKey(keys[i], held[i]);
    _pass(_random.Range(0.2f, 3));
    // Releases all four, so no key outlasts this action.
    for (int i = 0; i < 4; ++i) input.SetKey(keys[i], false);
}

}  // namespace veil::soak
