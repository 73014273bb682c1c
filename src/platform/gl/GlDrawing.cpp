#include "platform/gl/GlDrawing.h"

#include "platform/gl/GlRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace veil::gl {

namespace {

/// The layer that world-space canvases are drawn on, for the cameras' culling masks.
constexpr int InterfaceLayer = 5;

/// Hands the interface's canvases to each drawn frame, in their own drawing order.
class CanvasFeed : public System, public CanvasSource {
public:
    explicit CanvasFeed(Graphics& graphics) : _graphics(&graphics) {
        graphics.AddCanvasSource(*this);
    }
    ~CanvasFeed() override {
        if (_graphics) _graphics->RemoveCanvasSource(*this);
    }

    void CollectCanvases(std::vector<Frame::Canvas>& out) override {
        for (const CanvasDraw& draw : World::Current().Use<Canvases>().Draws()) {
            out.push_back({draw.list, draw.sortingOrder, !draw.overlay, InterfaceLayer});
        }
    }

private:
    Ref<Graphics> _graphics;
};

}  // namespace

void InstallGlDrawing(World& world) {
    Graphics& graphics = world.Use<Graphics>();
    graphics.SetDevice(std::make_unique<GlRenderDevice>());
    InstallCanvasFeed(world);
}

void InstallCanvasFeed(World& world) {
    if (!world.Find<CanvasFeed>()) world.Provide<CanvasFeed>(world.Use<Graphics>());
}

}  // namespace veil::gl
