#pragma once

#include <unordered_map>
#include <vector>

#include "game/common/SurfaceColor.h"
#include "engine/core/Bounds.h"
#include "engine/physics/RayHit.h"

namespace veil {

class Collider;

/// The ray work that both bot controllers do alike: one reusable buffer of at most 32 hits for
/// every cast, the memo of which colliders belong to characters, and the colour of the surface a
/// ray meets. Each controller owns one, with its own caches.
class BotRays {
public:
    static constexpr std::size_t MaxHits = 32;

    BotRays() { _hits.reserve(MaxHits); }

    /// Every hit of the ray on the default layers, nearest first, into the shared buffer.
    const std::vector<RayHit>& CastAll(const Vec3& origin, const Vec3& dir, float length);
    const std::vector<RayHit>& Hits() const { return _hits; }

    /// A character controller, or a collider on an animated object or under one.
    bool IsCharacter(const Collider* collider);
    void ClearCharacters() { _isCharacter.clear(); }

    /// Nothing but characters lies on the segment; true for a length of 0 or less.
    bool LineClear(const Vec3& origin, const Vec3& dir, float length);
    /// The nearest hit of the last cast that is not a character; with `drawnOnly`, also one that
    /// something draws, so that invisible helpers such as stair ramps are looked past.
    const RayHit* NearestSolid(bool drawnOnly = false);

    /// The colour of the nearest drawn surface along the ray; `fallback` when there is none.
    Color SurfaceColorAlong(const Vec3& origin, const Vec3& dir, float length,
                            const Color& fallback);
    TexelSampler& Sampler() { return _sampler; }

private:
    std::vector<RayHit> _hits;
    std::unordered_map<Id, bool> _isCharacter;  ///< By collider id.
    TexelSampler _sampler;
};

}  // namespace veil
