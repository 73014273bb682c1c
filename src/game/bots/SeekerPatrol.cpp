/*
 * Walks the seeker bots through the room, from preparing the ground to choosing where each head
 * looks. Preparation has an order: EnsureNavMesh, then ComputeFloorY, which samples that mesh,
 * then BuildSearchPoints, which needs both. StepBot then moves one bot for one frame, trying in
 * turn an investigation, a hold, an escape from idling, a chase and a search. Paths come from
 * ComputePath, and WalkTowardCorner follows them and reports how the step went. The bots share the
 * controller's list of search points, where a claim keeps others away from a point and a time
 * stamp tells when it was last dealt with.
 */
#include "game/bots/SeekerPatrol.h"

#include <unordered_set>

#include "game/bots/BotLook.h"
#include "game/bots/BotRoom.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

constexpr float Largest = std::numeric_limits<float>::max();
/// World units and seconds of the walking rules.
constexpr float GravityStepCap = 0.05f;
constexpr float GroundedFall = -2;
// A bot that ends up less than 4 units from its anchor after 1.4 s, under about 2.9 units per
// second, is reported as NoProgress.
constexpr float ProgressPeriod = 1.4f;
constexpr float ProgressMin = 4;
constexpr float StuckShare = 0.35f;  ///< Of a full step; less counts as stuck.
constexpr float SidestepAfter = 0.3f;
constexpr float SidestepLength = 0.5f;
constexpr float SidestepForward = 0.35f;
constexpr float SnapAfter = 1.5f;
constexpr float StuckDecay = 1.5f;
constexpr float SnapReach = 12;
constexpr float FloorRise = 3;
constexpr float HopBack = 8;
constexpr float HopReach = 14;
constexpr float NoProgressLimit = 2.5f;
constexpr float IdleMove = 2;
constexpr float TurnRate = 10;
// Has to exceed EyeHeight, because path ends are often passed at pivot height, 7 above the floor.
constexpr float PathEndReach = 18;
constexpr float EyeHeight = 7;  ///< From the floor to a standing bot's pivot.
constexpr float FloorProbeDrop = 12;
constexpr float FloorProbeReach = 30;
constexpr float NavNearby = 25;
constexpr float FallbackRing = 25;
constexpr float LookLift = 3;
constexpr float GlanceTurnRate = 150;  ///< Degrees per second.

Quat YawRotation(float yaw) { return FromEuler({0, yaw, 0}); }

}  // namespace

void SeekerPatrol::Stop(SeekBot& b) {
    if (b.anim) b.anim->SetFloat(BotSeekController::SpeedHash, 0);
}

void SeekerPatrol::Walk(SeekBot& b) {
    if (b.anim) b.anim->SetFloat(BotSeekController::SpeedHash, 1);
}

int SeekerPatrol::IndexOf(const SeekBot& b) const { return static_cast<int>(&b - _c.bots.data()); }

// Samples the mesh at floor height and refuses hits more than rise above it, which keeps bots off
// furniture tops: with floorY 0 and rise 3, a hit at 4 fails. On failure point is left untouched.
bool SeekerPatrol::FloorPoint(float x, float z, float reach, float rise, Vec3& point) const {
    NavHit hit;
    if (!Use<Navigation>().SamplePosition({x, _c.floorY, z}, reach, hit)) return false;
    if (hit.position.y > _c.floorY + rise) return false;
    point = hit.position;
    return true;
}

// The controller is off while the position is set, so the jump is not handled as a collision move.
// It ends up enabled whatever its state was before. The bot must have an object.
void SeekerPatrol::PlaceFlat(SeekBot& b, const Vec3& at, float height) {
    if (b.cc) b.cc->SetEnabled(false);
    b.tf->SetPosition({at.x, height, at.z});
    if (b.cc) b.cc->SetEnabled(true);
}

// Preparation.

void SeekerPatrol::EnsureColliders() { BotRoom::EnsureColliders(BotRoom::Find(_c.roomRootName)); }

void SeekerPatrol::EnsureNavMesh() {
    const Vec3 reference = _c.playerTf ? _c.playerTf->Position() : _c.Owner().Position();
    NavHit hit;
    // Any mesh within 25 units of the player is used as it is; baking is only for a room that has
    // none.
    if (Use<Navigation>().SamplePosition(reference, NavNearby, hit)) return;
    Object* room = BotRoom::Find(_c.roomRootName);
    if (!room) return;
    const BotRoom::Baked baked = BotRoom::BakeNavMesh(*room, _c.navInstance);
    _c.navInstance = baked.instance;
    Log::Info("[BotSeek] NavMesh baked (no existing one found): sources={} valid={}", baked.sources,
              TrueOrFalse(Use<Navigation>().Contains(_c.navInstance)));
}

