#pragma once

#include "engine/ui/UiComponent.h"

namespace veil {

/// Clips what lies under its object to the shape of the object's image: the sprite's opaque part,
/// or its rectangle when it has no sprite. Pointers meet the children only inside its rectangle.
/// Clipping applies on overlay canvases.
class Mask : public UiComponent {
public:
    Kind UiKind() const override { return Kind::Mask; }

    bool showMaskGraphic = true;  ///< Whether the image that gives the shape is drawn itself.

protected:
    void CopyTo(Object& copy) const override { copy.Add<Mask>().showMaskGraphic = showMaskGraphic; }
};

}  // namespace veil
