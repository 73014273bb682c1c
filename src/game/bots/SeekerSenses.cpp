/*
 * Runs the senses of one seeker bot and turns what they find into pursuit, calls for help and
 * shots. `Detect` is the entry point: it tries sight of the player, then sight of hider bots, and
 * turns to the close sense only when both find nothing. The chosen target updates the bot's timers
 * and last seen place, and then goes to the guns or to the spotting of the player. Sight and the
 * close sense share the paint score `camo01`, which `CanSee` refreshes, so it has to run before
 * the close sense. Both also read the search heat held by the controller, which widens ranges and
 * wears the paint down.
 */
#include "game/bots/SeekerSenses.h"

#include "game/bots/SeekerGuns.h"
#include "game/bots/SeekerPatrol.h"
#include "game/player/Bullet.h"
#include "game/player/Ragdoll.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace veil {

namespace {

constexpr float Largest = std::numeric_limits<float>::max();
constexpr float EyeLift = 8;       ///< World units: a bot's eye without a skinned mesh.
constexpr float HiderAimLift = 6;  ///< World units: where a bot looks at a hider.
constexpr float BareAimLift = 4;   ///< World units: a hider with neither mesh nor capsule.
constexpr float VelocityBlend = 0.4f;
constexpr float SightDrain = 0.7f;  ///< Of a second of sight, lost each second without one.
// Seconds between two reachability checks of a bot, as a path search with possible ray casts is
// too dear for each frame.
constexpr float SniffPathPeriod = 0.4f;
constexpr float SniffPathShare = 2.2f;  ///< Of the sense radius: the longest path that counts.
constexpr float NoBackgroundSquared = 1e-10f;
constexpr float BackgroundGap = 1.5f;  ///< World units past the body's bounds.

Vec3 FlatForward(const Object& tf) { return FlatDirection(tf.Forward(), Axis::Forward); }

/// The flat direction toward `point` lies within the cone.
bool InCone(const Vec3& eye, const Vec3& point, float distance, const Vec3& forward,
            float cosHalf) {
    // The flat offset is divided by the full distance, so its length shrinks as the point gets
    // steeper. Under 0.01, such as less than 1 unit sideways at 100 units away, the point is
    // almost straight above or below. It then has no usable flat direction to normalise and counts
    // as outside the cone.
    const Vec3 flat = Flat(point - eye) / std::max(distance, 0.001f);
    return LengthSquared(flat) > 0.0001f && Dot(glm::normalize(flat), forward) >= cosHalf;
}

}  // namespace

Vec3 SeekerSenses::Eye(const SeekBot& b) {
    return b.smr ? b.smr->WorldBounds().Center() : b.tf->Position() + Vec3(0, EyeLift, 0);
}

// The heat is the share of `escalationFullTime` already spent searching. With a hunt of 120
// seconds, 90 left and a full time of 60, it is 30 / 60 = 0.5. Outside the searching state it is
// 0.
float SeekerSenses::SearchHeat() const {
    if (!_c.searchEscalation || _c.state != BotSeekController::State::Searching) return 0;
    return Clamp01((_c.HuntLength() - _c.timeLeft) / std::max(1.0f, _c.escalationFullTime));
}

// Heat scales the paint score down without changing the stored one. A score of 0.8 at full heat
// with an erosion of 0.5 gives 0.8 * (1 - 0.5) = 0.4.
float SeekerSenses::EffectiveCamo(const SeekBot& b) const {
    return Clamp01(b.camo01 * (1 - _c._searchHeat * _c.escalationCamoErode));
}

