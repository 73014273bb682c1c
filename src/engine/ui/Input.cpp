/*
 * Queues what the platform reports and applies it in one step in OnFrameStart, so readers see one
 * steady state throughout a frame. Pointer changes are replayed in order through Apply, which
 * keeps the held touches and the last seen positions.
 */
#include "engine/ui/Input.h"

namespace veil {

void Input::PointerDown(int id, const Vec2& position) {
    _pending.push_back({PointerChange::Kind::Down, id, position});
}

void Input::PointerMove(int id, const Vec2& position) {
    _pending.push_back({PointerChange::Kind::Move, id, position});
}

void Input::PointerUp(int id) { _pending.push_back({PointerChange::Kind::Up, id, {}}); }

// Only the latest state counts: a key pressed and released between two frames is not seen as held.
void Input::SetKey(Key key, bool down) { _pendingKeys[static_cast<int>(key)] = down; }

std::optional<Vec2> Input::PointerPosition(int id) const {
    for (const auto& [seen, position] : _lastSeen) {
        if (seen == id) return position;
    }
    return std::nullopt;
}

Vec2 Input::KeyAxis() const {
    const auto held = [&](Key key) { return _keys[static_cast<int>(key)] ? 1.0f : 0.0f; };
    // Opposite keys cancel out; Right with Up gives (1, 1), which is longer than 1.
    return {held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down)};
}

void Input::OnFrameStart(float /*realDt*/) {
    _frameChanges.swap(_pending);
    _pending.clear();
    // Taken by reference, so FrameChanges also shows the position filled in here. It is looked up
    // during the replay because an earlier move in the same queue may have changed it.
    for (PointerChange& change : _frameChanges) {
        // A release happens where the pointer was last.
        if (change.kind == PointerChange::Kind::Up) {
            change.position = PointerPosition(change.id).value_or(Vec2{});
        }
        Apply(change);
    }
    // Notches are used up by one frame, whereas keys are copied and stay held until SetKey changes
    // them.
    _wheel = std::exchange(_pendingWheel, 0.0f);
    std::copy(std::begin(_pendingKeys), std::end(_pendingKeys), std::begin(_keys));
}

void Input::Apply(const PointerChange& change) {
    const auto seen = std::ranges::find(_lastSeen, change.id, &std::pair<int, Vec2>::first);
    if (seen == _lastSeen.end()) {
        _lastSeen.emplace_back(change.id, change.position);
    } else {
        seen->second = change.position;
    }
    const auto touch = std::ranges::find(_touches, change.id, &Touch::id);
    switch (change.kind) {
        case PointerChange::Kind::Down:
            // A repeated press replaces the old touch and goes to the back, keeping one entry per
            // id, oldest press first.
            if (touch != _touches.end()) _touches.erase(touch);
            _touches.push_back({change.id, change.position, change.position});
            break;
        case PointerChange::Kind::Move:
            if (touch != _touches.end()) touch->position = change.position;
            break;
        case PointerChange::Kind::Up:
            if (touch != _touches.end()) _touches.erase(touch);
            // A finger that has lifted is nowhere; the mouse stays where it is.
            if (change.id != 0) {
                std::erase_if(_lastSeen,
                              [&](const auto& entry) { return entry.first == change.id; });
            }
            break;
    }
}

}  // namespace veil
