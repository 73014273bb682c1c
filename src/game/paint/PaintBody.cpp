/*
 * Gathers a character's renderers, puts the paint canvas on their materials and finds where a ray
 * meets the posed body. Find comes first and fills the lists the other methods walk.
 * BeginColliders then gives each skinned part a mesh collider shaped to its present pose, Rebake
 * renews that shape after the pose changes, and EndColliders removes the colliders. Raycast picks
 * the nearest hit on the character, and SurfaceStamp turns such a hit into weighted texels, using
 * the same baked geometry the ray met.
 */
#include "game/paint/PaintBody.h"

#include "game/common/PlayerRef.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// How far a hit test reaches, in world units.
constexpr float RayReach = 10000;

/// The weapon is not part of the body and keeps its own colours.
bool IsUnderGun(const Object& object) {
    // Starts at the object itself and climbs through its parents, so everything below the weapon
    // is caught too. The name must match exactly.
    for (const Object* at = &object; at; at = at->Parent()) {
        if (at->name == "gun") return true;
    }
    return false;
}

}  // namespace

bool PaintBody::Find(const std::string& rootName) {
    // Emptied before the lookup, so that a failed one leaves no parts of an earlier character
    // behind.
    _renderers.clear();
    _skinned.clear();
    Object* found = PlayerRef::Resolve(rootName);
    if (!found) {
        Log::Warning("[VeilskinPaint] Character '{}' not found.", rootName);
        _root = nullptr;
        return false;
    }
    _root = found;
    for (Renderer* renderer : found->AllInChildren<Renderer>()) {
        if (!IsUnderGun(renderer->Owner())) _renderers.emplace_back(renderer);
    }
    for (SkinnedMeshRenderer* renderer :
         found->AllInChildren<SkinnedMeshRenderer>(Include::Inactive)) {
        // Destroyed at once, because BeginColliders adds its own collider and a second one on the
        // same object would answer casts as well.
        if (auto* stale = renderer->Owner().Get<MeshCollider>()) stale->DestroyNow();
        Part part;
        part.renderer = renderer;
        // The surface comes from the mesh in its rest shape, not from a baked pose. A part without
        // a mesh gets none, and SurfaceStamp then returns false for it.
        if (renderer->mesh) part.surface = PaintSurface::For(renderer->mesh->SharedGeometry());
        _skinned.push_back(std::move(part));
    }
    _animator = found->GetInChildren<Animator>(Include::Inactive);
    Log::Info(
        "[VeilskinPaint] Found '{}' with {} body renderer(s) (gun excluded); skinnedParts={} "
        "animator={}.",
        found->name, _renderers.size(), _skinned.size(), TrueOrFalse(_animator != nullptr));
    return true;
}

void PaintBody::EnsureCollider() {
    // A collider of any kind on the root is enough; only the root itself is looked at, not its
    // children.
    if (!_root || _root->Get<Collider>()) return;
    auto& collider = _root->Add<MeshCollider>();
    if (auto* renderer = _root->Get<MeshRenderer>(); renderer && renderer->mesh) {
        collider.SetMesh(renderer->mesh->SharedGeometry());
    }
}

void PaintBody::ApplyCanvas(const std::shared_ptr<Texture>& canvas, float metallic,
                            float roughness) {
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!renderer) continue;
        for (std::size_t i = 0; i < renderer->sharedMaterials.size(); ++i) {
            Material* material = renderer->GetMaterial(i);
            if (!material) continue;
            // Both spellings, so that a material of either naming shows the canvas untinted.
            material->SetColor(MaterialProperty::BaseColor, Colors::White);
            material->SetColor(MaterialProperty::Color, Colors::White);
            material->SetTexture(MaterialProperty::BaseMap, canvas);
            material->SetTexture(MaterialProperty::MainTex, canvas);
        }
    }
    ApplyMaterialParams(metallic, roughness);
}

