/*
 * Casts rays into one reused buffer and sifts the hits into characters and solid surfaces. CastAll
 * overwrites the buffer, LineClear and SurfaceColorAlong go through it, and NearestSolid reads
 * whatever the last cast left. A reference or pointer to a hit is therefore good only until the
 * next cast.
 */
#include "game/bots/BotRays.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace veil {

const std::vector<RayHit>& BotRays::CastAll(const Vec3& origin, const Vec3& dir, float length) {
    _hits.clear();
    // A zero direction cannot be normalized, so it leaves the buffer empty, which LineClear then
    // reads as a clear line.
    if (length > 0 && LengthSquared(dir) > 0) {
        Use<Physics>().RaycastAll(Ray{origin, Normalized(dir)}, length, Layers::DefaultRaycast,
                                  _hits, Triggers::Hit, MaxHits);
    }
    return _hits;
}

bool BotRays::IsCharacter(const Collider* collider) {
    if (!collider) return false;
    const auto found = _isCharacter.find(collider->GetId());
    if (found != _isCharacter.end()) return found->second;
    const bool character = dynamic_cast<const CharacterController*>(collider) ||
                           collider->Owner().GetInParents<Animator>();
    // The answer is kept under the collider's id until ClearCharacters, so a later change to the
    // object's parents goes unnoticed before that.
    _isCharacter.emplace(collider->GetId(), character);
    return character;
}

bool BotRays::LineClear(const Vec3& origin, const Vec3& dir, float length) {
    if (length <= 0) return true;
    for (const RayHit& hit : CastAll(origin, dir, length)) {
        if (!IsCharacter(hit.collider)) return false;
    }
    return true;
}

const RayHit* BotRays::NearestSolid(bool drawnOnly) {
    const RayHit* best = nullptr;
    for (const RayHit& hit : _hits) {
        if (IsCharacter(hit.collider)) continue;
        if (drawnOnly && !(hit.object && hit.object->GetInParents<Renderer>())) continue;
        // Compares distances itself instead of relying on buffer order; on a tie the earlier hit
        // stays.
        if (!best || hit.distance < best->distance) best = &hit;
    }
    return best;
}

Color BotRays::SurfaceColorAlong(const Vec3& origin, const Vec3& dir, float length,
                                 const Color& fallback) {
    CastAll(origin, dir, length);
    const RayHit* hit = NearestSolid(true);
    return hit ? _sampler.ColorAtHit(*hit) : fallback;
}

}  // namespace veil
