// A seeded match in the real game scene, for the whole-match tests and the soak: it starts a
// round in a room and a role, steps frames, and reads what the bots did.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "game/bots/BotHideController.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace veil {
class BotSeekController;
class GameModeManager;
class LevelManager;
class Object;
class VeilskinPaint;
}  // namespace veil

namespace veil::playtest {

class BotMatch {
public:
    /// `slowClockMs` plays as on a slow device (the driver's option of that name).
    explicit BotMatch(std::uint64_t seed, double slowClockMs = 0);

    /// A round in the room at that index of the level table, with the player in that role.
    void Start(int room, bool playerSeeks);
    /// Frames of 1/60 s until `seconds` have passed or `until` holds.
    template <class Test>
    float RunUntil(float seconds, const Test& until) {
        float passed = 0;
        while (passed < seconds && !until()) {
            Frame();
            passed += Driver::FrameSeconds;
        }
        return passed;
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
    void Frame();
    /// Finds the round's parts in the scene, as after a reload.
    void FindParts();

    /// Puts the player on the floor at (x, z), facing `yaw`.
    void PlacePlayer(const Vec3& at, float yaw = 0);
    /// Paints the whole body in one colour.
    void PaintBody(const Color& color);
    /// Points on open floor: on the navigation mesh, with nothing solid within `clearance`.
    std::vector<Vec3> OpenFloorPoints(float clearance, float step = 6) const;
    /// The colour a player takes with the eyedropper to hide where it stands: of the surfaces
    /// that the seekers would judge it against from the open floor around it, the one whose
    /// colour scores best against all of them, as the seekers score it.
    Color BackdropColor() const;
    /// What is amiss with a hider that should have taken its spot: moved off its origin, posed,
    /// tinted, its tag hidden, shrunk and on the floor or up a wall; empty when nothing is.
    std::string NotHidden(const BotHideController::Bot& bot) const;
    /// The hiders still at their origin pose, waiting for their spots.
    int HidersWaiting() const;
    /// The lines logged since the last call.
    std::vector<std::string> TakeLog() { return _log.Take(); }
    int Logged(std::string_view text) const { return _log.Count(text); }

    Driver driver;
    World& world;
    GameModeManager* gmm = nullptr;
    LevelManager* levels = nullptr;
    BotHideController* hide = nullptr;
    BotSeekController* seek = nullptr;
    VeilskinPaint* paint = nullptr;
    Object* player = nullptr;

private:
    Log::Capture _log;
};

}  // namespace veil::playtest