void PaintBody::ApplyMaterialParams(float metallic, float roughness) {
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!renderer) continue;
        for (std::size_t i = 0; i < renderer->sharedMaterials.size(); ++i) {
            if (Material* material = renderer->GetMaterial(i)) {
                material->SetFloat(MaterialProperty::Metallic, metallic);
                // The shader value runs the other way: a roughness of 0.3 becomes a smoothness of
                // 0.7.
                material->SetFloat(MaterialProperty::Smoothness, 1 - roughness);
            }
        }
    }
}

// May be called again while the colliders exist: parts that have theirs keep them and are only
// baked anew.
void PaintBody::BeginColliders() {
    for (Part& part : _skinned) {
        if (!part.renderer) continue;
        if (!part.baked) part.baked = std::make_shared<Geometry>();
        if (!part.collider) {
            auto& collider = part.renderer->Owner().Add<MeshCollider>();
            // The pose changes with every bake, so casts read the triangles as they stand.
            collider.SetDynamicMesh(true);
            part.collider = &collider;
        }
    }
    Rebake();
}

void PaintBody::Rebake() {
    for (Part& part : _skinned) {
        if (!part.renderer || !part.collider) continue;
        if (!part.baked) part.baked = std::make_shared<Geometry>();
        part.renderer->BakeMesh(*part.baked);
        // The same Geometry object is refilled on each bake. Taking it away first makes the next
        // line a change of mesh for the collider, although the pointer is the old one.
        part.collider->SetMesh(nullptr);
        part.collider->SetMesh(part.baked);
    }
}

// The baked geometry stays with its part, so the next BeginColliders can fill it again without
// allocating another.
void PaintBody::EndColliders() {
    for (Part& part : _skinned) {
        if (part.collider) part.collider->DestroyNow();
        part.collider = nullptr;
    }
}

// Looks through all hits, so objects in front of the character do not block the ray. `hit` is
// written only when the result is true.
bool PaintBody::Raycast(const Ray& ray, RayHit& hit) {
    if (!_root) return false;
    Use<Physics>().RaycastAll(ray, RayReach, Layers::DefaultRaycast, _hits);
    bool found = false;
    for (const RayHit& candidate : _hits) {
        if (!candidate.object || !candidate.object->IsUnder(_root)) continue;
        // The controller's simple shape surrounds the body and would otherwise be met before the
        // skin.
        if (dynamic_cast<CharacterController*>(candidate.collider)) continue;
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

// Needs a hit taken since the last bake: the triangle index and the point are read against the
// present baked positions. On false, `out` has not been touched.
bool PaintBody::SurfaceStamp(const RayHit& hit, int radius, std::vector<TexelWeight>& out) const {
    for (const Part& part : _skinned) {
        if (!part.collider || part.collider.Get() != hit.collider) continue;
        if (!part.surface || part.surface->Empty() || !part.baked) return false;
        const int triangle = hit.triangleIndex;
        const Geometry& posed = *part.baked;
        // The triangle's last corner must lie within the list: triangle 4 uses entries 12 to 14,
        // so it needs at least 15 indices.
        if (triangle < 0 || static_cast<std::size_t>(triangle) * 3 + 2 >= posed.indices.size()) {
            return false;
        }
        const std::uint32_t* corner = &posed.indices[static_cast<std::size_t>(triangle) * 3];
        // The hit is in world space, while the baked corners are relative to the part's object.
        const Vec3 local = part.collider->Owner().ToLocal(hit.point);
        // Carries the point from the posed triangle to the matching place on the rest surface,
        // where the stamp is measured.
        const std::optional<Vec3> centre =
            part.surface->RestPoint(triangle, posed.positions[corner[0]],
                                    posed.positions[corner[1]], posed.positions[corner[2]], local);
        if (!centre) return false;
        part.surface->Stamp(part.surface->PartOf(triangle), *centre, radius, out);
        return true;
    }
    return false;
}

}  // namespace veil
