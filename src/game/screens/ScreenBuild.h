// The two kinds of element that the code-built screens are made of: images and labels placed by
// their centre on the parent's centre, in the canvas's units.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil::ScreenBuild {

/// The child of that name, found or made, centred at `position` with `size`. `created` tells
/// whether it is new.
Object& Element(Object& parent, const std::string& name, Vec2 position, Vec2 size,
                bool* created = nullptr);
/// A child stretched over its parent.
Object& Stretched(Object& parent, const std::string& name);

/// A white image of the sprite that takes touches.
Image& Picture(Object& parent, const std::string& name, Vec2 position, Vec2 size,
               std::shared_ptr<const Sprite> sprite, bool preserveAspect = false);

/// How a label reads.
struct Style {
    int size = 30;
    FontStyle weight = FontStyle::Bold;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Colors::White;
};
/// Rich text in the font that overflows its rectangle both ways and lets touches through.
Text& Label(Object& parent, const std::string& name, Vec2 position, Vec2 size,
            const std::string& text, const Style& style, std::shared_ptr<Font> font);
/// The same text settings on an existing object.
Text& StyleLabel(Object& object, const std::string& text, const Style& style,
                 std::shared_ptr<Font> font);

}  // namespace veil::ScreenBuild