// Starts from a guess, the first bot's spawn height less the pivot height (7 gives 0), and
// replaces it with the lowest mesh height found below the bots' spawns. The lowest is taken so
// that one bot spawned over a table does not lift the floor for all.
void SeekerPatrol::ComputeFloorY() {
    _c.floorY =
        (_c.bots.empty() ? _c.Owner().Position().y : _c.bots.front().originPos.y) - EyeHeight;
    bool found = false;
    float lowest = 0;
    for (const SeekBot& b : _c.bots) {
        if (!b.tf) continue;
        NavHit hit;
        // A pivot 7 above the floor is probed 12 lower, so from 5 below the floor, which favours
        // the floor over surfaces above it.
        if (!Use<Navigation>().SamplePosition(b.originPos - Vec3(0, FloorProbeDrop, 0),
                                              FloorProbeReach, hit)) {
            continue;
        }
        lowest = found ? std::min(lowest, hit.position.y) : hit.position.y;
        found = true;
    }
    if (found) _c.floorY = lowest;
}

// Gathers one point near each piece of furniture, then fills the open floor from a grid. The
// picking methods index claimed and checkedAt by the same numbers, so both must match the new
// length before a bot is stepped.
void SeekerPatrol::BuildSearchPoints() {
    _c.searchPoints.clear();
    if (Object* room = BotRoom::Find(_c.roomRootName)) {
        for (MeshRenderer* renderer : room->AllInChildren<MeshRenderer>()) {
            if (!BotRoom::IsFurniture(*renderer)) continue;
            const Bounds b = renderer->WorldBounds();
            Vec3 point;
            // The middle of a piece often has no walkable floor, so the reach grows with its size:
            // a footprint of 10 gives 16, and anything up to 6 gives 12.
            if (FloorPoint(b.Center().x, b.Center().z, std::max(BotRoom::Footprint(b), 6.0f) + 6,
                           FloorRise, point)) {
                _c.searchPoints.push_back(point);
            }
        }
    }
    AddFloorGridPoints();
    if (!_c.searchPoints.empty()) return;
    const Vec3 at = _c.Owner().Position();
    // Last resort when neither source gave a point: six places on a circle of radius 25, one
    // radian (about 57 degrees) apart. They are not checked against the mesh.
    for (int i = 0; i < 6; ++i) {
        const auto angle = static_cast<float>(i);
        _c.searchPoints.push_back({at.x + FallbackRing * std::cos(angle), _c.floorY,
                                   at.z + FallbackRing * std::sin(angle)});
    }
}

// Packs the cell's column and row into one number: with cell 8, the point x 20, z -3 lies in
// column 2, row -1 and gives 199999.
std::int64_t SeekerPatrol::GridKey(const Vec3& p, float cell) {
    return static_cast<std::int64_t>(std::floor(p.x / cell)) * 100000 +
           static_cast<std::int64_t>(std::floor(p.z / cell));
}

void SeekerPatrol::AddFloorGridPoints() {
    const NavTriangulation mesh = Use<Navigation>().Triangulate();
    bool any = false;
    Vec2 lo, hi;
    for (const Vec3& v : mesh.vertices) {
        // Only vertices near floor height shape the rectangle, so raised surfaces do not widen it.
        // In lo and hi the y component holds world z.
        if (v.y > _c.floorY + FloorRise) continue;
        const Vec2 p(v.x, v.z);
        lo = any ? glm::min(lo, p) : p;
        hi = any ? glm::max(hi, p) : p;
        any = true;
    }
    if (!any) return;
    const float cell = std::max(8.0f, _c.searchGridCell);
    std::unordered_set<std::int64_t> keys;
    // Cells that already hold a furniture point count as taken, so the grid adds none there.
    for (const Vec3& p : _c.searchPoints) keys.insert(GridKey(p, cell));
    for (float x = lo.x; x <= hi.x; x += cell) {
        for (float z = lo.y; z <= hi.y; z += cell) {
            Vec3 point;
            if (!FloorPoint(x, z, 0.75f * cell, FloorRise, point)) continue;
            // The key comes from the snapped point, not the grid position, because two
            // neighbouring probes can land in the same cell.
            if (keys.insert(GridKey(point, cell)).second) _c.searchPoints.push_back(point);
        }
    }
}

// Paths and claims.

