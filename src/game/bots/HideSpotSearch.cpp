/*
 * Finds hiding spots for the bots and moves the bots into them. A search takes one snapshot of the
 * player's view, scores a spot behind the listed furniture, adds open-floor spots when that yields
 * few, sorts by score and hands the spots out greedily. AssignAndHideRoutine keeps its progress in
 * _pending, which FinishNow takes over to complete the search and place the bots; AssignSpots runs
 * the same steps at once but only returns the pairs. BuildHideObjects and BuildClimbSurfaces must
 * have filled the controller's lists beforehand. Ray casts share the controller's _rays, so the
 * code finishes with a hit, or copies it, before casting again.
 */
#include "game/bots/HideSpotSearch.h"

#include <algorithm>

#include "game/bots/BotHideController.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotRoom.h"
#include "game/common/PlayerRef.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// World units: eye-level over a floor spot, where the cover and background rays aim.
constexpr float SpotEyeLift = 6;
/// Score terms.
constexpr float CoverScore = 1.5f;
constexpr float ColorScore = 2;
constexpr float ColorSpread = 0.9f;  ///< Colour distance at which the match is worth nothing.
constexpr float OutOfViewScore = 0.8f;
// Cosine of the angle off the view direction: 0.2 is about 78 degrees, so a spot counts as out of
// view only well to the side or behind.
constexpr float OutOfViewDot = 0.2f;
constexpr float DistanceScore = 0.6f;
constexpr float DistanceFull = 60;   ///< World units from the player for the full term.
constexpr float GridPenalty = 0.5f;  ///< Open floor is worse than any furniture of its worth.
constexpr float GridStep = 30;       ///< World units between open-floor candidates.
// Half the diagonal of a 30-unit grid cell is about 21.2, so a reach of 22 leaves no gap in the
// middle of a cell.
constexpr float GridReach = 22;
constexpr float FloorBand = 5;
constexpr float BehindGap = 2;  ///< World units past a piece's far side.
constexpr float BackgroundLength = 50;
constexpr float BackgroundStart = 1.5f;
constexpr float ContactLift = 1.5f;
constexpr float ContactLength = 16;
constexpr int WallTries = 8;
constexpr float WallMargin = 2;  ///< World units kept from a surface's top and bottom.
// The probe starts 4 units outside the bounding box and runs 8, so it finds a surface lying up to
// 4 units inside the box face.
constexpr float WallProbeOut = 4;
constexpr float WallProbeLength = 8;
constexpr float WallSpread = 0.7f;  ///< Share of the face's half-width that a cling may use.
constexpr float WallClearance = 3;
constexpr int WallPose = 1;
constexpr int FirstPose = 1, LastPose = 4;
constexpr float PathReach = 18;

// True when any of the words occurs anywhere in the name; case matters, so "Floor" matches
// "FloorLamp" but not "floor".
bool Named(const std::string& name, std::initializer_list<const char*> words) {
    return std::ranges::any_of(words,
                               [&](const char* w) { return name.find(w) != std::string::npos; });
}

// Horizontal direction of v. Below a length of 0.1 (0.01 squared) there is no usable direction, so
// a fixed axis is returned instead of dividing by almost zero.
Vec3 FlatUnit(const Vec3& v) {
    const Vec3 flat = Flat(v);
    return LengthSquared(flat) < 0.01f ? Axis::Forward : glm::normalize(flat);
}

double RealSeconds() { return World::Current().RealClock().Seconds(); }

}  // namespace

void HideSpotSearch::BuildHideObjects() {
    // Cleared before the room lookup, so a missing room leaves an empty list rather than pieces
    // from an earlier room.
    _c.hideObjects.clear();
    Object* room = BotRoom::Find(_c.roomRootName);
    if (!room) {
        Log::Warning("[BotHide] room '{}' not found.", _c.roomRootName);
        return;
    }
    for (MeshRenderer* renderer : room->AllInChildren<MeshRenderer>()) {
        if (BotRoom::IsFurniture(*renderer)) _c.hideObjects.emplace_back(renderer);
    }
}

void HideSpotSearch::BuildClimbSurfaces() {
    _c.climbSurfaces.clear();
    Object* room = BotRoom::Find(_c.roomRootName);
    if (!room) return;
    for (MeshRenderer* renderer : room->AllInChildren<MeshRenderer>()) {
        // The extra 3 leaves room for WallMargin. With a minimum height of 10, a 13-unit wall
        // standing at bot level allows clings from 10 to 11 (13 less the margin of 2).
        if (renderer->WorldBounds().Size().y < _c.wallHideMinHeight + 3) continue;
        if (Named(renderer->Owner().name, {"Floor", "Ceil", "Rug", "Cards", "Roof"})) continue;
        _c.climbSurfaces.emplace_back(renderer);
    }
}

