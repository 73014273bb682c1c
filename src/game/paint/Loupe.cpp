/*
 * Builds and drives a magnifier made of interface elements and a second camera that draws into a
 * texture. Build finds or creates the elements and leaves them hidden; Aim creates the camera on
 * first use, points it, renders one picture and shows the window. The texture links the two
 * halves, and whichever of Build and EnsureCamera comes later connects it to the image. Release
 * drops the camera and texture, and the next Aim makes new ones.
 */
#include "game/paint/Loupe.h"

#include <cmath>

#include <fmt/core.h>

#include "game/common/SceneUI.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

/// How far the aim ray reaches, and where it aims when it meets nothing, in world units.
constexpr float RayReach = 10000;
constexpr float MissDistance = 30;

/// A child found by name or made, and whether it was made now.
Object& Element(const char* name, Object& parent, bool& created) {
    return SceneUI::GetOrCreate(name, &parent, created);
}

// With both anchors on one point, `sizeDelta` is the element's full size and not a margin against
// its parent.
void Centred(RectTransform& rect, Vec2 size) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = size;
}

Object& CrossBar(Object& parent, const char* name, Vec2 size) {
    bool created = false;
    Object& bar = Element(name, parent, created);
    if (created) Centred(bar.GetOrAdd<RectTransform>(), size);
    Image& image = bar.GetOrAdd<Image>();
    image.sprite = nullptr;
    image.color = {1, 1, 1, 0.92f};
    image.raycastTarget = false;
    return bar;
}

}  // namespace

// Layout is set only on elements made just now, so one that already exists under the same name
// keeps its placement. Sprites, most colours and the touch settings are applied each time.
void Loupe::Build(Object& canvasRoot, const Settings& settings, std::shared_ptr<const Sprite> shape,
                  const std::shared_ptr<Font>& font) {
    bool created = false;
    Object& root = Element("EyedropLoupe", canvasRoot, created);
    if (created) {
        RectTransform& rect = root.GetOrAdd<RectTransform>();
        rect.SetAnchors({1, 0.5f}, {1, 0.5f});
        rect.pivot = {1, 0.5f};
        // Anchor and pivot both sit at the right middle, so a negative x moves the window inward
        // from the canvas's right edge.
        rect.anchoredPosition = settings.position;
        rect.sizeDelta = Vec2(settings.size);
    }
    _root = &root;

    Object& rim = Element("Rim", root, created);
    if (created) rim.GetOrAdd<RectTransform>().Stretch();
    Image& rimImage = rim.GetOrAdd<Image>();
    rimImage.sprite = shape;
    rimImage.color = Colors::White;
    rimImage.raycastTarget = false;

    Object& mask = Element("Mask", rim, created);
    // The inset of 8 leaves the white rim showing as a ring around the picture.
    if (created) mask.GetOrAdd<RectTransform>().Stretch(8);
    Image& maskImage = mask.GetOrAdd<Image>();
    maskImage.sprite = shape;
    maskImage.color = Colors::White;
    // The magnifier is only looked at; touches under it still sample.
    maskImage.raycastTarget = false;
    // The mask's image only gives the shape that clips the picture and is not drawn itself.
    mask.GetOrAdd<Mask>().showMaskGraphic = false;

    Object& mag = Element("Mag", mask, created);
    if (created) mag.GetOrAdd<RectTransform>().Stretch();
    RawImage& picture = mag.GetOrAdd<RawImage>();
    picture.color = Colors::White;
    picture.raycastTarget = false;
    // A texture exists here only if the camera was made before this call; otherwise EnsureCamera
    // connects it.
    if (_texture) picture.texture = _texture;
    _image = &picture;

    CrossBar(root, "CrossH", {46, 3});
    CrossBar(root, "CrossV", {3, 46});

    Object& pill = Element("ZoomPill", root, created);
    if (created) {
        RectTransform& rect = pill.GetOrAdd<RectTransform>();
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.pivot = {0.5f, 0.5f};
        // The pill is centred 4 units above the window's lower edge and is 44 high, so it
        // straddles that edge from 18 below to 26 above.
        rect.anchoredPosition = {0, 4};
        rect.sizeDelta = {150, 44};
    }
    Image& pillImage = pill.GetOrAdd<Image>();
    pillImage.sprite = nullptr;
    pillImage.color = {0.08f, 0.09f, 0.11f, 0.9f};
    pillImage.raycastTarget = false;

    Object& label = Element("ZoomTxt", pill, created);
    Text& text = label.GetOrAdd<Text>();
    if (created) {
        label.GetOrAdd<RectTransform>().Stretch();
        text.fontSize = 26;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = Colors::White;
        text.font = font;
        text.raycastTarget = false;
    }
    text.text = ZoomLabel(settings.zoom);
    _zoomText = &text;

    root.SetActive(false);
}

std::string Loupe::ZoomLabel(float zoom) { return fmt::format("ZOOM x{}", RoundToInt(zoom)); }

float Loupe::FieldOfView(float mainFieldOfView, float zoom) {
    // Zoom divides the tangent of the half angle, not the angle: 60 degrees at zoom 5 gives about
    // 13.2 degrees, not 12. Zooms below 1 count as 1, which also rules out a division by zero.
    return 2 * std::atan(std::tan(mainFieldOfView * Deg2Rad / 2) / std::max(zoom, 1.0f)) * Rad2Deg;
}

void Loupe::EnsureCamera(const Camera& main) {
    if (_camera) return;
    if (!_texture) _texture = Texture::RenderTarget(TextureSize, TextureSize);
    Object& object = Object::Create("EyedropLoupeCam");
    Camera& camera = object.Add<Camera>();
    // The target, the aspect and the disabled state are set after this copy, so that nothing taken
    // from the main camera replaces them. The aspect is 1 because the texture is square.
    camera.CopyFrom(main);
    camera.targetTexture = _texture;
    camera.SetAspect(1);
    // It draws only when a sample asks for it.
    camera.SetEnabled(false);
    _camera = &camera;
    if (_image) _image->texture = _texture;
}

void Loupe::Aim(const Camera& main, const Vec2& p, float zoom) {
    EnsureCamera(main);
    if (!_camera) return;
    const Ray ray = main.ScreenPointToRay(p);
    RayHit hit;
    const Vec3 target = Use<Physics>().Raycast(ray, RayReach, Layers::DefaultRaycast, hit)
                            ? hit.point
                            : ray.At(MissDistance);
    Object& eye = _camera->Owner();
    const Vec3 from = main.Owner().Position();
    // The eye stands where the main camera does and turns toward the target, so the picture has
    // the same perspective, and the main camera's up vector keeps the same tilt.
    eye.SetPose(from, LookRotation(target - from, main.Owner().Up()));
    _camera->fieldOfView = FieldOfView(main.fieldOfView, zoom);
    // The camera is disabled, so this call is what draws the picture. It comes before the window
    // is shown, which therefore never opens on an old picture.
    _camera->Render();
    if (_root && !_root->ActiveSelf()) _root->SetActive(true);
}

void Loupe::Hide() {
    if (_root && _root->ActiveSelf()) _root->SetActive(false);
}

bool Loupe::Shown() const { return _root && _root->ActiveSelf(); }

void Loupe::Release() {
    if (_camera) _camera->Owner().Destroy();
    // Clearing the reference lets EnsureCamera build a new camera, since it returns early while
    // one is set.
    _camera = nullptr;
    _texture.reset();
}

}  // namespace veil