bool SeekerPatrol::ComputePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
    const Navigation& nav = Use<Navigation>();
    NavHit a, b;
    const Vec3 start = nav.SamplePosition(from, PathEndReach, a) ? a.position : from;
    const Vec3 end = nav.SamplePosition(to, PathEndReach, b) ? b.position : to;
    // Cleared before the search, so a failure leaves the list empty and StepBot or StepInvestigate
    // will ask for a new path.
    corners.clear();
    // A partial path passes as success; callers that must arrive compare its last corner with
    // their goal.
    if (!nav.CalculatePath(start, end, _path) || _path.status == NavPathStatus::Invalid ||
        _path.corners.empty()) {
        return false;
    }
    corners = _path.corners;
    return true;
}

// A partial path ends short of the target, so the last corner must lie within twice arriveDistance
// of it, measured flat: within 6 for an arriveDistance of 3.
bool SeekerPatrol::PathReaches(const Vec3& from, const Vec3& to) {
    std::vector<Vec3> corners;
    return ComputePath(from, to, corners) && HorizDist(corners.back(), to) <= 2 * _c.arriveDistance;
}

// Stamps the point and frees its claim. Bots that give up on a point call this too, so that
// NearestFree does not send them straight back. An index of -1 is ignored, so callers may pass
// targetIdx unchecked.
void SeekerPatrol::MarkChecked(int index) {
    if (index < 0 || index >= static_cast<int>(_c.checkedAt.size())) return;
    _c.checkedAt[static_cast<std::size_t>(index)] = static_cast<float>(Time().now);
    _c.claimed[static_cast<std::size_t>(index)] = false;
}

// Frees the point without a time stamp, so it still counts as due for a look.
void SeekerPatrol::ReleaseClaim(int index) {
    if (index < 0 || index >= static_cast<int>(_c.claimed.size())) return;
    _c.claimed[static_cast<std::size_t>(index)] = false;
}

