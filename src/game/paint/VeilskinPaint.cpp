/*
 * Runs body painting: it routes touches on the 3D view to the brush, eraser, eyedropper or camera,
 * and applies the panel's values to the brush colour, size and material. Strokes go from a screen
 * point through a ray cast on the body into the canvas, whose texture is uploaded in the late
 * update. Colour changes pass through SetBrush, which keeps the RGB brush and its HSV copy in step
 * and refreshes the panel. SetMode does the same for the tool, its buttons and the cursor. The
 * panel, body and canvas are prepared in OnStart, before the first refresh.
 */
#include "game/paint/VeilskinPaint.h"

#include "game/ads/RootManager.h"
#include "game/common/AudioManager.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/player/CameraController.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace veil {

namespace {

const Vec2 PaintCursorPivot{0.12f, 0.16f};  ///< The brush tip.
const Vec2 ToolCursorPivot{0.12f, 0.85f};   ///< The dropper's or eraser's tip.

}  // namespace

void VeilskinPaint::OnStart() {
    _font = UIFont::Default();
    _cam = Camera::Main();
    _camCtrl = FindComponent<CameraController>();
    // The panel and the loupe use these sprites, so they are made before BuildUI; likewise the
    // body is looked up and the canvas cleared before ApplyCanvasToBody joins them.
    _panel.MakeSprites();
    _body.Find(characterRootName);
    _goop.Resolve(goopSprayPrefab);
    _body.EnsureCollider();
    EnsureRoomColliders();
    _canvas = std::make_unique<PaintCanvas>();
    _canvas->Clear(Colors::White);
    ApplyCanvasToBody();
    SceneUI::EnsureEventSystem();
    BuildUI();
    SetBrush(Colors::White);
    RefreshMaterialUI();
    RefreshBrushUI();
    SetMode(Mode::Paint);
    // Last, because it hides the panel and the cursor that the steps above have just built and
    // styled.
    CloseDrawing();
}

// However many stamps landed this frame, the texture is sent once.
void VeilskinPaint::OnLateUpdate(float /*dt*/) {
    if (_canvas) _canvas->Upload();
}

void VeilskinPaint::OnDestroy() { _loupe.Release(); }

Camera* VeilskinPaint::MainCamera() {
    if (!_cam) _cam = Camera::Main();
    return _cam.Get();
}

// Opening and closing.

void VeilskinPaint::ToggleDrawing() {
    RootManager::ShowInterAds_Native();
    if (_drawingOn) {
        CloseDrawing();
    } else {
        OpenDrawing();
    }
}

void VeilskinPaint::OpenDrawing() {
    _drawingOn = true;
    _body.BeginColliders();
    ShowPanel(true);
    ShowGate(true);
    SetMode(Mode::Paint);
}

void VeilskinPaint::CloseDrawing() {
    _drawingOn = false;
    // Forgets a gesture cut short by closing, so the next touch after reopening decides afresh
    // whether it paints.
    _sceneGestureActive = false;
    _body.EndColliders();
    // Set directly: the tool buttons keep their look until the next change of tool.
    _mode = Mode::Paint;
    ShowPanel(false);
    ShowGate(false);
    _panel.HideCursor();
    HideLoupe();
}

void VeilskinPaint::ShowPanel(bool shown) { _panel.Show(shown); }

void VeilskinPaint::ShowGate(bool open) {
    const std::shared_ptr<const Sprite>& sprite = open ? gateOnSprite : gateOffSprite;
    if (_gateImg && sprite) _gateImg->sprite = sprite;
}

// The paint.

void VeilskinPaint::ResetPaint() {
    if (!_canvas) return;
    // The material values are reset before ApplyCanvasToBody, which sends them to the body along
    // with the cleared texture. Tool and brush size stay as they were.
    _metallic = 0;
    _roughness = 0.5f;
    _canvas->Clear(Colors::White);
    ApplyCanvasToBody();
    SetBrush(Colors::White);
    RefreshMaterialUI();
}

bool VeilskinPaint::TryGetAverageBodyColor(Color& avg) const {
    if (!_canvas) {
        avg = Colors::White;
        return false;
    }
    avg = _canvas->Average(bodyColorSampleStride);
    return true;
}

void VeilskinPaint::ApplyCanvasToBody() {
    if (_canvas) _body.ApplyCanvas(_canvas->GetTexture(), _metallic, _roughness);
}

void VeilskinPaint::ApplyMaterialParams() { _body.ApplyMaterialParams(_metallic, _roughness); }

void VeilskinPaint::StampAtUV(Vec2 uv, const Color& col) {
    if (_canvas) _canvas->StampAtUV(uv, col, _brushPx);
}

bool VeilskinPaint::TryRaycastCharacter(const Vec2& screen, RayHit& hit) {
    Camera* camera = MainCamera();
    if (!camera || !_body.Root()) return false;
    // The colliders follow the animation only as often as somebody asks where the body is.
    _body.Rebake();
    return _body.Raycast(camera->ScreenPointToRay(screen), hit);
}