// Every part has a fallback: without a camera the eye is 4 units above the player and looks where
// the player faces, and without either the defaults of View stand. The bot height comes from the
// first bot alone and then serves for all of them.
HideSpotSearch::View HideSpotSearch::TakeView() const {
    View view;
    Object* player = PlayerRef::Resolve(_c.playerName);
    if (player) view.pPos = player->Position();
    const Camera* camera = Camera::Main();
    view.eye = camera ? camera->Owner().Position() : view.pPos + Vec3(0, 4, 0);
    if (camera) {
        view.fwd = camera->Owner().Forward();
    } else if (player) {
        view.fwd = player->Forward();
    }
    if (!_c.bots.empty() && _c.bots.front().tf) view.botY = _c.bots.front().tf->Position().y;
    return view;
}

Routine HideSpotSearch::AssignAndHideRoutine() {
    _pending = Pending{.view = TakeView(), .pieces = _c.hideObjects};
    // _pending is tested again after each frame because FinishNow or Cancel may have emptied it
    // during the wait; the FinishNow below then does nothing.
    while (_pending && ScorePieces(_pending->pieces, _pending->next, _pending->view,
                                   _pending->cands, SliceSeconds)) {
        co_await NextFrame();
    }
    FinishNow();
}

void HideSpotSearch::FinishNow() {
    if (!_pending) return;
    // The search is moved out and _pending reset before any work, so UnderWay already answers
    // false while the bots are being placed.
    Pending search = std::move(*_pending);
    _pending.reset();
    // Coming from the routine, next is already at the end and this adds nothing; called midway, it
    // scores the rest without a time limit.
    ScorePieces(search.pieces, search.next, search.view, search.cands, std::nullopt);
    Place(Finish(search.cands, search.view), search.view);
}

bool HideSpotSearch::ScorePieces(const std::vector<Ref<Renderer>>& pieces, std::size_t& next,
                                 const View& view, std::vector<Cand>& cands,
                                 std::optional<double> slice) {
    const double sliceStart = slice ? RealSeconds() : 0;
    while (next < pieces.size()) {
        const Ref<Renderer>& piece = pieces[next++];
        // An empty reference is passed over; next has already moved on, so it is not looked at
        // again.
        if (!piece) continue;
        cands.push_back(ScoreObject(*piece, view));
        // The clock is read only after a piece is scored, so each call makes progress even if one
        // piece outlasts the slice. True may be returned after the very last piece; the next call
        // then answers false.
        if (slice && RealSeconds() - sliceStart > *slice) return true;
    }
    return false;
}

// Moves no bot and leaves _pending alone, but draws random numbers and may add colliders to
// furniture while sampling colours.
std::vector<HideSpotSearch::Pair> HideSpotSearch::AssignSpots() {
    const View view = TakeView();
    std::vector<Cand> cands;
    std::size_t next = 0;
    ScorePieces(_c.hideObjects, next, view, cands, std::nullopt);
    return Finish(cands, view);
}

std::vector<HideSpotSearch::Pair> HideSpotSearch::Finish(std::vector<Cand>& cands,
                                                         const View& view) {
    // Floor spots are added before the sort so they compete with the furniture by score;
    // AssignFromCands relies on the best coming first.
    AddGridHideCands(cands, view);
    std::sort(cands.begin(), cands.end(),
              [](const Cand& a, const Cand& b) { return a.score > b.score; });
    return AssignFromCands(cands);
}

void HideSpotSearch::Place(const std::vector<Pair>& pairs, const View& view) {
    for (const auto& [bot, spot] : pairs) {
        bool onWall = false;
        const std::size_t surfaces = _c.climbSurfaces.size();
        // The chance is rolled once per bot, and then up to WallTries random surfaces are tried. A
        // bot that clings leaves its assigned spot unused; one whose tries all fail takes that
        // spot after all.
        if (surfaces > 0 && Rng().Value() < _c.wallHideChance) {
            for (int attempt = 0; attempt < WallTries && !onWall; ++attempt) {
                Renderer* surface =
                    _c.climbSurfaces[static_cast<std::size_t>(Rng().Index(surfaces))];
                Vec3 wallSpot;
                Quat rot;
                Color camo;
                if (surface && TryWallSpot(*surface, view.pPos, view.botY, wallSpot, rot, camo)) {
                    TeleportAndHideWall(bot, wallSpot, rot, camo);
                    onWall = true;
                }
            }
        }
        if (!onWall) TeleportAndHide(bot, spot);
    }
}

