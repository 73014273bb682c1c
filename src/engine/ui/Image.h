#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace veil {

/// Draws a sprite, or plain colour without one, over its rectangle.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  ///< Stretched over the rectangle.
        Sliced,  ///< Nine-sliced: the sprite's border keeps its size, the middle stretches.
        Filled,  ///< Only `fillAmount` of it, cut as `fillMethod` says.
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where a fill starts. A horizontal fill reads Bottom as Left and Top as Right; a vertical
    /// one reads Left as Bottom and Right as Top.
    enum class FillOrigin { Left, Right, Bottom, Top };

    std::shared_ptr<const Sprite> sprite;
    /// Drawn instead of `sprite` while set: how a button swaps sprites.
    std::shared_ptr<const Sprite> overrideSprite;
    Type type = Type::Simple;
    /// Simple and filled images keep the sprite's shape, shrunk toward the pivot.
    bool preserveAspect = false;
    bool fillCenter = true;  ///< A sliced image draws its middle.
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  ///< For radial fills.

    float FillAmount() const { return _fillAmount; }
    /// Kept within 0..1.
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    const Sprite* ActiveSprite() const {
        return overrideSprite ? overrideSprite.get() : sprite.get();
    }

    /// The part of its rectangle that it covers once its aspect is kept.
    Rect DrawnRect(const Rect& rect) const;

    void Populate(GraphicMesh& mesh, const Placement& placement) override;
    void Describe(Fingerprint& print) const override;

protected:
    void CopyTo(Object& copy) const override;

private:
    void PopulateSliced(GraphicMesh& mesh, const Rect& rect, Color32 color) const;
    void PopulateFilled(GraphicMesh& mesh, const Rect& rect, Color32 color) const;

    float _fillAmount = 1;
};

}  // namespace veil
