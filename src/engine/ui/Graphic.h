#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace veil {

class GraphicMesh;
class Fingerprint;

/// Something an interface element draws: the base of images and texts.
class Graphic : public UiComponent {
public:
    Kind UiKind() const override { return Kind::Graphic; }

    Color color = Colors::White;
    /// Whether pointers meet it; one that does not lets them through to what lies below.
    bool raycastTarget = true;

    /// The colour a button's transition multiplies in; white when none does.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    /// The drawn colour: `color` times the tint.
    Color DrawnColor() const { return color * _tint; }

    /// Adds its triangles, given its rectangle and where it lies.
    virtual void Populate(GraphicMesh& mesh, const Placement& placement) = 0;
    /// Feeds everything that its triangles depend on, apart from its placement.
    virtual void Describe(Fingerprint& print) const = 0;

protected:
    /// What every graphic's copy shares; the tint is a button's business and stays behind.
    void CopyGraphicTo(Graphic& copy) const {
        copy.color = color;
        copy.raycastTarget = raycastTarget;
    }

private:
    Color _tint = Colors::White;
};

}  // namespace veil
