#pragma once

#include "engine/ui/Graphic.h"

namespace veil {

/// Draws a texture as it is, such as one that a camera renders into.
class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;  ///< None draws plain colour.
    Rect uvRect{{0, 0}, {1, 1}};             ///< The part of the texture shown, in 0..1.

    void Populate(GraphicMesh& mesh, const Placement& placement) override;
    void Describe(Fingerprint& print) const override;

protected:
    void CopyTo(Object& copy) const override;
};

}  // namespace veil
