#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// The base of the toolkit's components that shape what a canvas draws. It says what it is, so
/// that a canvas's walk learns an object's parts in one look instead of one search per type.
class UiComponent : public Component {
public:
    enum class Kind { Rect, Canvas, Graphic, Mask, Grid };
    virtual Kind UiKind() const = 0;
};

class RectTransform;
class Canvas;
class Graphic;
class Mask;
class GridLayoutGroup;

/// What of the toolkit one object carries.
struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<Graphic*> graphics;

    /// Fills this from the object's components; `scratch` saves an allocation.
    void Inspect(const Object& object, std::vector<UiComponent*>& scratch);
};

}  // namespace veil
