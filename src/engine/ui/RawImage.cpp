/*
 * Draws the chosen part of a texture as one quad over the whole rectangle, and feeds the texture's
 * id, or 0 without one, into the fingerprint.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/Fingerprint.h"
#include "engine/ui/GraphicMesh.h"

namespace veil {

void RawImage::Populate(GraphicMesh& mesh, const Placement& placement) {
    mesh.Quad(texture, placement.rect, uvRect, DrawnColor().ToBytes());
}

void RawImage::CopyTo(Object& copy) const {
    auto& raw = copy.Add<RawImage>();
    CopyGraphicTo(raw);
    raw.texture = texture;
    raw.uvRect = uvRect;
}

void RawImage::Describe(Fingerprint& print) const {
    print << (texture ? texture->GetId() : 0) << uvRect;
}

}  // namespace veil