void SeekerSenses::Detect(SeekBot& b, float dt) {
    if (!b.tf) return;  // A bot gone in mid-round senses nothing.
    const bool seesPlayer = CanSee(b, dt);
    Object* hider = NearestVisibleHiderBot(b);
    Object* target = nullptr;
    bool isPlayer = false;
    if (seesPlayer) {
        target = _c.playerTf;
        isPlayer = true;
    }
    // A hider takes the player's place only when it is strictly nearer across the floor; at equal
    // distance the player stays the target.
    if (hider && (!target || HorizDist(b.tf->Position(), hider->Position()) <
                                 HorizDist(b.tf->Position(), _c.playerTf->Position()))) {
        target = hider;
        isPlayer = false;
    }
    bool sniffed = false;
    // A target in plain sight wipes the progress of the close sense, which has to start from zero
    // once sight is lost.
    if (target) {
        b.sniff01 = b.sniffHoldTimer = 0;
        b.sniffHold = false;
    } else if (_c.proximityReveal) {
        target = ProximitySniff(b, dt, isPlayer, sniffed);
    } else {
        b.sniffHold = false;
    }

    SeekerPatrol& patrol = *_c._patrol;
    if (!target) {
        // Sight time drains instead of dropping to zero, so a target that slips behind something
        // for a moment is not judged anew. Half a second without sight costs 0.35 seconds of it.
        b.sightTimer = std::max(0.0f, b.sightTimer - SightDrain * dt);
        if (!b.alerted) return;
        b.lostTimer += dt;
        // The bot stays alerted until `loseTrack` seconds have passed without a target. Only then
        // does it give up the chase and go to look round.
        if (b.lostTimer < _c.loseTrack) return;
        b.lostTimer = 0;
        b.alerted = false;
        // Predicted once and shared, so the bot and the helpers it calls get the same point.
        const Vec3 lost = patrol.PredictLostPoint(b);
        patrol.BeginInvestigate(b, lost);
        if (_c.packConverge) patrol.CallForBackup(b, lost);
        return;
    }

    const bool wasAlerted = b.alerted;
    const Vec3 at = target->Position();
    if (wasAlerted) {
        b.investigating = false;
        if (dt > 0.0001f) {
            // Needs the previous `lastSeen`, which is why that field is overwritten only further
            // down. The first sample is taken whole and later ones are blended in at 0.4: a speed
            // of 10 followed by a sample of 20 becomes 14.
            const Vec3 v = Flat(at - b.lastSeen) / dt;
            b.seenVel = b.seenHasVel ? b.seenVel + (v - b.seenVel) * VelocityBlend : v;
            b.seenHasVel = true;
        }
    } else {
        // A fresh sighting ends the patrol leg: the search point is given back before its index is
        // forgotten, and the progress watch starts again from where the bot stands.
        patrol.ReleaseClaim(b.targetIdx);
        b.targetIdx = -1;
        b.progressTimer = 0;
        b.progressAnchor = b.tf->Position();
        b.seenHasVel = false;
        b.seenVel = {};
        b.investigating = false;
    }
    b.alerted = true;
    b.lastSeen = at;
    b.lostTimer = 0;
    if (_c.packConverge) {
        b.backupTimer -= dt;
        // Help is called at once on a fresh sighting, then again each `convergeInterval` seconds
        // while the target is held.
        if (!wasAlerted || b.backupTimer <= 0) {
            patrol.CallForBackup(b, at);
            b.backupTimer = _c.convergeInterval;
        }
    }
    b.sightTimer += dt;
    const float d = HorizDist(b.tf->Position(), at);
    float catchDistance = _c.catchRange;
    if (isPlayer && _c.camoAffectsVision) {
        // Slides from `catchRange` at no match to `minCatchRange` at a full one. With 10 and 4, a
        // score of 0.5 gives 7.
        catchDistance += (_c.minCatchRange - _c.catchRange) * Clamp01(b.camo01);
    }
    // A target that is merely seen must stay in sight for `spotHold` seconds or be within the
    // catch distance. One found by the close sense has already served its time there and skips the
    // wait.
    if (!sniffed && b.sightTimer < _c.spotHold && d >= catchDistance) return;
    if (!isPlayer || !_c.chasePlayer) {
        _c._guns->FireAtTarget(b, target, isPlayer);
    } else if (!_c._spotting) {
        _c.BeginSpot(b);
    }
}

