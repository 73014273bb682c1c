#pragma once

#include <cstdint>
#include <vector>

#include "game/bots/BotSeekController.h"

namespace veil {

/// How the seeker bots get about: the navigation mesh baked from the room, the search points
/// beside furniture and on a floor grid, walking with separation and gravity, the patrol from
/// point to point, the look round where a target was lost, the calls for help, and the rescue
/// of a bot that is stuck. It also picks where each bot's head looks.
class SeekerPatrol {
public:
    using SeekBot = BotSeekController::SeekBot;

    explicit SeekerPatrol(BotSeekController& owner) : _c(owner) {}

    void EnsureColliders();
    void EnsureNavMesh();
    void ComputeFloorY();
    void BuildSearchPoints();
    void AddFloorGridPoints();
    static std::int64_t GridKey(const Vec3& p, float cell);

    void StepBot(SeekBot& b, float dt);
    int PickSearchIndex(SeekBot& b);
    int NearestSearchPointTo(const Vec3& position) const;
    int NearestFree(const SeekBot& b, bool respectChecked) const;
    int OldestFree(const SeekBot& b) const;
    void MarkChecked(int index);
    void ReleaseClaim(int index);
    /// The corners of a way over the mesh; false when there is none.
    bool ComputePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
    Vec3 SeparationFrom(const SeekBot& b) const;
    void AbandonPursuit(SeekBot& b);
    void EscapeIdle(SeekBot& b);
    bool PathReaches(const Vec3& from, const Vec3& to);
    bool FindMainNavmeshNear(const Vec3& position, const Vec3& mainRef, Vec3& result);
    Vec3 ValidRoomHome(const Vec3& origin, int seed) const;
    void BeginInvestigate(SeekBot& b, const Vec3& point);
    void StepInvestigate(SeekBot& b, float dt);
    void EndInvestigate(SeekBot& b);
    void CallForBackup(const SeekBot& caller, const Vec3& point);
    Vec3 PredictLostPoint(const SeekBot& b) const;
    void LookAroundInPlace(SeekBot& b, float dt);
    void UpdateLookTarget(SeekBot& b, float dt);
    Vec3 PickPOI(const SeekBot& b) const;

private:
    /// A point on the floor near (x, z) within `reach`, no higher than `rise` over the floor.
    bool FloorPoint(float x, float z, float reach, float rise, Vec3& point) const;
    /// Moves a bot across to (x, z), its controller off for the jump.
    static void PlaceFlat(SeekBot& b, const Vec3& at, float height);
    static void Stop(SeekBot& b);
    static void Walk(SeekBot& b);
    int IndexOf(const SeekBot& b) const;
    /// Where a walk step ended: at a corner, after a move, or cut short by poor progress.
    enum class Walked { Corner, Moved, NoProgress };
    /// One step toward the current corner, with separation and, when asked, the sidestep.
    Walked WalkTowardCorner(SeekBot& b, float dt, bool sidesteps, Vec3& dir, float& moved);
    void TurnToward(SeekBot& b, const Vec3& direction, float dt) const;

    BotSeekController& _c;
    NavPath _path;
};

}  // namespace veil
