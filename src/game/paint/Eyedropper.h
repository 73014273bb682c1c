#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/RayHit.h"

namespace veil {

class Camera;
class Material;

/// Takes a colour from the room for the brush: first from the touched surface's own texture, so
/// that light and shadow play no part, and else from the drawn screen around the finger.
class Eyedropper {
public:
    /// Texels of the screen block that is averaged, along each side.
    static constexpr int ReadBlock = 5;

    /// Mesh colliders for the room's meshes that have none, so that the ray can find them.
    static void EnsureRoomColliders(const std::string& rootName);
    /// The tinted texel under the screen point; false when the ray finds no mesh collider with
    /// a renderer and a material.
    static bool TryRaycastAlbedo(const Camera& camera, const Vec2& p, Color& result);
    /// Brightens a dark sample, keeping its hue, until its brightest channel reaches
    /// `brightness`, by 6 times at most; a nearly black one stays as it is.
    static Color NormalizeAlbedo(const Color& c, bool ignoreShadow, float brightness);
    /// The texel of a `width` × `height` texture under a texture coordinate after a material's
    /// tiling and offset (scale u, scale v, offset u, offset v), wrapped into the texture.
    static glm::ivec2 TexelAt(Vec2 uv, const Vec4& tiling, int width, int height);
    /// The material's tint times the texel of its base map under `uv`, opaque: the surface's own
    /// colour. The tint alone without a base map; none when the map keeps no pixels to read.
    static std::optional<Color> Albedo(const Material& material, Vec2 uv);

    /// Asks for a screen read at `p`; true when a new read must be started, false when one
    /// already waits and will now read there.
    bool RequestRead(const Vec2& p);
    bool ReadPending() const { return _readPending; }
    /// The lower left corner of the block read around the last position asked for.
    static glm::ivec2 BlockCorner(const Vec2& p, glm::ivec2 screen);
    /// Reads the drawn screen around the last position asked for and ends the wait.
    Color ReadScreen();

private:
    bool _readPending = false;
    Vec2 _readPos;
};

}  // namespace veil