int SeekerPatrol::NearestSearchPointTo(const Vec3& position) const {
    int best = -1;
    float bestDistance = Largest;
    for (std::size_t i = 0; i < _c.searchPoints.size(); ++i) {
        // Only claims matter here, not the time stamps, so homing in on the player may return to a
        // point checked a moment ago.
        if (_c.claimed[i]) continue;
        const float d = Distance(_c.searchPoints[i], position);
        if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

int SeekerPatrol::NearestFree(const SeekBot& b, bool respectChecked) const {
    const auto now = static_cast<float>(Time().now);
    int best = -1;
    float bestDistance = Largest;
    for (std::size_t i = 0; i < _c.searchPoints.size(); ++i) {
        if (_c.claimed[i]) continue;
        // With a recheckTime of 20, a point stamped at 50 is passed over until 70.
        if (respectChecked && now - _c.checkedAt[i] < _c.recheckTime) continue;
        const float d = Distance(_c.searchPoints[i], b.tf->Position());
        if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

int SeekerPatrol::OldestFree(const SeekBot&) const {
    int best = -1;
    for (std::size_t i = 0; i < _c.searchPoints.size(); ++i) {
        if (_c.claimed[i]) continue;
        if (best < 0 || _c.checkedAt[i] < _c.checkedAt[static_cast<std::size_t>(best)]) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Tries the point nearest the player if homing applies, then the nearest one due, then the one
// stamped longest ago, then any at random. The last case arises when every point is claimed, and
// two bots then share one. Returns -1 only if there are no points; otherwise the pick is claimed.
int SeekerPatrol::PickSearchIndex(SeekBot& b) {
    const std::size_t count = _c.searchPoints.size();
    if (count == 0) return -1;
    int pick = -1;
    if (_c.homeInWhenLost && _c.chasePlayer && _c.playerTf) {
        // Share of the round already played: 90 s left of 120 gives 0.25. A round time near zero
        // counts as 0 to avoid the division.
        const float elapsed =
            _c.roundTime > 0.01f ? (_c.roundTime - _c.timeLeft) / _c.roundTime : 0.0f;
        if (elapsed >= _c.homeInStartFraction && Rng().Value() < _c.homeInChance) {
            pick = NearestSearchPointTo(_c.playerBounds.Center());
        }
    }
    if (pick < 0) pick = NearestFree(b, true);
    if (pick < 0) pick = OldestFree(b);
    if (pick < 0) pick = Rng().Index(count);
    _c.claimed[static_cast<std::size_t>(pick)] = true;
    return pick;
}

Vec3 SeekerPatrol::SeparationFrom(const SeekBot& b) const {
    if (_c.botAvoidRadius <= 0.01f) return {};
    Vec3 push;
    const Vec3 at = b.tf->Position();
    for (const SeekBot& other : _c.bots) {
        if (&other == &b || !other.tf) continue;
        const Vec3 away = Flat(at - other.tf->Position());
        const float d = Length(away);
        // Bots on the same spot give no direction to push in, and skipping them avoids a division
        // by zero.
        if (d <= 0.01f || d >= _c.botAvoidRadius) continue;
        // The push fades with distance: at radius 10, a bot 2.5 away adds 0.75 and one 9 away adds
        // 0.1.
        push += away / d * (1 - d / _c.botAvoidRadius);
    }
    return push;
}

// The frame's step.

SeekerPatrol::Walked SeekerPatrol::WalkTowardCorner(SeekBot& b, float dt, bool sidesteps, Vec3& dir,
                                                    float& moved) {
    Object& tf = *b.tf;
    const Vec3 corner = b.corners[static_cast<std::size_t>(b.ci)];
    // Reaching a corner uses up the frame without a step and leaves dir and moved unset, so
    // callers return on Corner. The caller must make sure that ci is a valid corner index.
    if (HorizDist(tf.Position(), corner) <= _c.arriveDistance) {
        ++b.ci;
        return Walked::Corner;
    }
    const Vec3 toCorner = Flat(corner - tf.Position());
    dir = toCorner / std::max(Length(toCorner), 0.001f);
    const Vec3 separation = SeparationFrom(b);
    // Normalized again so that neighbours bend the course without changing the walking speed.
    if (separation != Vec3{}) dir = Normalized(dir + separation * _c.botAvoidStrength);
    if (sidesteps && b.sidestepTimer > 0) {
        b.sidestepTimer -= dt;
        // Mostly sideways, about 71 degrees off the path, with enough forward motion to slide past
        // an edge.
        dir = Normalized(Cross(Axis::Up, dir) * static_cast<float>(b.sidestepDir) +
                         SidestepForward * dir);
    }
    const Vec3 before = tf.Position();
    const Vec3 step = dir * _c.walkSpeed * dt;
    if (b.cc && b.cc->Enabled()) {
        b.cc->Move(step);
    } else {
        tf.SetPosition(tf.Position() + step);
    }
    Walk(b);
    // Measured from the real positions, so a step blocked by a wall comes out short.
    moved = HorizDist(tf.Position(), before);
    b.progressTimer += dt;
    if (b.progressTimer >= ProgressPeriod) {
        // Distance from an anchor, not the path walked, so a bot shuffling to and fro is caught
        // although each frame moves it.
        const float progress = HorizDist(tf.Position(), b.progressAnchor);
        b.progressTimer = 0;
        b.progressAnchor = tf.Position();
        if (progress < ProgressMin) return Walked::NoProgress;
    }
    return Walked::Moved;
}

void SeekerPatrol::TurnToward(SeekBot& b, const Vec3& direction, float dt) const {
    const Vec3 flat = Flat(direction);
    // A nearly vertical or zero direction has no heading, so the bot keeps its rotation.
    if (LengthSquared(flat) <= 0.001f) return;
    b.tf->SetRotation(
        Slerp(b.tf->Rotation(), LookRotation(glm::normalize(flat), Axis::Up), TurnRate * dt));
}

void SeekerPatrol::StepBot(SeekBot& b, float dt) {
    if (!b.tf) return;
    Object& tf = *b.tf;
    // Gravity runs before any decision below, so bots that stand, scan or hold still fall as well.
    if (b.cc && b.cc->Running()) {
        // After a hitch of 0.3 s only 0.05 s of gravity is applied, so the fall speed does not
        // leap.
        const float step = std::min(dt, GravityStepCap);
        if (b.cc->isGrounded() && b.vy < 0) {
            // A small constant downward speed helps the controller stay in contact with the floor
            // and stops gravity from building up while standing.
            b.vy = GroundedFall;
        } else {
            b.vy -= step * _c.botGravity;
        }
        if (std::abs(b.vy) > 0.001f) b.cc->Move({0, step * b.vy, 0});
    }
    if (b.investigating) {
        // Kept fresh here and in the hold below, so time spent in those states does not count as
        // being stranded.
        b.idleAnchor = tf.Position();
        b.idleTimer = 0;
        StepInvestigate(b, dt);
        return;
    }
    if (b.sniffHold) {
        Stop(b);
        LookAroundInPlace(b, dt);
        b.idleAnchor = tf.Position();
        b.idleTimer = 0;
        return;
    }
    // A bot that stays within 2 units of its anchor for stuckEscapeTime is sent away; zero or less
    // turns this off. Scanning at a search point counts as well, so the time must be longer than
    // scanTime or scans are cut short.
    if (_c.stuckEscapeTime > 0) {
        if (HorizDist(tf.Position(), b.idleAnchor) > IdleMove) {
            b.idleAnchor = tf.Position();
            b.idleTimer = 0;
        } else {
            b.idleTimer += dt;
            if (b.idleTimer >= _c.stuckEscapeTime) {
                EscapeIdle(b);
                return;
            }
        }
    }

    Vec3 goal;
    if (b.alerted) {
        goal = b.lastSeen;
    } else {
        if (b.targetIdx < 0) {
            b.targetIdx = PickSearchIndex(b);
            b.corners.clear();
            b.progressTimer = b.targetTimer = b.noProgressTimer = 0;
            b.bestDist = Largest;
            b.progressAnchor = tf.Position();
            if (b.targetIdx >= 0) {
                const float d =
                    Distance(tf.Position(), _c.searchPoints[static_cast<std::size_t>(b.targetIdx)]);
                // Time allowed for the point, a little over twice the straight walk plus 2.5 s,
                // held between 4 and 12: 40 units at speed 20 give 6.9 s.
                b.targetBudget = Clamp(2.5f + d / std::max(1.0f, _c.walkSpeed) * 2.2f, 4.0f, 12.0f);
            }
        }
        if (b.targetIdx < 0) {
            Stop(b);
            return;
        }
        goal = _c.searchPoints[static_cast<std::size_t>(b.targetIdx)];
        // The same tolerance as the path check below, so a path accepted there can end in an
        // arrival here.
        if (HorizDist(tf.Position(), goal) <= 2 * _c.arriveDistance) {
            Stop(b);
            b.scanTimer += dt;
            LookAroundInPlace(b, dt);
            if (b.scanTimer >= _c.scanTime) {
                b.scanTimer = 0;
                // Must come before targetIdx is cleared, or the claim could no longer be released.
                MarkChecked(b.targetIdx);
                b.targetIdx = -1;
            }
            return;
        }
    }

    b.repathTimer -= dt;
    if (b.corners.empty() || b.ci >= static_cast<int>(b.corners.size()) || b.repathTimer <= 0) {
        const bool found = ComputePath(tf.Position(), goal, b.corners);
        b.ci = 0;
        b.repathTimer = _c.repathInterval;
        if (!found) {
            Stop(b);
            // A chasing bot stays alerted, and its empty corner list makes it search again next
            // frame; a searching bot drops the point.
            if (!b.alerted) {
                MarkChecked(b.targetIdx);
                b.targetIdx = -1;
            }
            return;
        }
        // A search point that can only be approached is given up, while a chase accepts the
        // partial path and gets as near as it can.
        if (!b.alerted && HorizDist(b.corners.back(), goal) > 2 * _c.arriveDistance) {
            MarkChecked(b.targetIdx);
            b.corners.clear();
            b.targetIdx = -1;
            Stop(b);
            return;
        }
    }

    Vec3 dir;
    float moved = 0;
    switch (WalkTowardCorner(b, dt, true, dir, moved)) {
        case Walked::Corner: return;
        case Walked::NoProgress: AbandonPursuit(b); return;
        case Walked::Moved: break;
    }

    // At speed 20 and a frame of 0.02 s a full step is 0.4, so moving less than 0.14 counts as
    // stuck.
    if (moved < _c.walkSpeed * dt * StuckShare) {
        b.stuckTimer += dt;
        // First remedy, after 0.3 s: half a second to a random side, with a new path from wherever
        // that leads.
        if (b.stuckTimer > SidestepAfter && b.sidestepTimer <= 0) {
            b.sidestepTimer = SidestepLength;
            b.sidestepDir = Rng().Value() < 0.5f ? 1 : -1;
            b.corners.clear();
            b.repathTimer = 0;
        }
        // Second remedy, after 1.5 s: set the bot back on the mesh at its present height, give up
        // a search point and start afresh.
        if (b.stuckTimer > SnapAfter) {
            Vec3 point;
            if (b.cc && FloorPoint(tf.Position().x, tf.Position().z, SnapReach, FloorRise, point)) {
                PlaceFlat(b, point, tf.Position().y);
            }
            if (!b.alerted) {
                MarkChecked(b.targetIdx);
                b.targetIdx = -1;
            }
            b.stuckTimer = b.sidestepTimer = 0;
            b.corners.clear();
            b.progressTimer = 0;
            b.progressAnchor = tf.Position();
            Stop(b);
            return;
        }
    } else {
        // The timer runs down instead of being cleared, so a bot that sticks and slips by turns
        // still reaches the limits if it is blocked more than 60 percent of the time.
        b.stuckTimer = std::max(0.0f, b.stuckTimer - StuckDecay * dt);
    }

    if (!b.alerted) {
        b.targetTimer += dt;
        const float d = HorizDist(tf.Position(), goal);
        // Only a gain of more than 0.5 over the best distance so far counts, so circling the goal
        // runs into the 2.5 s limit.
        if (d < b.bestDist - 0.5f) {
            b.bestDist = d;
            b.noProgressTimer = 0;
        } else {
            b.noProgressTimer += dt;
        }
        if (b.noProgressTimer > NoProgressLimit || b.targetTimer > b.targetBudget) {
            MarkChecked(b.targetIdx);
            b.targetIdx = -1;
            b.targetTimer = b.noProgressTimer = 0;
            b.bestDist = Largest;
            b.corners.clear();
            Stop(b);
            return;
        }
    }
    // A chasing bot faces where it last saw its target even while stepping aside; a searching one
    // faces its way.
    TurnToward(b, b.alerted ? b.lastSeen - tf.Position() : dir, dt);
}

// Gets a bot off an obstacle by placing it on the floor about 8 units behind itself, then drops
// the chase or the search point. All walking timers and the anchor restart, or the next step would
// judge the new place by old values.
void SeekerPatrol::AbandonPursuit(SeekBot& b) {
    Object& tf = *b.tf;
    const Vec3 forward = Flat(tf.Forward());
    const Vec3 back = LengthSquared(forward) < 0.01f ? Axis::Forward : -glm::normalize(forward);
    Vec3 point;
    if (b.cc && FloorPoint(tf.Position().x + HopBack * back.x, tf.Position().z + HopBack * back.z,
                           HopReach, FloorRise, point)) {
        PlaceFlat(b, point, tf.Position().y);
    }
    if (b.alerted) {
        b.sightTimer = b.lostTimer = 0;
        b.alerted = false;
    } else {
        MarkChecked(b.targetIdx);
    }
    b.corners.clear();
    b.targetIdx = -1;
    b.repathTimer = b.progressTimer = b.stuckTimer = b.sidestepTimer = b.noProgressTimer = 0;
    b.bestDist = Largest;
    b.targetTimer = 0;
    b.progressAnchor = tf.Position();
    Stop(b);
}

// Frees a stranded bot by the mildest means that works: walk home if a path leads there, else move
// to a nearby spot from which one does, else appear at home.
void SeekerPatrol::EscapeIdle(SeekBot& b) {
    Object& tf = *b.tf;
    const Vec3 home = ValidRoomHome(b.originPos, IndexOf(b));
    MarkChecked(b.targetIdx);
    b.sightTimer = b.lostTimer = 0;
    b.alerted = false;
    if (PathReaches(tf.Position(), home)) {
        BeginInvestigate(b, home);
        // Replaces the time set by BeginInvestigate, so it must follow that call. The walk gets
        // its own length plus 4 s: 100 units at speed 20 give 9 s, unless investigateTime is
        // longer.
        b.investigateTimer = std::max(
            _c.investigateTime, HorizDist(tf.Position(), home) / std::max(1.0f, _c.walkSpeed) + 4);
        b.idleAnchor = tf.Position();
        b.idleTimer = 0;
        return;
    }
    const auto resetAt = [&](const Vec3& at) {
        b.corners.clear();
        b.targetIdx = -1;
        b.investigating = false;
        b.stuckTimer = b.sidestepTimer = b.noProgressTimer = 0;
        b.bestDist = Largest;
        b.targetTimer = b.repathTimer = b.progressTimer = 0;
        b.progressAnchor = at;
        b.vy = 0;
        b.idleAnchor = at;
        b.idleTimer = 0;
        Stop(b);
    };
    Vec3 point;
    if (FindMainNavmeshNear(tf.Position(), home, point)) {
        PlaceFlat(b, point, tf.Position().y);
        resetAt(tf.Position());
        return;
    }
    // The height of home is used here, not the bot's own, since the bot may have fallen or be on
    // another level.
    PlaceFlat(b, home, home.y);
    resetAt(home);
    Log::Info("[BotSeek] {} deeply stranded — teleported to spawn.", tf.name);
}

// Probes rings 3 to 21 units out in eight directions, up to 56 spots, and takes the first from
// which mainRef can be reached, so the nearest ring wins. On failure result is the position passed
// in.
bool SeekerPatrol::FindMainNavmeshNear(const Vec3& position, const Vec3& mainRef, Vec3& result) {
    result = position;
    for (int r = 3; r <= 21; r += 3) {
        for (int a = 0; a < 360; a += 45) {
            const float angle = static_cast<float>(a) * Deg2Rad;
            Vec3 point;
            if (!FloorPoint(position.x + r * std::cos(angle), position.z + r * std::sin(angle),
                            2.5f, FloorRise, point)) {
                continue;
            }
            if (PathReaches(point, mainRef)) {
                result = point;
                return true;
            }
        }
    }
    return false;
}

Vec3 SeekerPatrol::ValidRoomHome(const Vec3& origin, int seed) const {
    const Vec3 center = _c.playerTf ? _c.playerTf->Position() : _c.Owner().Position();
    Vec3 point;
    for (int r = 18; r <= 74; r += 8) {
        // The seed, the bot's index, turns the angle by 1.3 radians so that bots get different
        // homes: at radius 18, bot 0 looks at 9 radians and bot 1 at 10.3. Each wider ring turns
        // by another 4.
        const float angle = static_cast<float>(seed) * 1.3f + static_cast<float>(r) * 0.5f;
        if (FloorPoint(center.x + r * std::cos(angle), center.z + r * std::sin(angle), 8, 4,
                       point)) {
            return point + Vec3(0, EyeHeight, 0);
        }
    }
    NavHit hit;
    const Navigation& nav = Use<Navigation>();
    // With no floor on the rings, any mesh around the player will do, then any near the spawn, and
    // last the spawn itself.
    if (nav.SamplePosition({center.x, _c.floorY, center.z}, 100, hit)) {
        return hit.position + Vec3(0, EyeHeight, 0);
    }
    if (nav.SamplePosition({origin.x, _c.floorY, origin.z}, 20, hit)) {
        return {hit.position.x, origin.y, hit.position.z};
    }
    return origin;
}

// Investigation and the pack.

void SeekerPatrol::BeginInvestigate(SeekBot& b, const Vec3& point) {
    b.investigating = true;
    b.investigatePoint = point;
    // Gives at least half a second; EscapeIdle and CallForBackup overwrite it when the walk needs
    // longer.
    b.investigateTimer = std::max(0.5f, _c.investigateTime);
    // Released, not marked as checked, because the bot leaves before it has searched the point.
    // The index must still be valid here, so this comes before the reset.
    ReleaseClaim(b.targetIdx);
    b.targetIdx = -1;
    b.corners.clear();
    b.repathTimer = b.progressTimer = b.stuckTimer = b.sidestepTimer = b.noProgressTimer = 0;
    b.bestDist = Largest;
    b.targetTimer = 0;
    b.progressAnchor = b.tf ? b.tf->Position() : Vec3{};
}

void SeekerPatrol::StepInvestigate(SeekBot& b, float dt) {
    Object& tf = *b.tf;
    b.investigateTimer -= dt;
    // Close to the point, the bot looks around until the time is up; if the time runs out on the
    // way, it stops where it is.
    if (HorizDist(tf.Position(), b.investigatePoint) <= 2.5f * _c.arriveDistance ||
        b.investigateTimer <= 0) {
        Stop(b);
        LookAroundInPlace(b, dt);
        if (b.investigateTimer <= 0) EndInvestigate(b);
        return;
    }
    b.repathTimer -= dt;
    if (b.corners.empty() || b.ci >= static_cast<int>(b.corners.size()) || b.repathTimer <= 0) {
        const bool found = ComputePath(tf.Position(), b.investigatePoint, b.corners);
        b.ci = 0;
        b.repathTimer = _c.repathInterval;
        if (!found) {
            EndInvestigate(b);
            return;
        }
    }
    Vec3 dir;
    float moved = 0;
    // No sidesteps here: a blocked bot ends the investigation through NoProgress and goes back to
    // searching.
    switch (WalkTowardCorner(b, dt, false, dir, moved)) {
        case Walked::Corner: return;
        case Walked::NoProgress: EndInvestigate(b); return;
        case Walked::Moved: TurnToward(b, dir, dt); return;
    }
}

void SeekerPatrol::EndInvestigate(SeekBot& b) {
    b.corners.clear();
    // Without a target, the next StepBot picks a new search point.
    b.targetIdx = -1;
    b.investigateTimer = 0;
    b.investigating = false;
    b.progressTimer = b.repathTimer = 0;
    if (b.tf) b.progressAnchor = b.tf->Position();
    Stop(b);
}

// Sends idle bots within convergeRadius to the point. Those that chase, hold still or are not yet
// active are left alone.
void SeekerPatrol::CallForBackup(const SeekBot& caller, const Vec3& point) {
    if (!_c.packConverge) return;
    for (SeekBot& other : _c.bots) {
        if (&other == &caller || !other.tf || other.alerted || other.sniffHold ||
            other.activateTimer > 0) {
            continue;
        }
        const float d = HorizDist(other.tf->Position(), point);
        if (d > _c.convergeRadius) continue;
        // Already on its way to about the same place; starting over would reset its path and timer
        // on each call.
        if (other.investigating &&
            HorizDist(other.investigatePoint, point) <= 2 * _c.arriveDistance) {
            continue;
        }
        BeginInvestigate(other, point);
        // Time for the walk plus 3 s to look around: 60 units at speed 20 give 6 s, unless
        // investigateTime is longer.
        other.investigateTimer = std::max(_c.investigateTime, d / std::max(1.0f, _c.walkSpeed) + 3);
    }
}

Vec3 SeekerPatrol::PredictLostPoint(const SeekBot& b) const {
    if (!_c.predictiveSearch || !b.seenHasVel) return b.lastSeen;
    const float speed = Length(b.seenVel);
    if (speed < _c.predictMinSpeed) return b.lastSeen;
    const Vec3 ahead =
        b.lastSeen + b.seenVel / speed * std::min(speed * _c.predictLead, _c.predictMaxDist);
    Vec3 point;
    // Moved onto the floor where there is some nearby, but kept at the height of the sighting.
    if (FloorPoint(ahead.x, ahead.z, 12, 4, point)) return {point.x, b.lastSeen.y, point.z};
    return ahead;
}

// Where the head looks.

void SeekerPatrol::LookAroundInPlace(SeekBot& b, float dt) {
    Object& tf = *b.tf;
    b.glanceTimer -= dt;
    if (b.glanceTimer <= 0) {
        const float turn = Rng().Range(45, 115);
        // Turns at least 45 degrees to either side, so each glance is a visible one. At 150
        // degrees per second the widest, 115, takes about 0.77 s, so a short glance may be
        // replaced before it ends.
        b.glanceTargetYaw = ToEuler(tf.Rotation()).y + (Rng().Value() < 0.5f ? -turn : turn);
        b.glanceTimer = Rng().Range(0.5f, 1.2f);
    }
    tf.SetRotation(
        RotateTowards(tf.Rotation(), YawRotation(b.glanceTargetYaw), GlanceTurnRate * dt));
}

// Sets the look and aim targets by priority: a chase, then the bot that is spotting the player,
// then the calmer states, which use AimLoose instead of AimAt.
void SeekerPatrol::UpdateLookTarget(SeekBot& b, float dt) {
    if (!b.look || !b.tf) return;
    BotLook& look = *b.look;
    if (b.alerted) {
        const Vec3 point = b.lastSeen + Vec3(0, LookLift, 0);
        look.LookAt(point);
        look.AimAt(point);
        return;
    }
    const bool spotBot = _c._spotting && _c._spotBot == IndexOf(b);
    if (spotBot && _c.playerTf) {
        look.LookAt(_c.playerBounds.Center());
        look.AimAt(_c.playerBounds.Center());
        return;
    }
    Vec3 point;
    if (b.sniffHold) {
        point = _c.chasePlayer && _c.playerTf ? _c.playerBounds.Center()
                                              : b.tf->Position() + b.tf->Forward() * 4.0f;
    } else if (b.investigating) {
        point = b.investigatePoint + Vec3(0, LookLift, 0);
    } else {
        // The point is kept for 1 to 2.6 s, as a new one each frame would make the head jitter.
        b.poiTimer -= dt;
        if (b.poiTimer <= 0) {
            b.poiPoint = PickPOI(b);
            b.poiTimer = Rng().Range(1, 2.6f);
        }
        point = b.poiPoint;
    }
    look.LookAt(point);
    look.AimLoose(point);
}

Vec3 SeekerPatrol::PickPOI(const SeekBot& b) const {
    // Half the time a random search point, raised by up to 7; otherwise, or with no points, a
    // place 6 to 20 units away within 110 degrees of the bot's facing.
    if (!_c.searchPoints.empty() && Rng().Value() < 0.5f) {
        const Vec3 point =
            _c.searchPoints[static_cast<std::size_t>(Rng().Index(_c.searchPoints.size()))];
        return point + Vec3(0, Rng().Range(0, 7), 0);
    }
    const float yaw = (ToEuler(b.tf->Rotation()).y + Rng().Range(-110, 110)) * Deg2Rad;
    const float distance = Rng().Range(6, 20);
    // Yaw 0 faces along z, hence sine for x and cosine for z.
    return b.tf->Position() +
           Vec3(std::sin(yaw) * distance, Rng().Range(-4, 12), std::cos(yaw) * distance);
}

}  // namespace veil
