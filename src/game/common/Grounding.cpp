#include "game/common/Grounding.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace veil::Grounding {

namespace {

/// The ray starts this far above the character and reaches this far down, world units.
constexpr float RayLift = 5;
constexpr float RayLength = 300;
/// A surface more than this above the character's pivot is over its head, not under its feet.
constexpr float Headroom = 1;
/// Closer than this the feet already stand on the floor.
constexpr float Settled = 0.01f;

bool IsBody(const Collider& collider) {
    return dynamic_cast<const CharacterController*>(&collider) ||
           collider.Owner().GetInParents<Animator>();
}

float LowestPoint(const Object& player, const std::vector<Renderer*>& renderers) {
    bool any = false;
    float lowest = 0;
    for (const Renderer* renderer : renderers) {
        if (!renderer) continue;
        const float bottom = renderer->WorldBounds().min.y;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    return any ? lowest : player.Position().y;
}

}  // namespace

void ToFloor(Object* player, const std::vector<Renderer*>& renderers) {
    if (!player) return;
    const float bottom = LowestPoint(*player, renderers);
    const Vec3 at = player->Position();
    std::vector<RayHit> hits;
    Use<Physics>().RaycastAll(Ray{at + Vec3(0, RayLift, 0), Axis::Down}, RayLength,
                              Layers::DefaultRaycast, hits);
    bool found = false;
    float floor = 0;
    for (const RayHit& hit : hits) {
        if (!hit.collider || IsBody(*hit.collider)) continue;
        if (hit.point.y > at.y + Headroom) continue;
        if (!found || hit.point.y > floor) floor = hit.point.y;
        found = true;
    }
    if (!found || std::abs(bottom - floor) < Settled) return;
    auto* controller = player->Get<CharacterController>();
    if (controller) controller->SetEnabled(false);
    player->SetPosition(at - Vec3(0, bottom - floor, 0));
    if (controller) controller->SetEnabled(true);
}

}  // namespace veil::Grounding
