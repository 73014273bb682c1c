#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace veil {

/// A sun that shines along its object's +z, or a lamp that shines all round from its position.
class Light : public Component {
public:
    enum class Type { Directional, Point };
    enum class Shadows { None, Hard, Soft };

    Type type = Type::Directional;
    Color color = Colors::White;  ///< sRGB.
    float intensity = 1;
    float range = 10;  ///< World units that a point light reaches; it fades to nothing there.
    Shadows shadows = Shadows::None;  ///< Only a directional light casts them.
    float shadowStrength = 1;         ///< 0..1: how much light a shadow takes away.
    float shadowBias = 0.05f;         ///< World units that a shadow is pushed away from its caster.
    std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< Bit n lights the objects of layer n.

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Object& copy) const override;
};

}  // namespace veil