HideSpotSearch::Cand HideSpotSearch::ScoreObject(Renderer& o, const View& view) {
    Cand cand;
    cand.spot = HideSpotBehind(o, view.pPos, view.botY);
    const Color color = SampleContactColor(cand.spot, &o);
    // The random part is only ever a bonus: a negative spotRandomness is clamped to 0, which makes
    // the ranking depend on the score terms alone.
    cand.score =
        ScoreSpot(cand.spot, color, view) + Rng().Value() * std::max(0.0f, _c.spotRandomness);
    return cand;
}

Vec3 HideSpotSearch::HideSpotBehind(const Renderer& obj, const Vec3& playerPos, float botY) {
    const Vec3 pivot = obj.Owner().Position();
    const Vec3 d = FlatUnit(pivot - playerPos);
    const Vec3 extents = obj.WorldBounds().Extents();
    // The larger half-extent is used whichever side the player is on. With the player at the
    // origin, a pivot at x = 10 and half-extents of 3 by 1, the spot lies at x = 10 + 3 + 2 = 15.
    // The distance counts from the pivot, not the centre of the bounds.
    Vec3 spot = pivot + d * (std::max(extents.x, extents.z) + BehindGap);
    spot.y = botY;
    return spot;
}

// Adds up to four terms, at most 1.5 + 2 + 0.8 + 0.6 = 4.9. The camo argument is the colour the
// bot would wear at the spot.
float HideSpotSearch::ScoreSpot(const Vec3& spot, const Color& camo, const View& view) {
    float score = 0;
    const Vec3 toHead = spot + Vec3(0, SpotEyeLift, 0) - view.eye;
    const float headDistance = Length(toHead);
    // The ray stops 2 units short of the bot's head, so a surface right at the spot is not taken
    // for cover. The lower bounds guard against an eye that coincides with the head.
    _c._rays.CastAll(view.eye, toHead / std::max(headDistance, 0.01f),
                     std::max(0.0f, headDistance - 2));
    if (_c._rays.NearestSolid()) score += CoverScore;
    const float k = ColorDist(camo, ColorBehind(spot, view.eye));
    // Falls linearly and never below 0: a colour distance of 0.45 earns 2 * (1 - 0.5) = 1, and 0.9
    // or more earns nothing.
    score += ColorScore * (1 - std::min(1.0f, k / ColorSpread));
    if (Dot(Normalized(view.fwd), Normalized(spot - view.eye)) < OutOfViewDot) {
        score += OutOfViewScore;
    }
    score += DistanceScore * std::min(1.0f, Distance(spot, view.pPos) / DistanceFull);
    return score;
}

// Colour the player would see past the bot: a level ray from just beyond the spot, heading away
// from the eye. Grey stands in when the eye is directly above or below the spot, as there is no
// direction to follow.
Color HideSpotSearch::ColorBehind(const Vec3& spot, const Vec3& eye) {
    const Vec3 flat = Flat(spot - eye);
    if (LengthSquared(flat) < 0.01f) return Colors::Grey;
    const Vec3 d = glm::normalize(flat);
    const Vec3 from = spot + Vec3(0, SpotEyeLift, 0) + d * BackgroundStart;
    return _c._rays.SurfaceColorAlong(from, d, BackgroundLength, Colors::Grey);
}

