/*
 * Builds the colour panel's tree of UI elements and keeps its controls in step with the paint's
 * values. Build finds or creates elements by name; NewImage and NewText note the found ones in
 * _reused, and Place and Stretch leave those as they lie. Input and display form a loop: a drag
 * becomes a share of the element's rectangle and goes to VeilskinPaint through a callback, and the
 * Refresh methods write values back to markers, fills and texts. MakeSprites has to run before
 * Build, which reads the sprites it makes.
 */
#include "game/paint/PickerPanel.h"

#include <fmt/core.h>

#include "game/common/SceneUI.h"
#include "game/common/UIDrag.h"
#include "game/common/UiBuild.h"
#include "game/paint/PaintSprites.h"
#include "game/paint/VeilskinPaint.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

/// The panel is laid out on a portrait reference, scaled to the screen's height.
const Vec2 Reference{1080, 1920};
constexpr float MarkerWidth = 6;  ///< Canvas units.

const Color PanelColour{0.1f, 0.11f, 0.13f, 0.94f};
const Color EyeTintOff{0.25f, 0.27f, 0.32f, 1};
const Color EyeTintOn{0.95f, 0.7f, 0.2f, 1};
const Color EraseTintOff{0.32f, 0.22f, 0.22f, 1};
const Color EraseTintOn{0.9f, 0.45f, 0.4f, 1};

/// Where a screen point lies across an element's rectangle: 0 at its lower left, 1 at its upper
/// right.
std::optional<Vec2> ShareAcross(const Object& element, const Vec2& screen) {
    // The share is not clamped: a finger dragged beyond the element gives values below 0 or above
    // 1, which the callers limit. An element without width or height gives none, which keeps the
    // division below from a zero.
    const auto* rect = element.Get<RectTransform>();
    if (!rect) return std::nullopt;
    const std::optional<Vec2> local = rect->ScreenToLocal(screen);
    const Rect area = rect->LocalRect();
    if (!local || area.Width() <= 0 || area.Height() <= 0) return std::nullopt;
    return (*local - area.min) / area.Size();
}

/// A drag relay on the element that hands `onShare` where the finger is across it.
void OnDrag(Object& element, std::function<void(Vec2)> onShare) {
    const Ref<Object> target = &element;
    // Assigning replaces the callback left by an earlier build, so a drag is reported once.
    element.GetOrAdd<UIDrag>().cb = [target, onShare](const PointerEvent& e) {
        if (!target) return;
        if (const std::optional<Vec2> share = ShareAcross(*target, e.position)) onShare(*share);
    };
}

/// Makes the object's image a bar that fills from the left, empty for now; touches pass it.
Image& LeftFill(Object& bar) {
    Image& image = *bar.Get<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillOrigin = Image::FillOrigin::Left;
    image.SetFillAmount(0);
    image.raycastTarget = false;
    return image;
}

std::string TwoDecimals(float v) { return fmt::format("{:.2f}", v); }

void SetText(const Ref<Text>& text, const std::string& content) {
    if (text) text->text = content;
}

}  // namespace

void PickerPanel::MakeSprites() {
    solidSprite = UiBuild::MakeSolidSprite();
    lineSprite = UiBuild::MakeSolidSprite();
    circleSprite = UiBuild::MakeDiscSprite(96);
    ringSprite = PaintSprites::MakeRing(96, 0.7f);
    wheelSprite = PaintSprites::MakeWheel(256);
}

bool PickerPanel::Reused(const Object& element) const { return _reused.contains(element.GetId()); }

// The colour, and the sprite when one is given, are written even to a found element; only its
// rectangle is kept, by way of _reused. A null sprite leaves the present one in place.
Object& PickerPanel::NewImage(const std::string& name, Object& parent, const Color& colour,
                              const std::shared_ptr<const Sprite>& sprite) {
    bool created = false;
    Object& element = SceneUI::GetOrCreate(name, &parent, created);
    if (!created) _reused.insert(element.GetId());
    Image& image = element.GetOrAdd<Image>();
    image.color = colour;
    if (sprite) image.sprite = sprite;
    return element;
}

