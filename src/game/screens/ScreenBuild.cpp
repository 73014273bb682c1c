/*
 * Finds or makes named children and sets their layout and look in the same call: Picture and Label
 * both place theirs through Element, and Label then leaves the text settings to StyleLabel.
 */
#include "game/screens/ScreenBuild.h"

#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"

namespace veil::ScreenBuild {

namespace {
constexpr Vec2 Centre{0.5f, 0.5f};
}

Object& Element(Object& parent, const std::string& name, Vec2 position, Vec2 size, bool* created) {
    bool made = false;
    Object& element = SceneUI::GetOrCreate(name, &parent, made);
    // Runs for a found child as well as a new one, so a repeated call moves and resizes the
    // existing element to these arguments. A caller that must keep an authored layout cannot go
    // through here.
    UiBuild::Place(element, Centre, position, size);
    if (created) *created = made;
    return element;
}

Object& Stretched(Object& parent, const std::string& name) {
    bool made = false;
    Object& element = SceneUI::GetOrCreate(name, &parent, made);
    UiBuild::Stretch(element);
    return element;
}

Image& Picture(Object& parent, const std::string& name, Vec2 position, Vec2 size,
               std::shared_ptr<const Sprite> sprite, bool preserveAspect) {
    Image& image = UiBuild::AddImage(Element(parent, name, position, size), std::move(sprite));
    image.preserveAspect = preserveAspect;
    image.raycastTarget = true;
    return image;
}

Text& Label(Object& parent, const std::string& name, Vec2 position, Vec2 size,
            const std::string& text, const Style& style, std::shared_ptr<Font> font) {
    return StyleLabel(Element(parent, name, position, size), text, style, std::move(font));
}

Text& StyleLabel(Object& object, const std::string& text, const Style& style,
                 std::shared_ptr<Font> font) {
    Text& label = UiBuild::AddText(object, text, style.size, style.alignment, style.color);
    // A null font leaves the label with whatever AddText set up.
    if (font) label.font = std::move(font);
    label.fontStyle = style.weight;
    label.supportRichText = true;
    label.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    label.raycastTarget = false;
    return label;
}

}  // namespace veil::ScreenBuild