void HideSpotSearch::AddGridHideCands(std::vector<Cand>& cands, const View& view) {
    // Three spare candidates beyond the number of bots are enough to skip the grid: with 4 bots, 7
    // furniture spots suffice.
    if (cands.size() >= _c.bots.size() + 3) return;
    const Navigation& nav = Use<Navigation>();
    const NavTriangulation mesh = nav.Triangulate();
    if (mesh.vertices.empty()) return;
    float floorY = std::numeric_limits<float>::max();
    for (const Vec3& v : mesh.vertices) floorY = std::min(floorY, v.y);
    bool any = false;
    Vec2 lo, hi;
    for (const Vec3& v : mesh.vertices) {
        // Only vertices near the lowest one shape the grid: with the floor at -1, anything above 4
        // is ignored, so raised surfaces do not widen it.
        if (v.y > floorY + FloorBand) continue;
        const Vec2 p(v.x, v.z);
        // The first accepted vertex sets both corners; before that lo and hi hold nothing
        // meaningful, which is why any is checked below.
        lo = any ? glm::min(lo, p) : p;
        hi = any ? glm::max(hi, p) : p;
        any = true;
    }
    if (!any) return;
    for (float x = lo.x; x <= hi.x; x += GridStep) {
        for (float z = lo.y; z <= hi.y; z += GridStep) {
            NavHit hit;
            if (!nav.SamplePosition({x, floorY, z}, GridReach, hit)) continue;
            // Sampling may snap a grid point up onto a raised surface, so the height is tested
            // again on the result.
            if (hit.position.y > floorY + FloorBand) continue;
            Cand cand;
            cand.spot = {hit.position.x, view.botY, hit.position.z};
            // The background colour also serves as the bot's own, so the colour term comes out at
            // its full 2 before GridPenalty takes off 0.5.
            const Color own = ColorBehind(cand.spot, view.eye);
            cand.score = ScoreSpot(cand.spot, own, view) - GridPenalty;
            cands.push_back(cand);
        }
    }
}

// Greedy and in bot order: each bot gets the best-scored free spot that keeps the separation from
// those already given out. Expects cands sorted from high to low, and marks the ones it uses.
std::vector<HideSpotSearch::Pair> HideSpotSearch::AssignFromCands(std::vector<Cand>& cands) const {
    std::vector<Pair> pairs;
    std::vector<Vec3> taken;
    const float separation = std::max(0.0f, _c.minHideSeparation);
    for (std::size_t bot = 0; bot < _c.bots.size(); ++bot) {
        Cand* pick = nullptr;
        for (Cand& cand : cands) {
            if (!cand.taken && (taken.empty() || MinDistanceTo(cand.spot, taken) >= separation)) {
                pick = &cand;
                break;
            }
        }
        // When no free spot is far enough away, score gives way to spacing. With a separation of
        // 20, one spot taken and free ones 5 and 12 units from it, the one at 12 is picked.
        if (!pick) {
            // Starts below zero so that a spot at distance 0 from a taken one can still be chosen.
            float farthest = -1;
            for (Cand& cand : cands) {
                if (cand.taken) continue;
                const float d = MinDistanceTo(cand.spot, taken);
                if (d > farthest) {
                    farthest = d;
                    pick = &cand;
                }
            }
        }
        // With the candidates used up, the remaining bots get no pair and Place leaves them where
        // they are.
        if (!pick) break;
        pick->taken = true;
        taken.push_back(pick->spot);
        pairs.emplace_back(bot, pick->spot);
    }
    return pairs;
}

// Returns the largest float for an empty list, so no points means infinitely far.
float HideSpotSearch::MinDistanceTo(const Vec3& p, const std::vector<Vec3>& pts) {
    float nearest = std::numeric_limits<float>::max();
    for (const Vec3& q : pts) nearest = std::min(nearest, Distance(p, q));
    return nearest;
}