Object& PickerPanel::NewText(const std::string& name, Object& parent, const std::string& content,
                             int size, TextAnchor alignment, const Color& colour) {
    bool created = false;
    Object& element = SceneUI::GetOrCreate(name, &parent, created);
    if (!created) _reused.insert(element.GetId());
    // Has to be asked before GetOrAdd, which adds the missing Text: a found object without one
    // still gets the full style, while a found Text takes the font and keeps its wording, size and
    // colour.
    const bool fresh = !element.Get<Text>();
    Text& text = element.GetOrAdd<Text>();
    text.font = _font;
    if (created || fresh) {
        text.text = content;
        text.fontSize = size;
        text.alignment = alignment;
        text.color = colour;
        text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
        text.verticalOverflow = Text::VerticalOverflow::Overflow;
    }
    return element;
}

Object& PickerPanel::NewTextIn(const std::string& name, Object& parent, const std::string& content,
                               int size, TextAnchor alignment, const Color& colour) {
    Object& element = NewText(name, parent, content, size, alignment, colour);
    Stretch(element, 0);
    element.Get<Text>()->raycastTarget = false;
    return element;
}

// Measures from the parent's upper left corner with y growing downwards, hence the sign: a y of 30
// becomes an anchored position of -30.
void PickerPanel::Place(Object& element, float x, float y, float w, float h) {
    Place(element, {0, 1}, {0, 1}, {x, -y}, {w, h});
}

