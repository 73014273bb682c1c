/*
 * Plays a seeded round in the game scene and measures how the bots and the player's hiding turned
 * out. Construction fills in a player and a body paint if the scene has none, steps one frame,
 * then caches pointers to the round's parts; the other methods work through those pointers, so
 * they must be looked up again once the scene is replaced. Time passes only through Frame, by one
 * fixed step. BackdropColor picks a colour by the seekers' own score, and PaintBody can then lay
 * it on the body.
 */
#include "BotMatch.h"

#include "game/bots/BotHideController.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/BotRays.h"
#include "game/bots/BotSeekController.h"
#include "game/bots/SeekerSenses.h"
#include "game/common/PlayerRef.h"
#include "game/paint/Eyedropper.h"
#include "game/paint/PaintCanvas.h"
#include "game/paint/VeilskinPaint.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/anim/Animator.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"

namespace veil::playtest {

BotMatch::BotMatch(std::uint64_t seed, double slowClockMs)
    : driver({.seed = seed, .scene = "SampleScene", .slowClockMs = slowClockMs}),
      world(driver.GetWorld()) {
    // The character choice records the player; until it does, the first character plays.
    if (!PlayerRef::Active()) PlayerRef::SetActive(FindInScene("Vuzo"));
    // Until the scene carries the body paint, the match brings its own.
    if (!FindComponent<VeilskinPaint>(Include::Inactive)) {
        Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    }
    // The lookup comes after one step, so that it also finds what the first frame brings up.
    Frame();
    FindParts();
}

// A part that the scene lacks stays null. Start passes over a null `levels`, PaintBody a null
// `paint` and BackdropColor a null `seek`; `gmm` and `hide` must be there for the methods that use
// them.
void BotMatch::FindParts() {
    player = PlayerRef::Active();
    gmm = FindComponent<GameModeManager>();
    levels = FindComponent<LevelManager>();
    hide = FindComponent<BotHideController>();
    seek = FindComponent<BotSeekController>();
    paint = FindComponent<VeilskinPaint>(Include::Inactive);
}

void BotMatch::Frame() { world.Step(Driver::FrameSeconds); }

void BotMatch::Start(int room, bool playerSeeks) {
    // The room is set before the mode starts, so the round begins in it.
    if (levels) levels->SetLevel(room);
    if (playerSeeks) {
        gmm->StartMode1();
    } else {
        gmm->StartMode2();
    }
    Frame();
}

void BotMatch::PlacePlayer(const Vec3& at, float yaw) {
    auto* cc = player->Get<CharacterController>();
    // The controller is off while the pose is written, and on afterwards whatever it was before.
    if (cc) cc->SetEnabled(false);
    player->SetPose({at.x, at.y, at.z}, FromEuler({0, yaw, 0}));
    if (cc) cc->SetEnabled(true);
}

void BotMatch::PaintBody(const Color& color) {
    if (PaintCanvas* canvas = paint ? paint->BodyCanvas() : nullptr) canvas->Clear(color);
}

// Walks a grid over the mesh's bounds at the height of its lowest vertex and snaps each grid point
// to the mesh, so a result can lie up to 1 unit off the grid. `step` must be above zero or the
// loops never end.
std::vector<Vec3> BotMatch::OpenFloorPoints(float clearance, float step) const {
    const NavTriangulation mesh = Use<Navigation>().Triangulate();
    std::vector<Vec3> points;
    if (mesh.vertices.empty()) return points;
    float floorY = mesh.vertices.front().y;
    Bounds bounds = Bounds::Around(mesh.vertices.front());
    for (const Vec3& v : mesh.vertices) {
        floorY = std::min(floorY, v.y);
        bounds.Enclose(v);
    }
    std::vector<Collider*> near;
    for (float x = bounds.min.x; x <= bounds.max.x; x += step) {
        for (float z = bounds.min.z; z <= bounds.max.z; z += step) {
            NavHit hit;
            if (!Use<Navigation>().SamplePosition({x, floorY, z}, 1, hit)) continue;
            if (hit.position.y > floorY + 1) continue;
            // The sphere's underside is 0.5 above the floor, which keeps the floor itself from
            // counting as an obstacle: with a clearance of 2 the centre is 2.5 up.
            const Vec3 body = hit.position + Vec3(0, clearance + 0.5f, 0);
            Use<Physics>().OverlapSphere(body, clearance, Layers::DefaultRaycast, near,
                                         Triggers::Ignore);
            const bool crowded = std::ranges::any_of(
                near, [](Collider* c) { return !dynamic_cast<CharacterController*>(c); });
            if (!crowded) points.push_back(hit.position);
        }
    }
    return points;
}

std::string BotMatch::NotHidden(const BotHideController::Bot& bot) const {
    std::string wrong;
    const auto amiss = [&](bool bad, const char* what) {
        if (bad) wrong += (wrong.empty() ? "" : ", ") + std::string(what);
    };
    // An exact comparison serves here, since a bot that never moved still has the very position
    // that was stored.
    amiss(bot.tf->Position() == bot.originPos, "at its origin");
    amiss(bot.anim->GetInteger(BotHideController::PoseHash) == 0, "not posed");
    amiss(bot.smr->GetMaterial()->baseColor == bot.originColor, "not tinted");
    amiss(bot.tf->Get<BotNameTag>()->Tag()->ActiveSelf(), "tag shown");
    amiss(std::abs(bot.tf->LocalScale().x - hide->botScaleInMode1) > 1e-4f, "not shrunk");
    // The room's floor is at -8. Feet at -8.7 are within the 1 unit allowed below, yet are
    // reported as sunk; feet at -5 pass only in pose 1.
    const float feet = bot.smr->WorldBounds().min.y;
    amiss(feet < -8.5f, "sunk in the floor");
    // A bot that hides on the floor stands on it; one that clings to a wall, in the climbing
    // pose, is well up it.
    const bool onFloor = std::abs(feet + 8) <= 1;
    const bool upAWall = bot.anim->GetInteger(BotHideController::PoseHash) == 1 && feet > -6;
    amiss(!onFloor && !upAWall, "neither on the floor nor up a wall");
    return wrong;
}

int BotMatch::HidersWaiting() const {
    int waiting = 0;
    for (const BotHideController::Bot& bot : hide->Bots()) {
        waiting += bot.anim->GetInteger(BotHideController::PoseHash) == 0;
    }
    return waiting;
}

Color BotMatch::BackdropColor() const {
    // Seekers judge the paint against what lies behind the body along their line of sight, from
    // as far as they see; so it is looked at from the walkable floor in rings around the body,
    // at a seeker's eye height, wherever nothing hides the body.
    constexpr float Rings[] = {10, 18, 26, 34, 42};  ///< World units from the body.
    constexpr int Directions = 24;
    Bounds body;
    if (!seek || !RenderedBounds(*player, body)) return Colors::White;
    const Vec3 centre = body.Center();
    const float floorY = seek->FloorY();
    const float eyeHeight = seek->Bots().empty() || !seek->Bots().front().tf
                                ? 7.0f
                                : SeekerSenses::Eye(seek->Bots().front()).y - floorY;
    BotRays rays;
    std::vector<Color> seen;   ///< As the seekers read each background.
    std::vector<Color> taken;  ///< As the eyedropper takes it.
    for (const float ring : Rings) {
        for (int k = 0; k < Directions; ++k) {
            const float turn = 2 * Pi * static_cast<float>(k) / Directions;
            // 24 directions are 15 degrees apart, starting at +z, so the five rings give at most
            // 120 viewpoints.
            const Vec3 foot = centre + ring * Vec3(std::sin(turn), 0, std::cos(turn));
            NavHit floor;
            if (!Use<Navigation>().SamplePosition({foot.x, floorY, foot.z}, 1, floor) ||
                floor.position.y > floorY + 1) {
                continue;
            }
            const Vec3 eye{foot.x, floorY + eyeHeight, foot.z};
            const Vec3 dir = Normalized(centre - eye);
            if (!rays.LineClear(eye, dir, Distance(eye, centre) - 1)) continue;
            const RayHit* hit = SeekerSenses::BackgroundHit(rays, body, dir, seek->visionRange);
            if (!hit) continue;
            seen.push_back(rays.Sampler().ColorAtHit(*hit));
            const Renderer* renderer = hit->object->GetInParents<Renderer>();
            const std::shared_ptr<Material> material = renderer->SharedMaterial();
            // Without a mesh collider or an albedo, the colour that the seekers read at the same
            // hit stands in, so both lists stay equally long.
            const std::optional<Color> albedo =
                material && dynamic_cast<const MeshCollider*>(hit->collider)
                    ? Eyedropper::Albedo(*material, hit->textureCoord)
                    : std::nullopt;
            taken.push_back(albedo.value_or(seen.back()));
        }
    }
    Color best = Colors::White;
    float bestScore = -1;
    // The sum favours a colour that does fairly well everywhere: scores of 0.6 and 0.6 beat 0.9
    // and 0.2. Ties keep the earlier candidate, and with no samples the result is white.
    for (const Color& candidate : taken) {
        float score = 0;
        for (const Color& behind : seen) score += seek->CamoMatch(candidate, behind);
        if (score > bestScore) best = candidate, bestScore = score;
    }
    return best;
}

}  // namespace veil::playtest