// The outputs are reset first and filled only on success. A false result is ordinary, and Place
// just tries another surface.
bool HideSpotSearch::TryWallSpot(Renderer& surf, const Vec3& pPos, float botY, Vec3& spot,
                                 Quat& rot, Color& camo) {
    spot = {};
    rot = {};
    camo = Colors::Grey;
    const Bounds b = surf.WorldBounds();
    // The height band is where the allowed cling heights and the surface overlap. With bots at -1,
    // limits of 10 and 30 and a wall from 0 to 25, lo is 9 and hi is 23; a surface too low gives
    // an empty band.
    const float hi = std::min(botY + _c.wallHideMaxHeight, b.max.y - WallMargin);
    const float lo = std::max(botY + _c.wallHideMinHeight, b.min.y + WallMargin);
    if (hi <= lo) return false;
    const float y = Rng().Range(lo, hi);
    const Vec3 center = b.Center(), extents = b.Extents();
    const Vec3 d = FlatUnit(pPos - center);
    Vec3 n, t;
    float h, w;
    // Picks the box face toward the player by the dominant axis: n points out of that face, h is
    // the half-depth along n, and w the half-width along t.
    if (std::abs(d.x) >= std::abs(d.z)) {
        n = {d.x >= 0 ? 1.0f : -1.0f, 0, 0};
        h = extents.x, t = Axis::Forward, w = extents.z;
    } else {
        n = {0, 0, d.z >= 0 ? 1.0f : -1.0f};
        h = extents.z, t = Axis::Right, w = extents.x;
    }
    // Stays away from the edges: a face with a half-width of 20 allows offsets from -14 to 14.
    const float s = Rng().Range(-WallSpread * w, WallSpread * w);
    const Vec3 from = Vec3(center.x, y, center.z) + n * (h + WallProbeOut) + t * s;
    _c._rays.CastAll(from, -n, WallProbeLength);
    const RayHit* wall = _c._rays.NearestSolid();
    if (!wall) return false;
    const Vec3 flatNormal = Flat(wall->normal);
    // The real surface may be angled differently from its box, so the hit normal is preferred; a
    // nearly vertical normal has no horizontal direction and the box face's is used.
    const Vec3 f = LengthSquared(flatNormal) < 0.01f ? -n : glm::normalize(flatNormal);
    const Vec3 at = wall->point + f * _c.wallClingOffset;
    const Vec3 candidate{at.x, y, at.z};
    // A second ray, out from the wall, rejects spots with something solid within 3 units in front.
    // All that is needed from wall has been read by now.
    _c._rays.CastAll(candidate, f, WallClearance);
    if (_c._rays.NearestSolid()) return false;
    spot = candidate;
    rot = LookRotation(f, Axis::Up);
    camo = SampleContactColor(spot, &surf);
    return true;
}

void HideSpotSearch::TeleportAndHide(std::size_t index, const Vec3& spot) {
    BotHideController::Bot& bot = _c.bots[index];
    if (!bot.tf) return;
    // The controller is off only while the position changes; it must come back on before leaving.
    // Camouflage follows the move because it samples around the bot's current position.
    if (bot.cc) bot.cc->SetEnabled(false);
    bot.tf->SetPosition(spot);
    if (bot.anim) bot.anim->SetFloat(BotHideController::SpeedHash, 0);
    if (bot.cc) bot.cc->SetEnabled(true);
    Camouflage(index);
}

void HideSpotSearch::TeleportAndHideWall(std::size_t index, const Vec3& spot, const Quat& rot,
                                         const Color& camo) {
    BotHideController::Bot& bot = _c.bots[index];
    if (!bot.tf) return;
    if (bot.cc) bot.cc->SetEnabled(false);
    bot.tf->SetPose(spot, rot);
    if (bot.anim) {
        bot.anim->SetFloat(BotHideController::SpeedHash, 0);
        // A cling uses a fixed pose and the colour TryWallSpot sampled, so Camouflage, which would
        // pick a random pose, is not called here.
        bot.anim->SetInteger(BotHideController::PoseHash, WallPose);
    }
    if (bot.cc) bot.cc->SetEnabled(true);
    Tint(index, camo);
    if (_c.botMgr) _c.botMgr->SetTagVisible(bot.tf, false);
}

void HideSpotSearch::Camouflage(std::size_t index) {
    BotHideController::Bot& bot = _c.bots[index];
    if (!bot.tf) return;
    // No fallback object is given, so a bot with nothing within reach turns grey.
    Tint(index, SampleContactColor(bot.tf->Position(), nullptr));
    if (bot.anim)
        bot.anim->SetInteger(BotHideController::PoseHash, Rng().Between(FirstPose, LastPose));
    if (_c.botMgr) _c.botMgr->SetTagVisible(bot.tf, false);
}

void HideSpotSearch::Tint(std::size_t index, const Color& color) {
    BotHideController::Bot& bot = _c.bots[index];
    if (!bot.smr) return;
    if (Material* own = bot.smr->GetMaterial()) own->SetColor(MaterialProperty::BaseColor, color);
}

Color HideSpotSearch::SampleContactColor(const Vec3& botPos, Renderer* fallback) {
    const Vec3 from = botPos + Vec3(0, ContactLift, 0);
    // Kept as a copy, because the following casts would otherwise put the stored hit at risk.
    std::optional<RayHit> best;
    for (const Vec3& dir : {Axis::Down, Axis::Forward, -Axis::Forward, -Axis::Right, Axis::Right}) {
        _c._rays.CastAll(from, dir, ContactLength);
        const RayHit* hit = _c._rays.NearestSolid(true);
        // The nearest of the five hits wins, and on a tie the earlier direction. With the bot's
        // origin on the floor, the floor is ContactLift = 1.5 away, so a wall takes over only when
        // closer than that.
        if (hit && (!best || hit->distance < best->distance)) best = *hit;
    }
    if (best) return _c._rays.Sampler().ColorAtHit(*best);
    return fallback ? SampleObjectColor(*fallback, botPos) : Colors::Grey;
}

