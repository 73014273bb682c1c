#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/System.h"
#include "engine/ui/RectTransform.h"

namespace veil {

/// The root of an interface: what lies under it is drawn as one list, in the order of the tree.
/// A canvas under another canvas is a root of its own.
class Canvas : public UiComponent {
public:
    Kind UiKind() const override { return Kind::Canvas; }

    enum class RenderMode {
        ScreenSpaceOverlay,  ///< Over the 3D view, in screen pixels; it fills the screen.
        WorldSpace,  ///< Placed in the world by its object; its RectTransform gives its size.
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Overlays draw from low to high, and among equals the later in the scene on top; pointers
    /// meet the topmost first.
    int sortingOrder = 0;

    bool IsOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    /// Screen pixels per canvas unit on an overlay; the text density on a world canvas.
    float ScaleFactor() const;
    /// The canvas's own rectangle in its units, and its space to the output's.
    Placement RootPlacement() const;

    /// What it draws now, rebuilt only when something in it changed. Vertices are in screen
    /// pixels on an overlay and in world units on a world canvas.
    const DrawList& Draw();
    /// Goes up whenever Draw gives different contents.
    std::uint64_t DrawVersion() const { return _version; }

protected:
    void CopyTo(Object& copy) const override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    DrawList _list;
    std::uint64_t _fingerprint = 0;
    std::uint64_t _version = 0;
};

/// Sets an overlay canvas's scale factor from the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,    ///< `scaleFactor` pixels a unit.
        ScaleWithScreenSize,  ///< The reference resolution stretched to the screen.
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;               ///< Pixels per unit at a constant pixel size.
    Vec2 referenceResolution{800, 600};  ///< Units, for scaling with the screen size.
    /// 0 follows the width, 1 the height, values between blend them on a log scale.
    float matchWidthOrHeight = 0;
    /// How finely a world canvas rasterises its text: at 1, two pixels a unit.
    float dynamicPixelsPerUnit = 1;

    /// Pixels per unit on a screen of that size.
    float ScaleFor(const Vec2& screenSize) const;

protected:
    void CopyTo(Object& copy) const override;
};

/// Lets pointers meet the graphics of the canvas on its object; a canvas without one takes none.
class GraphicRaycaster : public Component {
protected:
    void CopyTo(Object& copy) const override { copy.Add<GraphicRaycaster>(); }
};

/// One canvas's turn at the device.
struct CanvasDraw {
    const DrawList* list = nullptr;
    std::uint64_t version = 0;  ///< Of that canvas's list; unchanged means unchanged contents.
    Id canvas = 0;              ///< The canvas component's id, stable for its life.
    bool overlay = true;
    int sortingOrder = 0;
};

/// Every canvas of the world; gives the device their lists in drawing order.
class Canvases : public System {
public:
    /// The active, enabled canvases: world canvases, then overlays from the bottom up.
    std::vector<Canvas*> InDrawOrder();
    /// Their lists, rebuilt where something changed, in that order. They last until the next
    /// call.
    const std::vector<CanvasDraw>& Draws();

private:
    friend class Canvas;

    std::vector<Ref<Canvas>> _canvases;
    std::vector<CanvasDraw> _draws;
};

}  // namespace veil
