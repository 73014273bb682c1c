#pragma once

#include <memory>
#include <span>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace veil {

/// One texel that a stamp reaches, with how much of the brush it takes (0..1).
struct TexelWeight {
    std::uint32_t index = 0;  ///< y × TexSize + x.
    float weight = 0;
};

/// The body's paint: a square canvas of bytes that the brush writes, shown through one texture
/// that is uploaded at most once a frame, and the average colour that the seekers compare with
/// the room.
class PaintCanvas {
public:
    static constexpr int TexSize = 512;  ///< Texels along each side.
    static constexpr int MaxTexel = TexSize - 1;

    PaintCanvas();

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Color32 At(int x, int y) const { return _texture->Pixels().At(x, y); }

    /// Every texel becomes `c`, and the texture shows it at once.
    void Clear(const Color& c);
    /// A soft round stamp of `radius` texels centred on the texel under `uv`, which wraps; the
    /// square around it is clipped at the canvas's edges.
    void StampAtUV(Vec2 uv, const Color& col, int radius);
    /// Blends `col` into each listed texel by its weight.
    void Blend(std::span<const TexelWeight> texels, const Color& col);
    /// The canvas texel under a texture coordinate: wrapped, then rounded half to even.
    static glm::ivec2 TexelAt(Vec2 uv);
    /// How much of the brush a texel `d` texels from the centre of a stamp of `radius` takes:
    /// all of it up to about 0.41 of the radius, then less and less to none at the rim.
    static float Falloff(float d, float radius) { return Clamp01((1 - d / radius) * 1.7f); }

    /// Sends what the brush wrote to the texture; false when nothing changed since the last time.
    bool Upload();
    bool Dirty() const { return _dirty; }

    /// The mean colour of every `stride`-th texel in both directions, leaving out the near-white
    /// ones unless nothing else is there. Cached until the paint changes.
    Color Average(int stride);

private:
    void Touched() { _dirty = _averageStale = true; }

    std::shared_ptr<Texture> _texture;
    bool _dirty = false;
    bool _averageStale = true;
    int _averageStride = 0;
    Color _average = Colors::White;
};

}  // namespace veil
