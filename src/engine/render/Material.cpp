/*
 * Routes named property access either to a material's public fields or to one map per value type.
 * Getters and setters test the same standard names first, so a value written through one spelling
 * is read back through the other and through the field itself. The maps hold just the names that
 * match no field of that type, and a getter never adds an entry.
 */
#include "engine/render/Material.h"

namespace veil {

namespace P = MaterialProperty;

namespace {

// The fallback's type comes from the map and is not deduced from the argument, which lets
// GetTexture pass a plain nullptr.
template <class Map>
auto Lookup(const Map& map, NameId property, typename Map::mapped_type fallback) {
    const auto found = map.find(property);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

// The copying constructor is private, so std::make_shared could not reach it. It copies the id
// too, hence the new one. Textures stay shared between both materials, while fields, maps and
// keywords become separate.
std::shared_ptr<Material> Material::Clone() const {
    std::shared_ptr<Material> copy(new Material(*this));
    copy->_id = NewId();
    return copy;
}

// Standard names count as present even when their value is unset, such as a null base map. Other
// names count once a setter has stored them, even a null texture.
bool Material::HasProperty(NameId property) const {
    static constexpr NameId standard[] = {P::BaseColor,  P::Color,         P::BaseMap,
                                          P::MainTex,    P::BaseMapTiling, P::Metallic,
                                          P::Smoothness, P::EmissionColor};
    return std::ranges::find(standard, property) != std::end(standard) ||
           _colors.contains(property) || _floats.contains(property) ||
           _vectors.contains(property) || _textures.contains(property);
}

Color Material::GetColor(NameId property) const {
    if (property == P::BaseColor || property == P::Color) return baseColor;
    if (property == P::EmissionColor) return emission;
    return Lookup(_colors, property, Colors::White);
}

void Material::SetColor(NameId property, const Color& color) {
    if (property == P::BaseColor || property == P::Color) {
        baseColor = color;
    } else if (property == P::EmissionColor) {
        emission = color;
    } else {
        _colors[property] = color;
    }
}

float Material::GetFloat(NameId property) const {
    if (property == P::Metallic) return metallic;
    if (property == P::Smoothness) return smoothness;
    return Lookup(_floats, property, 0.0f);
}

void Material::SetFloat(NameId property, float value) {
    if (property == P::Metallic) {
        metallic = value;
    } else if (property == P::Smoothness) {
        smoothness = value;
    } else {
        _floats[property] = value;
    }
}

Vec4 Material::GetVector(NameId property) const {
    if (property == P::BaseMapTiling) return baseMapTiling;
    return Lookup(_vectors, property, Vec4{});
}

void Material::SetVector(NameId property, const Vec4& value) {
    if (property == P::BaseMapTiling) {
        baseMapTiling = value;
    } else {
        _vectors[property] = value;
    }
}

std::shared_ptr<Texture> Material::GetTexture(NameId property) const {
    if (property == P::BaseMap || property == P::MainTex) return baseMap;
    return Lookup(_textures, property, nullptr);
}

void Material::SetTexture(NameId property, std::shared_ptr<Texture> texture) {
    if (property == P::BaseMap || property == P::MainTex) {
        baseMap = std::move(texture);
    } else {
        _textures[property] = std::move(texture);
    }
}

}  // namespace veil
