/*
 * Turns a ray hit into one colour for the material it struck. ColorAtHit picks the renderer and a
 * texture coordinate, falling back to MeshUvCenter, and hands both to SampleTexAtUV. That averages
 * a small block of texels, multiplies it by the tint and stores the result in the map shared by
 * later calls.
 */
#include "game/common/SurfaceColor.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/RayHit.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace veil {

namespace {

// Neither renderer kind gives null, which MeshUvCenter treats like an unreadable mesh.
const Mesh* MeshOf(const Renderer* renderer) {
    if (auto* plain = dynamic_cast<const MeshRenderer*>(renderer)) return plain->mesh.get();
    if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
        return skinned->mesh.get();
    }
    return nullptr;
}

/// Where the block starts along one axis of a copy `size` texels long.
int BlockStart(float coordinate, int size) {
    // Fraction wraps tiled coordinates into one copy. With size 101 and coordinate 0.25, along is
    // 25 and the block starts at 22. The clamp keeps the whole block inside, and a size under
    // Block starts at 0.
    const float along = Clamp01(Fraction(coordinate)) * static_cast<float>(size - 1);
    return Clamp(RoundToInt(along) - TexelSampler::Block / 2, 0,
                 std::max(0, size - TexelSampler::Block));
}

}  // namespace

Vec2 TexelSampler::MeshUvCenter(const Renderer* renderer) {
    const Mesh* mesh = MeshOf(renderer);
    if (!mesh || !mesh->readable || mesh->GetGeometry().uvs.empty()) return {0.5f, 0.5f};
    const std::vector<Vec2>& uvs = mesh->GetGeometry().uvs;
    Vec2 lo = uvs.front(), hi = uvs.front();
    for (const Vec2& uv : uvs) {
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    return (lo + hi) * 0.5f;
}

Color TexelSampler::SampleTexAtUV(const Material* material, Vec2 uv) {
    if (!material) return Colors::White;
    // The key leaves out `uv`, so a later coordinate or a changed tint has no effect on a material
    // already stored.
    if (const auto found = _colors.find(material->GetId()); found != _colors.end()) {
        return found->second;
    }
    const Color tint = material->HasProperty(MaterialProperty::BaseColor)
                           ? material->GetColor(MaterialProperty::BaseColor)
                           : Colors::White;
    // Without a readable texture the result is opaque; with one, the tint's alpha is kept.
    Color result{tint.r, tint.g, tint.b, 1};
    const Texture* texture = material->baseMap.get();
    if (texture && !texture->IsRenderTarget() && texture->Width() > 0 && texture->Height() > 0) {
        // A copy of at most MaxCopy a side, read by its nearest source texels.
        const Picture& picture = texture->Pixels();
        const int w = std::min(texture->Width(), MaxCopy);
        const int h = std::min(texture->Height(), MaxCopy);
        const int x0 = BlockStart(uv.x, w), y0 = BlockStart(uv.y, h);
        Vec3 sum;
        int count = 0;
        for (int y = y0; y < std::min(y0 + Block, h); ++y) {
            for (int x = x0; x < std::min(x0 + Block, w); ++x) {
                // Scales back to source texels: at width 2048, w is 1024 and x = 512 reads column
                // 1024.
                const int sx = x * texture->Width() / w, sy = y * texture->Height() / h;
                const Color32 texel = picture.At(sx, sy);
                sum += Vec3(texel.r, texel.g, texel.b);
                ++count;
            }
        }
        const Vec3 mean = count > 0 ? sum / (255.0f * static_cast<float>(count)) : Vec3{};
        result = Color{mean.x * tint.r, mean.y * tint.g, mean.z * tint.b, tint.a};
    }
    _colors.emplace(material->GetId(), result);
    return result;
}

Color TexelSampler::ColorAtHit(const RayHit& hit) {
    const Renderer* renderer = hit.object ? hit.object->GetInParents<Renderer>() : nullptr;
    Vec2 uv = dynamic_cast<const MeshCollider*>(hit.collider) ? hit.textureCoord : Vec2{};
    // A coordinate of nearly zero counts as absent, as does a hit on any collider that is not a
    // mesh.
    if (LengthSquared(uv) < 1e-10f) uv = MeshUvCenter(renderer);
    const std::shared_ptr<Material> material =
        renderer ? renderer->SharedMaterial() : std::shared_ptr<Material>{};
    return SampleTexAtUV(material.get(), uv);
}

}  // namespace veil