// Works out how far the player can be seen, then tests three heights of the body, so one that is
// partly covered can still be noticed. The first point in range, in the cone and with a clear line
// settles it.
bool SeekerSenses::CanSee(SeekBot& b, float dt) {
    if (!_c.chasePlayer || !b.tf || !_c.playerTf) return false;
    const Vec3 eye = Eye(b);
    const Vec3 center = _c.playerBounds.Center();
    const bool judgesPaint = _c.camoAffectsVision && _c.paint;
    if (judgesPaint) {
        // The timer runs down even while the player is too far to be judged, so the paint is
        // usually scored as soon as they come within range. Between refreshes the last score
        // stands.
        b.camoTimer -= dt;
        // The search heat stretches sight beyond `visionRange`, so the paint is judged as far as
        // a bare player could be seen; else a far seeker would see a painted player as bare.
        const float judged =
            _c.visionRange * std::max(1.0f, 1 + _c._searchHeat * _c.escalationRangeBoost);
        if (Distance(eye, center) <= judged && b.camoTimer <= 0) {
            b.camo01 = ComputeCamo01(eye);
            b.camoTimer = _c.camoRefresh;
        }
    }
    const float heat = _c._searchHeat;
    const float e = judgesPaint ? EffectiveCamo(b) : 0;
    // Paint pulls the range toward `minVisionRange`, then heat stretches the result. With ranges
    // of 40 and 10, a worn score of 0.5 gives 25; a heat of 1 with a boost of 0.5 makes that 37.5.
    float range = (_c.visionRange + (_c.minVisionRange - _c.visionRange) * e) *
                  (1 + heat * _c.escalationRangeBoost);
    // Applied after paint and heat, so for a player high above the floor the range cannot fall
    // below `highVisionRange`, however good the match.
    if (_c.highExposureBoost && center.y > _c.floorY + _c.exposedHeightAboveFloor) {
        range = std::max(range, _c.highVisionRange);
    }
    const float close = _c.catchRange + (_c.minCatchRange - _c.catchRange) * e;
    const float half = _c.playerBounds.Extents().y;
    const float cosHalf = std::cos(_c.visionAngle * 0.5f * Deg2Rad);
    const Vec3 forward = FlatForward(*b.tf);
    for (const Vec3& point :
         {center, center + Vec3(0, 0.6f * half, 0), center - Vec3(0, 0.5f * half, 0)}) {
        const float dist = Distance(eye, point);
        if (dist > range) continue;
        // Within `close` the bot notices the player even behind its back, but the line must still
        // be clear.
        if (!InCone(eye, point, dist, forward, cosHalf) && dist > close) continue;
        // The ray ends one unit short of the point, so whatever lies in that last unit does not
        // hide the player.
        if (_c._rays.LineClear(eye, (point - eye) / std::max(dist, 0.001f), dist - 1)) return true;
    }
    return false;
}

