/*
 * Computes the screen area that a mask lets through, as an upright box around the placed corners,
 * with the sprite's texture when an enabled image has one and as a bare rectangle otherwise.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/CanvasWalk.h"

namespace veil {

std::optional<DrawList::Mask> MaskOf(const Object& object, const Placement& placement) {
    const Image* image = object.Get<Image>();
    const Rect local = image ? image->DrawnRect(placement.rect) : placement.rect;
    Rect screen{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    for (const Vec2& corner :
         {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 point = TransformPoint(placement.matrix, Vec3(corner, 0));
        screen.min = glm::min(screen.min, point);
        screen.max = glm::max(screen.max, point);
    }
    const Sprite* sprite = image && image->Enabled() ? image->ActiveSprite() : nullptr;
    if (!sprite || !sprite->texture) return DrawList::Mask{nullptr, screen};

    // The sprite may be part of its texture: the mask gives where the whole texture lies.
    const Rect uv = sprite->UvRect();
    // A sprite covering u 0.5..1 and drawn at x 100..200 gives a texture 100 / 0.5 = 200 wide,
    // starting at 100 - 0.5 * 200 = 0.
    const Vec2 textureSize = screen.Size() / uv.Size();
    const Vec2 textureMin = screen.min - uv.min * textureSize;
    return DrawList::Mask{sprite->texture, {textureMin, textureMin + textureSize}};
}

}  // namespace veil
