#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/NameId.h"
#include "engine/render/Texture.h"

namespace veil {

/// How a surface looks: the fields that the lit shading reads, and further named properties.
///
/// The standard names reach the fields, under both of their spellings: "_BaseColor" and
/// "_Color" are `baseColor`, "_BaseMap" and "_MainTex" are `baseMap`, "_BaseMap_ST" is
/// `baseMapTiling`, "_Metallic", "_Smoothness" and "_EmissionColor" the fields of those names.
/// Any other name is kept as set, for the game's own use.
class Material {
public:
    enum class Blend {
        Opaque,
        Cutout,       ///< Opaque where the base alpha reaches `alphaCutoff`, else not drawn.
        Transparent,  ///< Alpha blended, drawn after the opaque surfaces, farthest first.
        Additive,     ///< Adds its colour times alpha, for glows, trails and sparks.
    };

    std::string name;
    Color baseColor = Colors::White;   ///< sRGB; multiplies the base map.
    std::shared_ptr<Texture> baseMap;  ///< sRGB; none is white.
    Vec4 baseMapTiling{1, 1, 0, 0};    ///< Scale u, scale v, offset u, offset v.
    float metallic = 0;                ///< 0..1.
    float smoothness = 0.5f;           ///< 0..1; 1 gives a small, sharp highlight.
    Color emission = Colors::Black;    ///< sRGB; channels above 1 glow brighter.
    bool lit = true;                   ///< False draws the base colour as it is.
    bool doubleSided = false;
    Blend blend = Blend::Opaque;
    float alphaCutoff = 0.5f;  ///< 0..1, for Cutout.
    int renderQueue = 0;       ///< Within its blend, lower ones are drawn first.

    Material() = default;
    explicit Material(std::string materialName, Color color = Colors::White)
        : name(std::move(materialName)), baseColor(color) {}
    /// A copy with its own id, as a renderer makes when one of its users wants changes of its own.
    std::shared_ptr<Material> Clone() const;

    Id GetId() const { return _id; }

    bool HasProperty(NameId property) const;
    /// The standard colours and any colour set before; white otherwise.
    Color GetColor(NameId property) const;
    void SetColor(NameId property, const Color& color);
    float GetFloat(NameId property) const;
    void SetFloat(NameId property, float value);
    Vec4 GetVector(NameId property) const;
    void SetVector(NameId property, const Vec4& value);
    std::shared_ptr<Texture> GetTexture(NameId property) const;
    void SetTexture(NameId property, std::shared_ptr<Texture> texture);

    /// Switches kept for the game to read back; the drawing needs none of them: emission shows
    /// whenever it is not black.
    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.contains(keyword); }

private:
    Material(const Material&) = default;

    Id _id = NewId();
    std::map<NameId, Color> _colors;
    std::map<NameId, float> _floats;
    std::map<NameId, Vec4> _vectors;
    std::map<NameId, std::shared_ptr<Texture>> _textures;
    std::set<std::string> _keywords;
};

/// The standard property names.
namespace MaterialProperty {
inline constexpr NameId BaseColor{"_BaseColor"};
inline constexpr NameId Color{"_Color"};
inline constexpr NameId BaseMap{"_BaseMap"};
inline constexpr NameId MainTex{"_MainTex"};
inline constexpr NameId BaseMapTiling{"_BaseMap_ST"};
inline constexpr NameId Metallic{"_Metallic"};
inline constexpr NameId Smoothness{"_Smoothness"};
inline constexpr NameId EmissionColor{"_EmissionColor"};
}  // namespace MaterialProperty

}  // namespace veil