void VeilskinPaint::StampOnCharacter(const Vec2& screen) {
    RayHit hit;
    if (TryRaycastCharacter(screen, hit)) StampHit(hit);
}

void VeilskinPaint::StampHit(const RayHit& hit) {
    const bool erasing = _mode == Mode::Erase;
    // Erasing is painting with white, the colour the canvas is cleared to.
    const Color colour = erasing ? Colors::White : _brush;
    // The surface stamp works from the hit and hands its texels over in _stampTexels; when it
    // reports failure, a stamp at the hit's texture coordinate takes its place.
    if (_canvas && _body.SurfaceStamp(hit, _brushPx, _stampTexels)) {
        _canvas->Blend(_stampTexels, colour);
    } else {
        StampAtUV(hit.textureCoord, colour);
    }
    AudioManager::PaintStroke();
    if (!erasing) {
        _goop.Spray(hit.point, _brush, {goopEmitCount, goopInterval, goopSpraySpeed});
    }
}

// The tools.

void VeilskinPaint::ToggleEyedrop() {
    SetMode(_mode == Mode::Eyedrop ? Mode::Paint : Mode::Eyedrop);
}

void VeilskinPaint::ToggleErase() { SetMode(_mode == Mode::Erase ? Mode::Paint : Mode::Erase); }

void VeilskinPaint::SetMode(Mode m) {
    _mode = m;
    if (m != Mode::Eyedrop) HideLoupe();
    _panel.StyleTools(m == Mode::Eyedrop, m == Mode::Erase, pickBgSprite, noPickBgSprite);
    const std::shared_ptr<const Sprite>& icon = m == Mode::Eyedrop ? pickerIcon
                                                : m == Mode::Erase ? eraserIcon
                                                                   : paintIcon;
    _panel.SetCursor(icon, m == Mode::Paint ? PaintCursorPivot : ToolCursorPivot);
}

// The brush.

void VeilskinPaint::SetBrush(const Color& c) {
    // The brush is kept opaque, whatever alpha a sampled colour carries.
    _brush = c.WithAlpha(1);
    // Hue, saturation and value are derived again from the colour, so that a red, green or blue
    // change moves the wheel and value bar too.
    const Hsv hsv = _brush.ToHsv();
    _h = hsv.h, _s = hsv.s, _v = hsv.v;
    RefreshColorUI();
}

void VeilskinPaint::SetBrushSize(float v) {
    // A share of 0 gives MinBrushPx, 1 gives MaxBrushPx, and 0.5 a whole pixel size at the middle;
    // shares beyond the ends are clamped.
    _brushPx = RoundToInt(MinBrushPx + static_cast<float>(MaxBrushPx - MinBrushPx) * Clamp01(v));
    RefreshBrushUI();
}

void VeilskinPaint::SetMetallic(float v) {
    _metallic = Clamp01(v);
    // One value serves the whole body, so earlier strokes change with it and the canvas needs no
    // repainting.
    ApplyMaterialParams();
    RefreshMaterialUI();
}

void VeilskinPaint::SetRoughness(float v) {
    _roughness = Clamp01(v);
    ApplyMaterialParams();
    RefreshMaterialUI();
}

void VeilskinPaint::SetHS(float h, float s) {
    // Hue wraps round: 1.25 becomes 0.25 and -0.25 becomes 0.75. Saturation is clamped instead.
    const float hue = Clamp01(h - std::floor(h));
    // A hue picked while the brush is black should give a colour that can be seen.
    const float value = _v < 0.03f ? 1.0f : _v;
    SetBrush(Color::FromHsv({hue, Clamp01(s), value}));
}

void VeilskinPaint::SetV(float v) { SetBrush(Color::FromHsv({_h, _s, Clamp01(v)})); }

// Index 0 is red, 1 is green and any other is blue.
void VeilskinPaint::SetChannel(int i, float val) {
    Color c = _brush;
    (i == 0 ? c.r : i == 1 ? c.g : c.b) = Clamp01(val);
    SetBrush(c);
}

// Touches on the 3D view.

void VeilskinPaint::Orbit(const Vec2& delta) {
    if (!_camCtrl) return;
    _camCtrl->OrbitYaw(delta.x);
    _camCtrl->OrbitPitch(delta.y);
}

