/*
 * Samples colours in two ways. The static functions cast a ray into the room and compute the hit
 * surface's own colour from its material, holding no state between calls. The screen read is split
 * in two: RequestRead records a position and a pending flag, and ReadScreen later averages the
 * pixels there and clears the flag. EnsureRoomColliders should run before the ray is used, since
 * only mesh colliders yield a texture coordinate to sample.
 */
#include "game/paint/Eyedropper.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// How far the colour ray reaches, in world units.
constexpr float RayReach = 10000;
/// Below this brightest channel a sample is taken as black and left alone.
constexpr float NearBlack = 0.004f;
// Caps the gain in NormalizeAlbedo. For a brightness of 0.8, a sample whose brightest channel is
// 0.1 would need a factor of 8 but gets 6, and ends at 0.6.
constexpr float MaxLift = 6;

}  // namespace

void Eyedropper::EnsureRoomColliders(const std::string& rootName) {
    if (rootName.empty()) return;
    Object* root = FindActive(rootName);
    if (!root) {
        Log::Warning("[VeilskinPaint] Environment '{}' not found; albedo eyedropper limited.",
                     rootName);
        return;
    }
    int added = 0;
    for (MeshRenderer* renderer : root->AllInChildren<MeshRenderer>()) {
        Object& object = renderer->Owner();
        // Objects that have a collider of some kind are left as they are, which also means that a
        // second call adds nothing twice. Meshes whose data cannot be read are passed over.
        if (object.Get<Collider>() || !renderer->mesh || !renderer->mesh->readable) continue;
        object.Add<MeshCollider>().SetMesh(renderer->mesh->SharedGeometry());
        ++added;
    }
    Log::Info("[VeilskinPaint] Added {} environment colliders for the albedo eyedropper.", added);
}

bool Eyedropper::TryRaycastAlbedo(const Camera& camera, const Vec2& p, Color& result) {
    // Set before the first test, so that a caller who gets false still holds a defined colour.
    result = Colors::White;
    RayHit hit;
    if (!Use<Physics>().Raycast(camera.ScreenPointToRay(p), RayReach, Layers::DefaultRaycast,
                                hit)) {
        return false;
    }
    // A hit on another kind of collider ends the search; nothing behind it is tried.
    if (!dynamic_cast<MeshCollider*>(hit.collider) || !hit.object) return false;
    const auto* renderer = hit.object->Get<Renderer>();
    const std::shared_ptr<Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if (!material) return false;
    const std::optional<Color> albedo = Albedo(*material, hit.textureCoord);
    if (!albedo) return false;
    result = *albedo;
    return true;
}

glm::ivec2 Eyedropper::TexelAt(Vec2 uv, const Vec4& tiling, int width, int height) {
    // Tiling repeats the texture, so only the fraction counts: 0.7 at a scale of 2 and an offset
    // of 0.1 gives 1.5, hence 0.5, which is column 128 of 256.
    const float u = Clamp01(Fraction(tiling.z + tiling.x * uv.x));
    const float v = Clamp01(Fraction(tiling.w + tiling.y * uv.y));
    return {Clamp(static_cast<int>(u * static_cast<float>(width)), 0, std::max(width - 1, 0)),
            Clamp(static_cast<int>(v * static_cast<float>(height)), 0, std::max(height - 1, 0))};
}

std::optional<Color> Eyedropper::Albedo(const Material& material, Vec2 uv) {
    const Color tint = material.GetColor(MaterialProperty::BaseColor);
    const std::shared_ptr<Texture> texture = material.GetTexture(MaterialProperty::BaseMap);
    if (!texture) return tint.WithAlpha(1);
    // The texture's own copy of its pixels, so the sample costs no trip to the GPU.
    const Picture& pixels = texture->Pixels();
    if (pixels.pixels.empty()) return std::nullopt;
    const glm::ivec2 texel = TexelAt(uv, material.GetVector(MaterialProperty::BaseMapTiling),
                                     pixels.width, pixels.height);
    const Color c = Color::FromBytes(pixels.At(texel.x, texel.y));
    return Color{Clamp01(tint.r * c.r), Clamp01(tint.g * c.g), Clamp01(tint.b * c.b), 1};
}

Color Eyedropper::NormalizeAlbedo(const Color& c, bool ignoreShadow, float brightness) {
    const float m = std::max({c.r, c.g, c.b});
    if (!ignoreShadow || m < NearBlack) return c.WithAlpha(1);
    // The lower bound of 1 means a sample already brighter than `brightness` is never darkened.
    // One factor for all three channels keeps their ratios.
    const float k = Clamp(brightness / m, 1.0f, MaxLift);
    return {Clamp01(k * c.r), Clamp01(k * c.g), Clamp01(k * c.b), 1};
}

bool Eyedropper::RequestRead(const Vec2& p) {
    // Stored even when a read is already waiting, so that the waiting read uses the newest
    // position.
    _readPos = p;
    if (_readPending) return false;
    _readPending = true;
    return true;
}

glm::ivec2 Eyedropper::BlockCorner(const Vec2& p, glm::ivec2 screen) {
    // Two texels back puts the position in the middle of the five: 100 reads 98 to 102. At the
    // edge the block shifts inward whole, so on a width of 1080 it starts no later than 1075.
    return {Clamp(RoundToInt(p.x) - 2, 0, std::max(screen.x - ReadBlock, 0)),
            Clamp(RoundToInt(p.y) - 2, 0, std::max(screen.y - ReadBlock, 0))};
}

Color Eyedropper::ReadScreen() {
    _readPending = false;
    const glm::ivec2 corner = BlockCorner(_readPos, glm::ivec2(ScreenSize()));
    Graphics& graphics = Use<Graphics>();
    // Where frames are drawn only on demand, this read is such a demand.
    if (!graphics.drawEachFrame) graphics.DrawNow();
    const Picture block = graphics.ReadPixels({corner.x, corner.y, ReadBlock, ReadBlock});
    return block.Mean(0, 0, ReadBlock, ReadBlock);
}

}  // namespace veil
