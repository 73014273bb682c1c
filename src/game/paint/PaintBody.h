#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/paint/PaintSurface.h"
#include "engine/core/Bounds.h"
#include "engine/physics/RayHit.h"
#include "engine/render/Texture.h"

namespace veil {

class Animator;
class MeshCollider;
class Object;
class Renderer;
class SkinnedMeshRenderer;

/// The painted character: the renderers that show the canvas, and, while painting is open, a
/// mesh collider on each skinned part posed as it is drawn, so that a ray from a finger finds
/// the spot of the body under it.
class PaintBody {
public:
    /// Finds the character and its parts; false, with a warning, when there is none.
    bool Find(const std::string& rootName);
    Object* Root() const { return _root; }
    std::size_t RendererCount() const { return _renderers.size(); }
    /// A mesh collider on the root, unless it carries a collider already.
    void EnsureCollider();

    /// Each body renderer's own material shows the canvas untinted, with these settings.
    void ApplyCanvas(const std::shared_ptr<Texture>& canvas, float metallic, float roughness);
    void ApplyMaterialParams(float metallic, float roughness);

    void BeginColliders();
    /// Poses every temporary collider as its part is drawn now.
    void Rebake();
    void EndColliders();

    /// The nearest hit along the ray on the character, its capsule left out.
    bool Raycast(const Ray& ray, RayHit& hit);
    /// The texels that a stamp of `radius` texels centred on the hit covers, measured along the
    /// part's surface; false when the hit is not on a skinned part with a texture layout, and
    /// the stamp must go by the texture coordinate alone.
    bool SurfaceStamp(const RayHit& hit, int radius, std::vector<TexelWeight>& out) const;

private:
    struct Part {
        Ref<SkinnedMeshRenderer> renderer;
        Ref<MeshCollider> collider;
        std::shared_ptr<Geometry> baked;  ///< Kept for the next opening.
        std::shared_ptr<const PaintSurface> surface;
    };

    Ref<Object> _root;
    std::vector<Ref<Renderer>> _renderers;
    std::vector<Part> _skinned;
    Ref<Animator> _animator;
    std::vector<RayHit> _hits;
};

}  // namespace veil