void PickerPanel::Place(Object& element, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    // A found element keeps the rectangle it has; code that must control the rectangle, such as
    // the markers, sets it directly instead.
    if (Reused(element)) return;
    RectTransform& rect = element.GetOrAdd<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

// Fills the parent, `pad` units in from each side; a negative pad, as in MakeMarker, reaches
// beyond it.
void PickerPanel::Stretch(Object& element, float pad) {
    if (Reused(element)) return;
    element.GetOrAdd<RectTransform>().Stretch(pad);
}

void PickerPanel::Build(VeilskinPaint& paint, const std::shared_ptr<Font>& font) {
    _font = font;
    // Ids from an earlier build are dropped, so that reuse is decided afresh for each element.
    _reused.clear();
    // The callbacks capture this Ref, not the reference itself, and test it before each use.
    const Ref<VeilskinPaint> owner = &paint;

    bool created = false;
    Object& canvasObject = SceneUI::GetOrCreateCanvas("VeilskinPaintCanvas", created);
    if (created) {
        auto& canvas = canvasObject.Add<Canvas>();
        canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
        auto& scaler = canvasObject.Add<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = Reference;
        scaler.matchWidthOrHeight = 1;
    }
    // Added to a found canvas too if missing, while its render mode and scaling are left alone.
    canvasObject.GetOrAdd<GraphicRaycaster>();
    _canvas = &canvasObject;

    // The 3D view's touches; drawn first, so that the panel's controls take theirs.
    Object& scene = NewImage("Scene", canvasObject, {1, 1, 1, 0}, nullptr);
    Stretch(scene, 0);
    scene.MoveToFirstSibling();
    scene.Get<Image>()->raycastTarget = true;
    auto& relay = scene.GetOrAdd<UIDrag>();
    relay.cb = [owner](const PointerEvent& e) {
        if (owner) owner->OnScenePointer(e);
    };
    relay.onMove = [owner](const PointerEvent& e) {
        if (owner) owner->OnScenePointerMove(e);
    };
    relay.onUp = [owner](const PointerEvent& e) {
        if (owner) owner->OnScenePointerUp(e);
    };
    relay.onExit = [owner](const PointerEvent& e) {
        if (owner) owner->OnScenePointerExit(e);
    };

    Object& panel = NewImage("PickerPanel", canvasObject, PanelColour, solidSprite);
    const bool panelMade = !Reused(panel);
    Place(panel, 30, 30, 860, 520);
    // Only a new panel takes panelScale; a found one keeps the scale it has.
    if (panelMade) panel.SetLocalScale(Vec3(Clamp(paint.panelScale, 0.5f, 3.0f)));
    _panel = &panel;

    const bool hasClose = paint.closeIcon != nullptr;
    Object& close =
        NewImage("CloseBtn", panel, hasClose ? Colors::White : Color{0.5f, 0.2f, 0.2f, 0.95f},
                 hasClose ? paint.closeIcon : solidSprite);
    Place(close, 796, 6, 58, 58);
    close.Get<Image>()->preserveAspect = true;
    close.GetOrAdd<Button>().targetGraphic = close.Get<Image>();
    // Built either way and then switched off when there is an icon, so that a label found from a
    // build without one is hidden as well.
    NewTextIn("X", close, "X", 32, TextAnchor::MiddleCenter, Colors::White).SetActive(!hasClose);

    Object& wheel = NewImage("Wheel", panel, Colors::White, wheelSprite);
    Place(wheel, 22, 22, 250, 250);
    // Read after Place has set the size: a new wheel is 250 across, which gives 125. RefreshColor
    // needs it to put the mark in canvas units.
    _wheelRadius = wheel.Get<RectTransform>()->LocalRect().Width() / 2;
    OnDrag(wheel, [owner](Vec2 share) {
        // From the centre, in halves of the wheel's width and height.
        const float nx = share.x * 2 - 1, ny = share.y * 2 - 1;
        // Halfway up the right edge, a share of (1, 0.5) gives hue 0 and saturation 1; the middle
        // of the bottom edge gives hue -0.25, so SetHS is handed -0.5..0.5. The cap holds the
        // saturation at 1 when the finger leaves the disc.
        if (owner)
            owner->SetHS(std::atan2(ny, nx) / (2 * Pi),
                         std::min(std::sqrt(nx * nx + ny * ny), 1.0f));
    });
    Object& mark = NewImage("WheelMark", wheel, Colors::White, ringSprite);
    // Set directly, even on a found mark, because RefreshColor gives its position as an offset
    // from the wheel's centre.
    RectTransform& markRect = mark.GetOrAdd<RectTransform>();
    markRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    markRect.pivot = {0.5f, 0.5f};
    markRect.sizeDelta = {20, 20};
    markRect.anchoredPosition = {};
    mark.Get<Image>()->raycastTarget = false;
    _wheelMarker = &markRect;

    // Kept as a member besides its sprite, because RefreshColor repaints it for the current hue
    // and saturation.
    _vSliderTex = std::make_shared<Texture>(Picture(1, 64));
    Object& vSlider = NewImage("VSlider", panel, Colors::White, PaintSprites::Over(_vSliderTex));
    Place(vSlider, 286, 22, 46, 250);
    _vSlider = vSlider.Get<Image>();
    OnDrag(vSlider, [owner](Vec2 share) {
        if (owner) owner->SetV(Clamp01(share.y));
    });
    // Comes back as an upright line; SetMarkerY lays it flat at the first RefreshColor.
    _vMarker = MakeMarker(vSlider);

    Object& previewBack = NewImage("PreviewBack", panel, {0, 0, 0, 0.6f}, solidSprite);
    Place(previewBack, 22, 288, 310, 46);
    Object& preview = NewImage("Preview", previewBack, paint.Brush(), solidSprite);
    Stretch(preview, 4);
    preview.Get<Image>()->raycastTarget = false;
    _preview = preview.Get<Image>();

    MakeToolButton(panel, "EyeBtn", 22, paint.pickerIcon, "PICK", EyeTintOff, paint.noPickBgSprite,
                   _eyeBtn);
    MakeToolButton(panel, "EraseBtn", 182, paint.eraserIcon, "ERASE", EraseTintOff,
                   paint.noPickBgSprite, _eraseBtn);

    // Binds the index, 0 to 2 for red, green and blue, so that the three bars share one kind of
    // callback.
    const auto channel = [owner](int i) {
        return [owner, i](float v) {
            if (owner) owner->SetChannel(i, v);
        };
    };
    _rMark = MakeBar(panel, "R", 384, 70, 288, PaintSprites::GradSprite([](float c) {
                         return Color{c, 0, 0, 1};
                     }),
                     channel(0), _rVal);
    _gMark = MakeBar(panel, "G", 384, 112, 288, PaintSprites::GradSprite([](float c) {
                         return Color{0, c, 0, 1};
                     }),
                     channel(1), _gVal);
    _bMark = MakeBar(panel, "B", 384, 154, 288, PaintSprites::GradSprite([](float c) {
                         return Color{0, 0, c, 1};
                     }),
                     channel(2), _bVal);

    Object& hsv = NewText("HSV", panel, "", 24, TextAnchor::MiddleLeft, {1, 1, 1, 0.85f});
    Place(hsv, 388, 200, 470, 30);
    hsv.Get<Text>()->raycastTarget = false;
    _hsvVal = hsv.Get<Text>();
    Object& hex = NewText("Hex", panel, "", 26, TextAnchor::MiddleLeft, Colors::White);
    Place(hex, 388, 234, 470, 32);
    hex.Get<Text>()->raycastTarget = false;
    _hexVal = hex.Get<Text>();

    MakeSizeSlider(paint, panel, 384, 276);
    MakeSliderBox(
        panel, "Metallic", 424,
        [owner](float v) {
            if (owner) owner->SetMetallic(v);
        },
        _mFill, _mVal);
    MakeSliderBox(
        panel, "Roughness", 472,
        [owner](float v) {
            if (owner) owner->SetRoughness(v);
        },
        _roFill, _roVal);

    Object& cursor = NewImage("CursorIcon", canvasObject, Colors::White, paint.pickerIcon);
    RectTransform& cursorRect = cursor.GetOrAdd<RectTransform>();
    // Anchored to the lower left corner so that MoveCursor can use the screen point, divided by
    // the canvas scale, as its position.
    cursorRect.SetAnchors({0, 0}, {0, 0});
    cursorRect.sizeDelta = Vec2(paint.cursorIconSize);
    cursorRect.pivot = {0.12f, 0.16f};
    cursor.Get<Image>()->preserveAspect = true;
    cursor.Get<Image>()->raycastTarget = false;
    cursor.SetActive(false);
    _cursor = cursor.Get<Image>();
}

// Hands the button's image back through `image`, so that StyleTools can later recolour it or swap
// its background.
void PickerPanel::MakeToolButton(Object& panel, const std::string& name, float x,
                                 const std::shared_ptr<const Sprite>& icon,
                                 const std::string& label, const Color& fallbackTint,
                                 const std::shared_ptr<const Sprite>& noPickBg, Ref<Image>& image) {
    Object& button = NewImage(name, panel, noPickBg ? Colors::White : fallbackTint,
                              noPickBg ? noPickBg : solidSprite);
    Place(button, x, 340, 150, 62);
    button.GetOrAdd<Button>().targetGraphic = button.Get<Image>();
    AddButtonContent(button, icon, label);
    image = button.Get<Image>();
}

void PickerPanel::AddButtonContent(Object& button, const std::shared_ptr<const Sprite>& icon,
                                   const std::string& fallbackText) {
    if (icon) {
        Object& image = NewImage("Icon", button, Colors::White, icon);
        Stretch(image, 12);
        image.Get<Image>()->raycastTarget = false;
        image.Get<Image>()->preserveAspect = true;
    } else {
        NewTextIn("Label", button, fallbackText, 24, TextAnchor::MiddleCenter, Colors::White);
    }
}

RectTransform* PickerPanel::MakeMarker(Object& bar) {
    Object& mark = NewImage("Mark", bar, Colors::White, lineSprite);
    mark.Get<Image>()->raycastTarget = false;
    RectTransform& rect = mark.GetOrAdd<RectTransform>();
    // Both anchors lie on the bar's left edge, one at the bottom and one at the top, so a height
    // of 0 means as tall as the bar, and SetMarkerX can move the line by its anchors.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {MarkerWidth, 0};
    Object& outline = NewImage("MarkO", mark, {0, 0, 0, 0.6f}, lineSprite);
    outline.Get<Image>()->raycastTarget = false;
    Stretch(outline, -2);
    outline.MoveToFirstSibling();
    return &rect;
}

// Lays out a row of label, bar and number: from an x0 of 384 with a bar of 288, the bar runs from
// 474 to 762 and the number from 770 to 860, the panel's right edge.
RectTransform* PickerPanel::MakeBar(Object& parent, const std::string& label, float x0, float y,
                                    float barW, const std::shared_ptr<const Sprite>& gradient,
                                    OnValue onVal, Ref<Text>& valText) {
    Object& name = NewText(label + "Lbl", parent, label, 22, TextAnchor::MiddleLeft, Colors::White);
    Place(name, x0, y, 82, 28);
    name.Get<Text>()->raycastTarget = false;
    Object& bar = NewImage(label + "Bar", parent, Colors::White, gradient);
    Place(bar, x0 + 90, y, barW, 26);
    OnDrag(bar, [onVal](Vec2 share) { onVal(Clamp01(share.x)); });
    RectTransform* marker = MakeMarker(bar);
    Object& value =
        NewText(label + "Val", parent, "0.00", 22, TextAnchor::MiddleLeft, Colors::White);
    Place(value, x0 + 90 + barW + 8, y, 90, 28);
    value.Get<Text>()->raycastTarget = false;
    valText = value.Get<Text>();
    return marker;
}

void PickerPanel::MakeSizeSlider(VeilskinPaint& paint, Object& parent, float x0, float y) {
    const Ref<VeilskinPaint> owner = &paint;
    Object& track = NewImage("SizeTrack", parent, Colors::White, paint.sizeTrackSprite);
    Place(track, x0, y, SizeTrackWidth, 30);
    OnDrag(track, [owner](Vec2 share) {
        if (owner) owner->SetBrushSize(Clamp01(share.x));
    });
    Object& fill = NewImage("SizeFill", track, Colors::White, paint.sizeFillSprite);
    Stretch(fill, 0);
    _sizeFill = &LeftFill(fill);

    Object& handle = NewImage("SizeHandle", track, Colors::White, paint.sizeHandleSprite);
    // Anchored at the middle of the track's left end, from which RefreshBrush counts its offset;
    // set directly so that this holds for a found handle too.
    RectTransform& handleRect = handle.GetOrAdd<RectTransform>();
    handleRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRect.pivot = {0.5f, 0.5f};
    handleRect.sizeDelta = Vec2(SizeHandleDiameter);
    handleRect.anchoredPosition = {};
    _sizeHandle = &handleRect;

    Object& icon = NewImage("SizeIcon", parent, Colors::White, paint.brushIconSprite);
    Place(icon, x0, y + 40, 30, 30);
    Object& label = NewText("SizeLbl", parent, "Size", 24, TextAnchor::MiddleLeft, Colors::White);
    Place(label, x0 + 38, y + 40, 160, 30);
    label.Get<Text>()->raycastTarget = false;
    Object& ring = NewImage("SizeRing", parent, Colors::White, paint.sizeRingSprite);
    // It starts 13 above the track's top and is 56 high, so its centre is level with the middle of
    // the 30 high track.
    Place(ring, x0 + 356, y - 13, 56, 56);
    Object& dot = NewImage("SizeDot", ring, Colors::White, paint.sizeDotSprite);
    RectTransform& dotRect = dot.GetOrAdd<RectTransform>();
    dotRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    dotRect.pivot = {0.5f, 0.5f};
    dotRect.anchoredPosition = {};
    dotRect.sizeDelta = Vec2(paint.sizePreviewDotMin);
    _sizeDot = &dotRect;
    // Called once _sizeFill, _sizeHandle and _sizeDot are set, as RefreshBrush skips whichever is
    // null.
    paint.RefreshBrushUI();
}

void PickerPanel::MakeSliderBox(Object& parent, const std::string& label, float y, OnValue onVal,
                                Ref<Image>& fill, Ref<Text>& valText) {
    Object& name = NewText(label + "Lbl", parent, label, 28, TextAnchor::MiddleLeft, Colors::White);
    Place(name, 24, y, 196, 40);
    name.Get<Text>()->raycastTarget = false;
    Object& box = NewImage(label + "Box", parent, {0.05f, 0.05f, 0.07f, 1}, solidSprite);
    Place(box, 226, y, 606, 40);
    // The box takes the drag, since the fill and the number that lie over it let touches pass.
    OnDrag(box, [onVal](Vec2 share) { onVal(Clamp01(share.x)); });
    Object& bar = NewImage(label + "Fill", box, {0.3f, 0.46f, 0.66f, 0.95f}, solidSprite);
    Stretch(bar, 3);
    fill = &LeftFill(bar);
    Object& value =
        NewTextIn(label + "Val", box, "0.00", 26, TextAnchor::MiddleCenter, Colors::White);
    valText = value.Get<Text>();
}

// Only the panel is switched: the scene's touch area and the cursor are left as they are.
void PickerPanel::Show(bool shown) {
    if (_panel) _panel->SetActive(shown);
}

bool PickerPanel::Shown() const { return _panel && _panel->ActiveSelf(); }

// Moves the marker by its anchors, so no bar width is needed: 0.25 puts it a quarter of the way
// along at any size.
void PickerPanel::SetMarkerX(RectTransform* marker, float v) {
    if (!marker) return;
    const float at = Clamp01(v);
    marker->SetAnchors({at, 0}, {at, 1});
    marker->pivot = {0.5f, 0.5f};
    marker->anchoredPosition = {};
    marker->sizeDelta = {MarkerWidth, 0};
}

void PickerPanel::SetMarkerY(RectTransform* marker, float v) {
    if (!marker) return;
    const float at = Clamp01(v);
    // The anchors span the bar's width here, so the line's own width is 0 and MarkerWidth becomes
    // its height.
    marker->SetAnchors({0, at}, {1, at});
    marker->pivot = {0.5f, 0.5f};
    marker->anchoredPosition = {};
    marker->sizeDelta = {0, MarkerWidth};
}

// The wheel mark and the value bar follow `hsv` and not the brush, since the red, green and blue
// of a grey or black brush do not determine a hue.
void PickerPanel::RefreshColor(const Color& brush, const Hsv& hsv) {
    if (_preview) _preview->color = brush;
    if (_wheelMarker) {
        // The reverse of the wheel's drag: hue 0.25 at full saturation on a radius of 125 gives
        // (0, 125), straight above the centre.
        const float angle = 2 * Pi * hsv.h;
        _wheelMarker->anchoredPosition =
            Vec2(std::cos(angle), std::sin(angle)) * hsv.s * _wheelRadius;
    }
    if (_vSliderTex) {
        Picture& bar = _vSliderTex->Pixels();
        for (int i = 0; i < bar.height; ++i) {
            // 63 is the last row of the 64 that Build makes, so the top row has full value and the
            // bottom one is black.
            bar.At(0, i) = Color::FromHsv({hsv.h, hsv.s, float(i) / 63}).ToBytes();
        }
        // The loop changes only the picture in memory; the bar on screen needs this call to
        // follow.
        _vSliderTex->Apply();
    }
    SetMarkerY(_vMarker, hsv.v);
    SetMarkerX(_rMark, brush.r);
    SetMarkerX(_gMark, brush.g);
    SetMarkerX(_bMark, brush.b);
    SetText(_rVal, TwoDecimals(brush.r));
    SetText(_gVal, TwoDecimals(brush.g));
    SetText(_bVal, TwoDecimals(brush.b));
    // The hue is held as a share of a turn and shown in degrees: 0.5 reads 180.
    SetText(_hsvVal, fmt::format("H {}   S {}   V {}", RoundToInt(hsv.h * 360), TwoDecimals(hsv.s),
                                 TwoDecimals(hsv.v)));
    SetText(_hexVal, "#" + brush.ToHex());
}

void PickerPanel::RefreshMaterial(float metallic, float roughness) {
    if (_mFill) _mFill->SetFillAmount(metallic);
    if (_roFill) _roFill->SetFillAmount(roughness);
    SetText(_mVal, TwoDecimals(metallic));
    SetText(_roVal, TwoDecimals(roughness));
}

void PickerPanel::RefreshBrush(float t, float dotMin, float dotMax) {
    // Keeps the whole handle on the track: its centre runs from half a diameter to the width less
    // half a diameter, and a `t` of 0.5 is the middle.
    const float x = SizeHandleDiameter / 2 + t * (SizeTrackWidth - SizeHandleDiameter);
    if (_sizeHandle) _sizeHandle->anchoredPosition = {x, 0};
    if (_sizeFill) _sizeFill->SetFillAmount(SizeTrackWidth > 0 ? x / SizeTrackWidth : t);
    // Grows linearly: with limits of 8 and 48, a `t` of 0.5 gives a dot 28 across.
    if (_sizeDot) _sizeDot->sizeDelta = Vec2(dotMin + t * (dotMax - dotMin));
}

void PickerPanel::StyleTools(bool eyedropOn, bool eraseOn,
                             const std::shared_ptr<const Sprite>& pickBg,
                             const std::shared_ptr<const Sprite>& noPickBg) {
    const auto style = [&](const Ref<Image>& image, bool on, const Color& tintOn,
                           const Color& tintOff) {
        if (!image) return;
        // Swapping sprites needs both backgrounds, and white then clears any tint left on the
        // image. With either one missing, the tint alone tells on from off.
        if (pickBg && noPickBg) {
            image->sprite = on ? pickBg : noPickBg;
            image->color = Colors::White;
        } else {
            image->color = on ? tintOn : tintOff;
        }
    };
    style(_eyeBtn, eyedropOn, EyeTintOn, EyeTintOff);
    style(_eraseBtn, eraseOn, EraseTintOn, EraseTintOff);
}

void PickerPanel::SetCursor(const std::shared_ptr<const Sprite>& sprite, Vec2 pivot) {
    if (!_cursor) return;
    // A null sprite keeps the picture in use, but the pivot still changes and the cursor is hidden
    // until the next MoveCursor.
    if (sprite) _cursor->sprite = sprite;
    if (auto* rect = _cursor->Get<RectTransform>()) rect->pivot = pivot;
    _cursor->Owner().SetActive(false);
}

void PickerPanel::HideCursor() {
    if (_cursor) _cursor->Owner().SetActive(false);
}

void PickerPanel::MoveCursor(const Vec2& screen) {
    if (!_cursor) return;
    Object& cursor = _cursor->Owner();
    if (!cursor.ActiveSelf()) cursor.SetActive(true);
    auto* rect = cursor.Get<RectTransform>();
    auto* canvas = rect ? rect->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels become canvas units: at a scale of 1.5, an x of 300 becomes 200. The pivot
    // given to SetCursor is the spot of the picture that lands there.
    if (rect && scale > 0) rect->anchoredPosition = screen / scale;
}

}  // namespace veil