Object* SeekerSenses::NearestVisibleHiderBot(SeekBot& b) {
    if (_c.targets.empty() || !b.tf) return nullptr;
    const Vec3 eye = Eye(b);
    const Vec3 forward = FlatForward(*b.tf);
    const float cosHalf = std::cos(_c.visionAngle * 0.5f * Deg2Rad);
    Object* best = nullptr;
    float bestDistance = Largest;
    // Goes backwards because entries are erased on the way; the indices still to visit stay valid.
    // Targets that are gone, inactive or ragdolling leave the shared list here, for all bots.
    for (std::size_t i = _c.targets.size(); i-- > 0;) {
        Object* t = _c.targets[i];
        if (!t || !t->Active() || TargetIsCorpse(t)) {
            _c.targets.erase(_c.targets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Vec3 aim = t->Position() + Vec3(0, HiderAimLift, 0);
        float range = _c.visionRange;
        if (_c.highExposureBoost && aim.y > _c.floorY + _c.exposedHeightAboveFloor) {
            range = std::max(_c.visionRange, _c.highVisionRange);
        }
        const float dist = Distance(eye, aim);
        // Dropping hiders no nearer than the best so far comes before the ray cast, which saves
        // casts.
        if (dist > range || dist >= bestDistance) continue;
        if (!InCone(eye, aim, dist, forward, cosHalf) && dist > _c.catchRange) continue;
        if (_c._rays.LineClear(eye, (aim - eye) / std::max(dist, 0.001f), dist - 1.5f)) {
            best = t;
            bestDistance = dist;
        }
    }
    return best;
}

// Builds up `sniff01` while a close target is held and returns that target only once it reaches 1.
// Until then the result is null, though `sniffHold` marks that something is being sensed. Losing
// the candidate clears the progress.
Object* SeekerSenses::ProximitySniff(SeekBot& b, float dt, bool& isPlayer, bool& sniffed) {
    isPlayer = sniffed = false;
    if (b.sniffSuppressTimer > 0) {
        b.sniffHold = false;
        b.sniff01 = b.sniffHoldTimer = 0;
        b.sniffSuppressTimer -= dt;
        return nullptr;
    }
    Object* t = NearestSniffTarget(b, dt, isPlayer);
    if (!t) {
        b.sniff01 = b.sniffHoldTimer = 0;
        b.sniffHold = false;
        return nullptr;
    }
    b.sniffHold = true;
    b.sniffHoldTimer += dt;
    const Vec3 eye = Eye(b);
    const Vec3 point = isPlayer ? _c.playerBounds.Center() : HiderAimPoint(*t);
    const float dist = Distance(eye, point);
    // Under 0.01 units there is no direction to cast along, so the target counts as unblocked.
    const bool blocked = dist >= 0.01f && !_c._rays.LineClear(eye, (point - eye) / dist, dist - 1);
    float time = std::max(0.25f, _c.sniffTime);
    if (isPlayer && _c.camoAffectsVision) {
        // A `sniffCamoMul` below 1 makes paint slow the sense. With 0.5 and a full worn score, a
        // time of 2 seconds becomes 2 / 0.5 = 4; a clear line with a speedup of 2 brings it back
        // to 2.
        time /= std::max(0.05f, 1 + (_c.sniffCamoMul - 1) * std::max(0.0f, EffectiveCamo(b)));
    }
    if (!blocked) time /= std::max(1.0f, _c.sniffExposedSpeedup);
    const float heatFactor = 1 + (_c.escalationSniffSpeedup - 1) * Clamp01(_c._searchHeat);
    b.sniff01 += dt / (time * heatFactor);
    if (b.sniff01 >= 1) {
        b.sniff01 = 1;
        sniffed = true;
        return t;
    }
    // A hold that runs this long without success is dropped, and the sense rests for
    // `sniffCooldown`. The search point is marked as checked while its index is still known, then
    // its route is cleared, so the bot does not linger there.
    if (b.sniffHoldTimer >= _c.sniffMaxHold) {
        b.sniffHoldTimer = b.sniff01 = 0;
        b.sniffHold = false;
        b.sniffSuppressTimer = _c.sniffCooldown;
        if (b.targetIdx >= 0) {
            _c._patrol->MarkChecked(b.targetIdx);
            b.corners.clear();
            b.targetIdx = -1;
        }
    }
    return nullptr;
}

// Picks the nearest candidate by floor distance, leaving out those too high above the floor, and
// returns it only when the barrier check passes. The player is tried first and wins a tie.
Object* SeekerSenses::NearestSniffTarget(SeekBot& b, float dt, bool& isPlayer) {
    isPlayer = false;
    const float radius =
        std::max(0.5f, _c.sniffRadius * (1 + _c._searchHeat * _c.escalationRangeBoost));
    float best = radius;
    Object* candidate = nullptr;
    Vec3 center;
    const Vec3 at = b.tf->Position();
    if (_c.chasePlayer && _c.playerTf &&
        _c.playerBounds.Center().y - _c.floorY <= _c.sniffMaxHeight) {
        const float d = HorizDist(at, _c.playerBounds.Center());
        if (d < best) {
            best = d;
            candidate = _c.playerTf;
            center = _c.playerBounds.Center();
            isPlayer = true;
        }
    }
    for (std::size_t i = _c.targets.size(); i-- > 0;) {
        Object* t = _c.targets[i];
        if (!t || !t->Active()) {
            _c.targets.erase(_c.targets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A ragdolling target is passed over here but stays in the list; the sight search is what
        // removes it.
        if (TargetIsCorpse(t) || t->Position().y - _c.floorY > _c.sniffMaxHeight) continue;
        const float d = HorizDist(at, t->Position());
        if (d < best) {
            best = d;
            candidate = t;
            center = t->Position();
            isPlayer = false;
        }
    }
    if (!candidate) return nullptr;
    // The answer is kept on the bot between checks, and this timer runs only while there is a
    // candidate.
    b.sniffPathTimer -= dt;
    if (b.sniffPathTimer <= 0) {
        b.sniffReachable = SniffBarrierOK(b, center);
        b.sniffPathTimer = SniffPathPeriod;
    }
    return b.sniffReachable ? candidate : nullptr;
}

// A target passes when the bot could walk to it by a short way. Failing that, and only with
// `sniffThroughFurniture`, it passes when nothing on the straight line except characters would
// stop a shot.
bool SeekerSenses::SniffBarrierOK(SeekBot& b, const Vec3& targetCenter) {
    if (SniffReachable(b.tf->Position(), targetCenter)) return true;
    if (!_c.sniffThroughFurniture) return false;
    const Vec3 eye = Eye(b);
    const float dist = Distance(eye, targetCenter);
    if (dist < 0.5f) return true;
    for (const RayHit& hit : _c._rays.CastAll(eye, (targetCenter - eye) / dist, dist)) {
        if (!_c._rays.IsCharacter(hit.collider) && Bullet::BlocksShot(hit.object)) return false;
    }
    return true;
}

bool SeekerSenses::SniffReachable(const Vec3& from, const Vec3& target) {
    std::vector<Vec3> corners;
    if (!_c._patrol->ComputePath(from, target, corners)) return false;
    // The way must end near the target, since a path may stop short of it. `corners.back()` relies
    // on `ComputePath` leaving at least one corner when it succeeds.
    if (HorizDist(corners.back(), target) > 2 * _c.arriveDistance) return false;
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    // Keeps out targets that are near in a straight line but a long walk away. A sense radius of
    // 10 allows 22 units; heat does not stretch this limit.
    return length <= SniffPathShare * _c.sniffRadius;
}

bool SeekerSenses::TargetIsCorpse(Object* t) {
    if (!t) return false;
    // Looks the ragdoll up once per object id and keeps it. An object without one is asked again
    // on each call, so a ragdoll added later is still found.
    Ref<Ragdoll>& known = _c.targetRagdoll[t->GetId()];
    if (!known) known = t->Get<Ragdoll>();
    return known && known->IsRagdolling();
}

Vec3 SeekerSenses::HiderAimPoint(Object& t) {
    if (auto* smr = t.GetInChildren<SkinnedMeshRenderer>()) return smr->WorldBounds().Center();
    if (auto* cc = t.Get<CharacterController>()) return cc->Bounds().Center();
    return t.Position() + Vec3(0, BareAimLift, 0);
}

float SeekerSenses::ComputeCamo01(const Vec3& eye) {
    const Color bg = ColorBehindPlayer(eye);
    // Grey is what `ColorBehindPlayer` returns when it finds no surface, and with nothing to blend
    // into the score is 0.
    const Color diff = bg - Colors::Grey;
    if (diff.r * diff.r + diff.g * diff.g + diff.b * diff.b + diff.a * diff.a <
        NoBackgroundSquared) {
        return 0;
    }
    return _c.CamoMatch(_c.playerAvgColor, bg);
}

float BotSeekController::CamoMatch(const Color& body, const Color& behind) const {
    // The match falls in a straight line from 1 at equal colours to 0 at the tolerance, before
    // smoothing. A distance of 0.1 with a tolerance of 0.4 gives 0.75. The floor of 0.05 prevents
    // division by zero.
    const float m = 1 - Clamp01(ColorDist(body, behind) / std::max(0.05f, camoMatchTolerance));
    return Clamp01(camoStrength * SmoothStep(m));
}

Color SeekerSenses::ColorBehindPlayer(const Vec3& eye) {
    const Vec3 c = _c.playerBounds.Center();
    // With the eye almost at the body's centre there is no line of sight to follow.
    if (LengthSquared(c - eye) < 0.01f) return Colors::Grey;
    const Vec3 dir = glm::normalize(c - eye);
    const RayHit* hit = BackgroundHit(_c._rays, _c.playerBounds, dir, _c.visionRange);
    return hit ? _c._rays.Sampler().ColorAtHit(*hit) : Colors::Grey;
}

const RayHit* SeekerSenses::BackgroundHit(BotRays& rays, const Bounds& body, const Vec3& dir,
                                          float length) {
    const Vec3 c = body.Center();
    // Half the diagonal of the bounds reaches past the body from any side. Extents of 2, 3 and 6
    // have length 7, so the ray starts 8.5 units from the centre.
    const float skip = Length(body.Extents()) + BackgroundGap;
    rays.CastAll(c + dir * skip, dir, length);
    if (const RayHit* hit = rays.NearestSolid(true)) return hit;
    // A player closer to a wall than the ray's start has it begin outside the room, where
    // nothing lies; what the seeker sees behind them then is the wall they lean on.
    rays.CastAll(c, dir, skip);
    return rays.NearestSolid(true);
}

}  // namespace veil
