/*
 * Builds the draw lists of interface canvases and hands them over in drawing order.
 * Canvases::Draws sorts the running canvases and calls Draw on each. Draw walks the tree once to
 * fingerprint what would be drawn, and walks it again to rebuild the list only if the fingerprint
 * differs from the last. Both walks start from RootPlacement, whose overlay size depends on
 * ScaleFactor and so on the CanvasScaler. Canvases enter the shared registry in OnCreate and leave
 * it in OnDestroy.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fingerprint.h"
#include "engine/ui/GraphicMesh.h"

namespace veil {

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = Get<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    // The floor keeps a zero or negative setting from giving a scale of zero or less.
    if (!IsOverlay()) return std::max(scaler->dynamicPixelsPerUnit, 0.01f);
    return scaler->ScaleFor(ScreenSize());
}

Placement Canvas::RootPlacement() const {
    if (IsOverlay()) {
        const Vec2 screen = ScreenSize();
        const float scale = ScaleFactor();
        // Dividing by the scale gives the size in canvas units, and the matrix multiplies it back.
        // A 1600 by 1200 screen at scale 2 is 800 by 600 units around the origin; the corner
        // (-400, -300) lands on pixel (0, 0) and the origin on (800, 600).
        const Vec2 size = screen / scale;
        Mat4 matrix = glm::translate(Mat4(1), Vec3(screen * 0.5f, 0));
        matrix = glm::scale(matrix, Vec3(scale, scale, 1));
        return {matrix, {-size * 0.5f, size * 0.5f}};
    }
    const RectTransform* rt = Get<RectTransform>();
    const Vec2 size = rt ? rt->sizeDelta : Vec2(100);
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    // The object's origin sits at the pivot: a width of 100 with pivot 0.5 spans -50 to 50, and
    // with pivot 0 it spans 0 to 100.
    return {Owner().WorldMatrix(), {-size * pivot, size * (Vec2(1) - pivot)}};
}

const DrawList& Canvas::Draw() {
    Fingerprint print;
    const Placement root = RootPlacement();
    print << IsOverlay() << root.matrix << root.rect;
    WalkCanvas(*this, [&](const Graphic& graphic, const Placement& placement, const Clip& clip,
                          bool drawn) {
        if (!drawn) return;
        // Whatever changes the drawn result has to enter the fingerprint, or the stale list is
        // returned. Hence the mask's presence is added as well as its contents.
        print << graphic.GetId() << placement.matrix << placement.rect << clip.draw.has_value();
        if (clip.draw) {
            print << (clip.draw->texture ? clip.draw->texture->GetId() : 0)
                  << clip.draw->screenRect;
        }
        print << graphic.DrawnColor();
        graphic.Describe(print);
    });
    // Version 0 means nothing was built yet, so the first call builds even if the fingerprint
    // happens to equal the initial 0.
    if (_version > 0 && print.Value() == _fingerprint) return _list;

    _fingerprint = print.Value();
    ++_version;
    _list.vertices.clear();
    _list.batches.clear();
    GraphicMesh mesh(_list, IsOverlay());
    WalkCanvas(*this,
               [&](Graphic& graphic, const Placement& placement, const Clip& clip, bool drawn) {
                   if (!drawn) return;
                   // Matrix and mask must be set before Populate, which adds this graphic's
                   // geometry to the mesh.
                   mesh.SetMatrix(placement.matrix);
                   mesh.SetMask(clip.draw);
                   graphic.Populate(mesh, placement);
               });
    return _list;
}

void Canvas::CopyTo(Object& copy) const {
    auto& canvas = copy.Add<Canvas>();
    canvas.renderMode = renderMode;
    canvas.sortingOrder = sortingOrder;
}

void CanvasScaler::CopyTo(Object& copy) const {
    auto& scaler = copy.Add<CanvasScaler>();
    scaler.uiScaleMode = uiScaleMode;
    scaler.scaleFactor = scaleFactor;
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = matchWidthOrHeight;
    scaler.dynamicPixelsPerUnit = dynamicPixelsPerUnit;
}

void Canvas::OnCreate() {
    Use<Canvases>()._canvases.emplace_back(this);
    // Whatever shows an interface takes pointers too.
    Use<EventSystem>();
}

void Canvas::OnDestroy() {
    // References whose canvas is already gone are dropped along with this one.
    std::erase_if(Use<Canvases>()._canvases,
                  [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

float CanvasScaler::ScaleFor(const Vec2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 0.01f);
    // Sizes of zero or less have no usable ratio or logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0) {
        return 1;
    }
    // Blending the logarithms treats halving and doubling alike.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    // For a reference of 800 by 600 and a screen of 1600 by 600, the logarithms are 1 and 0. A
    // match of 0.5 blends them to 0.5, giving a scale of about 1.41.
    return std::exp2(Lerp(byWidth, byHeight, matchWidthOrHeight));
}

namespace {

/// Sibling indices from the root down: what orders objects as a walk of the scene meets them.
std::vector<std::size_t> SceneOrder(const Object& object) {
    std::vector<std::size_t> path;
    for (const Object* at = &object; at; at = at->Parent()) {
        const auto& siblings = at->Parent() ? at->Parent()->Children() : World::Current().Roots();
        path.push_back(
            static_cast<std::size_t>(std::ranges::find(siblings, at) - siblings.begin()));
    }
    // The indices were gathered from the object upwards. Reversed, they compare from the root
    // down, and a parent sorts before its children: {0}, {0, 2}, {1}.
    std::ranges::reverse(path);
    return path;
}

}  // namespace

std::vector<Canvas*> Canvases::InDrawOrder() {
    // Dead references must go first, as the loop below dereferences every entry.
    std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    struct Entry {
        Canvas* canvas;
        std::vector<std::size_t> order;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& canvas : _canvases) {
        if (canvas->Running()) entries.push_back({canvas.Get(), SceneOrder(canvas->Owner())});
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        // World canvases precede overlays whatever their sortingOrder, which decides only within
        // the same kind.
        if (a.canvas->IsOverlay() != b.canvas->IsOverlay()) return !a.canvas->IsOverlay();
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        return a.order < b.order;
    });
    std::vector<Canvas*> canvases;
    for (const Entry& entry : entries) canvases.push_back(entry.canvas);
    return canvases;
}

const std::vector<CanvasDraw>& Canvases::Draws() {
    _draws.clear();
    for (Canvas* canvas : InDrawOrder()) {
        const DrawList& list = canvas->Draw();
        // The entry points at the canvas's own list rather than a copy, so it must not outlive
        // that canvas.
        _draws.push_back({&list, canvas->DrawVersion(), canvas->GetId(), canvas->IsOverlay(),
                          canvas->sortingOrder});
    }
    return _draws;
}

}  // namespace veil
