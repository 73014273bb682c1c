/*
 * Builds the floating name tag as a world-space canvas holding a half-transparent backing and a
 * centred text, then turns it in each late update once a camera is found. OnStart runs the build,
 * so a name or visibility asked for earlier waits in a member and is applied there. Afterwards the
 * setters act on the live label and tag directly.
 */
#include "game/bots/BotNameTag.h"

#include "game/common/UIFont.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

/// Canvas units of the tag's rectangle, and of the name's margin inside it.
constexpr Vec2 TagSize{280, 76};
constexpr float TextMargin = 8;
constexpr Color Backing{0, 0, 0, 0.5f};

}  // namespace

void BotNameTag::SetName(const std::string& n) {
    // Stored even when a label exists, because CopyTo hands on this string and not the label's
    // text.
    pendingName = n;
    if (label) label->text = n;
}

void BotNameTag::SetVisible(bool v) {
    if (!tag) {
        wantVisible = v;
        return;
    }
    if (tag->ActiveSelf() != v) tag->SetActive(v);
}

void BotNameTag::OnStart() {
    cam = Camera::Main();
    Build();
}

void BotNameTag::Build() {
    if (tag) return;
    Object& root = Object::Create("NameTag", &Owner());
    root.SetLocalPosition({0, height, 0});
    root.SetLocalScale(Vec3(worldScale));
    root.Add<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform& rect = root.GetOrAdd<RectTransform>();
    rect.sizeDelta = TagSize;

    Object& bg = Object::Create("BG", &root);
    bg.Add<RectTransform>().Stretch();
    Image& image = bg.Add<Image>();
    image.color = Backing;
    image.raycastTarget = false;

    Object& text = Object::Create("Text", &root);
    text.Add<RectTransform>().Stretch(TextMargin);
    Text& name = text.Add<Text>();
    name.font = UIFont::Default();
    name.text = pendingName;
    name.fontSize = fontSize;
    name.alignment = TextAnchor::MiddleCenter;
    name.color = textColor;
    name.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    name.verticalOverflow = Text::VerticalOverflow::Overflow;
    name.raycastTarget = false;

    label = &name;
    tag = &root;
    // Must follow the assignment of the tag: without one, SetVisible would only store the wish
    // again, and the reset below would drop it.
    if (wantVisible) SetVisible(*wantVisible);
    wantVisible.reset();
}

void BotNameTag::OnLateUpdate(float) {
    if (!tag) return;
    if (!cam) cam = Camera::Main();
    if (!cam) return;
    const Vec3 away = tag->Position() - cam->Owner().Position();
    // The tag's forward runs from the camera towards the tag. At zero distance there is no
    // direction, so the last rotation stays.
    if (LengthSquared(away) > 0) tag->SetRotation(LookRotation(away, Axis::Up));
}

// The built tag, camera and visibility wish stay behind; the copy builds its own tag in its
// OnStart.
void BotNameTag::CopyTo(Object& copy) const {
    auto& other = copy.Add<BotNameTag>();
    other.height = height;
    other.worldScale = worldScale;
    other.fontSize = fontSize;
    other.textColor = textColor;
    other.pendingName = pendingName;
}

}  // namespace veil
