/*
 * Builds interface parts by fetching or adding components on a given object and then overwriting
 * their settings, so repeating a call updates the object instead of doubling its parts. Screens
 * usually start from a canvas, make children with Child, place them and then add graphics. The two
 * sprite makers draw their pixels in memory and need no asset.
 */
#include "game/common/UiBuild.h"

#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "engine/scene/Resources.h"

namespace veil::UiBuild {

Canvas& MakeOverlayCanvas(Object& object, int sortingOrder, Vec2 referenceResolution, float match) {
    Canvas& canvas = object.GetOrAdd<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    CanvasScaler& scaler = object.GetOrAdd<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = match;
    AcceptPointers(object);
    return canvas;
}

void AcceptPointers(Object& object) { object.GetOrAdd<GraphicRaycaster>(); }

RectTransform& Place(Object& object, Vec2 anchor, Vec2 position, Vec2 size) {
    return Place(object, anchor, anchor, position, size);
}

RectTransform& Place(Object& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rect = object.GetOrAdd<RectTransform>();
    // Both anchors share one point, so the rectangle keeps its size when the parent is resized.
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& Stretch(Object& object, float inset) {
    RectTransform& rect = object.GetOrAdd<RectTransform>();
    rect.Stretch(inset);
    return rect;
}

std::shared_ptr<const Sprite> LoadSprite(const std::string& name) {
    return LoadResource<Sprite>("Sprites/" + name);
}

Image& AddImage(Object& object, std::shared_ptr<const Sprite> sprite, const Color& color) {
    Image& image = object.GetOrAdd<Image>();
    // Must be worked out before the sprite is moved from below, as the pointer is empty
    // afterwards.
    const bool sliced = sprite && sprite->border != Vec4(0);
    image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& AddText(Object& object, const std::string& text, int fontSize, TextAnchor alignment,
              const Color& color) {
    Text& label = object.GetOrAdd<Text>();
    label.text = text;
    label.font = UIFont::Default();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

Button& AddButton(Object& object) {
    Button& button = object.GetOrAdd<Button>();
    // A graphic that is already set is kept. Otherwise the image is looked up now, so on a new
    // object AddImage has to come first.
    if (!button.targetGraphic) button.targetGraphic = object.Get<Image>();
    return button;
}

std::shared_ptr<Sprite> MakeDiscSprite(int size) {
    // Starts white and fully transparent; the loop changes alpha alone, so the soft edge stays
    // white.
    Picture picture(size, size, Color32{255, 255, 255, 0});
    const float middle = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance = Length(Vec2(x + 0.5f, y + 0.5f) - Vec2(middle));
            // Measured from texel centres. For size 4 the middle is 2: texel (1, 0) lies 1.58 away
            // and gets alpha 0.42, stored as 107, while corner (0, 0) at 2.12 gets 0.
            const float alpha = Clamp01(middle - distance);
            picture.At(x, y).a = static_cast<std::uint8_t>(RoundToInt(alpha * 255));
        }
    }
    return Sprite::Create(std::make_shared<Texture>(std::move(picture)));
}

std::shared_ptr<Sprite> MakeSolidSprite(int size) {
    return Sprite::Create(std::make_shared<Texture>(Picture(size, size)));
}

Object& Child(Object& parent, const std::string& name, bool* created) {
    bool made = false;
    // The flag goes through a local because callers may pass null for `created`.
    Object& child = SceneUI::GetOrCreate(name, &parent, made);
    if (created) *created = made;
    return child;
}

}  // namespace veil::UiBuild
