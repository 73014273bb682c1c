// Small steps that every screen built in code takes: a canvas, a placed rectangle, an image, a
// label and a button, each reusing what the object already has.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil::UiBuild {

/// The reference resolution of pop-ups that were laid out for a tall screen. A 1920-unit height
/// shrinks them to unreadable sizes on a landscape screen, so they are scaled from a square one.
inline constexpr Vec2 PopupReference{1080, 1080};

/// Makes the object a screen overlay canvas at that order, scaled from a reference resolution
/// with the given match of width (0) or height (1); pointers meet it.
Canvas& MakeOverlayCanvas(Object& object, int sortingOrder, Vec2 referenceResolution, float match);
/// Gives the object a raycaster so that pointers meet its canvas.
void AcceptPointers(Object& object);

/// The object's rectangle, anchored and pivoted at `anchor`, at `position` from it, of `size`.
RectTransform& Place(Object& object, Vec2 anchor, Vec2 position, Vec2 size);
RectTransform& Place(Object& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
/// The object's rectangle, stretched over its parent `inset` units inside each edge.
RectTransform& Stretch(Object& object, float inset = 0);

/// A sprite by name from the baked sprites ("Panel" is "Sprites/Panel"); none when missing.
std::shared_ptr<const Sprite> LoadSprite(const std::string& name);
/// An image of that sprite, nine-sliced when the sprite has a border.
Image& AddImage(Object& object, std::shared_ptr<const Sprite> sprite,
                const Color& color = Colors::White);
/// A label in the default interface font.
Text& AddText(Object& object, const std::string& text, int fontSize,
              TextAnchor alignment = TextAnchor::MiddleCenter, const Color& color = Colors::White);
/// A button showing its state on the object's image, or on what the scene gave it to show it
/// on; handlers are left to the caller.
Button& AddButton(Object& object);

/// A white disc of that many texels across, with a one-texel soft edge, at 100 texels a unit.
std::shared_ptr<Sprite> MakeDiscSprite(int size);
/// A plain opaque white sprite of that many texels a side, at 100 texels a unit.
std::shared_ptr<Sprite> MakeSolidSprite(int size = 4);

/// A child of `parent` with that name, found or made; `created` tells which.
Object& Child(Object& parent, const std::string& name, bool* created = nullptr);

}  // namespace veil::UiBuild
