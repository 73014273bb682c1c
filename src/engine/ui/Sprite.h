#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/render/Texture.h"

namespace veil {

/// A part of a texture drawn by images, with the border that nine-slicing keeps unstretched.
///
/// Its size in canvas units is its size in pixels times `ReferencePixelsPerUnit / pixelsPerUnit`,
/// so a sprite of 100 pixels per unit draws a pixel to the unit.
struct Sprite {
    static constexpr float ReferencePixelsPerUnit = 100;
    static constexpr const char* FileExtension = ".png";

    std::shared_ptr<Texture> texture;
    Rect rect;               ///< Texels, from the texture's lower left corner.
    Vec2 pivot{0.5f, 0.5f};  ///< A fraction of the rect.
    float pixelsPerUnit = 100;
    Vec4 border;  ///< Texels kept unstretched: left, bottom, right, top.

    /// The whole of a texture, or the part of it that `rect` gives.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          std::optional<Rect> rect = std::nullopt,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vec4 border = {});
    /// A baked PNG and, beside it, the JSON that gives its border and density in pixels per
    /// canvas unit. Damage is a DamagedResource.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);

    /// Canvas units per texel.
    float UnitsPerPixel() const { return ReferencePixelsPerUnit / pixelsPerUnit; }
    /// The size in canvas units.
    Vec2 Size() const { return rect.Size() * UnitsPerPixel(); }
    /// The rect in texture coordinates, 0..1 from the lower left.
    Rect UvRect() const;
};

}  // namespace veil
