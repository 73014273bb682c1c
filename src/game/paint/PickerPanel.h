#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace veil {

class Font;
class Image;
class Object;
class RectTransform;
class Text;
class VeilskinPaint;

/// The on-screen editor of the brush: a hue and saturation wheel with a value bar, red, green
/// and blue bars, a preview with HSV and hexadecimal read-outs, the brush size, metallic and
/// roughness, and the eyedropper and eraser buttons. The same build makes the full-screen area
/// that takes touches on the 3D view and the cursor drawn above the finger. Every element is
/// found by name first, so that a panel authored in the scene keeps its own layout.
class PickerPanel {
public:
    /// Size slider track width and handle diameter, canvas units.
    static constexpr float SizeTrackWidth = 320;
    static constexpr float SizeHandleDiameter = 38;

    // Generated pictures.
    std::shared_ptr<const Sprite> solidSprite, lineSprite, circleSprite, ringSprite, wheelSprite;
    void MakeSprites();

    /// Builds or binds the whole tree, whose handlers call `paint`.
    void Build(VeilskinPaint& paint, const std::shared_ptr<Font>& font);

    Object* CanvasRoot() const { return _canvas; }
    void Show(bool shown);
    bool Shown() const;

    void RefreshColor(const Color& brush, const Hsv& hsv);
    void RefreshMaterial(float metallic, float roughness);
    /// `t` is the brush radius as a share of its range.
    void RefreshBrush(float t, float dotMin, float dotMax);
    /// Shows which tool is on: by the two backgrounds when both are given, else by tints.
    void StyleTools(bool eyedropOn, bool eraseOn, const std::shared_ptr<const Sprite>& pickBg,
                    const std::shared_ptr<const Sprite>& noPickBg);
    /// The cursor's look for a tool; hidden until it is next moved.
    void SetCursor(const std::shared_ptr<const Sprite>& sprite, Vec2 pivot);
    void HideCursor();
    /// Shows the cursor with its pivot at a screen point.
    void MoveCursor(const Vec2& screen);

    /// A marker across a bar at the share `v` of its width, or of its height.
    static void SetMarkerX(RectTransform* marker, float v);
    static void SetMarkerY(RectTransform* marker, float v);

private:
    using OnValue = std::function<void(float)>;

    Object& NewImage(const std::string& name, Object& parent, const Color& colour,
                     const std::shared_ptr<const Sprite>& sprite);
    Object& NewText(const std::string& name, Object& parent, const std::string& content, int size,
                    TextAnchor alignment, const Color& colour);
    Object& NewTextIn(const std::string& name, Object& parent, const std::string& content, int size,
                      TextAnchor alignment, const Color& colour);
    /// At (x, y) from the parent's top left, w × h, unless it was found already made.
    void Place(Object& element, float x, float y, float w, float h);
    void Place(Object& element, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    void Stretch(Object& element, float pad);
    bool Reused(const Object& element) const;

    RectTransform* MakeMarker(Object& bar);
    RectTransform* MakeBar(Object& parent, const std::string& label, float x0, float y, float barW,
                           const std::shared_ptr<const Sprite>& gradient, OnValue onVal,
                           Ref<Text>& valText);
    void MakeSizeSlider(VeilskinPaint& paint, Object& parent, float x0, float y);
    void MakeSliderBox(Object& parent, const std::string& label, float y, OnValue onVal,
                       Ref<Image>& fill, Ref<Text>& valText);
    void AddButtonContent(Object& button, const std::shared_ptr<const Sprite>& icon,
                          const std::string& fallbackText);
    void MakeToolButton(Object& panel, const std::string& name, float x,
                        const std::shared_ptr<const Sprite>& icon, const std::string& label,
                        const Color& fallbackTint, const std::shared_ptr<const Sprite>& noPickBg,
                        Ref<Image>& image);

    std::shared_ptr<Font> _font;
    std::unordered_set<Id> _reused;
    Ref<Object> _canvas;
    Ref<Object> _panel;
    Ref<Image> _preview;
    Ref<RectTransform> _wheelMarker;
    float _wheelRadius = 100;  ///< Canvas units.
    Ref<Image> _vSlider;
    std::shared_ptr<Texture> _vSliderTex;
    Ref<RectTransform> _vMarker, _rMark, _gMark, _bMark;
    Ref<Text> _rVal, _gVal, _bVal, _hsvVal, _hexVal;
    Ref<Image> _mFill, _roFill;
    Ref<Text> _mVal, _roVal;
    Ref<Image> _sizeFill;
    Ref<RectTransform> _sizeHandle, _sizeDot;
    Ref<Image> _eyeBtn, _eraseBtn;
    Ref<Image> _cursor;
};

}  // namespace veil
