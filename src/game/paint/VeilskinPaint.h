#pragma once

#include <memory>
#include <string>

#include "game/paint/Eyedropper.h"
#include "game/paint/GoopSplatter.h"
#include "game/paint/Loupe.h"
#include "game/paint/PaintBody.h"
#include "game/paint/PaintCanvas.h"
#include "game/paint/PickerPanel.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace veil {

class Button;
class Camera;
class CameraController;
class Image;
class Font;

/// The hiding player's body paint: the canvas on the body materials, the brush, eraser and
/// eyedropper that write it, the panel that edits the brush, and the touches on the 3D view that
/// paint, sample or turn the camera.
class VeilskinPaint : public Component {
public:
    enum class Mode { Paint = 0, Eyedrop = 1, Erase = 2 };

    static constexpr int TexSize = PaintCanvas::TexSize;
    static constexpr int MinBrushPx = 5;   ///< Texels.
    static constexpr int MaxBrushPx = 48;  ///< Texels.

    // The body and the brush.
    std::string characterRootName = "Player";  ///< Found by name when no character is recorded.
    std::shared_ptr<const Template> goopSprayPrefab;  ///< Else the resource "GoopSpray".
    int goopEmitCount = 1;                            ///< Particles a splatter; at least 1.
    float goopInterval = 0.04f;                       ///< Least game seconds between splatters.
    float goopSpraySpeed = 1.5f;                      ///< World units per second.
    float cursorTouchLift = 120;                      ///< Screen pixels above the finger.
    std::shared_ptr<const Sprite> gateOnSprite;
    std::shared_ptr<const Sprite> gateOffSprite;
    int bodyColorSampleStride = 8;  ///< Texels between the samples of the average; 1..32.

    // The picker panel.
    float panelScale = 1.4f;  ///< Of a panel built here; kept within 0.5..3.
    std::shared_ptr<const Sprite> pickerIcon;
    std::shared_ptr<const Sprite> eraserIcon;
    std::shared_ptr<const Sprite> paintIcon;
    float cursorIconSize = 110;  ///< Canvas units.
    std::shared_ptr<const Sprite> sizeTrackSprite, sizeFillSprite, sizeHandleSprite;
    std::shared_ptr<const Sprite> sizeDotSprite, sizeRingSprite;
    std::shared_ptr<const Sprite> brushIconSprite;
    float sizePreviewDotMin = 12;                  ///< Canvas units across, at the smallest brush.
    float sizePreviewDotMax = 44;                  ///< Canvas units across, at the largest brush.
    std::shared_ptr<const Sprite> pickBgSprite;    ///< A tool button while its tool is on.
    std::shared_ptr<const Sprite> noPickBgSprite;  ///< A tool button while its tool is off.
    std::shared_ptr<const Sprite> closeIcon;
    Ref<Button> paintGateButton;  ///< Found by the name "PaintGateButton" when unset.

    // The eyedropper.
    bool eyedropTrueAlbedo = true;  ///< Read the touched surface's texture before the screen.
    std::string environmentRootName = "Room";
    bool eyedropIgnoreShadow = true;  ///< The screen road lifts dark samples.
    float eyedropBrightness = 0.85f;  ///< What the lift aims the brightest channel at; 0.4..1.
    bool loupeEnabled = true;
    float loupeZoom = 5;       ///< Magnification; below 1 acts as 1.
    float loupeSize = 240;     ///< Canvas units across.
    Vec2 loupePos{-210, 120};  ///< Canvas units from the canvas's right middle.

    bool DrawingActive() const { return _drawingOn; }
    Mode CurrentMode() const { return _mode; }
    const Color& Brush() const { return _brush; }
    Hsv BrushHsv() const { return {_h, _s, _v}; }
    int BrushPx() const { return _brushPx; }
    float Metallic() const { return _metallic; }
    float Roughness() const { return _roughness; }
    /// The canvas, once start-up has made it.
    PaintCanvas* BodyCanvas() const { return _canvas.get(); }
    const PaintBody& Body() const { return _body; }

    void ToggleDrawing();
    void OpenDrawing();
    void CloseDrawing();
    /// White all over again, and the brush and material back to their start.
    void ResetPaint();
    /// False, with white, before the canvas exists.
    bool TryGetAverageBodyColor(Color& avg) const;
    void ToggleEyedrop();
    void ToggleErase();
    void SetMode(Mode m);
    /// The alpha given is ignored.
    void SetBrush(const Color& c);
    /// From a slider position 0..1.
    void SetBrushSize(float v);
    void SetMetallic(float v);
    void SetRoughness(float v);

    // The brush colour from the panel's controls.
    void SetHS(float h, float s);
    void SetV(float v);
    void SetChannel(int i, float val);

    // Touches on the 3D view.
    void OnScenePointer(const PointerEvent& e);
    void OnScenePointerMove(const PointerEvent& e);
    void OnScenePointerUp(const PointerEvent& e);
    void OnScenePointerExit(const PointerEvent& e);

    // The panel, built at start-up.
    void BuildUI();
    void BindSceneGateButton();
    void RefreshColorUI();
    void RefreshMaterialUI();
    void RefreshBrushUI();
    /// Builds the panel again over what exists; the game never calls it.
    void AuthorUI();
    PickerPanel& Panel() { return _panel; }

    // The eyedropper.
    void EnsureRoomColliders();
    bool TryRaycastAlbedo(const Vec2& p, Color& result);
    /// Samples the drawn screen around `p` once this frame has been drawn.
    void RequestRead(const Vec2& p);
    Color NormalizeAlbedo(const Color& c) const;
    void UpdateLoupe(const Vec2& p);
    void HideLoupe();
    Eyedropper& Dropper() { return _dropper; }
    Loupe& Magnifier() { return _loupe; }
    GoopSplatter& Splatter() { return _goop; }

    // The body.
    bool TryRaycastCharacter(const Vec2& screen, RayHit& hit);
    void StampOnCharacter(const Vec2& screen);
    void StampAtUV(Vec2 uv, const Color& col);
    void ApplyCanvasToBody();
    void ApplyMaterialParams();

    int ExecutionOrder() const override { return 0; }

protected:
    void OnStart() override;
    void OnLateUpdate(float dt) override;
    void OnDestroy() override;

private:
    Camera* MainCamera();
    void Orbit(const Vec2& delta);
    void MoveCursorIcon(const Vec2& p);
    void ShowPanel(bool shown);
    void ShowGate(bool open);
    void StampHit(const RayHit& hit);
    Routine ReadAtEndOfFrame();

    std::shared_ptr<Font> _font;
    Ref<Camera> _cam;
    Ref<CameraController> _camCtrl;
    Ref<Image> _gateImg;
    PaintBody _body;
    std::unique_ptr<PaintCanvas> _canvas;
    PickerPanel _panel;
    Eyedropper _dropper;
    Loupe _loupe;
    GoopSplatter _goop;
    std::vector<TexelWeight> _stampTexels;

    Color _brush = Colors::White;
    float _metallic = 0;
    float _roughness = 0.5f;
    float _h = 0, _s = 0, _v = 1;
    int _brushPx = 22;
    Mode _mode = Mode::Paint;
    bool _drawingOn = false;
    bool _sceneGestureActive = false;
    bool _sceneGestureOrbit = false;
};

}  // namespace veil
