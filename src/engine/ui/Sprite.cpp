/*
 * Builds sprites, either from a texture already in memory or from a PNG with an optional JSON file
 * beside it. LoadFile decodes the picture, turns the sidecar's canvas units into texels and hands
 * the result to Create, which settles defaults and limits. UvRect later turns the texel rectangle
 * into the fractions that drawing needs.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

namespace veil {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::optional<Rect> rect,
                                       Vec2 pivot, float pixelsPerUnit, Vec4 border) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The default rectangle reads the texture's size, so this has to come before the pointer is
    // moved away below.
    sprite->rect = rect.value_or(Rect{{0, 0}, Vec2(texture->Width(), texture->Height())});
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    // Zero or less falls back to 100, since UnitsPerPixel divides by this value.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->border = glm::max(border, Vec4(0));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw DamagedResource("it cannot be read");
    std::optional<Picture> picture = DecodePicture(AsBytes(*bytes));
    if (!picture || picture->width == 0 || picture->height == 0) {
        throw DamagedResource("it is not a picture");
    }

    // The sidecar gives the border in canvas units and the pixels per unit.
    Vec4 border;
    float density = 1;
    std::filesystem::path sidecar = file;
    sidecar.replace_extension(".json");
    // A sidecar that cannot be read is no error: the density stays 1.
    if (const std::optional<std::string> text = ReadFile(sidecar)) {
        try {
            const nlohmann::json json = nlohmann::json::parse(*text);
            density = json.value("density", 1.0f);
            if (json.contains("border")) {
                const auto& edges = json.at("border");
                if (edges.size() != 4) throw DamagedResource("its border needs four numbers");
                border = {edges[0].get<float>(), edges[1].get<float>(), edges[2].get<float>(),
                          edges[3].get<float>()};
            }
        } catch (const nlohmann::json::exception& error) {
            throw DamagedResource(sidecar.filename().string() + ": " + error.what());
        }
        if (!(density > 0)) throw DamagedResource("its density must be above 0");
    }

    auto texture = std::make_shared<Texture>(std::move(*picture));
    // Interface canvases often draw sprites well below their size.
    texture->mipmaps = true;
    // At a density of 2, a picture 200 pixels wide gets 200 pixels per unit and measures 100
    // units; a border of 8 units becomes 16 texels, which draw as 8 units again.
    return Create(std::move(texture), std::nullopt, {0.5f, 0.5f}, ReferencePixelsPerUnit * density,
                  border * density);
}

Rect Sprite::UvRect() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {{0, 0}, {1, 1}};
    const Vec2 size(texture->Width(), texture->Height());
    return {rect.min / size, rect.max / size};
}

}  // namespace veil
