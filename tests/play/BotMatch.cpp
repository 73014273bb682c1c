#include "BotMatch.h"

#include "game/bots/BotHideController.h"
#include "game/bots/BotSeekController.h"
#include "game/common/PlayerRef.h"
#include "game/common/SurfaceColor.h"
#include "game/paint/PaintCanvas.h"
#include "game/paint/VeilskinPaint.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"

namespace veil::playtest {

BotMatch::BotMatch(std::uint64_t seed)
    : driver({.seed = seed, .scene = "SampleScene"}), world(driver.GetWorld()) {
    // The character choice records the player; until it does, the first character plays.
    if (!PlayerRef::Active()) PlayerRef::SetActive(FindInScene("Vuzo"));
    // Until the scene carries the body paint, the match brings its own.
    if (!FindComponent<VeilskinPaint>(Include::Inactive)) {
        Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    }
    Frame();
    player = PlayerRef::Active();
    gmm = FindComponent<GameModeManager>();
    levels = FindComponent<LevelManager>();
    hide = FindComponent<BotHideController>();
    seek = FindComponent<BotSeekController>();
    paint = FindComponent<VeilskinPaint>(Include::Inactive);
}

void BotMatch::Frame() { world.Step(Driver::FrameSeconds); }

void BotMatch::Start(int room, bool playerSeeks) {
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
    if (cc) cc->SetEnabled(false);
    player->SetPose({at.x, at.y, at.z}, FromEuler({0, yaw, 0}));
    if (cc) cc->SetEnabled(true);
}

void BotMatch::PaintBody(const Color& color) {
    if (PaintCanvas* canvas = paint ? paint->BodyCanvas() : nullptr) canvas->Clear(color);
}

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

Color BotMatch::FloorColorAt(const Vec3& at) const {
    RayHit hit;
    TexelSampler sampler;
    if (!Use<Physics>().Raycast(Ray{at + Vec3(0, 0.5f, 0), Axis::Down}, 10, hit)) {
        return Colors::Grey;
    }
    return sampler.ColorAtHit(hit);
}

}  // namespace veil::playtest