void VeilskinPaint::OnScenePointer(const PointerEvent& e) {
    if (!_drawingOn) {
        Orbit(e.delta);
        return;
    }
    MoveCursorIcon(e.position);
    // The eyedropper returns before the gesture test below, so its drags neither paint nor turn
    // the camera.
    if (_mode == Mode::Eyedrop) {
        UpdateLoupe(e.position);
        Color sampled;
        // The surface's own colour is tried first; when that is off or fails, the screen is read
        // at the end of the frame.
        if (eyedropTrueAlbedo && TryRaycastAlbedo(e.position, sampled)) {
            SetBrush(sampled);
        } else {
            RequestRead(e.position);
        }
        return;
    }
    if (!_sceneGestureActive) {
        // The first touch of a gesture decides, for its whole length, whether it paints.
        _sceneGestureActive = true;
        RayHit hit;
        _sceneGestureOrbit = !TryRaycastCharacter(e.position, hit);
        if (_sceneGestureOrbit) {
            Orbit(e.delta);
        } else {
            // Reuses the hit that decided the gesture, which spares a second rebake and ray cast.
            StampHit(hit);
        }
        return;
    }
    if (_sceneGestureOrbit) {
        Orbit(e.delta);
    } else {
        // In a painting gesture a point off the body leaves no mark and does not turn the camera.
        StampOnCharacter(e.position);
    }
}

void VeilskinPaint::OnScenePointerMove(const PointerEvent& e) {
    if (_drawingOn) MoveCursorIcon(e.position);
}

void VeilskinPaint::OnScenePointerUp(const PointerEvent& /*e*/) {
    _sceneGestureActive = false;
    // A colour pick lasts one touch.
    if (_drawingOn && _mode == Mode::Eyedrop) SetMode(Mode::Paint);
}

// The gesture is left running, so a finger that comes back goes on painting or orbiting as before.
void VeilskinPaint::OnScenePointerExit(const PointerEvent& /*e*/) {
    _panel.HideCursor();
    HideLoupe();
}

void VeilskinPaint::MoveCursorIcon(const Vec2& p) {
    // Only the cursor is shifted; stamps and samples use the touch point itself.
    if (_drawingOn) _panel.MoveCursor({p.x, p.y + cursorTouchLift});
}

// The panel.

void VeilskinPaint::BuildUI() {
    _panel.Build(*this, _font);
    if (Object* canvas = _panel.CanvasRoot()) {
        std::shared_ptr<const Sprite> shape = LoadResource<Sprite>("LoupeCircle");
        if (!shape) shape = _panel.circleSprite;
        _loupe.Build(*canvas, {loupeZoom, loupeSize, loupePos}, shape, _font);
    }
    BindSceneGateButton();
}

void VeilskinPaint::BindSceneGateButton() {
    if (!paintGateButton) {
        if (Object* gate = FindActive("PaintGateButton")) paintGateButton = gate->Get<Button>();
    }
    if (!paintGateButton) {
        Log::Warning(
            "[VeilskinPaint] No scene Paint gate button is assigned (field 'paintGateButton') and "
            "none named 'PaintGateButton' was found — painting cannot be opened.");
        return;
    }
    _gateImg = paintGateButton->Get<Image>();
}

void VeilskinPaint::RefreshColorUI() { _panel.RefreshColor(_brush, {_h, _s, _v}); }

void VeilskinPaint::RefreshMaterialUI() { _panel.RefreshMaterial(_metallic, _roughness); }

void VeilskinPaint::RefreshBrushUI() {
    // The inverse of SetBrushSize, but taken from the rounded pixel size, so the slider shows the
    // size in use.
    const float t = Clamp01(static_cast<float>(_brushPx - MinBrushPx) /
                            static_cast<float>(MaxBrushPx - MinBrushPx));
    _panel.RefreshBrush(t, sizePreviewDotMin, sizePreviewDotMax);
}

void VeilskinPaint::AuthorUI() {
    if (!_font) _font = UIFont::Default();
    if (!_panel.solidSprite) _panel.MakeSprites();
    SceneUI::EnsureEventSystem();
    BuildUI();
}

// The eyedropper.

void VeilskinPaint::EnsureRoomColliders() { Eyedropper::EnsureRoomColliders(environmentRootName); }

bool VeilskinPaint::TryRaycastAlbedo(const Vec2& p, Color& result) {
    result = Colors::White;
    Camera* camera = MainCamera();
    return camera && Eyedropper::TryRaycastAlbedo(*camera, p, result);
}

void VeilskinPaint::RequestRead(const Vec2& p) {
    if (_dropper.RequestRead(p)) Start(ReadAtEndOfFrame());
}

// Waits for the end of the frame before reading the screen. The touch may have ended and the tool
// gone back to painting by then; the brush still takes the colour.
Routine VeilskinPaint::ReadAtEndOfFrame() {
    co_await EndOfFrame();
    SetBrush(NormalizeAlbedo(_dropper.ReadScreen()));
}

Color VeilskinPaint::NormalizeAlbedo(const Color& c) const {
    return Eyedropper::NormalizeAlbedo(c, eyedropIgnoreShadow, eyedropBrightness);
}

void VeilskinPaint::UpdateLoupe(const Vec2& p) {
    if (!loupeEnabled) return;
    if (Camera* camera = MainCamera()) _loupe.Aim(*camera, p, loupeZoom);
}

void VeilskinPaint::HideLoupe() { _loupe.Hide(); }

}  // namespace veil