// Returns the owner's collider, or adds one built from the mesh; an added collider stays on the
// object, so later calls find it. Null when the renderer is not a MeshRenderer or its mesh is
// missing, unreadable or empty.
MeshCollider* HideSpotSearch::EnsureObjCollider(Renderer& obj) {
    Object& owner = obj.Owner();
    if (auto* existing = owner.Get<MeshCollider>()) return existing;
    auto* plain = dynamic_cast<MeshRenderer*>(&obj);
    if (!plain || !plain->mesh || !plain->mesh->readable || plain->mesh->VertexCount() == 0) {
        return nullptr;
    }
    MeshCollider& added = owner.Add<MeshCollider>();
    added.SetMesh(plain->mesh->SharedGeometry());
    return &added;
}

Color HideSpotSearch::SampleObjectColor(Renderer& obj, const Vec3& botPos) {
    MeshCollider* collider = EnsureObjCollider(obj);
    // The centre of the mesh's texture coordinates is the answer unless the ray below hits the
    // object itself.
    Vec2 uv = TexelSampler::MeshUvCenter(&obj);
    if (collider) {
        const Vec3 from = botPos + Vec3(0, 2, 0);
        const Vec3 offset = obj.WorldBounds().Center() - from;
        const float distance = Length(offset);
        const RayHit* nearest = nullptr;
        for (const RayHit& hit :
             _c._rays.CastAll(from, offset / std::max(distance, 0.001f), distance + 6)) {
            // Hits on other objects are ignored, so something standing between the bot and the
            // piece does not lend its colour. The ray runs 6 units past the centre of the bounds.
            if (hit.collider == collider && (!nearest || hit.distance < nearest->distance)) {
                nearest = &hit;
            }
        }
        if (nearest) uv = nearest->textureCoord;
    }
    return _c._rays.Sampler().SampleTexAtUV(obj.SharedMaterial().get(), uv);
}

Routine HideSpotSearch::HideBot(std::size_t index, Vec3 spot) {
    if (index >= _c.bots.size() || !_c.bots[index].tf) co_return;
    // The bot can disappear while the routine waits, so this reference is tested again after every
    // frame.
    Ref<Object> root = _c.bots[index].tf;
    // Without a complete path lookup the bot heads straight for the spot.
    std::vector<Vec3> way{spot};
    const Navigation& nav = Use<Navigation>();
    NavHit from, to;
    NavPath path;
    if (nav.SamplePosition(root->Position(), PathReach, from) &&
        nav.SamplePosition(spot, PathReach, to) &&
        nav.CalculatePath(from.position, to.position, path) && !path.corners.empty()) {
        way = path.corners;
    }
    float elapsed = 0;
    std::size_t corner = 0;
    while (root && corner < way.size() && elapsed < _c.walkTimeout) {
        const float dt = Time().dt;
        elapsed += dt;
        const Vec3 toCorner = Flat(way[corner] - root->Position());
        // Reaching a corner costs no frame: the loop goes straight on to the next one. This also
        // keeps a zero-length vector away from the normalize below.
        if (Length(toCorner) <= _c.arriveDistance) {
            ++corner;
            continue;
        }
        // The step is capped at the distance left, so the bot cannot overshoot: a step of 1 with
        // 0.4 to go becomes 0.4. It is horizontal, so the bot keeps its height.
        const Vec3 step = glm::normalize(toCorner) * std::min(_c.walkSpeed * dt, Length(toCorner));
        root->SetPosition(root->Position() + step);
        root->SetRotation(LookRotation(toCorner, Axis::Up));
        if (auto* anim = root->GetInChildren<Animator>(Include::Inactive)) {
            anim->SetFloat(BotHideController::SpeedHash, 1);
        }
        co_await NextFrame();
    }
    if (!root) co_return;
    if (auto* anim = root->GetInChildren<Animator>(Include::Inactive)) {
        anim->SetFloat(BotHideController::SpeedHash, 0);
    }
    // Reached on timeout as well as on arrival, so a bot that ran out of time blends in wherever
    // it stopped.
    Camouflage(index);
}

}  // namespace veil
